#pragma once
// Why a copy of the run failed, in words the operator can act on: the target is full or
// read-only, or the source file is missing or held by another program.
#include <cstdint>
#include <string>
#include <string_view>

#include "backup/backup_state.h"

namespace backup {

enum class CopyFault { SourceUnreadable, TargetReadOnly, TargetFull, Other };

// The fault behind a copy result at or below 0, the target folder looked at once more.
CopyFault FaultOfCopy(std::int32_t result, std::string_view targetFolder);
// True when `folder` exists and takes no new file.
bool FolderIsReadOnly(std::string_view folder);
// The fault in the station's language, naming `folder`.
std::string FaultText(const BackupState& st, CopyFault fault, std::string_view folder);

}  // namespace backup
