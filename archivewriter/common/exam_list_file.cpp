#include "archivewriter/common/exam_list_file.h"

#include <unistd.h>

#include <string>

#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "workstation/examstore/exam_list_header.h"

namespace archivewriter {

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

bool WriteOnce(const core::AppContext& ctx, const std::vector<examstore::ExamRecord>& records, std::int32_t count,
               std::string_view path) {
    core::DeleteFileForce(path);
    const int fd = platform::OpenFileFd(path, platform::OpenMode::CreateNew);
    if (fd < 0) return false;
    std::string header(examstore::kExamListHeaderSize, '\0');
    const auto n = static_cast<std::uint32_t>(count);
    for (int i = 0; i < 4; ++i) header[std::size_t(i)] = char((n >> (8 * i)) & 0xFF);
    bool ok = WriteAll(fd, header);
    for (std::int32_t i = 0; ok && i < count; ++i) {
        ok = WriteAll(fd, examstore::ExamRecordToBytes(records[std::size_t(i)], ctx.codePage));
    }
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

}  // namespace

std::int32_t WriteExamListFile(const core::AppContext& ctx, const std::vector<examstore::ExamRecord>& records,
                               std::int32_t count, std::string_view path) {
    // A count the records do not fill would write a list that is not theirs: the old file stays.
    if (count < 0 || std::size_t(count) > records.size()) return -1;
    if (!WriteOnce(ctx, records, count, path)) return -1;
    return WriteOnce(ctx, records, count, path) ? 1 : -1;
}

}  // namespace archivewriter
