#pragma once
// The print windows of the main window: their session made with the window, fed with the
// examination selected, the display values and the book's texts. The slot picture and the
// print command come with the image output; until then their links are placeholders and
// no control opens the windows.
namespace shell {

class Form_Main;
struct Workstation;

void ConnectPrint(Workstation& ws, Form_Main& window);

// The print command's steps that open the print setup beside the main window.
void OpenPrintSetup(Workstation& ws, Form_Main& window);

}  // namespace shell
