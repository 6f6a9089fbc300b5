#include "archivewriter/common/drive_checks.h"

#include <cctype>
#include <string>

#include "archivewriter/common/save_if_missing.h"
#include "archivewriter/common/writer_messages.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/volume.h"

namespace archivewriter {

namespace {

constexpr std::string_view kProbeName = "1234567890987654321.321";

std::string FirstChars(std::string_view text, std::size_t n) {
    // Drive texts are ASCII; the first two bytes are the letter and its colon.
    return std::string(text.substr(0, std::min(n, text.size())));
}

// "archive disk" or "secondary archive disk": the words the two drives' messages use.
// False after the drive's message has been shown.
bool DriveUnlabelled(const core::AppContext& ctx, std::string_view drive, std::string_view kind) {
    if (drive.size() < 2) {
        std::string which(kind);
        which[0] = char(std::toupper(static_cast<unsigned char>(which[0])));
        ShowWriterMessage(ctx, which + " " + std::string(drive) + " is bad. Check disk.",
                          platform::ui::MsgIcon::Critical);
        return false;
    }
    std::string label = "SYS";
    platform::GetVolumeLabel(FirstChars(drive, 2) + "\\", label);
    label = core::TrimAtControl(label);
    if (label.empty()) return true;
    ShowWriterMessage(ctx, "Label of volume of " + std::string(kind) + " is " + label + ". Check disk and delete label.",
                      platform::ui::MsgIcon::Critical);
    return false;
}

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

core::SettingsResult CheckArchiveVolumeLabels(const core::AppContext& ctx, WriterSettings& s) {
    s.WriteVolumeLabel = IniGetIntSaveIfMissing(ctx, "Archive", "WriteLabel", 0);
    if (s.WriteVolumeLabel != 1) return core::SettingsResult::Continue;
    if (!DriveUnlabelled(ctx, s.TempDrive, "archive disk")) return core::SettingsResult::EndProgram;
    if (s.UseDualTempDrive != 1) return core::SettingsResult::Continue;
    if (!DriveUnlabelled(ctx, s.SecondaryTempDrive, "secondary archive disk")) return core::SettingsResult::EndProgram;
    return core::SettingsResult::Continue;
}

}  // namespace archivewriter
