/*
 * Turns the second monitor's line, shutters and slider positions into a length text, a report
 * picture and tooltips. The functions keep no state; the picture reads its views through
 * PictureViews::At, which yields 0 outside them.
 */
#include "workstation/imagetools/monitor_view.h"

#include <cmath>

#include "platform/sys/numtext.h"
#include "workstation/display/display_lut.h"

namespace imagetools {

std::optional<std::string> MonitorLengthText(double pixels, std::int32_t resolution, bool fullResolution) {
    if (resolution < 1) return std::nullopt;
    // 350 pixels at resolution 7000 are 100 mm, or 50 mm in full resolution.
    const double mm = pixels / resolution * 1000.0 * (fullResolution ? 1 : 2);
    return std::to_string(std::int64_t(platform::RoundHalfEven(mm))) + " mm";
}

GreyPicture MonitorReportPicture(const PictureViews& v, const ShutterPositions& s) {
    GreyPicture out;
    // Each edge is halved before subtracting: 10 and 1013 give 506 - 5 = 501 columns, stored as
    // 504. The added columns continue the picture past the right shutter.
    const std::int32_t n = s.right / 2 - s.left / 2, m = s.bottom / 2 - s.top / 2;
    if (n <= 0 || m <= 0) return out;
    out.width = (n + 3) / 4 * 4;
    out.height = m;
    out.pixels.assign(std::size_t(out.width) * std::size_t(out.height), 0);
    const bool full = v.FullResolutionUsable();
    const std::int64_t pc = full ? v.PanColumn() : 0, pr = full ? v.PanRow() : 0;
    const auto value = [&](std::int64_t c, std::int64_t r) {
        return full ? PictureViews::At(v.ViewBuffer2048, 2048, pc + c, pr + r) : PictureViews::At(v.ViewBuffer1024, 1024, c, r);
    };
    // Shutters count from the top but rows from the bottom, hence the flip: a bottom edge of 1013
    // starts at half row 5.
    const std::int32_t left = s.left / 2, bottom = (1023 - s.bottom) / 2;
    for (std::int32_t j = 0; j < out.height; ++j)
        for (std::int32_t i = 0; i < out.width; ++i) {
            const std::int32_t hi = i + left, hj = j + bottom;
            // Past the half picture (the width's rounding) stays 0.
            if (hi < 0 || hj < 0 || hi > 511 || hj > 511) continue;
            const int sum = value(2 * hi, 2 * hj) + value(2 * hi + 1, 2 * hj) + value(2 * hi, 2 * hj + 1) +
                            value(2 * hi + 1, 2 * hj + 1);
            // Four bytes sum to at most 1020, so the index never passes 255.
            out.pixels[std::size_t(j) * std::size_t(out.width) + std::size_t(i)] = v.DisplayLut[std::size_t(sum / 4)];
        }
    return out;
}

std::string GammaTip(std::int32_t position) {
    return std::to_string(display::GammaPercent(display::GammaOfSlider(position))) + "%";
}
std::string ContrastTip(std::int32_t position) {
    // The division must be in float: position 30 is 1.2, not 1.
    return std::to_string(display::ContrastPercent(float(position) / 25.0f)) + "%";
}
std::string BrightnessTip(std::int32_t position) {
    return std::to_string(display::BrightnessPercent(float(5 * position))) + "%";
}

}  // namespace imagetools
