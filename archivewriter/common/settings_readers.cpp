/*
 * Checks the main settings file and fills the writer's settings and the context's paths from it.
 * CheckIniAndLoadSettings runs the steps in a fixed order: the file itself, the station keys, the
 * work folder, the drives and archive sizes, then the remaining settings. The first bad value
 * shows one critical message and returns EndProgram, which each caller passes up at once. Some
 * settings are refused when out of range, others are clamped or fall back to a default. After
 * EndProgram the settings may be partly filled and must not be used.
 */
#include "archivewriter/common/settings_readers.h"

#include <algorithm>

#include "archivewriter/common/drive_checks.h"
#include "archivewriter/common/save_if_missing.h"
#include "archivewriter/common/writer_messages.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "core/settings_reading.h"
#include "platform/sys/files.h"
#include "platform/sys/numtext.h"

namespace archivewriter {

namespace {

using core::SettingsResult;
using platform::ui::MsgIcon;

// Shows the message and returns EndProgram, so a check can refuse and leave in one return
// statement.
SettingsResult End(const core::AppContext& ctx, const std::string& text) {
    ShowWriterMessage(ctx, text, MsgIcon::Critical);
    return SettingsResult::EndProgram;
}

SettingsResult InvalidMainKey(const core::AppContext& ctx, std::string_view key) {
    return End(ctx, "Invalid key values " + std::string(key) + " in section [Main] of \"Lumbra.Ini\".");
}

SettingsResult InvalidFileKey(const core::AppContext& ctx, std::string_view key) {
    return End(ctx, "Invalid value of key \"" + std::string(key) + "\" in initialization file \"Lumbra.Ini\".");
}

SettingsResult InvalidArchiveKey(const core::AppContext& ctx, std::string_view key) {
    return End(ctx, "Invalid value of key \"" + std::string(key) + "\" in section [Archive] of \"Lumbra.Ini\".");
}

// A raw read: the text (the default when the key is missing), cut at its first control
// character, blanks trimmed; nothing is written.
std::string Raw(const core::AppContext& ctx, std::string_view section, std::string_view key, std::string_view def) {
    return core::ReadSettingText(ctx, section, key, def);
}

// Lets a size be written in groups: "1 200 000" becomes "1200000".
std::string WithoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Whether the numeric text lies within [low, high], compared exactly.
bool Within(const std::string& text, std::int64_t low, std::int64_t high) {
    // A text that is no number yields no comparison result and so counts as outside the range.
    const auto lo = platform::CompareNumber(text, low);
    const auto hi = platform::CompareNumber(text, high);
    return lo && hi && *lo >= 0 && *hi <= 0;
}

// Whole bytes of a size text (a fraction is rounded half to even).
std::int64_t Bytes(const std::string& text) { return platform::ParseScaled(text, 0).value_or(0); }

// IniGetInt with -1 for "no usable number", then the default written back for an empty or
// non-numeric value.
std::int32_t SwitchWithDefault(const core::AppContext& ctx, std::string_view key) {
    // A stored -1 looks the same as no number here; the second read then returns that -1 and
    // leaves it in the file.
    const std::int32_t v = core::IniGetInt(ctx, "MAIN", key, -1);
    return v == -1 ? IniGetIntSaveIfMissing(ctx, "MAIN", key, 0) : v;
}

}  // namespace

// The values are compared as texts, so "01" or "1.0" is refused although it equals 1. A missing
// key passes, because its default is "1".
SettingsResult ValidateStationKeys(const core::AppContext& ctx) {
    if (Raw(ctx, "MAIN", "Preferens", "1") != "1") return InvalidMainKey(ctx, "Preferens");
    const std::string consoleCur = Raw(ctx, "MAIN", "ConsoleCur", "1");
    if (consoleCur != "1") return End(ctx, "ConsoleCur=" + consoleCur);
    const std::string user = Raw(ctx, "MAIN", "User", "1");
    if (user != "1" && user != "3") return InvalidMainKey(ctx, "User");
    return SettingsResult::Continue;
}

SettingsResult ValidateWorkPath(const core::AppContext& ctx) {
    // The path is tested as read from the file, since ctx.WorkPath is not set until
    // LoadMainSettings.
    if (FolderWritableArchival(Raw(ctx, "MAIN", "WorkPath", ctx.AppPath)) != 1)
        return End(ctx,
                   "Invalid value of key \"WorkPath\" in initialization file \"Lumbra.Ini\". Possible \"Lumbra.Ini\" "
                   "is absent in folder, defined by \"WorkPath\".");
    return SettingsResult::Continue;
}

SettingsResult LoadDriveAndArchiveSettings(const core::AppContext& ctx, WriterSettings& s) {
    // ArcDrive is only checked here, for at least two characters such as "D:"; LoadMainSettings
    // stores it. With "" as default, a missing key is refused.
    if (Raw(ctx, "MAIN", "ArcDrive", "").size() < 2) return InvalidFileKey(ctx, "ArcDrive");

    s.TempDrive = Raw(ctx, "MAIN", "TempDrive", "");
    if (s.TempDrive.size() < 2) return InvalidFileKey(ctx, "TempDrive");
    if (FolderWritableArchival(s.TempDrive) != 1) return End(ctx, "Disk " + s.TempDrive + " is not found.");

    // Cleared first so that a run with one image keeps no second drive from an earlier load.
    s.SecondaryTempDrive.clear();
    const std::int32_t dual = core::IniGetInt(ctx, "MAIN", "UseDualTempDrive", -1);
    if (dual == -1) {
        // Reached when the key is missing, empty, no number or -1. Whatever comes back other than
        // 1 turns the second image off.
        s.UseDualTempDrive = IniGetIntSaveIfMissing(ctx, "MAIN", "UseDualTempDrive", 0) == 1 ? 1 : 0;
    } else if (dual == 0 || dual == 1) {
        s.UseDualTempDrive = dual;
    } else {
        return InvalidFileKey(ctx, "UseDualTempDrive");
    }
    if (dual == 1) {
        const std::string second = Raw(ctx, "MAIN", "SecondaryTempDrive", "");
        if (second.size() < 2) return InvalidFileKey(ctx, "SecondaryTempDrive");
        if (FolderWritableArchival(second) != 1) return End(ctx, "Disk " + second + " is not found.");
        // Both images on one drive would overwrite each other, so the same text for both is
        // refused.
        if (second == s.TempDrive) return InvalidFileKey(ctx, "SecondaryTempDrive");
        s.SecondaryTempDrive = second;
    }

    s.TempDataReadOnly = SwitchWithDefault(ctx, "TempDataReadOnly");

    const std::string maxText = Raw(ctx, "Archive", "MaxSize", "0");
    const std::string maxSize = WithoutBlanks(maxText);
    // The number test sees the text as written and the range test sees it without blanks. A
    // missing key reads as 0, which lies below 1200000, so MaxSize must be present.
    if (!platform::IsNumeric(maxText) || !Within(maxSize, 1200000, 60147483647))
        return InvalidArchiveKey(ctx, "MaxSize");
    s.MaxSize = Bytes(maxSize);

    const std::string minSize = Raw(ctx, "Archive", "MinSize", "0");
    // Here a missing key is accepted, because its default 0 is within the range.
    if (!Within(minSize, 0, 20147483647)) return InvalidArchiveKey(ctx, "MinSize");
    // Compared exactly, fractions included, before either is rounded to whole bytes.
    const auto maxScaled = platform::ParseCurrency(maxSize);
    const auto minScaled = platform::ParseCurrency(minSize);
    // MaxSize must exceed MinSize by at least 400000. With MaxSize 1200000, a MinSize of 800000
    // passes, while 800000.5 leaves 399999.5 and is refused.
    if (!maxScaled || !minScaled || *maxScaled - *minScaled < 400000 * platform::kCurrencyScale)
        return InvalidArchiveKey(ctx, "MinSize");
    s.MinSize = Bytes(minSize);

    const std::string criticalSize = Raw(ctx, "Archive", "CriticalSize", "0");
    // The default 0 is below the lower limit, so this key too must be present.
    if (!Within(criticalSize, 500000000, 100000000000)) return InvalidArchiveKey(ctx, "CriticalSize");
    s.CriticalSize = Bytes(criticalSize);

    const std::string clusterSize = Raw(ctx, "Archive", "ClusterSize", "0");
    if (!Within(clusterSize, 0, 1048576)) return InvalidArchiveKey(ctx, "ClusterSize");
    // The range check above, at most 1048576, is what makes this narrowing cast lossless.
    s.ClusterSize = static_cast<std::int32_t>(Bytes(clusterSize));

    // From here on nothing ends the start: these four values are taken without a range check, and
    // an unusable one becomes its default.
    s.CriticalCount = core::IniGetInt(ctx, "Archive", "CriticalCount", -1);
    s.UseTimer = core::IniGetInt(ctx, "Archive", "UseTimer", 0);
    s.TimeLimit = core::IniGetInt(ctx, "Archive", "TimeLimit", 0);
    s.ArcDiskCheck = IniGetIntSaveIfMissing(ctx, "Archive", "ArcDiskCheck", 1);
    return SettingsResult::Continue;
}

SettingsResult LoadMainSettings(core::AppContext& ctx, WriterSettings& s) {
    // Station 1 and the role have been checked as texts; a ConsoleNum that is no number
    // counts as the single station.
    s.ConsoleNum = core::SettingTextToInt(Raw(ctx, "MAIN", "ConsoleNum", "1")).value_or(1);
    s.ConsoleCur = core::SettingTextToInt(Raw(ctx, "MAIN", "ConsoleCur", "1")).value_or(1);
    s.UserMode = core::SettingTextToInt(Raw(ctx, "MAIN", "User", "1")).value_or(1);

    // An out-of-range number is pulled to the nearest limit and not refused: NumberSize 7 gives 4
    // and 1 gives 3. The file keeps what it held.
    s.ExamNumberSize = std::clamp(IniGetIntSaveIfMissing(ctx, "MAIN", "NumberSize", 4), 3, 4);
    s.ViewerSecNameOrID = std::clamp(IniGetIntSaveIfMissing(ctx, "View", "ViewerSecNameOrID", 0), 0, 1);
    s.NumberArcSave = std::clamp(IniGetIntSaveIfMissing(ctx, "MAIN", "NumberArcSave", 0), 0, 1);

    const auto viewer = platform::FindFirst(ctx.AppPath + "\\IxoView.exe");
    // A missing viewer, or a folder of that name, gives size 0.
    s.ViewerFileSize = viewer && !(viewer->attributes & platform::kAttrDirectory) ? viewer->size : 0;

    // This must come before the backup and BigExamsPath steps, which compare with the work folder
    // or fall back to it.
    ctx.WorkPath = Raw(ctx, "MAIN", "WorkPath", ctx.AppPath);

    s.UseBackup = IniGetIntSaveIfMissing(ctx, "BACKUP", "UseBackup", 0);
    s.BackupPath.clear();
    // The backup folder is read and tested only when UseBackup is exactly 1; otherwise BackupPath
    // stays empty. A backup into the work folder itself is refused, as it would be no second copy.
    if (s.UseBackup == 1) {
        s.BackupPath = Raw(ctx, "BACKUP", "BackupPath", "");
        if (FolderWritableArchival(s.BackupPath) != 1 || s.BackupPath == ctx.WorkPath)
            return InvalidFileKey(ctx, "BackupPath");
    }

    // Only an empty BigExamsPath means the work folder: a configured one that cannot be
    // written would put the index of all archives where nobody looks for it.
    ctx.BigExamsPath = core::IniGetStr(ctx, "MAIN", "BigExamsPath", "");
    // The test trims the path, so one made of blanks counts as empty; the stored path itself is
    // left untrimmed.
    if (core::TrimAtControl(ctx.BigExamsPath).empty()) {
        ctx.BigExamsPath = ctx.WorkPath;
    } else if (FolderWritableArchival(ctx.BigExamsPath) != 1) {
        return InvalidFileKey(ctx, "BigExamsPath");
    }

    // In the start sequence a missing ArcDrive has already been refused, so the default "a:"
    // matters only when this function is called without that check.
    s.ArcDrive = Raw(ctx, "MAIN", "ArcDrive", "a:");
    return SettingsResult::Continue;
}

SettingsResult CheckIniAndLoadSettings(core::AppContext& ctx, WriterSettings& s) {
    // Tested first, because the reads that follow supply defaults for missing keys and would
    // report a wrong cause for an absent file.
    if (core::FileExists(ctx.MainIniPath) != 1) {
        ShowWriterMessage(ctx, "File \"Lumbra.Ini\" is absent or corrupted.", MsgIcon::None);
        return SettingsResult::EndProgram;
    }
    if (ValidateStationKeys(ctx) == SettingsResult::EndProgram) return SettingsResult::EndProgram;
    if (ValidateWorkPath(ctx) == SettingsResult::EndProgram) return SettingsResult::EndProgram;
    if (LoadDriveAndArchiveSettings(ctx, s) == SettingsResult::EndProgram) return SettingsResult::EndProgram;
    // Runs last: it relies on the station keys, the work folder and ArcDrive having passed the
    // checks above.
    return LoadMainSettings(ctx, s);
}

// Read from the file on each call and not kept in WriterSettings, so a changed key does not need a
// new load of the settings.
std::string CdWriteDrive(const core::AppContext& ctx) { return core::IniGetStr(ctx, "MAIN", "CDWriteDrive", "L:"); }

}  // namespace archivewriter
