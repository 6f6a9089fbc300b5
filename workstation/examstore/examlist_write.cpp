/*
 * Turns the examination table into list-file bytes, reconciles them with what other stations saved
 * meanwhile, and puts the result in place of the shared list file. SaveExamListMerged drives the
 * work: the table is repaired and encoded first, then the list lock is taken, the file on disk is
 * read and classified, the merge runs if it is needed, and the temporary file is written and
 * checked before the replacement. The stored baseline, a copy of the records as last loaded or
 * saved, is what lets the merge tell this station's changes from those of others. It is renewed
 * only after a successful replacement, so a failed save leaves the same changes to be found next
 * time.
 */
#include "workstation/examstore/examlist_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "core/control_text.h"
#include "core/event_log.h"
#include "platform/sys/files.h"
#include "platform/sys/instance_lock.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/examlist_merge.h"
#include "workstation/examstore/store_paths.h"

namespace examstore {
namespace {

// Goes on after a short write until all bytes are out, and repeats a call that a signal
// interrupted. A write of zero bytes sets no errno, so one is supplied for the callers that report
// it.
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

// An end of file before `size` bytes is a failure too, so a file that shrank after its size was
// taken is never accepted with a zero-filled tail.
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

// The attributes are reset first because a read-only mark could stop the deletion. Neither result
// is checked; a missing file is the ordinary case.
void DeleteForce(const std::string& path) {
    platform::SetAttributes(path, platform::kAttrArchive);
    platform::DeleteFile(path);
}

// A save holds the list lock for a few milliseconds; a station that waits longer than
// this has met a hung peer or a stale network lock and says so instead of freezing.
constexpr auto kListLockWait = std::chrono::seconds(10);
constexpr auto kListLockPoll = std::chrono::milliseconds(2);

// Whole and Damaged files were both read completely and differ in whether the size fits the count.
// Unreadable means the file exists but could not be opened or read, which the save treats as
// passing and tries again.
enum class ListState { Missing, Whole, Damaged, Unreadable };

struct CurrentList {
    ListState state = ListState::Missing;
    std::string bytes;
};

// Into c.bytes, whose storage is kept from the last save.
void ReadCurrentList(const core::AppContext& ctx, CurrentList& c) {
    c.state = ListState::Missing;
    c.bytes.clear();
    const std::string path = ExamListPath(ctx);
    int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) {
        // Only a path that does not exist counts as Missing. Taking an unopenable list for a
        // missing one would let the save replace it without merging the other stations' records.
        c.state = platform::PathExists(path) ? ListState::Unreadable : ListState::Missing;
        return;
    }
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        c.bytes.resize(std::size_t(st.st_size));
        ok = ReadAll(fd, c.bytes.data(), c.bytes.size());
    }
    ::close(fd);
    if (!ok) {
        c.state = ListState::Unreadable;
        return;
    }
    // A file too short for a header gets the count -1 and so ends as Damaged without its header
    // being decoded. With a count of 3 the file must have 284 + 1116 × 3 = 3632 bytes; one byte
    // more or less makes it Damaged.
    std::int32_t count = c.bytes.size() >= kExamListHeaderSize
                             ? ExamListHeaderFromBytes(c.bytes, ctx.codePage).recordCount
                             : -1;
    c.state = count >= 0 && std::int64_t(c.bytes.size()) == ExpectedExamListSize(count) ? ListState::Whole
                                                                                        : ListState::Damaged;
}

// Lends the store's save buffers to one save and takes them back at its end.
class BorrowedBuffer {
  public:
    // Both strings must outlive this object, since the destructor swaps them back on every way out
    // of the save, early returns included. Copying is disabled because a second swap would undo
    // the first.
    BorrowedBuffer(std::string& owner, std::string& user) : owner_(owner), user_(user) { owner_.swap(user_); }
    ~BorrowedBuffer() { owner_.swap(user_); }
    BorrowedBuffer(const BorrowedBuffer&) = delete;
    BorrowedBuffer& operator=(const BorrowedBuffer&) = delete;

  private:
    std::string& owner_;
    std::string& user_;
};

// Another station shows the examination and holds its lock file <id>.t<NN>.
bool LockedByOtherStation(const core::AppContext& ctx, const core::StationSettings& settings,
                          std::string_view idField) {
    // Only a well-formed identifier becomes part of a file name.
    if (!CheckExamId(idField)) return false;
    const std::string id = core::TrimAtControl(idField);
    // Station numbers start at 1, and this station's own lock is no obstacle to its own edit. With
    // ConsoleNum 3 and ConsoleCur 2 the names tried end in .t01 and .t03.
    for (std::int32_t j = 1; j <= std::max<std::int32_t>(settings.ConsoleNum, 1); ++j) {
        if (j == settings.ConsoleCur) continue;
        std::optional<std::string> lock =
            platform::JoinInsideRoot(ctx.WorkPath, id + ".t" + core::ZeroPad(std::int16_t(j), 2));
        if (lock && platform::PathExists(*lock)) return true;
    }
    return false;
}

// Called only after the list is replaced, so a failed save reports no edit as dropped. When no
// merge ran, the three lists are empty and nothing is logged.
void LogEdits(const core::AppContext& ctx, const ExamListMerge& m) {
    for (const std::string& id : m.droppedEdits)
        core::LogError(ctx, "Save data. Exam is no longer in the list, its edit is dropped, ID= " + id, "0");
    for (const std::string& id : m.lostToLockHolder)
        core::LogError(
            ctx, "Save data. Exam was edited by the station holding its lock, edit dropped, ID= " + id, "0");
    for (const std::string& id : m.keptChangedElsewhere)
        core::LogError(ctx, "Save data. Exam was changed by another station, its deletion is undone, ID= " + id,
                       "0");
}

}  // namespace

bool ExamListFileIsWhole(const core::AppContext& ctx, const std::string& path) {
    std::optional<std::int64_t> size = platform::FileSize(path);
    if (!size || *size < std::int64_t(kExamListHeaderSize)) return false;
    int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return false;
    // Zero-filled to full header size, so decoding below has enough bytes even after a short read;
    // `ok` then rejects the file.
    std::string head(kExamListHeaderSize, '\0');
    bool ok = ::pread(fd, head.data(), head.size(), 0) == ssize_t(head.size());
    ::close(fd);
    std::int32_t count = ExamListHeaderFromBytes(head, ctx.codePage).recordCount;
    return ok && count >= 0 && *size == ExpectedExamListSize(count);
}

void TakeExamListBaseline(const core::AppContext& ctx, ExamStore& store) {
    // The count is held between 0 and the table's size, so a header count that disagrees with the
    // table cannot lead the loop past its end.
    std::size_t n = std::size_t(
        std::clamp<std::int32_t>(store.ExamFileHeader.recordCount, 0, std::int32_t(store.ExamList.size())));
    std::string records(kExamRecordSize * n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        ExamRecordToBytes(store.ExamList[i], ctx.codePage, records.data() + kExamRecordSize * i);
    // The stamp ties the baseline to the file as it is now. A later save compares it to learn
    // whether a damaged list is still the one this table came from.
    store.SavedList.Take(records, StampOfFile(ExamListPath(ctx)));
}

namespace {

// The header and the table's first recordCount records in file form, into `bytes`. Repairs
// go first, in table order (each may look at the ones before).
void EncodeList(const core::AppContext& ctx, const core::StationSettings& settings, ExamStore& store,
                RepairForm form, std::string& bytes) {
    std::int32_t count = store.ExamFileHeader.recordCount;  // taken once, before the loop
    std::size_t n = std::size_t(std::clamp<std::int32_t>(count, 0, std::int32_t(store.ExamList.size())));
    bytes.resize(kExamListHeaderSize + kExamRecordSize * n);
    ExamListHeaderToBytes(store.ExamFileHeader, ctx.codePage, bytes.data());
    // All repairs finish before the first record is encoded, because a repair receives the whole
    // store and not just its own record.
    for (std::size_t i = 0; i < n; ++i) {
        ExamRecord& record = store.ExamList[i];
        if (!CheckExamId(record.ExamId)) RepairExamRecord(ctx, settings, store, record, form);
    }
    char* records = bytes.data() + kExamListHeaderSize;
    for (std::size_t i = 0; i < n; ++i) ExamRecordToBytes(store.ExamList[i], ctx.codePage, records + kExamRecordSize * i);
}

}  // namespace

TempWriteResult WriteExamListTemp(const core::AppContext& ctx, const core::StationSettings& settings,
                                  const std::string& bytes, std::int32_t recordCount) {
    TempWriteResult r;
    const std::string path = ExamListTempPath(ctx, settings);
    // Takes errno as it stands, so no call that could change it may come between the failing step
    // and this one. That is why errno is saved around close in the branches below.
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

    // For two records the size must be 284 + 2232 = 2516 bytes.
    std::optional<std::int64_t> size = platform::FileSize(path);
    if (!size || *size != ExpectedExamListSize(recordCount)) return fail(100840);

    // The count is read back through a new descriptor and compared with the caller's, so a header
    // that disagrees with the number of records written stops the save before the list is touched.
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
                     bool& attributesFailed, platform::StagedFile* written) {
    const std::string list = ExamListPath(ctx);
    attributesFailed = false;
    // A failure to clear the mark does not end the call: the replacement is still tried, and the
    // caller learns of it through attributesFailed.
    if (auto attr = platform::GetAttributes(list); attr && (*attr & platform::kAttrReadOnly)) {
        if (!platform::SetAttributes(list, platform::kAttrArchive)) {
            sysError = errno;
            attributesFailed = true;
        }
    }
    // Only the first attempt may use the file staged beside the list. The second writes `bytes`
    // afresh, so it does not depend on what became of the staged one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool installed = attempt == 0 && written && written->Pending() ? written->Install()
                                                                             : platform::WriteFileAtomic(list, bytes);
        if (installed) return true;
        sysError = errno;
        if (attempt == 0 && ctx.clock) ctx.clock->Sleep(55);
    }
    return false;
}

}  // namespace examstore

namespace examstore {

ListSaveResult SaveExamListMerged(const core::AppContext& ctx, const core::StationSettings& settings,
                                  ExamStore& store, RepairForm form, std::string& ours) {
    ListSaveResult r;
    EncodeList(ctx, settings, store, form, ours);
    // Cleared before anything can fail, so that identifiers from an earlier save are not taken for
    // results of this one.
    store.KeptChangedElsewhere.clear();
    const auto deadline = std::chrono::steady_clock::now() + kListLockWait;
    platform::InstanceLock lock;
    CurrentList current;
    ExamListMerge merge;
    // Declared after `current` and `merge`, and so destroyed before them: the storage goes back to
    // the store while both strings still exist.
    BorrowedBuffer fileBuffer(store.SaveBuffers.file, current.bytes);
    BorrowedBuffer mergeBuffer(store.SaveBuffers.merged, merge.bytes);
    for (;;) {
        // A folder where no lock file can be made is one the list cannot be written to
        // either; the save goes on and reports the failing step.
        auto attempt = lock.TryAcquire(ExamListLockPath(ctx));
        if (attempt != platform::InstanceLock::Attempt::Busy) {
            ReadCurrentList(ctx, current);
            // The lock is given up before waiting, so other stations can go on meanwhile. A list
            // that stays unreadable until the deadline ends with kListLockBusy as well.
            if (current.state != ListState::Unreadable) break;
            lock.Release();
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            r.code = kListLockBusy;
            return r;
        }
        std::this_thread::sleep_for(kListLockPoll);
    }

    // Points at `ours` or at the merged bytes without copying, so neither may change before the
    // installation is done.
    const std::string* bytes = &ours;
    // Taken from the size of the encoded form, not from the header: 2516 bytes give (2516 - 284) /
    // 1116 = 2 records.
    std::int32_t count = std::int32_t((ours.size() - kExamListHeaderSize) / kExamRecordSize);
    const ExamListBaseline& base = store.SavedList;
    const bool whole = current.state == ListState::Whole;
    const std::string_view fileRecords =
        whole ? std::string_view(current.bytes).substr(kExamListHeaderSize) : std::string_view();
    // When the merge would give back this table's own bytes it is skipped, and `ours` is written
    // directly.
    const bool leavesOurs = whole && base.Taken() && MergeLeavesOurs(ours, base, fileRecords);
    if (base.Taken() && whole) {
        if (!leavesOurs) {
            MergeExamList(
                ours, base, fileRecords,
                [&](std::string_view id) { return LockedByOtherStation(ctx, settings, id); }, merge);
            bytes = &merge.bytes;
            count = merge.count;
        }
    } else if (base.Taken() && current.state == ListState::Damaged &&
               base.From() != StampOfFile(ExamListPath(ctx))) {
        // The damaged file is not the one the baseline was taken from, so replacing it could lose
        // records this station never saw. Nothing has been written at this point.
        r.code = kListDamaged;
        return r;
    }

    // The list file's new bytes are written beside it after the temporary, and take its
    // place only once the temporary has passed its checks; until then the old list stays.
    std::optional<platform::StagedFile> beside;
    r.temp = WriteExamListTemp(ctx, settings, *bytes, count);
    // With no list to replace, nothing is staged and InstallExamList writes the bytes itself. It
    // does the same when the staged file is not pending.
    if (r.temp.code == 0 && current.state != ListState::Missing) {
        beside.emplace(ExamListPath(ctx));
        beside->Write(*bytes);
    }
    if (r.temp.code != 0) {
        r.code = r.temp.code;
        return r;
    }
    if (!InstallExamList(ctx, *bytes, r.sysError, r.attributesFailed, beside ? &*beside : nullptr)) {
        r.code = 10083;
        return r;
    }
    LogEdits(ctx, merge);
    // Handed to the store only after the replacement, when the undone deletions are really in the
    // file.
    store.KeptChangedElsewhere = merge.keptChangedElsewhere;
    // The table as written becomes the baseline; its buffer is not needed any more.
    store.SavedList.TakeListSwapping(ours, kExamListHeaderSize, StampOfFile(ExamListPath(ctx)));
    return r;
}

}  // namespace examstore
