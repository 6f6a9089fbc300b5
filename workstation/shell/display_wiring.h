#pragma once
// The image display on the main window: its controls taken from the window, its
// neighbours from the examination book, the organ programs and the window's frames, and
// the adapters through which the load, the unload and the book reach it.
#include <memory>

#include "workstation/display/display_controls.h"
#include "workstation/display/display_neighbours.h"
#include "workstation/exambook/book_services.h"
#include "workstation/shell/display_services.h"

namespace shell {

struct Workstation;
class Form_Main;

// The window's own controls; the rest stay null for CreateMissingControls, except the
// sixth status panel, which joins the window's status bar.
display::DisplayControls DisplayControlsOf(Form_Main& window);
display::DisplayNeighbours DisplayNeighboursOf(Workstation& ws, Form_Main& window);

// DisplayServices forwarding to ws.mainDisplay, with its blinds copied back after each call.
std::unique_ptr<DisplayServices> MakeDisplayServices(Workstation& ws);
// The book's view of the display: ws.mainDisplay.
std::unique_ptr<exambook::BookDisplay> MakeBookDisplay(Workstation& ws);

// The display's blinds into the service's BlindLeftX … BlindBottomY.
void CopyDisplayBlinds(Workstation& ws);

}  // namespace shell
