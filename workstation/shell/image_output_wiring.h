#pragma once
// The main window's image output besides printing: the export buttons with their save
// dialog and the DICOM writers, and the second-monitor buttons.
namespace shell {

class Form_Main;
struct Workstation;

void ConnectImageOutput(Workstation& ws, Form_Main& window);
// Before the image tools go.
void DetachImageOutput(Workstation& ws);

}  // namespace shell
