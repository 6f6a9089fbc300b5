#pragma once
// The search dialogs and the examination card as the program opens them for the shell's
// windows (their side of ViewerWindows).
#include <QWidget>
#include <string>

#include "archivewriter/selection/archive_index_record.h"
#include "archiveviewer/shell/viewer.h"
#include "workstation/examstore/exam_record.h"

namespace archiveviewer::search {

class SearchWindows {
  public:
    explicit SearchWindows(Viewer& v) : v_(v) {}

    // Form_Find over the list's data folder, modal, captioned "Find |" and the list's caption.
    // True when Find left a criterion in FindCriteria; FindConfirmed is 0 again afterwards.
    bool FindInExamList(const std::string& folder, const std::string& listCaption, QWidget* parent);
    // A new card of the examination and its list row, loaded.
    QWidget* CreateExamDataWindow(const examstore::ExamRecord& exam, const selection::ArchiveIndexRecord& row);

  private:
    Viewer& v_;
};

}  // namespace archiveviewer::search
