#pragma once
// Deleting the backed-up file types under a root: only files of the listed types go;
// folders and every other file stay. A file that cannot be deleted is logged and left.
#include <string_view>

#include "backup/backup_state.h"

namespace backup {

// Whether anything but folders lies below `folder`: the cleaning of a tree of empty
// folders deletes and logs nothing, and need not list every one of them.
bool HoldsFiles(std::string_view folder);

void ОчисткаКаталога(BackupState& st, std::string_view folder, std::string_view ext);
// The folder and each of its month folders.
void ОчисткаКаталогаNew(BackupState& st, std::string_view folder, std::string_view ext);
void ОчисткаКаталогов(BackupState& st, std::string_view root);
void ОчисткаКаталоговUXF(BackupState& st, std::string_view root);

}  // namespace backup
