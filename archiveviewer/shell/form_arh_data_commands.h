#pragma once
// Connects the list window's context menu, its right button and Enter to the commands on the
// selected row and on the list (form_arh_data_menu.h). Called once after a good load.
namespace archiveviewer {

class Form_ArhData;

void AttachListCommands(Form_ArhData& list);

}  // namespace archiveviewer
