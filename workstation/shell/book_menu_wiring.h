#pragma once
// The book's popup menu and the file menu's book items connected to their commands.

namespace shell {

struct Workstation;
class Form_Main;

// Makes the deletion, the append and the book commands and connects every book item of
// Form_Menuc; the items of providers not built yet stay visibly disabled.
void ConnectBookMenu(Workstation& ws, Form_Main& window);

}  // namespace shell
