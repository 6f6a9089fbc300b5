#pragma once
// The checks of the folders and drives the archive writer works on, made before the
// program goes on at start.
#include <cstdint>
#include <string_view>

#include "archivewriter/common/writer_settings.h"
#include "core/app_context.h"
#include "core/station_settings.h"

namespace archivewriter {

// 1 when a probe file can be created, opened again and removed in the folder (or drive,
// without a trailing backslash), else 0. An empty path, or one that begins with a
// control character, gives 0 without touching the disk. Shows nothing.
std::int32_t FolderWritableArchival(std::string_view path);

// With [Archive] WriteLabel = 1 (kept as s.WriteVolumeLabel) the disc-image drive, and with
// two images the secondary one, must carry no volume label: the end of a run stamps the
// disc's label there. A drive whose label cannot be read counts as labelled "SYS".
// EndProgram after the message naming the drive.
core::SettingsResult CheckArchiveVolumeLabels(const core::AppContext& ctx, WriterSettings& s);

}  // namespace archivewriter
