/*
 * Opens the search dialog and the examination card for the shell. The folder goes to the dialog,
 * and the answer comes back, through fields of the shared Viewer, so the folder must be set before
 * the dialog loads.
 */
#include "archiveviewer/search/search_windows.h"

#include "archiveviewer/search/form_data_exam.h"
#include "archiveviewer/search/form_find.h"

namespace archiveviewer::search {

bool SearchWindows::FindInExamList(const std::string& folder, const std::string& listCaption, QWidget* parent) {
    v_.FindListFolder = folder;
    bool confirmed = false;
    {
        Form_Find dialog(v_, parent);
        if (!dialog.Form_Load()) return false;
        dialog.setWindowTitle(QString::fromStdString("Find |" + listCaption));
        dialog.exec();
        // Kept in a local because the shared flag is reset below; a confirmed search without a
        // criterion still returns false.
        confirmed = v_.FindConfirmed == -1;
    }
    if (confirmed) v_.FindConfirmed = 0;
    return confirmed && CriterionGiven(v_.FindCriteria);
}

QWidget* SearchWindows::CreateExamDataWindow(const examstore::ExamRecord& exam,
                                             const selection::ArchiveIndexRecord& row) {
    return new Form_DataExam(v_, exam, row);
}

}  // namespace archiveviewer::search
