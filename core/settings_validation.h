#pragma once
// The start-up checks of the settings that decide how this station works: its place among
// the stations, role and station code, work and backup folders, archive drives and sizes.
// A value that makes the station unusable shows a message naming the key and gives
// EndProgram; the caller ends the program at once.
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"

namespace core {

// Shows "Invalid key values <key> in section [Main] of "Lumbra.Ini"." and gives EndProgram.
SettingsResult FailInvalidMainKey(const AppContext& ctx, std::string_view key);

SettingsResult ValidateMainSection(const AppContext& ctx, StationSettings& s);
// Also sets ctx.WorkPath, ctx.BigExamsPath and a provisional ctx.LangCode.
SettingsResult ValidatePathsAndBackup(AppContext& ctx, StationSettings& s);
SettingsResult ValidateArchiveSection(const AppContext& ctx, StationSettings& s);

// The station code of an [Device] IntID text: its first three characters, "000" when it
// is shorter. The code begins every examination identifier, so only digits make one.
std::string StationCodeOf(std::string_view intId);

// Whether two stored folder texts name one folder: compared after the drive map, ".." and
// trailing separators are resolved and letter case is folded ("D:" and "d:\" are one).
bool SameFolder(std::string_view a, std::string_view b);

}  // namespace core
