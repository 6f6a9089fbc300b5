#pragma once
// What the second-monitor view computes from its own views: the measuring line's length
// text, the picture for the report between the shutters and the slider tooltips.
#include <cstdint>
#include <optional>
#include <string>

#include "workstation/imagetools/display_pictures.h"
#include "workstation/imagetools/monitor_shutters.h"

namespace imagetools {

// "<n> mm" for a line of `pixels` view pixels; none without a resolution (pixels of the
// 2048 image per 1000 mm). A view pixel spans two image pixels outside the full resolution.
std::optional<std::string> MonitorLengthText(double pixels, std::int32_t resolution, bool fullResolution);

// The report picture: the half-scale picture of the view (each 2 × 2 block's rounded-down
// mean, through the main view's lookup table) between the stored shutters, its width raised
// to a multiple of 4, rows bottom first. `v` holds the monitor's views and pan.
GreyPicture MonitorReportPicture(const PictureViews& v, const ShutterPositions& shutters);

// The tooltips of the three sliders for their positions.
std::string GammaTip(std::int32_t position);
std::string ContrastTip(std::int32_t position);
std::string BrightnessTip(std::int32_t position);

}  // namespace imagetools
