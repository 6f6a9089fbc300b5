/*
 * Runs a save of the examination list and turns its outcome into log lines and message boxes; the
 * merging and writing happen in SaveExamListMerged. Outcomes are checked in order: a busy or
 * damaged list, a failed temporary file, attributes that could not be set, a failed copy over the
 * list, and last the backup. The second method refreshes the safety copies, taking only lists that
 * are whole.
 */
#include "workstation/examstore/examlist_save.h"

#include <string>

#include "core/event_log.h"
#include "platform/sys/files.h"
#include "workstation/examstore/examlist_write.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/examstore/store_paths.h"

namespace examstore {
namespace {

using platform::ui::MsgIcon;

// The texts end in "GetLastError =" because the number is passed to the log separately. A code not
// listed gives an empty text.
std::string LogTextOf(std::int32_t code) {
    switch (code) {
        case 100836:
            return "tmp file is not create, hFileExam<0 '100836', GetLastError =";
        case 1008371:
            return "FfWrite is false '1008371', GetLastError =";
        case 100838:
            return "FfClose is false '100838', GetLastError =";
        case 100840:
            return "FileLenCheck is false '100840', GetLastError =";
        case 100841:
            return "FileTmpOpen is false '100841', GetLastError =";
        case 100842:
            return "FfReadTmp is false '100842', GetLastError =";
        case 100843:
            return "FfCloseTMP is false '100843', GetLastError =";
        case 100844:
            return "XRayCount is false '100844', GetLastError =";
        case 100830:
            return "SetFileAttributes is false '100830', GetLastError =";
        default:
            return {};
    }
}

// Form E: ErrorText + code + RebootText + " (" + system error + ")".
void ShowFormE(const core::AppContext& ctx, std::int32_t code, int sysError) {
    ShowBox(ctx, CriticalCodeText(ctx, std::to_string(code)) + " (" + std::to_string(sysError) + ")",
            MsgIcon::Critical);
}

// Form C: "Critical error " + code + RebootText + " (" + number + ")".
void ShowFormC(const core::AppContext& ctx, std::int32_t code, std::int64_t number) {
    ShowBox(ctx,
            "Critical error " + std::to_string(code) + ctx.RebootText + " (" + std::to_string(number) + ")",
            MsgIcon::Critical);
}

constexpr const char* kListBusyText =
    "The examination list is being saved by another station. Your changes are kept and will be saved "
    "with the next save.";
constexpr const char* kListDamagedText =
    "The file 'exams.dat' is damaged and your changes could not be merged into it. The old list is "
    "kept; your changes stay in this station until the list is loaded again.";

// The codes whose message has its number passed in by the caller; for 100844 that is a record
// count, not a system error.
bool IsFormC(std::int32_t code) {
    return code == 100838 || code == 100842 || code == 100843 || code == 100844;
}

// A damaged source leaves the earlier copy as it was, which may be the last good list.
void CopyWhenWhole(const core::AppContext& ctx, const std::string& from, const std::string& to) {
    // A list whose size does not match its own count must not overwrite a copy.
    if (ExamListFileIsWhole(ctx, from)) platform::CopyFileTo(from, to, false);
}

}  // namespace

// Returns 0 when the list was saved and also when this mode saves nothing; otherwise the code of
// the failure, after its message was shown. Failed attributes alone still return 0.
std::int32_t СохранитьФайлСнимковБыстро(const core::AppContext& ctx, const core::StationSettings& settings,
                                        ExamStore& store) {
    if (store.ArchiveMode || settings.UserMode == 2) return 0;
    const bool logCodes = settings.WriteCodeError == 1;

    // The buffer belongs to the store, so its storage can serve one save after another.
    ListSaveResult saved = SaveExamListMerged(ctx, settings, store, RepairForm::Save, store.SaveBuffers.ours);
    // Checked before the temporary file's result, since these two outcomes get a warning in plain
    // words instead of a critical code.
    if (saved.code == kListLockBusy || saved.code == kListDamaged) {
        // The table keeps the changes; the next save brings them in.
        ShowBox(ctx, saved.code == kListLockBusy ? kListBusyText : kListDamagedText, MsgIcon::Warning);
        return saved.code;
    }
    const TempWriteResult& temp = saved.temp;
    if (temp.code != 0) {
        // For 100844 the box shows the count read back, so a count of 41 ends the message in
        // "(41)", while the log still gets the system error.
        std::int64_t detail = temp.code == 100844 ? temp.countRead : temp.sysError;
        if (logCodes) core::LogError(ctx, LogTextOf(temp.code), std::to_string(temp.sysError));
        if (IsFormC(temp.code))
            ShowFormC(ctx, temp.code, detail);
        else
            ShowFormE(ctx, temp.code, temp.sysError);
        return temp.code;
    }

    // No return here: the operator is told, and the save goes on to the check of the copy.
    if (saved.attributesFailed) {
        if (logCodes) core::LogError(ctx, LogTextOf(100830), std::to_string(saved.sysError));
        ShowFormE(ctx, 100830, saved.sysError);
    }
    // The temporary file was written but did not get over the list, so it is the file to rescue.
    if (saved.code == 10083) {
        const int sysError = saved.sysError;
        const std::string tmpPath = ExamListTempPath(ctx, settings);
        const std::string listPath = ExamListPath(ctx);
        if (logCodes)
            core::LogError(ctx,
                           "CopyFile '" + tmpPath + "->" + listPath + "' is false '10083', GetLastError =",
                           std::to_string(sysError));
        // An empty name means the rescue copy failed too. The log then names the dated path with
        // "0"; otherwise it names the file really made, with "1".
        const std::string rescue = KeepErrorCopyOfList(ctx, tmpPath);
        if (logCodes)
            core::LogError(ctx, "CopyFile '" + tmpPath + "->" + (rescue.empty() ? DatedErrorCopyPath(ctx) : rescue) + "=",
                           rescue.empty() ? "0" : "1");
        // The old list is still in place; the operator must know the change did not reach it.
        ShowFormE(ctx, 10083, sysError);
        return 10083;
    }

    // Reached only after the list itself was replaced, so a failed save never touches the backup.
    // The result of this copy is not looked at: a backup that cannot be written does not fail the
    // save. TempArchiveMode skips just this step, whereas ArchiveMode has left at the top.
    if (settings.UseBackup == 1 && !store.TempArchiveMode)
        platform::CopyFileTo(ExamListPath(ctx), settings.BackupPath + "/Exams/exams.dat", false);
    return 0;
}

void СохранитьКопиюФайлаСнимков(const core::AppContext& ctx, const core::StationSettings& settings,
                                const ExamStore& store) {
    // Comes before the early returns, so the attributes are set even when no copy follows.
    platform::SetAttributes(SafetyCopyPath(ctx), platform::kAttrArchive);
    if (settings.UserMode == 2) return;
    if (store.ArchiveMode || store.TempArchiveMode) return;
    CopyWhenWhole(ctx, ExamListPath(ctx), SafetyCopyPath(ctx));
    // The source is the backup's own list, not the station's. Each pair is checked separately, so
    // a damaged list on one side does not hold up the copy on the other.
    if (settings.UseBackup == 1)
        CopyWhenWhole(ctx, settings.BackupPath + "/Exams/exams.dat",
                      settings.BackupPath + "/SaveExams/exams.dat");
}

}  // namespace examstore
