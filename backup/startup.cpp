/*
 * Takes the tool from an empty state to the open login window. Main fills the paths and code page
 * in the context, then runs the checks in order; each check stores what it read in BackupState or
 * shows one box through Refuse and returns false, which ends the start. Later checks lean on
 * earlier values, as the folder tests compare with a WorkPath already read. The backup lock is
 * taken before an interrupted swap is completed, and the login hook comes last.
 */
#include "backup/startup.h"

#include <filesystem>
#include <system_error>

#include "backup/copy_faults.h"
#include "backup/settings_readers.h"
#include "core/backup_swap.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "core/settings_validation.h"
#include "core/startup.h"
#include "platform/filecopy/filecopy.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/station_codepage.h"
#include "platform/sys/volume.h"

namespace backup {
namespace {

namespace fs = std::filesystem;
using platform::ui::MsgIcon;

constexpr std::string_view kInvalidSectionMain = "Invalid section \"Main\" in initialization file \"Lumbra.Ini\".";

// The result is always false, so a check can show its message and give up in one return statement.
bool Refuse(const BackupState& st, std::string_view text, MsgIcon icon = MsgIcon::Critical) {
    ShowBox(st, text, icon);
    return false;
}

std::string InvalidKey(std::string_view key) {
    return "Invalid value of key \"" + std::string(key) + "\" in initialization file \"Lumbra.Ini\".";
}

// Letters only, two to four of them: the code becomes part of file names.
std::string CheckedLangCode(const std::string& lang) {
    bool letters = lang.size() >= 2 && lang.size() <= 4;
    // The ranges are compared directly, so the locale plays no part and accented letters are
    // refused. "Ger" passes, while "E1" and an empty code become "Eng".
    for (char c : lang) letters = letters && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    return letters ? lang : "Eng";
}

fs::path Canonical(std::string_view folder) {
    std::error_code ec;
    // weakly_canonical follows links in the part of the path that exists and accepts a tail that
    // does not. If it fails, the path is only tidied as text, so the overlap test still has
    // something to compare.
    fs::path p = fs::weakly_canonical(platform::ResolvePath(folder), ec);
    return ec ? platform::ResolvePath(folder).lexically_normal() : p;
}

bool Within(const fs::path& inner, const fs::path& outer) {
    auto o = outer.begin(), i = inner.begin();
    // Goes name by name rather than by characters, so /data/ab does not count as inside /data/a.
    // The empty last element that a trailing slash leaves in `outer` ends the walk, and equal
    // paths count as within.
    for (; o != outer.end() && !o->empty(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

}  // namespace

platform::ui::MsgResult ShowBox(const BackupState& st, std::string_view text, MsgIcon icon,
                                platform::ui::MsgButtons buttons) {
    // With no message service in the context nothing is shown and the answer is Ok, so callers go
    // on as if the box had been confirmed.
    if (!st.ctx.messages) return platform::ui::MsgResult::Ok;
    return st.ctx.messages->Show(text, "backup", icon, buttons);
}

bool FoldersOverlap(std::string_view a, std::string_view b) {
    if (core::SameFolder(a, b)) return true;
    const fs::path ca = Canonical(a), cb = Canonical(b);
    return Within(ca, cb) || Within(cb, ca);
}

void ReportInvalidMainKeys(const BackupState& st) {
    Refuse(st, "Invalid key values in section [Main] of \"Lumbra.Ini\".");
}

bool CheckConsoleCur(BackupState& st) {
    // A missing key reads as 1 and passes; only a text that is no whole number, or another number,
    // ends the start.
    auto n = WholeNumber(PlainRead(st, "MAIN", "ConsoleCur", "1"));
    if (!n) {
        ReportInvalidMainKeys(st);
        return false;
    }
    if (*n != 1) return Refuse(st, "ConsoleCur=" + std::to_string(*n));
    st.ConsoleCur = *n;
    return true;
}

bool CheckBackupSettings(BackupState& st) {
    core::AppContext& ctx = st.ctx;
    // Read before the backup folders, because the overlap tests below compare them with it.
    ctx.WorkPath = PlainRead(st, "MAIN", "WorkPath", ctx.AppPath);
    if (core::FolderWritable(ctx.WorkPath) != 1)
        return Refuse(st, "Invalid value of key \"WorkPath\" in initialization file \"Lumbra.Ini\" or network error.",
                      MsgIcon::Warning);

    constexpr std::string_view kUseBackupInvalid =
        "Invalid value of key \"UseBackup\" in section [BACKUP] of \"Lumbra.Ini\".";
    st.UseBackup = IniGetIntNoLimit(st, "BACKUP", "UseBackup", -1);
    // -1 stands for a missing or unreadable value. The Save form then puts 0 into the file, so the
    // next start is refused with "UseBackup=0" instead; a -1 written in the file stays there.
    if (st.UseBackup == -1) {
        st.UseBackup = IniGetIntSaveNoLimit(st, "BACKUP", "UseBackup", 0);
        return Refuse(st, kUseBackupInvalid);
    }
    if (st.UseBackup == 0) return Refuse(st, "UseBackup=0");
    if (st.UseBackup != 1) return Refuse(st, kUseBackupInvalid);

    st.BackupPath = PlainRead(st, "BACKUP", "BackupPath", "");
    if (FolderIsReadOnly(st.BackupPath)) return Refuse(st, "The backup folder " + st.BackupPath + " is read-only.");
    if (core::FolderWritable(st.BackupPath) != 1 || FoldersOverlap(st.BackupPath, ctx.WorkPath))
        return Refuse(st, InvalidKey("BackupPath"));

    st.BackupPeriod = IniGetIntSaveNoLimit(st, "BACKUP", "BackupPeriod", 7);
    constexpr int kPeriods[] = {0, 1, 2, 5, 7, 30};
    // Only the value in memory changes: a period of 3 is written back as 3 by the read above but
    // counts as 0 for this run.
    if (std::find(std::begin(kPeriods), std::end(kPeriods), st.BackupPeriod) == std::end(kPeriods))
        st.BackupPeriod = 0;
    // Any positive number switches UXF on and is stored as exactly 1, the value the run's steps
    // test for.
    st.UxfBackup = IniGetIntSaveNoLimit(st, "BACKUP", "UxfBackup", 0) > 0 ? 1 : 0;
    st.IgnoreCopyError = IniGetIntSaveNoLimit(st, "BACKUP", "IgnoreCopyError", 1);

    st.UseReservedBackup = IniGetIntNoLimit(st, "BACKUP", "UseReservedBackup", -1);
    if (st.UseReservedBackup == -1) {
        // A missing key gets 0; a written -1 stays in the file and counts as not in use.
        IniGetIntSaveNoLimit(st, "BACKUP", "UseReservedBackup", 0);
        st.UseReservedBackup = 0;
        return true;
    }
    if (st.UseReservedBackup != 0 && st.UseReservedBackup != 1) return Refuse(st, InvalidKey("UseReservedBackup"));
    if (st.UseReservedBackup == 1) {
        st.ReservedBackupPath = PlainRead(st, "BACKUP", "ReservedBackupPath", "");
        if (FolderIsReadOnly(st.ReservedBackupPath))
            return Refuse(st, "The backup folder " + st.ReservedBackupPath + " is read-only.");
        if (core::FolderWritable(st.ReservedBackupPath) != 1)
            return Refuse(st, "Disk " + st.ReservedBackupPath + " is not found.");
        // The reserved folder has to stay apart from the basic one as well as from the work
        // folder, since each location is staged and swapped as a root of its own.
        if (FoldersOverlap(st.ReservedBackupPath, ctx.WorkPath) || FoldersOverlap(st.ReservedBackupPath, st.BackupPath))
            return Refuse(st, InvalidKey("ReservedBackupPath"));
    }
    return true;
}

bool ReadMainSettings(BackupState& st) {
    core::AppContext& ctx = st.ctx;
    auto console = WholeNumber(PlainRead(st, "MAIN", "ConsoleCur", "1"));
    auto user = WholeNumber(PlainRead(st, "MAIN", "User", "1"));
    if (!console || !user) return Refuse(st, kInvalidSectionMain);
    st.ConsoleCur = *console;
    st.UserMode = *user;
    ctx.WorkPath = PlainRead(st, "MAIN", "WorkPath", ctx.AppPath);
    ctx.BigExamsPath = core::IniGetStr(ctx, "MAIN", "BigExamsPath", "");
    // An unusable folder is no reason to refuse: WorkPath takes its place without a message, so it
    // has to be read first.
    if (core::FolderWritable(ctx.BigExamsPath) != 1) ctx.BigExamsPath = ctx.WorkPath;
    auto extended = WholeNumber(PlainRead(st, "MAIN", "ExtendedArc", "0"));
    auto imageType = WholeNumber(PlainRead(st, "MAIN", "ExtArcImageType", "0"));
    if (!extended || !imageType) return Refuse(st, kInvalidSectionMain);
    st.ExtendedArc = *extended;
    st.ExtArcImageType = *imageType == 0 ? "bmp" : "gif";
    return true;
}

bool LoadBackupSettings(BackupState& st) {
    if (core::FileExists(st.ctx.MainIniPath) != 1)
        return Refuse(st, "File \"Lumbra.Ini\" is absent or corrupted.", MsgIcon::None);
    // The && chain stops at the first refusal, so the user sees one box and the later checks
    // neither read nor write settings.
    return CheckConsoleCur(st) && CheckBackupSettings(st) && ReadMainSettings(st);
}

void MoveLanguageFiles(const BackupState& st) {
    const std::string& app = st.ctx.AppPath;
    platform::CreateDir(app + "\\Lang");
    // Each round searches afresh and moves one file, so no listing is in use while the folder
    // changes, and one start moves at most 30 files.
    for (int round = 0; round < 30; ++round) {
        std::optional<platform::FindEntry> f;
        for (const platform::FindEntry& e : platform::FindFiles(app + "\\Form*." + st.ctx.LangCode))
            if (!(e.attributes & platform::kAttrDirectory)) {
                f = e;
                break;
            }
        if (!f) break;
        // Leaves just the archive attribute, so a read-only mark does not stay on the file to be
        // moved.
        platform::SetAttributes(app + "\\" + f->name, platform::kAttrArchive);
        // A name Lang already holds stays behind and is found again: the bound ends the loop.
        platform::MoveFileTo(app + "\\" + f->name, app + "\\Lang\\" + f->name);
    }
}

bool CheckReservedDriveLabel(const BackupState& st) {
    if (st.UseReservedBackup != 1) return true;
    std::string label;
    if (!platform::GetVolumeLabel(st.ReservedBackupPath + "\\", label)) return true;  // below a root: no label
    if (core::TrimAtControl(label) == "BACKUP") return true;
    return Refuse(st, "Label of volume of backup drive is not \"BACKUP\". Replace backup drive.");
}

StartResult Main(BackupState& st, platform::InstanceLock& lock, const StartHooks& hooks) {
    core::AppContext& ctx = st.ctx;
    ctx.AppPath = hooks.appPath.empty() ? core::GetAppPath() : hooks.appPath;
    ctx.WorkPath = ctx.AppPath;
    ctx.MainIniPath = ctx.AppPath + "\\Lumbra.Ini";
    ctx.LangCode = "Eng";
    // Needed before LoadBackupSettings, because PlainRead passes this code page to each read of
    // the settings file.
    ctx.codePage = platform::StationCodePage(platform::ResolvePath(ctx.AppPath));
    if (!LoadBackupSettings(st)) return StartResult::Ended;

    // The code stays "Eng" until the settings are accepted. It must be final before
    // MoveLanguageFiles, which uses it as the extension to search for.
    ctx.LangCode = CheckedLangCode(core::IniGetStrSave(ctx, "Main", "Lang", "Eng"));
    MoveLanguageFiles(st);
    // The run's log lies in this folder, so it is made before a backup can start one.
    platform::CreateDir(ctx.AppPath + "\\Error");
    if (!CheckReservedDriveLabel(st)) return StartResult::Ended;

    // One run at a time; what a killed run left is completed before anything is shown.
    if (!lock.Acquire(platform::ResolvePath(core::BackupLockPath(ctx)).string(), "backup")) {
        Refuse(st, "The backup tool is already running.");
        return StartResult::Ended;
    }
    // Must run under the lock: without it, a second start could take a live run's journal for a
    // leftover and undo its swap.
    core::FinishOrUndoSwap(ctx);

    // Tested after the swap is settled, so a missing copy library does not leave the folders of an
    // interrupted run half replaced.
    if (!hooks.copyLibraryPresent) {
        Refuse(st, "Vemrix.dll not found!");
        return StartResult::Ended;
    }
    platform::FfSetCopyTimeout(30000);
    // The hook may be empty; the start then still counts as Running, with no window opened here.
    if (hooks.openLogin) hooks.openLogin();
    return StartResult::Running;
}

}  // namespace backup
