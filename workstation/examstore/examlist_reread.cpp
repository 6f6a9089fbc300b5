/*
 * Replaces the table with the list file's records, but only after the file has been opened,
 * measured and read whole into a separate buffer. Until then each return leaves the store
 * untouched. After that the table, the header, the count and the baseline are updated together, so
 * the next merge compares with what this read found.
 */
#include "workstation/examstore/examlist_reread.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/sys/files.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/examlist_baseline.h"
#include "workstation/examstore/store_paths.h"

namespace examstore {

namespace {

// As long as the load waits for a writer.
constexpr int kBusyRetries = 20;
// 21 attempts to open with 20 waits between them, about two seconds in all; without a clock the
// attempts follow one another at once.
constexpr int kBusyRetryMs = 100;

// Closes the file on each way out of the re-read.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// A single pread may return fewer bytes than asked, hence the loop. End of file and errors both
// give false, while a size of zero succeeds, as an empty list needs.
bool ReadAt(int fd, char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size, offset);
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
        offset += n;
    }
    return true;
}

}  // namespace

ListReread ReReadExamList(const core::AppContext& ctx, ExamStore& store) {
    const std::string path = ExamListPath(ctx);
    Fd f;
    for (int attempt = 0;; ++attempt) {
        f.fd = platform::OpenFileFd(path, platform::OpenMode::Read);
        if (f.fd >= 0) break;
        // Tells a missing list from one that is merely busy; only the latter is worth waiting for.
        if (!platform::PathExists(path)) return ListReread::Missing;
        if (attempt >= kBusyRetries) return ListReread::KeptTable;
        if (ctx.clock) ctx.clock->Sleep(kBusyRetryMs);
    }
    struct stat st;
    if (::fstat(f.fd, &st) != 0 || std::size_t(st.st_size) < kExamListHeaderSize) return ListReread::KeptTable;
    std::string head(kExamListHeaderSize, '\0');
    if (!ReadAt(f.fd, head.data(), head.size(), 0)) return ListReread::KeptTable;
    const ExamListHeader header = ExamListHeaderFromBytes(head, ctx.codePage);
    // A count of 0 passes when the file is just a header, and then empties the list.
    if (header.recordCount < 0 || std::size_t(header.recordCount) > store.ExamList.size() ||
        st.st_size != ExpectedExamListSize(header.recordCount))
        return ListReread::KeptTable;
    // Read aside first: a short read leaves the table and its baseline as they were.
    std::string records(kExamRecordSize * std::size_t(header.recordCount), '\0');
    if (!ReadAt(f.fd, records.data(), records.size(), off_t(kExamListHeaderSize))) return ListReread::KeptTable;
    for (std::int32_t i = 0; i < header.recordCount; ++i) {
        ExamRecord& r = store.ExamList[std::size_t(i)];
        ExamRecordFromBytes(std::string_view(records).substr(kExamRecordSize * std::size_t(i)), ctx.codePage, r);
        // Decoding comes before normalizing here, so the end mark is set by hand rather than taken
        // from the file's bytes.
        r.endMark = "endp";
    }
    store.ExamFileHeader = header;
    store.ExamCount = header.recordCount;
    // What was read is what the next save compares with, as after the load.
    for (std::size_t at = 0; at + kExamRecordSize <= records.size(); at += kExamRecordSize)
        NormalizeRecordBytes(records.data() + at);
    // The baseline must be in normal form, since the merge compares it byte for byte with
    // normalized records.
    store.SavedList.TakeSwapping(records, StampOfFile(path));
    return ListReread::Read;
}

}  // namespace examstore
