/*
 * Writes the run's log entries when CreateLogFile is 1, and wraps the file copy and the file test
 * the run uses. StartBackupLog belongs before the other entries, since it starts the log at the
 * path BackupLogFile gives and clears what an earlier run wrote.
 */
#include "backup/log_writers.h"

#include <array>

#include "core/file_helpers.h"
#include "platform/filecopy/filecopy.h"

namespace backup {

std::string BackupLogFile(const BackupState& st) { return st.ctx.AppPath + "\\Error\\backup.log"; }

void LogBackup(BackupState& st, std::string_view section, std::string_view key, std::string_view value) {
    if (st.CreateLogFile == 1) st.log.Write(section, key, value);
}

void LogBackupTime(BackupState& st, std::string_view section, std::string_view key) {
    if (st.CreateLogFile != 1) return;
    st.log.Write(section, key, LogTimeText(st.Now()));
}

void LogBackupDate(BackupState& st, std::string_view section, std::string_view key) {
    if (st.CreateLogFile != 1) return;
    st.log.Write(section, key, LogDateText(st.Now()));
}

void StartBackupLog(BackupState& st) {
    if (st.CreateLogFile != 1) return;
    st.log.Start(BackupLogFile(st), st.ctx.codePage);
    LogBackupDate(st, "BACKUP", "Date");
}

std::int32_t CopyFileTimed(const BackupState& st, std::string_view source, std::string_view target,
                           const std::filesystem::path& staged, std::int32_t /*flags*/, std::int64_t* bytes) {
    // The copy library takes paths of at most 255 single-byte characters.
    std::array<std::uint8_t, 256> a{}, b{};
    // Both stored names must fit, although the bytes in a and b go no further: the copy itself
    // works from source and staged. A name that fails returns kFfPathTooLong before the copy is
    // tried.
    if (core::TextToAnsiBytes(st.ctx, source, a) != 1 || core::TextToAnsiBytes(st.ctx, target, b) != 1)
        return platform::kFfPathTooLong;
    return platform::CopyFileIntoStaging(source, staged, bytes);
}

std::int32_t FileExistsFlag(std::string_view path) { return core::FileExists(path) == 1 ? 1 : 0; }

}  // namespace backup
