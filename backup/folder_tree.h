#pragma once
// The folder tree of a backup location: the working data's folders directly under one root.
#include <string>
#include <string_view>
#include <vector>

#include "backup/backup_state.h"

namespace backup {

// Every folder of the tree, with a month folder for each month of the calendar.
void CreateBackupFolders(const BackupState& st, std::string_view root);
// The folders the copies go into, without the calendar's empty month folders: a staged
// tree brings the months it holds, and the location gets the others once it is in place.
void CreateStagingFolders(const BackupState& st, std::string_view root);
void CreateMonthFolders(const BackupState& st, std::string_view root);
void CreateUxfFolders(std::string_view root);

// <yyyy><MM> for every month of the years 2000 to the current one.
std::vector<std::string> CalendarMonthFolders(const BackupState& st);
// The six-digit folders that `folder` holds, in order, from one listing of it: a month
// the folder lacks has nothing to copy or delete.
std::vector<std::string> MonthFoldersOf(std::string_view folder);

int CurrentYear(const BackupState& st);

}  // namespace backup
