#pragma once
// The folder tree of a backup location: the working data's folders directly under one root.
#include <string>
#include <string_view>
#include <vector>

#include "backup/backup_state.h"

namespace backup {

void CreateBackupFolders(const BackupState& st, std::string_view root);
void CreateMonthFolders(const BackupState& st, std::string_view root);
void CreateUxfFolders(std::string_view root);

// <yyyy><MM> for every month of the years 2000 to the current one.
std::vector<std::string> CalendarMonthFolders(const BackupState& st);
// Those, and every other six-digit folder that `folder` holds, in order.
std::vector<std::string> MonthFoldersOf(const BackupState& st, std::string_view folder);

int CurrentYear(const BackupState& st);

}  // namespace backup
