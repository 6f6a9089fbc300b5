// The end of a run: the staged copies synced and checked, swapped in under the journal,
// the replaced files cleared, the day stamps written. Any failure on the way leaves the
// roots with their old files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "backup/backup_run.h"
#include "backup/cleaning.h"
#include "backup/folder_tree.h"
#include "backup/log_writers.h"
#include "backup/settings_readers.h"
#include "backup/startup.h"
#include "core/language.h"
#include "workstation/examstore/examlist_write.h"
#include "platform/sys/clock.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/ini_batch.h"
#include "platform/sys/paths.h"

namespace backup {
namespace {

std::string Text(const BackupState& st, const char* key, const char* def) {
    return BackupText(st, "Messages", key, def);
}

}  // namespace

void BackupRun::Abandon() {
    if (!journalled_) return;
    for (const core::SwapRoot& r : roots_) core::DropSwapFolders(r);
    core::RemoveSwapJournal(st_.ctx);
    journalled_ = false;
}

TickResult BackupRun::Fail(const std::string& message) {
    view_.RunEnded();
    Abandon();
    ShowBox(st_, message, platform::ui::MsgIcon::Critical);
    st_.EndProgram();
    return TickResult::Ended;
}

bool BackupRun::StagedCopiesWhole() {
    for (const core::SwapRoot& r : roots_) core::SyncTree(StagingOf(r.root));
    for (const Staged& s : staged_) {
        struct stat now;
        const bool there = ::stat(s.file.c_str(), &now) == 0 && S_ISREG(now.st_mode);
        if (!there || now.st_size != s.size) {
            LogBackup(st_, "CHECK", "Size differs: " + s.path, there ? std::to_string(now.st_size) : "missing");
            return false;
        }
    }
    for (const core::SwapRoot& r : roots_) {
        const std::string list = StagingOf(r.root) + "\\Exams\\exams.dat";
        if (platform::PathExists(list) && !examstore::ExamListFileIsWhole(st_.ctx, list)) {
            LogBackup(st_, "CHECK", "List file not whole", list);
            return false;
        }
    }
    return true;
}

TickResult BackupRun::EndOfRun() {
    view_.RunEnded();
    if (!journalled_) return Fail(Text(st_, "String05", "The backup journal cannot be written."));
    if (failedFiles_ > 0) {
        // An incomplete copy is no backup: the previous one stays whole instead.
        const std::string why = std::to_string(failedFiles_) + " " +
                                Text(st_, "String02", "files were not copied (see backup.log)") + ": " +
                                FaultsText() + ". " +
                                Text(st_, "String09", "Nothing was replaced; the previous files are kept.");
        LogBackup(st_, "SWAP", "not done", why);
        return Fail(why);
    }
    if (!StagedCopiesWhole())
        return Fail(Text(st_, "String03", "The copies are not whole; nothing was replaced (see backup.log)."));

    core::SwapJournal j{core::SwapPhase::Checked, roots_};
    if (!core::WriteSwapJournal(st_.ctx, j))
        return Fail(Text(st_, "String05", "The backup journal cannot be written."));
    LogBackupTime(st_, "SWAP", "begin");
    bool swapped = true;
    for (const core::SwapRoot& r : roots_) swapped = core::SwapInStaging(r) && swapped;
    if (!swapped) {
        // Every replaced file goes back; a run killed meanwhile is rolled back at the next start.
        j.phase = core::SwapPhase::RollingBack;
        core::WriteSwapJournal(st_.ctx, j);
        for (const core::SwapRoot& r : roots_) core::SwapBack(r);
        for (const core::SwapRoot& r : roots_) core::SyncTree(r.root);
        for (const core::SwapRoot& r : roots_) CreateBackupFolders(st_, r.root);
        LogBackupTime(st_, "SWAP", "rolled back");
        return Fail(Text(st_, "String04", "The copies could not be put in place; the old files were kept."));
    }
    for (const core::SwapRoot& r : roots_) core::SyncTree(r.root);
    j.phase = core::SwapPhase::Swapped;
    core::WriteSwapJournal(st_.ctx, j, platform::Durability::Cached);
    LogBackupTime(st_, "SWAP", "end");
    for (const core::SwapRoot& r : roots_) {
        if (HoldsFiles(r.root + "\\" + r.aside)) ОчисткаКаталогов(st_, r.root + "\\" + r.aside);
        core::DropSwapFolders(r);
    }
    core::RemoveSwapJournal(st_.ctx, platform::Durability::Cached);
    journalled_ = false;

    const platform::LocalTime t = st_.Now();
    // Both day stamps in one replacement of the settings file: one flush, not two.
    const std::string month = ZeroPadShort(std::int16_t(t.month), 2), day = ZeroPadShort(std::int16_t(t.day), 2);
    const platform::ProfileKeyValue stamps[] = {{"CurMonth", month}, {"CurDey", day}};
    platform::WriteProfileStrings(st_.ctx.MainIniPath, "BACKUP", stamps, st_.ctx.codePage);
    // The staged tree brought its folders; the rest of the location's tree (the calendar's
    // empty months) is made last, each folder listed once. Empty folders hold nothing to
    // lose, so no flush of the run waits for them: they reach the disk with the system's
    // own writing, and a copy or cleaning skips a month that is missing.
    for (const core::SwapRoot& r : roots_) CreateBackupFolders(st_, r.root);
    ShowBox(st_, Text(st_, "String01", "Success!"), platform::ui::MsgIcon::None);
    st_.EndProgram();
    return TickResult::Ended;
}

}  // namespace backup
