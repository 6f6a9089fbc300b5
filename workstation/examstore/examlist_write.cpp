#include "workstation/examstore/examlist_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/sys/files.h"
#include "workstation/examstore/store_paths.h"

namespace examstore {
namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

bool ReadAll(int fd, char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

void DeleteForce(const std::string& path) {
    platform::SetAttributes(path, platform::kAttrArchive);
    platform::DeleteFile(path);
}

}  // namespace

std::string BuildExamListBytes(const core::AppContext& ctx, const core::StationSettings& settings,
                               ExamStore& store, RepairForm form) {
    std::int32_t count = store.ExamFileHeader.recordCount;  // taken once, before the loop
    std::size_t n = std::size_t(std::clamp<std::int32_t>(count, 0, std::int32_t(store.ExamList.size())));
    std::string bytes(kExamListHeaderSize + kExamRecordSize * n, '\0');
    ExamListHeaderToBytes(store.ExamFileHeader, ctx.codePage, bytes.data());
    for (std::size_t i = 0; i < n; ++i) {
        ExamRecord& record = store.ExamList[i];
        if (!CheckExamId(record.ExamId)) RepairExamRecord(ctx, settings, store, record, form);
        ExamRecordToBytes(record, ctx.codePage, bytes.data() + kExamListHeaderSize + kExamRecordSize * i);
    }
    return bytes;
}

TempWriteResult WriteExamListTemp(const core::AppContext& ctx, const std::string& bytes,
                                  std::int32_t recordCount) {
    TempWriteResult r;
    const std::string path = ExamListTempPath(ctx);
    auto fail = [&](std::int32_t code) {
        r.code = code;
        r.sysError = errno;
        return r;
    };

    DeleteForce(path);
    int fd = platform::OpenFileFd(path, platform::OpenMode::CreateNew);
    if (fd < 0) return fail(100836);
    // Flushed before it counts as written: a list that lives only in the page cache is
    // lost with the power.
    if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        errno = e;
        return fail(1008371);
    }
    if (::close(fd) != 0) return fail(100838);

    std::optional<std::int64_t> size = platform::FileSize(path);
    if (!size || *size != ExpectedExamListSize(recordCount)) return fail(100840);

    fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return fail(100841);
    std::string head(kExamListHeaderSize, '\0');
    if (!ReadAll(fd, head.data(), head.size())) {
        int e = errno;
        ::close(fd);
        errno = e;
        return fail(100842);
    }
    if (::close(fd) != 0) return fail(100843);
    r.countRead = ExamListHeaderFromBytes(head, ctx.codePage).recordCount;
    if (r.countRead != recordCount) return fail(100844);
    return r;
}

bool InstallExamList(const core::AppContext& ctx, const std::string& bytes, int& sysError,
                     bool& attributesFailed) {
    const std::string list = ExamListPath(ctx);
    attributesFailed = false;
    if (auto attr = platform::GetAttributes(list); attr && (*attr & platform::kAttrReadOnly)) {
        if (!platform::SetAttributes(list, platform::kAttrArchive)) {
            sysError = errno;
            attributesFailed = true;
        }
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (platform::WriteFileAtomic(list, bytes)) return true;
        sysError = errno;
        if (attempt == 0 && ctx.clock) ctx.clock->Sleep(55);
    }
    return false;
}

}  // namespace examstore
