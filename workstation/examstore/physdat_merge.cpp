#include "workstation/examstore/physdat_merge.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/control_text.h"
#include "core/event_log.h"
#include "platform/sys/files.h"
#include "platform/sys/folder_listing.h"
#include "workstation/examstore/analysis_result.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/examlist_write.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/examstore/store_paths.h"
#include "workstation/examstore/text_field.h"

namespace examstore {
namespace {

enum class ResultRead { None, Taken, Failed };

// Reads at most one byte more than a result file holds, so a longer file is seen as such.
// `present` is the listing of Physdat taken for this merge: an exam without a result file
// costs no search of the folder.
ResultRead TakeResultFile(const core::AppContext& ctx, const platform::FolderListing& present,
                          ExamRecord& record) {
    // Only a well-formed identifier may become a file name; a bad one is repaired below.
    if (!CheckExamId(record.ExamId)) return ResultRead::None;
    const std::string_view id = std::string_view(record.ExamId).substr(0, kExamIdLength);
    std::optional<std::filesystem::path> found = present.PathOf(std::string(id) + ".psd");
    if (!found) return ResultRead::None;
    const std::string path = found->string();
    std::optional<std::int64_t> size = platform::FileSize(path);
    if (!size || *size <= 0) return ResultRead::None;

    int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) {
        core::LogError(ctx, "Result file is not read: " + path, std::to_string(errno));
        return ResultRead::Failed;
    }
    std::string bytes(kAnalysisResultSize + 1, '\0');
    ssize_t n = ::pread(fd, bytes.data(), bytes.size(), 0);
    bool closed = ::close(fd) == 0;
    if (n < 0 || !closed) {
        core::LogError(ctx, "Result file is not read: " + path, std::to_string(errno));
        return ResultRead::Failed;
    }
    bytes.resize(std::size_t(n));
    std::optional<AnalysisResult> r = ParseAnalysisResult(bytes, ctx.codePage);
    if (!r) {
        core::LogError(ctx, "Result file is bad, skipped: " + path, std::to_string(n));
        return ResultRead::Failed;
    }
    record.analysisResult = r->result;
    record.referredToCode = r->referredToCode;
    record.finalDiagCode = r->finalDiagCode;
    record.physicianCode = r->physicianCode;
    record.diagDate = r->diagDate;
    record.diagTime = r->diagTime;
    record.extraText = r->extraText;
    record.fullMark = FitText(core::CutAtControl(r->fullMark), 4);
    return ResultRead::Taken;
}

}  // namespace

std::int32_t ИзменитьФайлСнимковПоPhysDat(const core::AppContext& ctx, const core::StationSettings& settings,
                                          ExamStore& store) {
    if (store.ArchiveMode || settings.UserMode == 2) return 1;
    bool resultFileFailed = false;
    std::int32_t count = store.ExamFileHeader.recordCount;
    std::int32_t n = std::clamp<std::int32_t>(count, 0, std::int32_t(store.ExamList.size()));
    const platform::FolderListing present = platform::FolderListing::Of(ResultFolderPath(ctx));
    for (std::int32_t i = 0; i < n; ++i)
        if (TakeResultFile(ctx, present, store.ExamList[std::size_t(i)]) == ResultRead::Failed)
            resultFileFailed = true;

    std::string bytes;
    ListSaveResult saved = SaveExamListMerged(ctx, settings, store, RepairForm::Rewrite, bytes);
    if (saved.code == 10083) {
        // The old list is still whole and the result files stay for the next attempt.
        ShowBox(ctx, CriticalCodeText(ctx, "10081"), platform::ui::MsgIcon::Critical);
        return -1;
    }
    if (saved.code != 0) {
        if (settings.WriteCodeError == 1)
            core::LogError(ctx, "Replace data. tmp file is false '" + std::to_string(saved.code) + "'",
                           std::to_string(saved.temp.sysError));
        return -1;
    }
    // As after the move of the temporary file: none is left behind.
    platform::SetAttributes(ExamListTempPath(ctx, settings), platform::kAttrArchive);
    platform::DeleteFile(ExamListTempPath(ctx, settings));

    if (settings.UseBackup == 1 && !store.TempArchiveMode)
        platform::CopyFileTo(ExamListPath(ctx), settings.BackupPath + "/Exams/exams.dat", false);
    return resultFileFailed ? -1 : 1;
}

}  // namespace examstore
