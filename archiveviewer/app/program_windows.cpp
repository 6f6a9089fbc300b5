/*
 * Answers the shell's requests for windows by creating them or passing the request on. Image,
 * preview, quick-view and report windows come from viewers_, the search dialogs and the
 * examination card from search_, while the all-archives and legacy windows are built here. The
 * main window is reached through a reference to the caller's pointer, so it may still be null when
 * a request arrives. The window commands share one set of file dialogs.
 */
#include "archiveviewer/app/program_windows.h"

#include "archiveviewer/search/form_arh_data_mdb.h"
#include "archiveviewer/search/form_arh_data_mdb_uxf.h"
#include "archiveviewer/search/form_arh_data_mdb_uxf_links.h"
#include "platform/sys/process.h"

namespace archiveviewer {

// The windows not built yet keep their commands disabled; the shell never calls their
// Create functions.
bool ProgramWindows::Available(ViewerWindowKind kind) const {
    switch (kind) {
        case ViewerWindowKind::Image: return true;
        // Exam list
        case ViewerWindowKind::ExamList: return true;
        // Notes and diary
        case ViewerWindowKind::Calendar: return true;
        // Search
        case ViewerWindowKind::ExamFind: return true;
        case ViewerWindowKind::ExamData: return true;
        // Legacy store
        case ViewerWindowKind::LegacyStore: return true;
        // All archives
        case ViewerWindowKind::AllArchives: return true;
        // A kind added to the enumeration stays unavailable until it gets a case above.
        default: return false;
    }
}

QWidget* ProgramWindows::CreateImageWindow() { return viewers_.CreateImageWindow(); }
QWidget* ProgramWindows::CreateExamListWindow() { return viewers_.CreateExamListWindow(); }
// All archives
QWidget* ProgramWindows::CreateAllArchivesWindow() {
    // The window takes the main window by reference, so none can be built before the main window
    // exists.
    if (!main_) return nullptr;
    auto* w = new search::Form_ArhDataMDB(v_, *main_, viewers_);
    w->startProgram = [](const std::vector<std::string>& argv) { return platform::StartProgramArgs(argv, 1); };
    // Links are set before Form_Load, so they are in place for whatever loading does.
    w->dialogs = dialogs_;
    // The window is handed over only after a successful load. On failure it is deleted here and
    // the caller gets nullptr, so callers have to check the result.
    if (w->Form_Load()) return w;
    delete w;
    return nullptr;
}
// Legacy store
QWidget* ProgramWindows::CreateLegacyStoreWindow() {
    // Unlike the all-archives window, this one is returned without a load step or a check of main_
    // here.
    return new search::Form_ArhDataMDB_UXF(v_, search::ProgramLegacyLinks(v_, main_, viewers_, dialogs_));
}
// Notes and diary
void ProgramWindows::ShowCalendar() { ShowDiary(v_, main_, calendar_); }

// Exam list
QWidget* ProgramWindows::CreatePreviewWindow() { return viewers_.CreatePreviewWindow(); }
void ProgramWindows::ShowPreviewPicture(QWidget* preview, const std::string& path) {
    // The preview has to be a window that CreatePreviewWindow returned, as viewers_ handles both
    // calls.
    viewers_.ShowPreviewPicture(preview, path);
}
QWidget* ProgramWindows::CreateQuickViewWindow(const std::string& examId) {
    return viewers_.CreateQuickViewWindow(examId);
}
QWidget* ProgramWindows::CreateReportWindow(const std::string& path) { return viewers_.CreateReportWindow(path); }

// Search
bool ProgramWindows::FindInExamList(const std::string& folder, const std::string& listCaption, QWidget* parent) {
    return search_.FindInExamList(folder, listCaption, parent);
}
QWidget* ProgramWindows::CreateExamDataWindow(const examstore::ExamRecord& exam,
                                              const selection::ArchiveIndexRecord& row) {
    return search_.CreateExamDataWindow(exam, row);
}

}  // namespace archiveviewer
