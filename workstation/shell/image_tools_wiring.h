#pragma once
// The image tools of the main window: made with the display, connected to the window's
// frames, the book's selection and the text window, and given to the display and the
// capture as the links they call.
#include <memory>

#include "workstation/acquisition/xray_links.h"
#include "workstation/display/display_neighbours.h"
#include "workstation/display/loupe.h"
#include "workstation/imagetools/image_tools.h"
#include "workstation/imagetools/measurements.h"

namespace shell {

class Form_Main;
struct Workstation;

std::unique_ptr<imagetools::ImageTools> MakeImageTools(Workstation& ws, Form_Main& window);
// The loupe over the main picture, on the tools' pictures; made after them.
std::unique_ptr<display::Loupe> MakeLoupe(Workstation& ws, Form_Main& window);

// The links the tools provide; each does nothing while the tools are not made.
// The measurements on the main picture; made after the image tools.
std::unique_ptr<imagetools::Measurements> MakeMeasurements(Workstation& ws, Form_Main& window);
void ConnectImageTools(Workstation& ws, display::DisplayNeighbours& neighbours);
void ConnectImageTools(Workstation& ws, acquisition::XRayLinks& links);

}  // namespace shell
