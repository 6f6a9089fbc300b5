#include "core/settings_validation.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "core/settings_reading.h"
#include "core/utf8_chars.h"
#include "platform/joystick/joystick.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"

namespace core {
namespace {

using platform::ui::MsgIcon;

constexpr std::int64_t kScale = platform::kCurrencyScale;

std::size_t CharacterCount(std::string_view utf8) { return SplitUtf8Chars(utf8).size(); }

SettingsResult End(const AppContext& ctx, const std::string& text) {
    ctx.messages->Show(text, kSettingsCaption, MsgIcon::Critical);
    return SettingsResult::EndProgram;
}

SettingsResult EndInvalidKey(const AppContext& ctx, std::string_view key) {
    return End(ctx,
               "Invalid value of key \"" + std::string(key) + "\" in initialization file \"Lumbra.Ini\".");
}

SettingsResult EndInvalidSectionKey(const AppContext& ctx, std::string_view section, std::string_view key) {
    return End(ctx, "Invalid value of key \"" + std::string(key) + "\" in section [" + std::string(section) +
                        "] of \"Lumbra.Ini\".");
}

void Warn(const AppContext& ctx, const std::string& text) {
    ctx.messages->Show(text, kSettingsCaption, MsgIcon::Warning);
}

// The first joystick answers when its device opens and reports its axes.
bool FirstJoystickAnswers() {
    platform::joystick::JoystickService joysticks;
    platform::joystick::JOYINFOEX info;
    info.dwFlags = platform::joystick::JOY_RETURNALL;
    return joysticks.joyGetPosEx(0, info) == platform::joystick::JOYERR_NOERROR;
}

// An archive size: numeric text as fixed-point with four decimals.
std::optional<std::int64_t> ArchiveSize(std::string_view text) {
    if (!platform::IsNumeric(text)) return std::nullopt;
    return platform::ParseCurrency(text);
}

bool InRange(std::optional<std::int64_t> scaled, std::int64_t lo, std::int64_t hi) {
    return scaled && *scaled >= lo * kScale && *scaled <= hi * kScale;
}

std::string CanonicalFolderKey(std::string_view stored) {
    namespace fs = std::filesystem;
    const fs::path resolved = platform::ResolvePath(stored);
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(resolved, ec);
    if (ec) canonical = resolved.lexically_normal();
    std::string text = canonical.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return platform::LowerText(text);
}

SettingsResult ValidateBackup(AppContext& ctx, StationSettings& s) {
    s.UseBackup = IniGetIntSave(ctx, "BACKUP", "UseBackup", 1);
    if (s.UseBackup != 0 && s.UseBackup != 1) return EndInvalidKey(ctx, "UseBackup");
    s.UseUxfBackup = IniGetInt(ctx, "BACKUP", "UXFBackup", 0) > 0 ? 1 : 0;
    if (s.UseBackup == 0) return SettingsResult::Continue;

    s.BackupPath = ReadSettingText(ctx, "BACKUP", "BackupPath", "E:");
    if (FolderWritable(s.BackupPath) <= 0) {
        Warn(ctx, platform::UpperText(ctx.LangCode) == "RUS"
                      ? "Резервный жесткий диск не функционирует. Работа возможна, однако архивация и "
                        "резервирование данных не возможны. Обратитесь в сервисную службу"
                      : " \"BackupPath\" is not found.");
        s.UseBackup = 0;
    }
    if (SameFolder(s.BackupPath, ctx.WorkPath)) return EndInvalidKey(ctx, "BackupPath");

    s.BackupPeriod = IniGetInt(ctx, "BACKUP", "BackupPeriod", 7);
    constexpr std::int32_t kPeriods[] = {0, 1, 2, 5, 7, 30};
    if (std::find(std::begin(kPeriods), std::end(kPeriods), s.BackupPeriod) == std::end(kPeriods)) {
        s.BackupPeriod = 0;
    }

    const std::int32_t useReserved = IniGetInt(ctx, "BACKUP", "UseReservedBackup", 0);
    if (useReserved != 0 && useReserved != 1) return EndInvalidKey(ctx, "UseReservedBackup");
    if (useReserved == 1) {
        s.ReservedBackupPath = ReadSettingText(ctx, "BACKUP", "ReservedBackupPath", "");
        if (SameFolder(s.ReservedBackupPath, s.BackupPath) ||
            SameFolder(s.ReservedBackupPath, ctx.WorkPath)) {
            return EndInvalidKey(ctx, "ReservedBackupPath");
        }
    }
    return SettingsResult::Continue;
}

}  // namespace

SettingsResult FailInvalidMainKey(const AppContext& ctx, std::string_view key) {
    return End(ctx, "Invalid key values " + std::string(key) + " in section [Main] of \"Lumbra.Ini\".");
}

std::string StationCodeOf(std::string_view intId) {
    const std::string trimmed = TrimAtControl(intId);
    const std::vector<std::string_view> chars = SplitUtf8Chars(trimmed);
    if (chars.size() < 3) return "000";
    return std::string(chars[0]) + std::string(chars[1]) + std::string(chars[2]);
}

bool SameFolder(std::string_view a, std::string_view b) {
    const std::string ta = TrimAtControl(a);
    const std::string tb = TrimAtControl(b);
    // An empty text names no folder, so it equals only another empty text.
    if (ta.empty() || tb.empty()) return ta == tb;
    return CanonicalFolderKey(ta) == CanonicalFolderKey(tb);
}

SettingsResult ValidateMainSection(const AppContext& ctx, StationSettings& s) {
    if (ReadSettingText(ctx, "MAIN", "Preferens", "1") != "1") return FailInvalidMainKey(ctx, "Preferens");

    const std::optional<std::int32_t> consoleNum =
        SettingTextToInt(ReadSettingText(ctx, "MAIN", "ConsoleNum", "2"));
    if (!consoleNum || *consoleNum < 1) return FailInvalidMainKey(ctx, "ConsoleNum");
    const std::optional<std::int32_t> consoleCur =
        SettingTextToInt(ReadSettingText(ctx, "MAIN", "ConsoleCur", "1"));
    if (!consoleCur || *consoleCur < 1) return FailInvalidMainKey(ctx, "ConsoleCur");
    const std::optional<std::int32_t> readOnly =
        SettingTextToInt(ReadSettingText(ctx, "MAIN", "ReadOnly", "0"));
    if (!readOnly) return FailInvalidMainKey(ctx, "ReadOnly");
    s.ReadOnlyMode = *readOnly;

    // The text is compared, not the number: "01" and "1.0" are refused.
    const std::string user = ReadSettingText(ctx, "MAIN", "User", "3");
    if (user != "0" && user != "1" && user != "2" && user != "3") return FailInvalidMainKey(ctx, "User");

    const std::int32_t n = *consoleNum;
    const std::int32_t c = *consoleCur;
    const std::int32_t u = user[0] - '0';
    if (n == 1) {
        if (c != 1) return FailInvalidMainKey(ctx, "ConsoleCur");
        if (u != 1) return FailInvalidMainKey(ctx, "User");
    }
    if (n >= 2 && c > n) return FailInvalidMainKey(ctx, "ConsoleCur");
    if (c == 1 ? (u != 1 && u != 3) : u != 2) return FailInvalidMainKey(ctx, "User");

    s.PatientDataCheckType = IniGetInt(ctx, "Main", "PatientDataCheck", 0);

    // A code that is not three digits would make identifiers that every later check
    // refuses, hiding each new examination; such a station must not start.
    s.StationCode = StationCodeOf(IniGetStr(ctx, "Device", "IntID", "000"));
    if (!std::all_of(s.StationCode.begin(), s.StationCode.end(),
                     [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return EndInvalidSectionKey(ctx, "Device", "IntID");
    }

    const std::string xray = ReadSettingText(ctx, "MAIN", "XRay", "1");
    if (xray != "0" && xray != "1") return FailInvalidMainKey(ctx, "XRay");
    return SettingsResult::Continue;
}

SettingsResult ValidatePathsAndBackup(AppContext& ctx, StationSettings& s) {
    const std::string workPath = ReadSettingText(ctx, "MAIN", "WorkPath", ctx.AppPath);
    if (FolderWritable(workPath) <= 0) {
        // The language is not chosen yet, so this text has no translation.
        Warn(ctx,
             "Invalid value of key \"WorkPath\" in initialization file \"Lumbra.Ini\" or network error.");
        s.WorkPathUnavailable = true;
        return SettingsResult::Continue;
    }
    ctx.WorkPath = workPath;
    ctx.BigExamsPath = IniGetStr(ctx, "MAIN", "BigExamsPath", ctx.WorkPath);
    ctx.LangCode = IniGetStr(ctx, "MAIN", "Lang", "RUS");
    if (FolderWritable(ctx.BigExamsPath) <= 0) ctx.BigExamsPath = ctx.WorkPath;

    s.UseJoysticks = IniGetInt(ctx, "Joysticks", "UseJoysticks", 0) != 0 ? 1 : 0;
    if (s.UseJoysticks == 1 && !FirstJoystickAnswers()) {
        Warn(ctx, "Joystick is not found");
        s.UseJoysticks = 0;
    }
    for (int i = 0; i < 4; ++i) {
        s.JoystickButtonActions[i] = IniGetStr(ctx, "Joysticks", "Button" + std::to_string(i + 1), "");
    }
    for (int i = 0; i < 4; ++i) {
        s.JoystickAxisParameters[i] = IniGetStr(ctx, "Joysticks", "Joystick" + std::to_string(i + 1), "");
    }

    s.UseAuthorization = IniGetInt(ctx, "Authorization", "UseAuthorization", 0);
    s.DepinAuthor = IniGetInt(ctx, "Authorization", "DepinAuthor", 0);
    s.DepoutAuthor = IniGetInt(ctx, "Authorization", "DepoutAuthor", 0);
    s.DiagAuthor = IniGetInt(ctx, "Authorization", "DiagAuthor", 0);
    s.LabAuthor = IniGetInt(ctx, "Authorization", "LabAuthor", 0);
    s.PhysAuthor = IniGetInt(ctx, "Authorization", "PhysAuthor", 0);
    s.OrganAuthor = IniGetInt(ctx, "Authorization", "OrganAuthor", 0);

    s.CollimatorType = IniGetIntSave(ctx, "Collimator", "CollimatorType", 0);
    s.MakeAbort = IniGetInt(ctx, "Device", "MakeAbort", 0);

    return ValidateBackup(ctx, s);
}

SettingsResult ValidateArchiveSection(const AppContext& ctx, StationSettings& s) {
    if (CharacterCount(ReadSettingText(ctx, "MAIN", "ArcDrive", "O:")) < 2)
        return EndInvalidKey(ctx, "ArcDrive");
    if (CharacterCount(ReadSettingText(ctx, "MAIN", "TempDrive", "F:")) < 2)
        return EndInvalidKey(ctx, "TempDrive");

    const std::optional<std::int64_t> maxSize = ArchiveSize(ReadSettingText(ctx, "Archive", "MaxSize", "0"));
    if (!InRange(maxSize, 1200000, 60147483647)) return EndInvalidSectionKey(ctx, "Archive", "MaxSize");
    const std::optional<std::int64_t> minSize = ArchiveSize(ReadSettingText(ctx, "Archive", "MinSize", "0"));
    if (!InRange(minSize, 1000, 20147483647) || *maxSize - *minSize < 400000 * kScale) {
        return EndInvalidSectionKey(ctx, "Archive", "MinSize");
    }

    const std::optional<std::int64_t> critical =
        ArchiveSize(ReadSettingText(ctx, "Archive", "CriticalSize", "0"));
    if (!InRange(critical, 500000000, 999999995904))
        return EndInvalidSectionKey(ctx, "Archive", "CriticalSize");
    s.ArchiveCriticalSize = *critical;
    s.ArchiveWarningSize =
        IniGetCurrencySave(ctx, "Archive", "WarningSize", s.ArchiveCriticalSize - 100000000 * kScale);

    const std::optional<std::int32_t> clusterSize =
        SettingTextToInt(ReadSettingText(ctx, "Archive", "ClusterSize", "512"));
    if (!clusterSize || *clusterSize < 0 || *clusterSize > 1048576) {
        return EndInvalidSectionKey(ctx, "Archive", "ClusterSize");
    }

    // The marker tells a missing key from a bad value: only a missing one gets the default.
    constexpr std::string_view kMissing = "-bbb";
    const std::string clusterData = ReadSettingText(ctx, "Archive", "ClusterDataSize", kMissing);
    if (!platform::IsNumeric(clusterData)) {
        if (clusterData != kMissing) return EndInvalidSectionKey(ctx, "Archive", "ClusterDataSize");
        platform::WriteProfileString(ctx.MainIniPath, "Archive", "ClusterDataSize", "8192", ctx.codePage);
        s.ClusterDataSize = 8192;
    } else {
        const std::optional<std::int32_t> value = SettingTextToInt(clusterData);
        if (!value || *value < 4096 || *value > 1048576)
            return EndInvalidSectionKey(ctx, "Archive", "ClusterDataSize");
        s.ClusterDataSize = *value;
    }

    s.IgnoreListError = IniGetInt(ctx, "TEST", "IgnoreListError", 1);
    s.SaveOriginals = 1;
    s.OrigImageLimit = 600;
    return SettingsResult::Continue;
}

}  // namespace core
