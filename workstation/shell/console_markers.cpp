/*
 * Keeps a marker file in the work folder while a console is in use and sweeps temporary files.
 * ЗафиксироватьПользователя creates the marker and ОтпуститьПользователя deletes it; both get the
 * name from ConsoleMarkerPath, so ConsoleCur and UserMode must not change between the two calls.
 * In ArchiveMode these calls and both sweeps do nothing.
 */
#include "workstation/shell/console_markers.h"

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/files.h"

namespace shell {

namespace {

std::string ConsoleDigits(const core::StationSettings& s) {
    return core::ZeroPad(static_cast<std::int16_t>(s.ConsoleCur), 2);
}

}  // namespace

std::string ConsoleMarkerPath(const core::AppContext& ctx, const core::StationSettings& s) {
    if (s.UserMode == 3) return ctx.WorkPath + "\\OnAss.tm_";
    return ctx.WorkPath + "\\OnPhys.t" + ConsoleDigits(s);
}

void ЗафиксироватьПользователя(const core::AppContext& ctx, const core::StationSettings& s,
                               core::DataMode mode) {
    if (mode.ArchiveMode) return;
    // A run that ended without its unload left the marker: it is made afresh, so that the
    // create (which fails on an existing file) cannot leave a stale one.
    const std::string path = ConsoleMarkerPath(ctx, s);
    core::DeleteFileForce(path);
    int h = core::CreateFileWrite(path);
    // A handle of 0 or less means that no file was created; the call then ends without a marker
    // and without a message.
    if (h > 0) platform::FfClose(h);
}

void ОтпуститьПользователя(const core::AppContext& ctx, const core::StationSettings& s, core::DataMode mode) {
    if (mode.ArchiveMode) return;
    core::DeleteFileForce(ConsoleMarkerPath(ctx, s));
}

void DeleteMatching(std::string_view pattern) {
    std::string folder(pattern.substr(0, pattern.find_last_of('\\')));
    // The search starts afresh after each deletion, so a listing is not read on while its files
    // vanish; directories are passed over.
    for (int i = 0; i < 1000; ++i) {
        std::optional<platform::FindEntry> e;
        for (const platform::FindEntry& f : platform::FindFiles(pattern)) {
            if (!(f.attributes & platform::kAttrDirectory)) {
                e = f;
                break;
            }
        }
        if (!e) return;
        core::DeleteFileForce(folder + "\\" + e->name);
    }
}

void УдалитьTMPфайлы(const core::AppContext& ctx, const core::StationSettings& s, core::DataMode mode) {
    if (mode.ArchiveMode || s.UserMode == 2) return;
    DeleteMatching(ctx.WorkPath + "\\*.tmp");
    DeleteMatching(ctx.AppPath + "\\*.tmp");
}

void УдалитьCвоиTMPфайлы(const core::AppContext& ctx, const core::StationSettings& s, core::DataMode mode) {
    if (mode.ArchiveMode) return;
    // For console 7 the pattern is *.t07, which also matches this console's own OnPhys.t07 marker.
    DeleteMatching(ctx.WorkPath + "\\*.t" + ConsoleDigits(s));
    DeleteMatching(ctx.AppPath + "\\*.t" + ConsoleDigits(s));
}

}  // namespace shell
