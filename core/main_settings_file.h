#pragma once
// The main settings file at start: used as found when it holds anything, else restored
// from the spare copy <AppPath>/SaveConfig/lumbra.ini, else created with the defaults;
// then checked and read into the station's settings object.
#include "core/app_context.h"
#include "core/station_settings.h"

namespace core {

// Makes sure ctx.MainIniPath exists and holds settings: Continue, or EndProgram after the
// message when the file cannot be created.
SettingsResult EnsureMainSettingsFile(const AppContext& ctx);

// Writes the default sections and keys into a new file at ctx.MainIniPath. The keys go
// into a file beside it that then replaces it, so a start that breaks off midway leaves
// an empty file (which the next start recreates), never a part of the defaults.
bool WriteDefaultSettingsFile(const AppContext& ctx);

// EnsureMainSettingsFile, then the checks and readers in their fixed order. EndProgram as
// soon as one of them has shown the message of a bad value; the caller then ends the
// program at once.
SettingsResult LoadSettings(AppContext& ctx, StationSettings& s);

}  // namespace core
