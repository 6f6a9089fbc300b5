#pragma once
// The measurement group's histogram option: it opens the histogram window on the shown
// image, modally, with the console-message timer stopped meanwhile.
namespace shell {

class Form_Main;
struct Workstation;

void ConnectHistogramOption(Workstation& ws, Form_Main& window);
void Option_Hist_Click(Workstation& ws, Form_Main& window);

}  // namespace shell
