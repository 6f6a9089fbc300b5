#include "archivewriter/common/drive_checks.h"

#include <string>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/helper/ff_calls.h"

namespace archivewriter {

namespace {

constexpr std::string_view kProbeName = "1234567890987654321.321";

}  // namespace

std::int32_t FolderWritableArchival(std::string_view path) {
    if (core::TrimAtControl(path).empty()) return 0;
    std::string probe(path);
    probe += "\\";
    probe += kProbeName;
    core::DeleteFileForce(probe);
    int created = core::CreateFileWrite(probe);
    // A probe left behind in a folder that no longer takes files must not pass for a new one.
    bool writable = created > 0;
    platform::FfClose(created);
    int opened = core::OpenFileRead(probe);
    writable = writable && opened > 0;
    platform::FfClose(opened);
    core::DeleteFileForce(probe);
    return writable ? 1 : 0;
}

}  // namespace archivewriter
