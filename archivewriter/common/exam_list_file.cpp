/*
 * Builds the bytes of an examination list in memory and writes them to disk twice. The header is
 * filled last, since its checksum is taken over the finished record bytes. Both passes write the
 * same buffer, and each one deletes the file, creates it, flushes it and closes it.
 */
#include "archivewriter/common/exam_list_file.h"

#include <unistd.h>

#include <algorithm>
#include <string>

#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"

namespace archivewriter {

namespace {

// One write may take fewer bytes than asked, so the loop goes on from where it stopped. A result
// of 0 counts as failure, which also keeps the loop from running forever.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

bool WriteOnce(const std::string& bytes, std::string_view path) {
    core::DeleteFileForce(path);
    const int fd = platform::OpenFileFd(path, platform::OpenMode::CreateNew);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    // The flush and the close stand before ok in their conditions, so both run after a failed
    // write as well and the descriptor is not leaked.
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

std::int64_t ByteSum(std::string_view bytes) {
    std::int64_t sum = 0;
    // The cast makes bytes from 128 up count as 128 to 255; a signed char would subtract from the
    // sum.
    for (const char c : bytes) sum += static_cast<unsigned char>(c);
    return sum;
}

}  // namespace

// A byte sum of 30000 gives 1.
std::int32_t ExamListChecksum(std::string_view recordBytes) { return std::int32_t(ByteSum(recordBytes) % 29999); }

std::string ArchiveExamListBytes(const std::vector<examstore::ExamRecord>& records, std::int32_t count,
                                 platform::CodePage cp) {
    // A count outside the records is cut to what they hold, so the loop below cannot read past
    // them.
    const std::size_t n = std::size_t(std::clamp<std::int64_t>(count, 0, std::int64_t(records.size())));
    std::string bytes(examstore::kExamListHeaderSize + n * examstore::kExamRecordSize, '\0');
    char* body = bytes.data() + examstore::kExamListHeaderSize;
    for (std::size_t i = 0; i < n; ++i)
        examstore::ExamRecordToBytes(records[i], cp, body + i * examstore::kExamRecordSize);
    const std::int64_t sum = ByteSum(std::string_view(body, n * examstore::kExamRecordSize));
    // Stores a 32-bit value low byte first: 261 becomes 05 01 00 00.
    const auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
    };
    put(0, std::uint32_t(n));
    put(4, std::uint32_t(sum % 29999));
    return bytes;
}

std::int32_t WriteExamListFile(const core::AppContext& ctx, const std::vector<examstore::ExamRecord>& records,
                               std::int32_t count, std::string_view path) {
    // A count the records do not fill would write a list that is not theirs: the old file stays.
    if (count < 0 || std::size_t(count) > records.size()) return -1;
    const std::string bytes = ArchiveExamListBytes(records, count, ctx.codePage);
    if (!WriteOnce(bytes, path)) return -1;
    return WriteOnce(bytes, path) ? 1 : -1;
}

}  // namespace archivewriter
