#include "workstation/links/request_store.h"

#include <cstdio>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"

namespace links {

namespace {

constexpr std::int64_t kOldAfterDays = 15;

std::string Fold(std::string_view section, std::string_view key) {
    std::string k;
    k.reserve(section.size() + key.size() + 1);
    for (char c : section) k += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    k += '\0';
    for (char c : key) k += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return k;
}

std::int64_t DayIndex(int year, int month, int day) {
    return platform::LocalTimeToEpochMs({year, month, day}) / 86'400'000;
}

// The files of a folder matching a pattern that are older than the limit get "d_" before
// their name; then every "d_" file of that pattern is deleted.
void RemoveOldFiles(const std::string& folder, std::string_view pattern, const platform::LocalTime& today) {
    int n = 0;
    for (const platform::FindEntry& e : platform::FindFiles(folder + "\\" + std::string(pattern))) {
        if (++n > 10000) break;
        if (e.attributes & platform::kAttrDirectory) continue;
        const std::string path = folder + "\\" + e.name;
        const auto age = FileAgeDays(path, today);
        if (age && *age > kOldAfterDays) platform::MoveFileTo(path, folder + "\\d_" + e.name);
    }
    n = 0;
    for (const platform::FindEntry& e : platform::FindFiles(folder + "\\d_" + std::string(pattern))) {
        if (++n > 9999) break;
        if (!(e.attributes & platform::kAttrDirectory)) core::DeleteFileForce(folder + "\\" + e.name);
    }
}

}  // namespace

std::string RequestExportFolder(const core::StationSettings& s) { return s.RequestPath + "\\Export"; }
std::string RequestImportFolder(const core::StationSettings& s) { return s.RequestPath + "\\import"; }
std::string RequestStorePath(const core::StationSettings& s) { return RequestExportFolder(s) + "\\tmreq.txt"; }

std::string DaySection(const platform::LocalTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "Request %04d.%02d.%02d", t.year % 10000, t.month % 100, t.day % 100);
    return text;
}

std::string RequestSection(std::int32_t n) {
    char text[32];
    std::snprintf(text, sizeof text, "Request%03d", int(n));
    return text;
}

std::string TimeText(const platform::LocalTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return text;
}

std::int32_t CountValue(std::string_view text) {
    const std::string t = core::TrimAtControl(text);
    std::string_view v = t;
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    if (v.empty() || v.size() > 9) return 0;
    std::int32_t n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

StoreSnapshot StoreSnapshot::Read(const std::string& path, platform::CodePage cp) {
    StoreSnapshot s;
    if (auto file = platform::ProfileFile::Read(path, cp)) {
        s.values_.reserve(file->Entries().size());
        // The first of duplicate keys is the one the profile functions read.
        for (const auto& e : file->Entries()) s.values_.emplace(Fold(e.section, e.key), e.value);
    }
    return s;
}

std::string StoreSnapshot::Get(std::string_view section, std::string_view key, std::string_view def,
                               bool* found) const {
    const auto it = values_.find(Fold(section, key));
    if (found) *found = it != values_.end();
    return core::CutAtControl(it == values_.end() ? def : std::string_view(it->second));
}

std::int32_t StoreSnapshot::Count(const platform::LocalTime& today) const {
    return CountValue(Get(DaySection(today), "RequestCount", "0"));
}

std::int32_t AppendRequest(const core::AppContext& ctx, const core::StationSettings& s,
                           const platform::LocalTime& now,
                           const std::array<std::string, kRequestKeys.size()>& values) {
    const std::string store = RequestStorePath(s);
    std::string count;
    platform::GetProfileString(store, DaySection(now), "RequestCount", "0", count, ctx.codePage);
    const std::int32_t n = CountValue(count) + 1;
    const std::string section = RequestSection(n);
    bool ok = platform::WriteProfileString(store, section, "Time", TimeText(now), ctx.codePage);
    for (std::size_t i = 0; ok && i < kRequestKeys.size(); ++i)
        ok = platform::WriteProfileString(store, section, kRequestKeys[i], values[i], ctx.codePage);
    ok = ok && platform::WriteProfileString(store, DaySection(now), "RequestCount", std::to_string(n), ctx.codePage);
    return ok ? n : -1;
}

bool CompactStore(const core::AppContext& ctx, const core::StationSettings& s) {
    if (s.UseRegistrarRequest != 1 || s.RequestType != 1) return false;
    const platform::LocalTime today = ctx.clock->Now();
    const std::string store = RequestStorePath(s);
    const std::string folder = RequestExportFolder(s);
    const StoreSnapshot old = StoreSnapshot::Read(store, ctx.codePage);
    const std::string countText = old.Get(DaySection(today), "RequestCount", "0");
    const std::int32_t count = CountValue(countText);
    if (count == 0 && core::TrimAtControl(countText) != "0") return false;

    // The new store is made whole beside the old one, then put in its place.
    const std::string fresh = folder + "\\tmreq_n.txt";
    core::DeleteFileForce(fresh);
    if (!platform::WriteProfileString(fresh, DaySection(today), "RequestCount", "0", ctx.codePage)) return false;
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::string from = RequestSection(i);
        const std::string time = old.Get(from, "Time", "");
        if (core::TrimAtControl(time).empty()) continue;
        const std::string to = RequestSection(++n);
        platform::WriteProfileString(fresh, to, "Time", time, ctx.codePage);
        for (std::string_view key : kRequestKeys)
            platform::WriteProfileString(fresh, to, key, old.Get(from, key, ""), ctx.codePage);
    }
    platform::WriteProfileString(fresh, DaySection(today), "RequestCount", std::to_string(n), ctx.codePage);
    if (!platform::CopyFileTo(store, folder + "\\tmreq_o.txt", false)) return false;
    if (!platform::CopyFileTo(fresh, store, false)) return false;
    platform::WriteProfileString(store, DaySection(today), "RequestCount", std::to_string(n), ctx.codePage);
    return true;
}

std::optional<std::int64_t> FileAgeDays(const std::string& path, const platform::LocalTime& today) {
    const auto t = platform::LastWriteLocal(path);
    if (!t) return std::nullopt;
    return DayIndex(today.year, today.month, today.day) - DayIndex(t->year, t->month, t->day);
}

bool TestCurDate(const core::AppContext& ctx, const core::StationSettings& s, bool archiveShown) {
    if (archiveShown || s.UseRegistrarRequest != 1 || s.RequestType == 2) return false;
    const platform::LocalTime today = ctx.clock->Now();
    const std::int32_t day = core::IniGetIntSave(ctx, "Network", "CurDay", 0);
    const std::int32_t month = core::IniGetIntSave(ctx, "Network", "CurMon", 0);
    const std::int32_t year = core::IniGetIntSave(ctx, "Network", "CurYear", 0);
    if (day == today.day && month == today.month && year == today.year) return false;
    platform::WriteProfileString(ctx.MainIniPath, "Network", "CurDay", std::to_string(today.day), ctx.codePage);
    platform::WriteProfileString(ctx.MainIniPath, "Network", "CurMon", std::to_string(today.month), ctx.codePage);
    platform::WriteProfileString(ctx.MainIniPath, "Network", "CurYear", std::to_string(today.year), ctx.codePage);

    // The old store is kept under the date of its last write, then begun afresh.
    const std::string store = RequestStorePath(s);
    const std::string exportFolder = RequestExportFolder(s);
    if (const auto t = platform::LastWriteLocal(store)) {
        char name[40];
        std::snprintf(name, sizeof name, "\\tmreq_%04d%02d%02d.txt", t->year % 10000, t->month % 100, t->day % 100);
        const std::string kept = exportFolder + name;
        // A keeping copy of that date made earlier the same day is replaced.
        if (!platform::MoveFileTo(store, kept)) platform::CopyFileTo(store, kept, false);
    }
    core::DeleteFileForce(store);
    platform::WriteProfileString(store, DaySection(today), "RequestCount", "0", ctx.codePage);

    const std::string importFolder = RequestImportFolder(s);
    RemoveOldFiles(importFolder, "import*.???", today);
    const std::string exportTxt = exportFolder + "\\export.txt";
    if (const auto t = platform::LastWriteLocal(exportTxt);
        t && (t->day != today.day || t->month != today.month || t->year != today.year))
        core::DeleteFileForce(exportTxt);
    RemoveOldFiles(exportFolder, "export*.???", today);
    return true;
}

}  // namespace links
