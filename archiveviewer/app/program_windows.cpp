#include "archiveviewer/app/program_windows.h"

namespace archiveviewer {

// The image viewer is built; the list windows of other folders are not yet, so the shell
// keeps their commands disabled and never calls their Create functions.
bool ProgramWindows::Available(ViewerWindowKind kind) const { return kind == ViewerWindowKind::Image; }

QWidget* ProgramWindows::CreateImageWindow() { return viewers_.CreateImageWindow(); }
QWidget* ProgramWindows::CreateExamListWindow() { return nullptr; }
QWidget* ProgramWindows::CreateAllArchivesWindow() { return nullptr; }
QWidget* ProgramWindows::CreateLegacyStoreWindow() { return nullptr; }
void ProgramWindows::ShowCalendar() {}

}  // namespace archiveviewer
