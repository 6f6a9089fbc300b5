#include "core/housekeeping.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "platform/sys/temp_files.h"

namespace core {

namespace {

constexpr int kPurgeLimit = 1000;
constexpr int kLanguageMoveLimit = 40;
constexpr int kIconMoveLimit = 100;
constexpr int kSortLimit = 20000;
constexpr std::int32_t kOriginalsCountLimit = 100000;

std::string Two(int n) { return ZeroPad(static_cast<std::int16_t>(n), 2); }

platform::LocalTime Today(const AppContext& ctx) {
    return ctx.clock ? ctx.clock->Now() : platform::SystemClock().Now();
}

// A name found in a shared folder becomes part of a path only when it cannot leave that
// folder: no Windows file name holds a backslash, but a Linux one may.
bool UsableName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('\\') == std::string_view::npos;
}

// The matches of `folder` + `pattern` in search order, each handed to `step`, at most
// `limit` times. A search started afresh after each step would find a file that `step`
// could not remove again and spend the remaining steps on it; stopping at that file
// leaves the same files behind without the repeated searches.
void ForEachMatch(const std::string& folder, std::string_view pattern, int limit,
                  const std::function<bool(const std::string& name)>& step) {
    int steps = 0;
    for (const platform::FindEntry& e : platform::FindFiles(folder + std::string(pattern))) {
        if (steps >= limit) return;
        std::string name = CutAtControl(e.name);
        if (!UsableName(name)) continue;
        ++steps;
        if (!step(name)) return;
    }
}

void PurgeLoop(const std::string& folder, std::string_view pattern) {
    ForEachMatch(folder, pattern, kPurgeLimit,
                 [&](const std::string& name) { return DeleteFileForce(folder + name) != 0; });
}

void MoveInto(const std::string& appPath, std::string_view pattern, std::string_view subFolder, int limit) {
    std::string folder = appPath + "\\";
    ForEachMatch(folder, pattern, limit, [&](const std::string& name) {
        platform::SetAttributes(folder + name, platform::kAttrArchive);
        return platform::MoveFileTo(folder + name, appPath + "\\" + std::string(subFolder) + "\\" + name);
    });
}

bool AllDigits(std::string_view s) {
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return !s.empty();
}

// monthAt: 0-based position of yyyyMM in the name.
void SortIntoMonthFolders(const AppContext& ctx, std::string_view sub, std::string_view pattern,
                          std::size_t monthAt) {
    std::string folder = ctx.BigExamsPath + "\\" + std::string(sub) + "\\";
    ForEachMatch(folder, pattern, kSortLimit, [&](const std::string& name) {
        platform::SetAttributes(folder + name, platform::kAttrArchive);
        std::string month = name.size() >= monthAt + 6 ? name.substr(monthAt, 6) : std::string();
        // Only an exam's yyyyMM may name a folder; anything else stays where it is.
        if (!AllDigits(month) || month.size() != 6) return true;
        CreateFolder(ctx, folder + month, false);
        if (platform::MoveFileTo(folder + name, folder + month + "\\" + name)) return true;
        return DeleteFileForce(folder + name) != 0;
    });
}

bool ArchiveShown(DataMode m) { return m.ArchiveMode || m.TempArchiveMode; }

}  // namespace

void PurgeWorkTempFiles(const AppContext& ctx, DataMode mode) {
    if (ArchiveShown(mode)) return;
    PurgeLoop(ctx.WorkPath + "\\Temp\\", "*?.tmp");
}

void PurgeConsoleAddFiles(const AppContext& ctx, const StationSettings& s, DataMode mode) {
    if (ArchiveShown(mode)) return;
    PurgeLoop(ctx.WorkPath + "\\Temp\\", "Add" + Two(s.ConsoleCur) + "???????????????????.tmp");
}

void PurgeAppTempFiles(const AppContext& ctx) { PurgeLoop(ctx.AppPath + "\\Temp\\", "*.tmp"); }

void PurgePhysdatFiles(const AppContext& ctx, const StationSettings& s, DataMode mode) {
    if (mode.ArchiveMode || s.UserMode == 2) return;
    PurgeLoop(ctx.WorkPath + "\\Physdat\\", "*.psd");
}

void PurgeOldRequestFiles(const AppContext& ctx, const StationSettings& s, DataMode mode) {
    if (ArchiveShown(mode) || s.ConsoleCur != 1 || s.UserMode == 2) return;
    platform::LocalTime t = Today(ctx);
    int previousMonth = t.month == 1 ? 12 : t.month - 1;
    int yesterdayMonth = t.month;
    int yesterdayDay = t.day - 1;
    if (t.day == 1) {
        yesterdayMonth = previousMonth;
        yesterdayDay = 31;
    }
    std::string folder = ctx.WorkPath + "\\";
    PurgeLoop(folder, "mph????" + Two(yesterdayMonth) + Two(yesterdayDay) + "?????????.req");
    PurgeLoop(folder, "mph????" + Two(previousMonth) + "???????????.req");
}

void MoveLanguageFilesIntoLang(const AppContext& ctx) {
    MoveInto(ctx.AppPath, "Form*." + ctx.LangCode, "Lang", kLanguageMoveLimit);
}

void MoveIconsIntoIco(const AppContext& ctx) { MoveInto(ctx.AppPath, "*.ico", "ICO", kIconMoveLimit); }

void MoveShortIconsIntoIco(const AppContext& ctx) {
    const std::string folder = ctx.AppPath + "\\";
    ForEachMatch(folder, "*.ico", kIconMoveLimit, [&](const std::string& name) {
        if (!platform::WildcardMatch("???.ico", name, true)) return true;
        platform::SetAttributes(folder + name, platform::kAttrArchive);
        return platform::MoveFileTo(folder + name, ctx.AppPath + "\\ICO\\" + name);
    });
}

void SortBmpsIntoMonthFolders(const AppContext& ctx) {
    SortIntoMonthFolders(ctx, "BMPS", "s???????????????????.bmp", 4);
}

void SortGifsIntoMonthFolders(const AppContext& ctx) {
    SortIntoMonthFolders(ctx, "BMPS", "s???????????????????.gif", 4);
}

void SortTextsIntoMonthFolders(const AppContext& ctx) {
    SortIntoMonthFolders(ctx, "TXT", "???????????????????.txt", 3);
}

std::int32_t DayNumber(int year, int month, int day) {
    return static_cast<std::int32_t>(std::nearbyint(year * 366.0 + month * 30.5 + day));
}

std::int32_t PurgeOldOriginals(const AppContext& ctx, const StationSettings& s) {
    platform::LocalTime t = Today(ctx);
    std::int32_t today = DayNumber(t.year, t.month, t.day);
    std::string folder = ctx.WorkPath + "\\Orig\\";
    std::vector<platform::FindEntry> found = platform::FindFiles(folder + "*.ixo");
    if (found.empty()) return 0;
    std::int32_t count = 0;
    for (std::size_t i = 0; i < found.size() && count < kOriginalsCountLimit; ++i) ++count;
    if (count < s.OrigImageLimit - 300) return count;

    std::int32_t kept = 0;
    for (const platform::FindEntry& e : platform::FindFiles(folder + "*.ixo")) {
        if (kept >= kOriginalsCountLimit) break;
        std::string name = CutAtControl(e.name);
        if (!UsableName(name)) continue;
        std::optional<platform::FileTimeParts> w = platform::LastWriteUtc(folder + name);
        if (w && today - DayNumber(w->year, w->month, w->day) > 5) {
            DeleteFileForce(folder + name);
        } else {
            ++kept;
        }
    }
    return kept;
}

void CreateCaptureMarker(const AppContext& ctx) {
    DeleteCaptureMarker(ctx);
    CreateEmptyFile(ctx.WorkPath + "\\IsCapture.123");
}

void DeleteCaptureMarker(const AppContext& ctx) {
    std::string marker = ctx.WorkPath + "\\IsCapture.123";
    platform::SetAttributes(marker, platform::kAttrArchive);
    platform::DeleteFile(marker);
}

void RemoveLeftoverTemporaries(const AppContext& ctx, DataMode mode) {
    std::vector<std::string> folders;
    for (const char* sub : {"", "\\Lang", "\\Error", "\\SaveConfig", "\\Organ", "\\Author", "\\Temp"})
        folders.push_back(ctx.AppPath + sub);
    if (!ArchiveShown(mode))
        for (const char* sub : {"\\IXO", "\\BMP", "\\Orig", "\\RTF", "\\WAV", "\\Physdat", "\\Dat", "\\Temp"})
            folders.push_back(ctx.WorkPath + sub);
    // One folder after another on the caller's thread: the load runs this beside the
    // window's first paint, whose fills Qt spreads over the cores, and a team of listers
    // took those cores from it for longer than the listings take here.
    for (const std::string& folder : folders) platform::RemoveLeftoverTemporaries(folder);
}

}  // namespace core
