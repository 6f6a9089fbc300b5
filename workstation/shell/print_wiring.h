#pragma once
// The print command of the main window: by [Print] PrintDialogType to the DICOM print
// module, or to the print setup with its pages or an outside print program named in
// [Print] PrintPath; the print session fed with the examination selected, the display
// values, the book's texts and the slot pictures of the image shown.
namespace shell {

class Form_Main;
struct Workstation;

void ConnectPrint(Workstation& ws, Form_Main& window);

// Command_PrintPicture: the road chosen by PrintDialogType; also the paper options' reopening.
void Command_PrintPicture_Click(Workstation& ws, Form_Main& window);
// The own pages or the outside program; every failure is error 1014.
void Command_PrintPicture_Click1(Workstation& ws, Form_Main& window);
// The special print button (preview only): never the DICOM module; hidden afterwards.
void Command_PrintPictureSpec_Click(Workstation& ws, Form_Main& window);

// The print command's steps that open the print setup beside the main window.
void OpenPrintSetup(Workstation& ws, Form_Main& window);

}  // namespace shell
