// The run's steps: a preparation of each target root, then the copy groups, one per tick.
#include <string>

#include "backup/backup_run.h"
#include "backup/cleaning.h"
#include "backup/folder_tree.h"
#include "backup/log_writers.h"
#include "backup/settings_readers.h"
#include "backup/startup.h"
#include "core/language.h"
#include "core/settings_validation.h"
#include "platform/sys/files.h"

namespace backup {
namespace {

// One row of the copy table: `word` ends the log key, `key` and `caption` find the step's text,
// and `copy` is the BackupRun method that copies the group for one root.
struct Group {
    const char* word;
    const char* key;
    const char* caption;
    bool (BackupRun::*copy)(std::string_view);
};

// Row order is run order, because CopyStep takes row group - 1. With one location, step 2 is group
// 1 and copies BD, and step 7 is group 6 and copies TXT. A new row also shifts the step numbers
// and counts in ВыполнитьBACKUP.
const Group kGroups[] = {
    {"BD", "Step_BD_C", "Copying of basic data", &BackupRun::КопированиеОсновныхФайлов},
    {"IXO", "Step_IXO_C", "Copying of basic images (files in directories \"IXO\")", &BackupRun::КопированиеФайловIXO},
    {"BMP", "Step_BMP_C", "Copying of additional images (files in directories \"BMP\")",
     &BackupRun::КопированиеФайловBMP},
    {"BMPS", "Step_BMPS_C", "Copying of archival images (files in directories \"BMPS\")",
     &BackupRun::КопированиеФайловBMPS},
    {"RTF", "Step_RTF_C", "Copying of basic report's (files in directories \"RTF\")",
     &BackupRun::КопированиеФайловRTF},
    {"TXT", "Step_TXT_C", "Copying of archival report's (files in directories \"TXT\")",
     &BackupRun::КопированиеФайловTXT},
};

struct Operation {
    const char* key;
    const char* text;
};
const Operation kOperations[] = {
    {"Operation1_C", "BACKUP"},
    {"Operation2_C", "RECOVERY DATA FROM BASIC BACKUP"},
    {"Operation3_C", "RECOVERY DATA FROM RESERVED BACKUP"},
};

std::string Text(const BackupState& st, const char* section, const char* key, const char* def) {
    return BackupText(st, section, key, def);
}

}  // namespace

std::string OperationTitle(const BackupState& st, int mode) {
    // A mode outside 0 to 2 takes the first row, so mode 5 is titled BACKUP and the table is not
    // read past its end.
    const Operation& op = kOperations[mode >= 0 && mode <= 2 ? mode : 0];
    return Text(st, "Operations", op.key, op.text);
}

BackupRun::BackupRun(BackupState& st, RunView& view) : st_(st), view_(view) { PrepareRoots(); }

std::string BackupRun::StagingOf(std::string_view root) const {
    return std::string(root) + "\\" + std::string(core::kStagingFolder);
}

void BackupRun::PrepareRoots() {
    if (st_.BackupMode == 0) {
        // The reserved location goes in first, as it does in the step order; EndOfRun swaps the
        // roots in this same order.
        if (DoubleRun()) roots_.push_back({st_.ReservedBackupPath, std::string(core::kPreviousFolder)});
        roots_.push_back({st_.BackupPath, std::string(core::kPreviousFolder)});
        return;
    }
    // A restore keeps the station's current files aside under a dated name until the
    // restored ones have passed their check.
    const platform::LocalTime t = st_.Now();
    char stamp[32];
    // The remainders hold each field to its width: 5 March 2024, 14:07:09 gives
    // Restore20240305140709, 21 characters, well inside the 32 of the buffer.
    std::snprintf(stamp, sizeof stamp, "Restore%04d%02d%02d%02d%02d%02d", t.year % 10000, t.month % 100,
                  t.day % 100, t.hour % 100, t.minute % 100, t.second % 100);
    roots_.push_back({st_.BackupPath, stamp});
    // One folder named by both settings is listed once; a second entry would have it staged and
    // swapped twice.
    if (!core::SameFolder(st_.ctx.BigExamsPath, st_.BackupPath)) roots_.push_back({st_.ctx.BigExamsPath, stamp});
}

TickResult BackupRun::Prepare(int n, std::string_view root, std::string_view word, bool first) {
    view_.ShowStep(n, Text(st_, "Labels", "Label_Prep_C", "Preparation"), 0);
    // A double run prepares twice, at steps 1 and 8. The journal written at step 1 already lists
    // both roots, so the second call passes over this block.
    if (!journalled_) {
        // Before anything is made: a run killed from here on is undone at the next start.
        if (!core::WriteSwapJournal(st_.ctx, {core::SwapPhase::Staging, roots_}))
            return Fail(Text(st_, "Messages", "String05", "The backup journal cannot be written:") + " " +
                        core::SwapJournalPath(st_.ctx));
        journalled_ = true;
    }
    const std::string w(word);
    // A backup prepares the one location; a restore also stages the big-examinations sets
    // under their own folder.
    std::vector<core::SwapRoot> prepared;
    // The root test matters in a double backup: at step 8 the reserved location already holds its
    // staged copies, and preparing it again would drop them.
    for (const core::SwapRoot& r : roots_)
        if (r.root == root || st_.BackupMode != 0) prepared.push_back(r);
    LogBackupTime(st_, "CREATE CAT " + w, "begin");
    for (const core::SwapRoot& r : prepared) {
        core::DropSwapFolders(r);
        platform::CreateDir(StagingOf(r.root));
        CreateStagingFolders(st_, StagingOf(r.root));
    }
    LogBackupTime(st_, "CREATE CAT " + w, "end");
    LogBackupTime(st_, "CLEAR " + w, "begin");
    for (const core::SwapRoot& r : prepared)
        if (HoldsFiles(StagingOf(r.root))) ОчисткаКаталогов(st_, StagingOf(r.root));
    LogBackupTime(st_, "CLEAR " + w, "end");
    if (first) {
        LogBackup(st_, "COPY", "Copy File Name", "None");
        LogBackupTime(st_, "COPY", "Copy File Time");
    }
    return TickResult::Continue;
}

// `group` must be 1 to 6, as it is not checked before it indexes kGroups.
TickResult BackupRun::CopyStep(int n, int group, std::string_view root, std::string_view word,
                               std::string_view section) {
    const Group& g = kGroups[group - 1];
    const std::string key = std::string(word) + ": Copy " + g.word;
    LogBackupTime(st_, section, key + ", begin");
    view_.ShowStep(n, Text(st_, "Steps", g.key, g.caption), group);
    // A copy method that returns false ends the run here, so the log keeps a "begin" without its
    // "end" and shows which group stopped.
    if (!(this->*g.copy)(root)) return TickResult::Ended;
    LogBackupTime(st_, section, key + ", end");
    return TickResult::Continue;
}

TickResult BackupRun::UxfStep(int n, std::string_view root, std::string_view word, std::string_view section,
                              const std::string& caption) {
    // With UXF off the tick passes without a log entry or a caption, and the next tick goes on to
    // EndOfRun or to the other location's UXF step.
    if (st_.UxfBackup != 1) return TickResult::Continue;
    const std::string key = std::string(word) + ": Copy UXF";
    LogBackupTime(st_, section, key + ", begin");
    // UXF has no row in kGroups, so -1 stands where CopyStep passes a group number from 1 to 6 and
    // Prepare passes 0.
    view_.ShowStep(n, caption, -1);
    if (!КопированиеФайловUXF(root)) return TickResult::Ended;
    LogBackupTime(st_, section, key + ", end");
    return TickResult::Continue;
}

// Does one step per call: RunStep counts up and its new value picks the work. A double run goes 1
// prepare, 2 to 7 copy, 8 prepare, 9 to 14 copy, 15 and 16 UXF, then the end; with one location it
// is 1, 2 to 7, 8, then the end. Both UXF steps wait until the main groups of both locations are
// staged.
TickResult BackupRun::ВыполнитьBACKUP() {
    const int n = ++RunStep;
    const std::string uxfCaption =
        Text(st_, "Steps", "Step_UXF_C", "Copying of UXF files (files in directories \"UXF\")");
    if (DoubleRun()) {
        const std::string reserved = Text(st_, "Operations", "OperationReserved_C", "BACKUP RESERVED");
        const std::string basic = Text(st_, "Operations", "OperationBasic_C", "BACKUP BASIC");
        view_.SetStepCount(st_.UxfBackup == 1 ? 16 : 14);
        // Step 15 is the gap between the two ranges: it copies the reserved location's UXF files
        // after the basic location's groups, so the title goes back to reserved for that one step.
        view_.SetTitle((n >= 8 && n <= 14) || n >= 16 ? basic : reserved);
        const std::string& R = st_.ReservedBackupPath;
        const std::string& B = st_.BackupPath;
        if (n == 1) return Prepare(n, R, "BAC_RES", true);
        if (n <= 7) return CopyStep(n, n - 1, R, "BAC_RES", "COPY RES");
        if (n == 8) return Prepare(n, B, "BAC_BAS", false);
        // The offset restarts the groups for the second location: step 9 is group 1 and step 14 is
        // group 6.
        if (n <= 14) return CopyStep(n, n - 8, B, "BAC_BAS", "COPY BAS");
        if (n == 15) return UxfStep(n, R, "BAC_RES", "COPY RES", reserved + ": " + uxfCaption);
        if (n == 16) return UxfStep(n, B, "BAC_BAS", "COPY BAS", basic + ": " + uxfCaption);
        return EndOfRun();
    }
    view_.SetTitle(OperationTitle(st_, st_.BackupMode));
    view_.SetStepCount(st_.UxfBackup == 1 ? 8 : 7);
    const std::string& B = st_.BackupPath;
    if (n == 1) return Prepare(n, B, "BAC_BAS", true);
    if (n <= 7) return CopyStep(n, n - 1, B, "BAC_BAS", "COPY BAS");
    if (n == 8) return UxfStep(n, B, "BAC_BAS", "COPY BAS", uxfCaption);
    return EndOfRun();
}

}  // namespace backup
