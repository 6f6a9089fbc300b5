#pragma once
// The main window's X-ray and new-examination buttons on the acquisition and data-card
// subsystems: the exposure road's links filled from the window, the examination book and
// the image display, and the capture window loaded in advance.
#include <string>

#include "workstation/acquisition/xray_links.h"
#include "workstation/datacard/new_exam.h"

namespace shell {

struct Workstation;
class Form_Main;

// What the road asks of the window, the book and the display; a link stays empty where
// none of them provides it.
acquisition::XRayLinks MakeXRayLinks(Workstation& ws, Form_Main& window);
datacard::NewExamHooks MakeNewExamHooks(Workstation& ws, Form_Main& window);

// Fills ws.xrayLinks and connects Command_XRay and Command_AddString. Once the book and the
// display exist; the connections go with the window.
void ConnectXRayButtons(Workstation& ws, Form_Main& window);

// The ring buffer window, modal, with the selected examination's image reopened after it.
void ShowRingBuffer(Workstation& ws, Form_Main& window);
// A ring-buffer slot ("b00" … "b15") as the selected examination's image.
void EmulateXRay(Workstation& ws, const std::string& slot);
// Menu_RepeatCapture: the selected examination captured again from its raw copy.
void RepeatCapture(Workstation& ws);

// One press of each button.
void PressXRay(Workstation& ws);
datacard::NewExamOutcome PressAddString(Workstation& ws, Form_Main& window);

// Form_Capture made once on the window, as the load does on the capture station.
void LoadForm_Capture(Workstation& ws, Form_Main& window);

}  // namespace shell
