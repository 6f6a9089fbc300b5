#pragma once
// The examination book and the image display on the main window's controls: made by its
// load once the menus exist, each put behind the other's and the window's service
// interfaces, and dropped with the window.
#include <memory>

#include "workstation/datacard/form_dataexam.h"
#include "workstation/shell/exam_list_services.h"

namespace shell {

struct Workstation;
class Form_Main;

// Fills the book's panel and the display's controls from the window (making the display
// controls the window lacks), makes ws.book and ws.mainDisplay and connects the book's
// events. Run once per window. Throws UnconnectedLinkError when a link is left unconnected.
void AttachExamBookAndDisplay(Workstation& ws, Form_Main& window);
// Drops both before the window's controls go.
void DetachExamBookAndDisplay(Workstation& ws);

// The texts, captions and tooltips the load has prepared, copied into the book: once the
// start values are set and again, with the catalogue, before the first rows.
void CopyBookTexts(Workstation& ws);
// The book's current image, its lock verdict and the display's blinds, copied into the
// main window's values and display services, which the unload writes from.
void CopyBookValues(Workstation& ws);

// The data card's links to the window, the book and the exposure panel; `state` is the
// card's module values.
datacard::DataCardEnv MakeDataCardEnv(Workstation& ws, Form_Main& window, datacard::DataCardState& state);

// The window's exam-list and display services delegating to ws.book and ws.mainDisplay.
// Part of WireSubsystems.
void WireExamBookAndDisplay(Workstation& ws);
std::unique_ptr<ExamListServices> MakeExamListServices(Workstation& ws);

}  // namespace shell
