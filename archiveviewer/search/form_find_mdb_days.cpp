// The day boxes of the all-archives search dialog: the date checks of the other search
// dialog until this dialog's own day rules are built.
#include "archiveviewer/search/form_find_mdb.h"

namespace archiveviewer::search {

void Form_FindMDB::Text_Day_Change(int index) { FindDialog::Text_Day_Change(index); }

void Form_FindMDB::Text_Day_LostFocus(int index) { FindDialog::Text_Day_LostFocus(index); }

}  // namespace archiveviewer::search
