#include <algorithm>
#include <cctype>
#include <string>

#include "archivewriter/common/drive_checks.h"
#include "archivewriter/common/save_if_missing.h"
#include "archivewriter/common/writer_messages.h"
#include "core/control_text.h"
#include "platform/sys/volume.h"

namespace archivewriter {

namespace {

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

core::SettingsResult CheckArchiveVolumeLabels(const core::AppContext& ctx, WriterSettings& s) {
    s.WriteVolumeLabel = IniGetIntSaveIfMissing(ctx, "Archive", "WriteLabel", 0);
    if (s.WriteVolumeLabel != 1) return core::SettingsResult::Continue;
    if (!DriveUnlabelled(ctx, s.TempDrive, "archive disk")) return core::SettingsResult::EndProgram;
    if (s.UseDualTempDrive != 1) return core::SettingsResult::Continue;
    if (!DriveUnlabelled(ctx, s.SecondaryTempDrive, "secondary archive disk")) return core::SettingsResult::EndProgram;
    return core::SettingsResult::Continue;
}

}  // namespace archivewriter
