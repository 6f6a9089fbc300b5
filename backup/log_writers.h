#pragma once
// The run's log entries and its file copy and file test.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "backup/backup_state.h"

namespace backup {

// Each writes nothing unless CreateLogFile is 1.
void LogBackup(BackupState& st, std::string_view section, std::string_view key, std::string_view value);
void LogBackupTime(BackupState& st, std::string_view section, std::string_view key);
void LogBackupDate(BackupState& st, std::string_view section, std::string_view key);
// Deletes the old log and writes the run's first entry (when CreateLogFile is 1).
void StartBackupLog(BackupState& st);
std::string BackupLogFile(const BackupState& st);

// One timed copy into the run's staging folder; above 0 the target is a whole copy.
// `target` is the stored form, `staged` the same file as the system names it, its folder
// looked up once for the whole set. `bytes` receives the size copied.
std::int32_t CopyFileTimed(const BackupState& st, std::string_view source, std::string_view target,
                           const std::filesystem::path& staged, std::int32_t flags, std::int64_t* bytes = nullptr);
// 1 when the file opens for reading, else 0 (a folder, a missing file).
std::int32_t FileExistsFlag(std::string_view path);

}  // namespace backup
