#pragma once
// The archive writer's start-up reading of the shared settings file (ctx.MainIniPath): the
// four readers in their fixed order, each ending the start at the first value it cannot work
// with. Every refusal shows its message (error icon, built-in text naming "Lumbra.Ini") and
// gives EndProgram; no later key is read or written then. Defaults that earlier reads wrote
// back stay in the file.
#include <string>

#include "archivewriter/common/writer_settings.h"
#include "core/app_context.h"
#include "core/station_settings.h"

namespace archivewriter {

// "File "Lumbra.Ini" is absent or corrupted." (no icon) when the file cannot be opened for
// reading; otherwise the four readers below, in this order.
core::SettingsResult CheckIniAndLoadSettings(core::AppContext& ctx, WriterSettings& s);

// [MAIN] Preferens exactly "1", ConsoleCur exactly "1" (the archive writer runs on station 1
// only), User "1" or "3"; compared as texts, so "01" and "1.0" are refused.
core::SettingsResult ValidateStationKeys(const core::AppContext& ctx);
// [MAIN] WorkPath (default the program folder) must pass the folder write test.
core::SettingsResult ValidateWorkPath(const core::AppContext& ctx);
// The archive and temporary drives, the second image's drive and the [Archive] sizes.
core::SettingsResult LoadDriveAndArchiveSettings(const core::AppContext& ctx, WriterSettings& s);
// Station values, list and view switches, the viewer's size, WorkPath, the backup folder,
// BigExamsPath (an empty one is WorkPath) and ArcDrive. Sets ctx.WorkPath and ctx.BigExamsPath.
core::SettingsResult LoadMainSettings(core::AppContext& ctx, WriterSettings& s);

// [MAIN] CDWriteDrive at the moment of use: the burner's drive, "L:" when not set (never the
// disc-image drive "F:" of a fresh installation).
std::string CdWriteDrive(const core::AppContext& ctx);

}  // namespace archivewriter
