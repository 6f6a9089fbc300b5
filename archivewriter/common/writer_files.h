#pragma once
// The archive writer's file and folder helpers, with its own result rules: callers take a
// value above 0 as success.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace archivewriter {

// 1 when the file opens for reading, else 0 (also for a folder).
std::int32_t FileExistsFlag(std::string_view path);

// The date file of a disc image: 10 single-byte characters "dd.MM.yyyy", no terminator.
// Reading fills `text` (made 10 characters first) from the file's first bytes; characters
// beyond a short file's end, and all of them when it cannot be opened, keep their value.
void ReadDateFile(const core::AppContext& ctx, std::string_view path, std::string& text);
// Writes today's date only when the file does not exist yet: the first finish of a disc
// image keeps its date. Fails silently.
void WriteDateFile(const core::AppContext& ctx, std::string_view path);

// Creates the folder or repairs what stands in its way: 1 created, 0 already a plain folder,
// 3 a folder's extra attributes (read-only, hidden, …) cleared, 2 a file of that name
// replaced by the folder. Check-only: -3 a file, -1 a folder with extra attributes, nothing
// changed. Failures show "Critical error 'Create directory '<path>''. Code 900100n. Reboot
// computer" and give -1 or -2; the program goes on (the caller decides).
std::int32_t CreateFolderRepairing(const core::AppContext& ctx, std::string_view path, bool checkOnly);

// Temp, Lang, SaveConfig and Error under AppPath, repaired as needed.
void CreateWriterFolders(const core::AppContext& ctx);

}  // namespace archivewriter
