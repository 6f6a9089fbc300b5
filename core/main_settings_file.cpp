/*
 * Makes sure a settings file exists and then fills the station's settings from it. LoadSettings is
 * the way in: EnsureMainSettingsFile tries the present file, then the spare copy, then
 * WriteDefaultSettingsFile, after which the checks and readers run in sequence. An EndProgram from
 * a step is passed up at once, so the steps behind it never run.
 */
#include "core/main_settings_file.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "core/default_settings.h"
#include "core/device_link_switches.h"
#include "core/file_helpers.h"
#include "core/settings_reading.h"
#include "core/settings_validation.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

namespace core {

using platform::ui::MsgIcon;

bool WriteDefaultSettingsFile(const AppContext& ctx) {
    const std::string staging = ctx.MainIniPath + ".new";
    // WriteProfileString sets one key at a time, so a staging file left by an interrupted start
    // would otherwise carry its old content into the new one.
    platform::DeleteFile(staging);
    bool complete = true;
    for (const DefaultSetting& d : DefaultSettings()) {
        // The write stands left of && so that it still runs after an earlier key has failed; the
        // other order would skip all remaining keys.
        complete = platform::WriteProfileString(staging, d.section, d.key, d.value, ctx.codePage) && complete;
    }
    std::error_code ec;
    // Both names lie in the same folder, so the rename stays within one directory and replaces the
    // empty target in one step.
    std::filesystem::rename(platform::ResolvePath(staging), platform::ResolvePath(ctx.MainIniPath), ec);
    if (ec) {
        platform::DeleteFile(staging);
        return false;
    }
    return complete;
}

SettingsResult EnsureMainSettingsFile(const AppContext& ctx) {
    // A file of 0 bytes is treated like a missing one, which is how an unfinished creation gets
    // repeated at the next start.
    if (FileSizeOrMissing(ctx.MainIniPath) >= 1) return SettingsResult::Continue;

    const std::string spare = ctx.AppPath + "/SaveConfig/lumbra.ini";
    if (FileSizeOrMissing(spare) >= 1 && platform::CopyFileTo(spare, ctx.MainIniPath, false)) {
        return SettingsResult::Continue;
    }

    ctx.messages->Show("File \"Lumbra.Ini\" is absent or corrupted. The new file will be created.",
                       kSettingsCaption, MsgIcon::None);
    // Creating the empty file first shows whether the location is writable before any defaults are
    // prepared.
    const int fd = platform::OpenFileFd(ctx.MainIniPath, platform::OpenMode::CreateAlways);
    if (fd < 0) {
        ctx.messages->Show("Can't create \"Lumbra.Ini\". Contact with developers, please.", kSettingsCaption,
                           MsgIcon::Critical);
        return SettingsResult::EndProgram;
    }
    ::close(fd);
    // A key that could not be written is read later with its reader's default.
    WriteDefaultSettingsFile(ctx);
    return SettingsResult::Continue;
}

SettingsResult LoadSettings(AppContext& ctx, StationSettings& s) {
    if (EnsureMainSettingsFile(ctx) == SettingsResult::EndProgram) return SettingsResult::EndProgram;
    platform::SetAttributes(ctx.MainIniPath, platform::kAttrArchive);

    if (ValidateMainSection(ctx, s) == SettingsResult::EndProgram) return SettingsResult::EndProgram;
    if (ValidatePathsAndBackup(ctx, s) == SettingsResult::EndProgram) return SettingsResult::EndProgram;
    if (ValidateArchiveSection(ctx, s) == SettingsResult::EndProgram) return SettingsResult::EndProgram;
    ReadStationSettings(ctx, s);
    if (ValidateMeasurementSection(ctx, s) == SettingsResult::EndProgram) return SettingsResult::EndProgram;
    ReadGeneratorSwitches(ctx, s);
    ReadCollimatorSwitches(ctx, s);
    return SettingsResult::Continue;
}

}  // namespace core
