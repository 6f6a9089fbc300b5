/*
 * Small inline helpers for settings, language texts, the archive log and a few files. The two
 * settings readers write the default into the main INI file when they find nothing there, so later
 * runs read it from the file. Every log entry passes through LogArchive, which alone decides
 * whether logging is on. Language texts come from one file per window and language code, and the
 * saving variant builds on the plain lookup.
 */
#pragma once
// Temporary: the archive writer's own helpers are being added beside this folder; until
// they are in, these forward to the nearest core readers. Removed when they arrive.
#include <unistd.h>

#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/ini.h"

namespace selection::pending {

// Tests for the key and not for its value, so a stored 0 is kept and the default is written only
// when the key is absent.
inline std::int32_t IniGetIntSaveIfMissing(const core::AppContext& ctx, std::string_view section,
                                           std::string_view key, std::int32_t def) {
    if (!platform::ProfileKeyExists(ctx.MainIniPath, section, key, ctx.codePage))
        platform::WriteProfileString(ctx.MainIniPath, section, key, std::to_string(def), ctx.codePage);
    return core::IniGetInt(ctx, section, key, def);
}

// Unlike the integer reader, this one treats a key that is present but empty as missing and
// overwrites it with the default.
inline std::string IniGetStrSaveIfMissing(const core::AppContext& ctx, std::string_view section,
                                          std::string_view key, std::string_view def) {
    std::string v = core::IniGetStr(ctx, section, key, "");
    if (!v.empty()) return v;
    platform::WriteProfileString(ctx.MainIniPath, section, key, def, ctx.codePage);
    return std::string(def);
}

}  // namespace selection::pending

namespace selection::pending {

inline void LogArchive(const core::AppContext& ctx, std::string_view section, std::string_view key,
                       std::string_view value) {
    // A missing CreateLogFile counts as 1, so logging is on until the setting holds another
    // number.
    if (core::IniGetInt(ctx, "Archive", "CreateLogFile", 1) != 1) return;
    platform::WriteProfileLogEntry(ctx.AppPath + "\\Error\\archive.log", section, key, value, ctx.codePage);
}

inline void LogArchiveTime(const core::AppContext& ctx, std::string_view section, std::string_view key) {
    // Without a clock a default LocalTime is logged instead. Fields are padded to fixed widths: 9
    // h, 5 min, 3 s and 7 ms give 09:05:03.007.
    const platform::LocalTime t = ctx.clock ? ctx.clock->Now() : platform::LocalTime{};
    LogArchive(ctx, section, key,
               core::ZeroPad(std::int16_t(t.hour), 2) + ":" + core::ZeroPad(std::int16_t(t.minute), 2) + ":" +
                   core::ZeroPad(std::int16_t(t.second), 2) + "." + core::ZeroPad(std::int16_t(t.millisecond), 3));
}

inline void LogArchiveDate(const core::AppContext& ctx, std::string_view section, std::string_view key) {
    const platform::LocalTime t = ctx.clock ? ctx.clock->Now() : platform::LocalTime{};
    LogArchive(ctx, section, key,
               core::ZeroPad(std::int16_t(t.year), 4) + "." + core::ZeroPad(std::int16_t(t.month), 2) + "." +
                   core::ZeroPad(std::int16_t(t.day), 2));
}

// The lookup default is a single blank and leading blanks are stripped, so a missing key comes
// back as "".
inline std::string LangTextNoFallback(const core::AppContext& ctx, std::string_view section, std::string_view key,
                                      std::string_view window) {
    std::string out;
    platform::GetProfileString(ctx.AppPath + "\\Lang\\" + std::string(window) + "." + ctx.LangCode, section, key,
                               " ", out, ctx.codePage);
    std::string v = core::CutAtControl(out);
    while (!v.empty() && v.front() == ' ') v.erase(v.begin());
    return v;
}

// Writes on every call, also when the text was found, so the stored entry becomes the trimmed
// text.
inline std::string LangTextSave(const core::AppContext& ctx, std::string_view section, std::string_view key,
                                std::string_view def, std::string_view window) {
    std::string v = LangTextNoFallback(ctx, section, key, window);
    if (v.empty()) v = std::string(def);
    platform::WriteProfileString(ctx.AppPath + "\\Lang\\" + std::string(window) + "." + ctx.LangCode, section, key, v,
                                 ctx.codePage);
    return v;
}

inline int FileExistsFlag(std::string_view path) { return core::FileExists(path) == 1 ? 1 : 0; }

}  // namespace selection::pending

#include <vector>

#include "platform/sys/files.h"
#include "workstation/examstore/exam_record.h"

namespace selection::pending {

// The header is 284 bytes: the count in the first four, low byte first, then zeros. A count of 300
// gives 2C 01 00 00. `count` must not exceed the size of `records`, which is indexed directly.
inline std::int32_t WriteExamListFile(const core::AppContext& ctx, const std::vector<examstore::ExamRecord>& records,
                                      std::int32_t count, const std::string& path) {
    std::string bytes(284, '\0');
    for (int k = 0; k < 4; ++k) bytes[std::size_t(k)] = char((std::uint32_t(count) >> (8 * k)) & 0xFF);
    for (std::int32_t i = 0; i < count; ++i) bytes += examstore::ExamRecordToBytes(records[std::size_t(i)], ctx.codePage);
    core::DeleteFileForce(path);
    return platform::WriteFileAtomic(path, bytes) ? 1 : -1;
}

// Takes at most the first 10 bytes. `text` keeps its former value when the file cannot be opened
// or is empty, so the caller can preset a default.
inline void ReadDateFile(const std::string& path, std::string& text) {
    const int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return;
    char b[10];
    const auto n = ::read(fd, b, 10);
    ::close(fd);
    if (n > 0) text.assign(b, std::size_t(n));
}

inline int CreateFolderRepairing(const core::AppContext& ctx, const std::string& path, bool checkOnly) {
    return core::CreateFolder(ctx, path, checkOnly);
}

}  // namespace selection::pending
