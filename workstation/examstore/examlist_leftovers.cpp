#include "workstation/examstore/examlist_leftovers.h"

#include <unistd.h>

#include <optional>
#include <string>

#include "platform/sys/files.h"
#include "platform/sys/temp_files.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/store_paths.h"

namespace examstore {
namespace {

bool HoldsWholeList(const core::AppContext& ctx, const std::string& path) {
    std::optional<std::int64_t> size = platform::FileSize(path);
    if (!size || *size < std::int64_t(kExamListHeaderSize)) return false;
    int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return true;  // held by someone: not ours to judge now
    std::string head(kExamListHeaderSize, '\0');
    bool read = ::pread(fd, head.data(), head.size(), 0) == ssize_t(head.size());
    ::close(fd);
    std::int32_t count = ExamListHeaderFromBytes(head, ctx.codePage).recordCount;
    return read && count >= 0 && *size == ExpectedExamListSize(count);
}

}  // namespace

void RemoveLeftoverListTemporaries(const core::AppContext& ctx, const core::StationSettings& settings) {
    for (const std::string& folder : {ctx.WorkPath, ctx.WorkPath + "/Exams", ctx.WorkPath + "/SaveExams"})
        platform::RemoveLeftoverTemporaries(folder);
    if (settings.UseBackup == 1)
        for (const char* sub : {"/Exams", "/SaveExams"}) platform::RemoveLeftoverTemporaries(settings.BackupPath + sub);
    const std::string own = ExamListTempPath(ctx, settings);
    if (platform::PathExists(own) && !HoldsWholeList(ctx, own)) {
        platform::SetAttributes(own, platform::kAttrArchive);
        platform::DeleteFile(own);
    }
}

}  // namespace examstore
