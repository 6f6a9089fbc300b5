#include "archiveviewer/app/program_windows.h"

namespace archiveviewer {

// No window of another folder is built yet: the shell keeps their commands disabled and
// never calls the Create functions.
bool ProgramWindows::Available(ViewerWindowKind) const { return false; }

QWidget* ProgramWindows::CreateImageWindow() { return nullptr; }
QWidget* ProgramWindows::CreateExamListWindow() { return nullptr; }
QWidget* ProgramWindows::CreateAllArchivesWindow() { return nullptr; }
QWidget* ProgramWindows::CreateLegacyStoreWindow() { return nullptr; }
void ProgramWindows::ShowCalendar() {}

}  // namespace archiveviewer
