#include "archiveviewer/app/program_windows.h"

#include "archiveviewer/search/form_arh_data_mdb.h"
#include "platform/sys/process.h"

namespace archiveviewer {

// The image viewer is built; the list windows of other folders are not yet, so the shell
// keeps their commands disabled and never calls their Create functions.
bool ProgramWindows::Available(ViewerWindowKind kind) const {
    switch (kind) {
        case ViewerWindowKind::Image: return true;
        case ViewerWindowKind::AllArchives: return true;
        default: return false;
    }
}

QWidget* ProgramWindows::CreateImageWindow() { return viewers_.CreateImageWindow(); }
QWidget* ProgramWindows::CreateExamListWindow() { return nullptr; }
// All archives
QWidget* ProgramWindows::CreateAllArchivesWindow() {
    if (!main_) return nullptr;
    auto* w = new search::Form_ArhDataMDB(v_, *main_, viewers_);
    w->startProgram = [](const std::vector<std::string>& argv) { return platform::StartProgramArgs(argv, 1); };
    if (w->Form_Load()) return w;
    delete w;
    return nullptr;
}
QWidget* ProgramWindows::CreateLegacyStoreWindow() { return nullptr; }
void ProgramWindows::ShowCalendar() {}

}  // namespace archiveviewer
