#pragma once
// The exam-book export of the main window: its export button and the book menu's export
// item open the export dialog modally, with the working examinations, the catalogue's
// captions, the result names, the organ programs and the progress window.
namespace shell {

class Form_Main;
struct Workstation;

void ConnectExport(Workstation& ws, Form_Main& window);

// Command_Export_Click: the dialog, the console messages stopped while it is open.
void Command_Export_Click(Workstation& ws, Form_Main& window);

}  // namespace shell
