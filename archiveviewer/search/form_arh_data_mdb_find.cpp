// Find, Restore and Statistics of the all-archives window.
#include "archiveviewer/search/all_archives_find.h"
#include "archiveviewer/search/form_arh_data_mdb.h"
#include "archiveviewer/search/form_find_mdb.h"
#include "archiveviewer/shell/small_boxes.h"

namespace archiveviewer::search {

void Form_ArhDataMDB::Menu_Find_Click() {
    if (!archiveDb_.IsOpen()) return;
    // Cleared first so that a confirmation left from an earlier search cannot pass for this one;
    // only -1 after the dialog counts as Find.
    v_.FindConfirmed = 0;
    {
        // Loaded afresh for every search.
        Form_FindMDB dialog(v_, this);
        if (!dialog.Form_Load()) return;
        dialog.setWindowTitle(QString::fromStdString("Find |" + windowTitle().toStdString()));
        if (runFindDialog) runFindDialog(dialog);
        else dialog.exec();
    }
    // Taken before Bind replaces the rows, for the comparison below.
    const int before = DBGrid1->RowCount();
    if (v_.FindConfirmed != -1) return;
    v_.FindConfirmed = 0;
    const std::optional<archivedb::Selection> find = AllArchivesFind(v_.FindCriteria);
    if (!find) return;
    if (!Bind(*find)) return;
    ПостроитьКонтролы();
    // Only a smaller count is a found state. If 120 of 120 rows match, Find stays enabled and
    // headers still sort; if none match, the empty grid counts as found and Restore leads back.
    if (DBGrid1->RowCount() < before) {
        SetFoundState(true);
        Menu_Find->setEnabled(false);
        Menu_Restore->setEnabled(true);
    }
}

void Form_ArhDataMDB::Menu_Restore_Click() {
    // The state is reset even when the database is closed and no rows can be bound.
    SetFoundState(false);
    Menu_Find->setEnabled(true);
    Menu_Restore->setEnabled(false);
    if (!archiveDb_.IsOpen() || !Bind(archivedb::AllArchiveRows())) return;
    ПостроитьКонтролы();
}

void Form_ArhDataMDB::Menu_Statistics_Click() {
    Form_Statistics box(v_, this);
    box.ShowCount(windowTitle().toStdString(), DBGrid1->RowCount());
}

}  // namespace archiveviewer::search
