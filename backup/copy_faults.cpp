/*
 * Turns a failed copy's result code into a fault by looking at the target folder again, and the
 * fault into a message.
 */
#include "backup/copy_faults.h"

#include "backup/settings_readers.h"
#include "core/file_helpers.h"
#include "platform/filecopy/filecopy.h"
#include "platform/sys/files.h"

namespace backup {

bool FolderIsReadOnly(std::string_view folder) {
    // A folder that does not exist is not reported as read-only.
    return platform::IsFolder(folder) && core::FolderWritable(folder) != 1;
}

CopyFault FaultOfCopy(std::int32_t result, std::string_view targetFolder) {
    if (result == platform::kFfSourceUnreadable) return CopyFault::SourceUnreadable;
    // Asked before the disk space: a write that failed in a read-only folder would otherwise be
    // reported as a full disk.
    if (FolderIsReadOnly(targetFolder)) return CopyFault::TargetReadOnly;
    if (result == platform::kFfWriteFailed || platform::FreeBytes(targetFolder) == 0) return CopyFault::TargetFull;
    return CopyFault::Other;
}

std::string FaultText(const BackupState& st, CopyFault fault, std::string_view folder) {
    struct Text {
        const char* key;
        const char* def;
    };
    // Indexed by the value of CopyFault, so the rows must stay in the enum's order: TargetFull is
    // 2 and picks String12.
    static const Text texts[] = {
        {"String10", "source files are missing or held open by another program"},
        {"String11", "the target folder is read-only"},
        {"String12", "the target disk is full"},
        {"String13", "the copy failed or timed out"},
    };
    const Text& t = texts[int(fault)];
    return BackupText(st, "Messages", t.key, t.def) + " (" + std::string(folder) + ")";
}

}  // namespace backup
