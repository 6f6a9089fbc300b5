/*
 * Exports a database by copying it to a place the user picks and opening the copy in a configured
 * program. ExportDatabase runs the checks and the question, PlaceCopy runs the save dialog and the
 * copy, and CopyOwnerOnly does the copying unless the links bring their own routine. The flag
 * copyBeforeAsking decides whether the question comes before or after the copy. Once a copy is
 * written its path is returned, even if no program is started.
 */
#include "archiveviewer/search/database_export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/ui/message_box.h"

namespace archiveviewer::search {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

MsgResult Ask(const core::AppContext& ctx, const char* text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok) {
    // Without a message service a question counts as declined, so nothing is opened unasked.
    if (!ctx.messages) return MsgResult::No;
    return ctx.messages->Show(text, kExportTitle, icon, buttons);
}

// Closes the descriptor on every return path; -1 means there is none to close.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool CopyOwnerOnly(const std::string& from, const std::string& to) {
    const std::filesystem::path source = platform::ResolvePath(from), target = platform::ResolvePath(to);
    // In the same folder as the target, so the rename stays on one file system and replaces the
    // target in one step.
    const std::filesystem::path part = target.string() + ".part";
    Fd in{::open(source.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) return false;
    ::unlink(part.c_str());
    // O_EXCL refuses an existing name, which is why a leftover part file is unlinked first. The
    // mode applies from creation on, before any data is written.
    Fd out{::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR)};
    if (out.fd < 0) return false;
    bool ok = true;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        // A negative count is a read error and marks the copy as failed; 0 is the normal end of
        // the file.
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (!platform::WriteAll(out.fd, buffer, std::size_t(n))) {
            ok = false;
            break;
        }
    }
    // The umask can remove owner bits from the mode given to open, so fchmod sets them exactly.
    // fsync puts the data on disk before the rename makes it visible under the target name.
    ok = ok && ::fchmod(out.fd, S_IRUSR | S_IWUSR) == 0 && ::fsync(out.fd) == 0;
    // close stands first so that it runs even after a failure; its own error also fails the copy.
    ok = ::close(out.fd) == 0 && ok;
    // Keeps the destructor from closing the same number again, which by then may belong to another
    // file.
    out.fd = -1;
    std::error_code ec;
    if (ok) std::filesystem::rename(part, target, ec);
    if (!ok || ec) {
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

namespace {

// Cancelled ends the command quietly, while Failed leads to the "not found" message.
enum class Placed { Written, Cancelled, Failed };

// The save dialog (Temp proposed) and the owner-only copy at the chosen place.
Placed PlaceCopy(const core::AppContext& ctx, const DatabaseExport& e, const ExportLinks& l, std::string& copy) {
    if (!l.dialogs) return Placed::Cancelled;
    const std::string temp = ctx.AppPath + "\\Temp";
    if (!platform::IsFolder(temp)) platform::CreateDir(temp);
    std::int32_t entry = 1;
    const std::optional<std::string> chosen =
        l.dialogs->SaveFileAt(kExportTitle, "Database|*.mdb", entry,
                              platform::ResolvePath(temp + "\\" + e.copyName).string());
    if (!chosen || chosen->empty()) return Placed::Cancelled;
    // The viewer's own file is never handed out: the program could change it under the window.
    std::error_code ec;
    // A target that does not exist yet is not equivalent to the database, so a new name goes
    // straight on to the copy.
    if (std::filesystem::equivalent(platform::ResolvePath(*chosen), platform::ResolvePath(e.database), ec) ||
        !(l.copy ? l.copy(e.database, *chosen) : CopyOwnerOnly(e.database, *chosen)))
        return Placed::Failed;
    copy = platform::ResolvePath(*chosen).string();
    return Placed::Written;
}

}  // namespace

std::optional<std::string> ExportDatabase(const core::AppContext& ctx, const DatabaseExport& e, const ExportLinks& l) {
    const std::filesystem::path program = e.program.empty() ? std::filesystem::path() : platform::ResolveProgram(e.program);
    const auto notFound = [&] { Ask(ctx, kExportNotFound, MsgIcon::Critical); };
    const auto asked = [&] { return Ask(ctx, kExportQuestion, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes; };
    // A missing program stops the command here only in the order that asks first; in the other
    // order the copy is still made.
    if (core::FileExists(e.database) != 1 || (program.empty() && !e.copyBeforeAsking)) {
        notFound();
        return std::nullopt;
    }
    if (!e.copyBeforeAsking && !asked()) return std::nullopt;
    std::string copy;
    switch (PlaceCopy(ctx, e, l, copy)) {
        case Placed::Cancelled: return std::nullopt;
        case Placed::Failed: notFound(); return std::nullopt;
        case Placed::Written: break;
    }
    if (e.copyBeforeAsking) {
        // The copy is already in place, so its path is returned along with the message.
        if (program.empty()) {
            notFound();
            return copy;
        }
        if (!asked()) return copy;
    }
    // Starting is optional: without execute permission or a start link the command still ends with
    // the copy's path.
    if (::access(program.c_str(), X_OK) == 0 && l.startProgram) l.startProgram({e.program, copy});
    return copy;
}

}  // namespace archiveviewer::search
