/*
 * Lends the store's table to a thread that reads and decodes the list file into it, then hands the
 * table back. The order is construction, Finish, then Take or Drop; the latter two do nothing
 * useful until Finish has set `returned_`. A read that fails in some way only leaves `read_`
 * false, and the load then reads the file itself.
 */
#include "workstation/examstore/examlist_read_ahead.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/sys/files.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/examlist_records_read.h"

namespace examstore {

// The thread starts inside the initializer list, so `thread_` must stay the last member declared:
// the others have to be built before Read uses them.
ExamListReadAhead::ExamListReadAhead(std::string path, platform::CodePage cp, std::vector<ExamRecord>& table)
    : path_(std::move(path)), cp_(cp), home_(table), table_(std::move(table)), thread_([this] { Read(); }) {}

ExamListReadAhead::~ExamListReadAhead() {
    Finish();
    Drop();
}

void ExamListReadAhead::Read() {
    try {
        // Taken before the file is opened, so the stamp must have been settled when the read
        // began, not when it ended.
        const std::int64_t began = platform::CoarseNowNs();
        const int fd = platform::OpenFileFd(path_, platform::OpenMode::Read);
        if (fd < 0) return;
        struct stat before {};
        struct stat after {};
        bool read = ::fstat(fd, &before) == 0;
        if (read) {
            std::string head(kExamListHeaderSize, '\0');
            read = platform::ReadAllAt(fd, head.data(), head.size(), 0);
            const std::int32_t count = read ? ExamListHeaderFromBytes(head, cp_).recordCount : 0;
            // Only a list of the right size is read whole; the load repairs the others.
            read = count > 0 && std::size_t(count) <= table_.size() &&
                   before.st_size == ExpectedExamListSize(count);
            if (read) {
                count_ = std::size_t(count);
                bytes_.resize(kExamRecordSize * count_);
                needsRepair_.resize(count_);
                idHashes_.resize(count_);
                // Set before the read, because a read that fails halfway has already written
                // records that Drop must clear.
                written_ = count_;
                read = ReadListRecords(fd, count_, cp_, bytes_.data(), table_.data(), needsRepair_.data(),
                                       idHashes_.data());
            }
        }
        read = read && ::fstat(fd, &after) == 0;
        ::close(fd);
        stamp_ = platform::FileStamp::Of(before);
        // Equal stamps before and after rule out a file seen to change during the read.
        read_ = read && platform::FileStamp::Of(after) == stamp_ && platform::SettledBefore(stamp_, began);
    } catch (...) {
        read_ = false;  // the load reads the file itself
    }
}

void ExamListReadAhead::Finish() {
    // The join also makes the thread's plain fields readable here without a lock.
    if (thread_.joinable()) thread_.join();
    // The destructor calls this again; a second move would put the emptied `table_` over the
    // store's records.
    if (std::exchange(returned_, true)) return;
    home_ = std::move(table_);
}

bool ExamListReadAhead::Take(const std::string& path, platform::CodePage cp, int fd, std::size_t count,
                             std::string& bytes, std::vector<std::uint8_t>& needsRepair,
                             std::vector<std::uint64_t>& idHashes) {
    // The exchange uses up the read before anything is compared, so a call with the wrong path
    // spends the one chance too.
    if (!returned_ || !std::exchange(read_, false)) return false;
    struct stat now {};
    // Asks the caller's open file, not the name, so a file put in its place since the read is
    // noticed.
    if (path != path_ || cp != cp_ || count != count_ || ::fstat(fd, &now) != 0 ||
        platform::FileStamp::Of(now) != stamp_)
        return false;
    // Keeps the destructor's Drop from clearing records now in use.
    taken_ = true;
    bytes.swap(bytes_);
    needsRepair.swap(needsRepair_);
    idHashes.swap(idHashes_);
    return true;
}

void ExamListReadAhead::Drop() {
    if (!returned_ || taken_) return;
    read_ = false;
    const std::size_t written = std::min(std::exchange(written_, 0), home_.size());
    std::fill(home_.begin(), home_.begin() + std::ptrdiff_t(written), ExamRecord{});
}

}  // namespace examstore
