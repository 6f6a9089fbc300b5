/*
 * Answers small questions about disk and settings for the rest of the viewer and writes its two
 * diagnostic files. The functions keep no state; each builds its paths from the context in the
 * Viewer it is given, so the context's folders must be set before the first call.
 */
#include "archiveviewer/shell/viewer_helpers.h"

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/sys/clock.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/volume.h"

namespace archiveviewer {

// −1 counts as true in a condition, so a caller must compare with 1.
int PathExistsByFind(std::string_view pattern) { return platform::FindFirst(pattern) ? 1 : -1; }

namespace {

// Takes the context's clock when one is set, otherwise the system clock; 9:05:07 and 45 ms gives
// "09:05:07.045".
std::string TimeOfDay(const core::AppContext& ctx) {
    const platform::LocalTime t = ctx.clock ? ctx.clock->Now() : platform::SystemClock().Now();
    return core::ZeroPad(std::int16_t(t.hour), 2) + ":" + core::ZeroPad(std::int16_t(t.minute), 2) + ":" +
           core::ZeroPad(std::int16_t(t.second), 2) + "." + core::ZeroPad(std::int16_t(t.millisecond), 3);
}

}  // namespace

void LogTiming(const Viewer& v, std::string_view step) {
    platform::WriteProfileString(v.ctx.AppPath + "\\time.ini", "TIME", step, TimeOfDay(v.ctx), v.ctx.codePage);
}

void LogViewer(const Viewer& v, std::string_view point, std::string_view text) {
    platform::WriteProfileString(v.ctx.AppPath + "\\Error\\Vornak.log", "Log", point, text, v.ctx.codePage);
}

std::string VolumeLabelOf(std::string_view text) {
    if (text.size() < 2) return "";
    std::string root(text);
    // A bare drive needs its backslash to become a root: "C:" gives "C:\", while "C:\Data" is cut
    // to the same three characters below.
    if (root.size() == 2) {
        if (root[1] != ':') return "";
        root += '\\';
    }
    root = root.substr(0, 3);
    // Set beforehand because the call's result is not looked at: this text remains when no label
    // is filled in.
    std::string label = "Not found";
    platform::GetVolumeLabel(root, label);
    return core::TrimAtControl(label);
}

bool CaptureMarkerBlocksReading(const Viewer& v) {
    // The disk is searched last, only when the settings make the marker matter.
    return v.settings.UseReadControl && v.settings.ConsoleCur != 1 &&
           PathExistsByFind(v.ctx.WorkPath + "\\IsCapture.123") == 1;
}

std::string AllArchivesWorkingCopy(const Viewer& v) { return v.ctx.AppPath + "\\Temp\\be.mdb"; }

void RemoveAllArchivesWorkingCopy(const Viewer& v) {
    const std::string copy = AllArchivesWorkingCopy(v);
    core::DeleteFileForce(copy);
    core::DeleteFileForce(copy + "-journal");
}

}  // namespace archiveviewer
