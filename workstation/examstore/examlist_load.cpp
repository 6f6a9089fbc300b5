#include "workstation/examstore/examlist_load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/examlist_records_read.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/examlist_write.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/examstore/store_paths.h"

namespace examstore {
namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// A list that another station holds open for writing is busy, not missing: wait for it.
constexpr int kBusyRetries = 20;
constexpr int kBusyRetryMs = 100;
constexpr std::int64_t kSmallestDamagedListToScan = 1400;

// Writes `bytes` as a new file at `path` in one step, never over a file that exists; true
// also when another station created the file meanwhile.
bool PublishNewFile(const std::string& path, const std::string& bytes) {
    std::filesystem::path target = platform::ResolvePath(path);
    std::string temp = (target.parent_path() / ("." + target.filename().string() + ".~XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && (::link(temp.c_str(), target.c_str()) == 0 || errno == EEXIST);
    ::unlink(temp.c_str());
    return ok;
}

class Loader {
  public:
    // A read begun ahead is this load's to take or to drop; the table is back in the store
    // before anything looks at it.
    Loader(const core::AppContext& ctx, const core::StationSettings& s, ExamStore& store,
           const ExamListLoadHooks& hooks)
        : ctx_(ctx),
          s_(s),
          store_(store),
          hooks_(hooks),
          listPath_(ExamListPath(ctx)) {}

    ~Loader() { CloseList(); }

    ExamListLoadResult Run();
    // The records as a whole list file held them, when the table was read from one (see
    // ReadWholeFile); before the run, storage to read them into.
    std::string& FileRecords() { return fileRecords_; }
    // False after a recovery or an empty list.
    bool ReadWholeFile() const { return readWholeFile_; }
    std::vector<std::uint64_t>& IdHashes() { return idHashes_; }
    // The list file the table was read from, as it was opened.
    const std::optional<ListFileStamp>& Stamp() const { return stamp_; }

  private:
    void Info(const std::string& text) {
        if (s_.LoadingTest) ShowBox(ctx_, text, MsgIcon::Information);
    }
    ExamListLoadResult Failed10052() {
        CloseList();
        ShowBox(ctx_, CriticalCodeText(ctx_, "10052"), MsgIcon::Critical);
        return {-1, LoadEnd::GoOn};
    }
    static ExamListLoadResult End(LoadEnd end) { return {-1, end}; }
    void CloseList() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    void WaitCursor(bool busy) {
        if (hooks_.waitCursor) hooks_.waitCursor(busy);
    }

    int OpenListWaiting(bool& exists);
    std::optional<ExamListLoadResult> ReplaceMissingList();
    bool ReadHeader();
    void KeepDamagedList();
    std::string DamagedListNote() const;
    std::optional<ExamListLoadResult> RecoverByEndMarkers();
    ExamListLoadResult FillTable();

    const core::AppContext& ctx_;
    const core::StationSettings& s_;
    ExamStore& store_;
    const ExamListLoadHooks& hooks_;
    const std::string listPath_;
    int fd_ = -1;
    std::int64_t size_ = -1;
    bool copyFlag_ = false;
    bool keptTried_ = false;
    std::string keptCopy_;
    std::string fileRecords_;
    bool readWholeFile_ = false;
    // Per record of a whole file read, found while decoding; empty after a recovery.
    std::vector<std::uint8_t> needsRepair_;
    std::vector<std::uint64_t> idHashes_;
    std::optional<ListFileStamp> stamp_;
};

int Loader::OpenListWaiting(bool& exists) {
    for (int attempt = 0;; ++attempt) {
        int fd = platform::OpenFileFd(listPath_, platform::OpenMode::Read);
        if (fd >= 0) {
            exists = true;
            return fd;
        }
        exists = platform::PathExists(listPath_);
        if (!exists || attempt >= kBusyRetries) return -1;
        if (ctx_.clock) ctx_.clock->Sleep(kBusyRetryMs);
    }
}

// The list file is missing. Nothing is deleted here: the temporary file and the safety
// copy are copied into place, so they stay for a later need.
std::optional<ExamListLoadResult> Loader::ReplaceMissingList() {
    Info("2.5.2. Continue data loading: hFileExam<=0");
    if (store_.ArchiveMode || store_.TempArchiveMode) {
        ShowBox(ctx_, MainWindowMessage(ctx_, "String1001"), MsgIcon::Warning);
        return End(LoadEnd::UnloadMainWindowAndEnd);
    }
    if (s_.UserMode == 2) {
        ShowBox(ctx_, MainWindowMessage(ctx_, "String1002"), MsgIcon::Warning);
        return End(LoadEnd::UnloadMainWindowAndEnd);
    }
    const std::string tmp = ExamListTempPath(ctx_, s_);
    const std::string safety = SafetyCopyPath(ctx_);
    bool tmpOpens = core::FileExists(tmp) > 0;
    bool safetyOpens = core::FileExists(safety) > 0;
    auto ask = [&](std::string_view key) {
        return ShowBox(ctx_, MainWindowMessage(ctx_, key), MsgIcon::Warning, MsgButtons::OkCancel) ==
               MsgResult::Ok;
    };

    if (!tmpOpens && !safetyOpens) {
        if (!ask("String1003")) return End(LoadEnd::UnloadMainWindowAndEnd);
        store_.ExamFileHeader = NewExamListHeader();
        if (!PublishNewFile(listPath_, ExamListHeaderToBytes(store_.ExamFileHeader, ctx_.codePage))) {
            ShowBox(ctx_, CriticalCodeText(ctx_, "1001"), MsgIcon::Critical);
            return End(LoadEnd::EndProgram);
        }
        store_.ExamCount = 0;
        store_.LastExamNumber = s_.ExamNumberSize == 3 ? "000 " : "0000";
    } else if (tmpOpens) {
        if (!ask("String1004")) return End(LoadEnd::UnloadMainWindowAndEnd);
        platform::CopyFileTo(tmp, listPath_, true);
    } else {
        if (!ask("String1005")) return End(LoadEnd::UnloadMainWindowAndEnd);
        platform::CopyFileTo(safety, listPath_, true);
    }
    return std::nullopt;
}

bool Loader::ReadHeader() {
    Info("2.5.3. Continue data loading: OpenFile");
    CloseList();
    bool exists = false;
    fd_ = OpenListWaiting(exists);
    if (fd_ < 0) return false;
    struct stat st;
    if (::fstat(fd_, &st) != 0) return false;
    size_ = st.st_size;
    stamp_ = StampOfStat(st);
    std::string head(kExamListHeaderSize, '\0');
    ssize_t n = ::pread(fd_, head.data(), head.size(), 0);
    if (n < 0) return false;
    store_.ExamFileHeader = ExamListHeaderFromBytes(head, ctx_.codePage);
    store_.ExamCount = store_.ExamFileHeader.recordCount;
    return true;
}

// A list of the wrong size is copied aside before anything replaces or rewrites it.
void Loader::KeepDamagedList() {
    if (keptTried_) return;
    keptTried_ = true;
    keptCopy_ = KeepErrorCopyOfList(ctx_, listPath_);
}

std::string Loader::DamagedListNote() const {
    if (keptCopy_.empty()) return "The file 'exams.dat' was damaged; it could not be kept aside.";
    return "The file 'exams.dat' was damaged; it has been kept as '" + keptCopy_ + "'.";
}

std::optional<ExamListLoadResult> Loader::RecoverByEndMarkers() {
    if (size_ < kSmallestDamagedListToScan) {
        ShowBox(ctx_, DamagedListNote(), MsgIcon::Warning);
        ShowBox(ctx_, "File 'exams.dat' is empty!", MsgIcon::Warning);
        store_.ExamCount = 0;
        return std::nullopt;
    }
    WaitCursor(true);
    std::string bytes(std::size_t(size_), '\0');
    bool read = platform::ReadAllAt(fd_, bytes.data(), bytes.size(), 0);
    CloseList();
    if (!read) {
        WaitCursor(false);
        return Failed10052();
    }
    bool more = false;
    store_.ExamCount = ScanForRecords(bytes, ctx_.codePage, store_.ExamList.data(),
                                      std::int32_t(store_.ExamList.size()), more);
    WaitCursor(false);
    store_.ExamFileHeader.recordCount = store_.ExamCount;
    if (more) return Failed10052();
    if (store_.ExamCount == 0 || double(ExpectedExamListSize(store_.ExamCount)) < 0.7 * double(size_)) {
        ShowBox(ctx_, DamagedListNote(), MsgIcon::Warning);
        ShowBox(ctx_, "The file 'exams.dat' is the old version, which is not supported", MsgIcon::Critical);
        return End(LoadEnd::UnloadMainWindowAndEnd);
    }
    ShowBox(ctx_,
            DamagedListNote() + " " + std::to_string(store_.ExamCount) + " records found in " +
                (copyFlag_ ? "the safety copy" : "it") + " were loaded.",
            MsgIcon::Warning);
    return FillTable();
}

ExamListLoadResult Loader::FillTable() {
    std::int32_t i = 0;
    try {
        for (; i < store_.ExamCount; ++i) {
            ExamRecord& record = store_.ExamList[std::size_t(i)];
            const bool repair = std::size_t(i) < needsRepair_.size() ? needsRepair_[std::size_t(i)] != 0
                                                                     : IdNeedsRepair(record.idRepaired, record.ExamId);
            if (repair) RepairExamRecord(ctx_, s_, store_, record, RepairForm::Load);
            if (hooks_.insertRow) hooks_.insertRow(i);
        }
        if (hooks_.selectLastRow && !hooks_.selectLastRow()) throw std::runtime_error("no row");
    } catch (...) {
        Info("2.5.5. Continue data loading: Error Xray-insert=" + std::to_string(i));
        return Failed10052();
    }
    if (store_.ExamCount > 0)
        store_.LastExamNumber = store_.ExamList[std::size_t(store_.ExamCount - 1)].imageNumber;
    if (store_.IdRepairPending) {
        СохранитьФайлСнимковБыстро(ctx_, s_, store_);
        if (hooks_.restoreFromImages) hooks_.restoreFromImages();
    }
    return {1, LoadEnd::GoOn};
}

ExamListLoadResult Loader::Run() {
    Info("2.5.1. Begin data loading");
    bool exists = false;
    fd_ = OpenListWaiting(exists);
    if (fd_ < 0) {
        // Present but not readable even after waiting: never treat it as missing, which
        // would start a new list over it.
        if (exists) return Failed10052();
        if (auto end = ReplaceMissingList()) return *end;
    }

    for (;;) {
        if (!ReadHeader()) return Failed10052();
        if (size_ == ExpectedExamListSize(store_.ExamCount)) {
            if (copyFlag_)
                ShowBox(ctx_, DamagedListNote() + " The safety copy was loaded.", MsgIcon::Warning);
            break;
        }
        KeepDamagedList();
        std::optional<std::int64_t> safetySize = platform::FileSize(SafetyCopyPath(ctx_));
        if (safetySize && *safetySize > 0 && !copyFlag_) {
            CloseList();
            platform::CopyFileTo(SafetyCopyPath(ctx_), listPath_, false);
            copyFlag_ = true;
            continue;
        }
        if (auto done = RecoverByEndMarkers()) return *done;
        break;  // too small to hold a record: go on with an empty list
    }

    Info("2.5.4. Continue data loading: XRayCount=" + std::to_string(store_.ExamCount));
    if (store_.ExamCount < 1) {
        CloseList();
        if (store_.ArchiveMode) {
            ShowBox(ctx_, MainWindowMessage(ctx_, "String1010"), MsgIcon::Warning);
            return End(LoadEnd::EndProgram);
        }
        if (s_.UserMode == 2) {
            ShowBox(ctx_, MainWindowMessage(ctx_, "String1011"), MsgIcon::Warning);
            return End(LoadEnd::EndProgram);
        }
        // Rows lost with a repair come back from the images before an empty list starts
        // a new examination; only a list still empty then does.
        if (store_.IdRepairPending && hooks_.restoreFromImages) hooks_.restoreFromImages();
        if (store_.ExamCount < 1 && hooks_.startNewExam) hooks_.startNewExam();
        return {1, LoadEnd::GoOn};
    }
    if (store_.ExamCount > std::int32_t(store_.ExamList.size())) return Failed10052();

    const std::size_t count = std::size_t(store_.ExamCount);
    {
        // Read into the storage of the baseline it replaces: at 9,999 examinations a fresh
        // buffer of 11 MB costs more than the read. The bytes of a decoded record are
        // brought into the form its encoding gives, for the baseline they become (see
        // ЗагрузитьСписокСнимков).
        fileRecords_.resize(kExamRecordSize * count);
        needsRepair_.assign(count, 0);
        idHashes_.resize(count);
        if (!ReadListRecords(fd_, count, ctx_.codePage, fileRecords_.data(), store_.ExamList.data(),
                             needsRepair_.data(), idHashes_.data()))
            return Failed10052();
    }
    readWholeFile_ = true;
    bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (closed) Info("2.5.4.1. Continue data loading: File is loading=" + std::to_string(store_.ExamCount));
    return FillTable();
}

}  // namespace

std::int32_t ScanForRecords(std::string_view bytes, platform::CodePage cp, ExamRecord* out,
                            std::int32_t limit, bool& more) {
    more = false;
    std::int32_t found = 0;
    constexpr std::size_t kMarkAt = kExamRecordSize - 4;
    for (std::size_t i = bytes.find("endp", kMarkAt); i != std::string_view::npos;
         i = bytes.find("endp", i + 1)) {
        std::string_view window = bytes.substr(i - kMarkAt, kExamRecordSize);
        if (!CheckExamId(window.substr(0, kExamIdLength))) continue;
        if (found == limit) {
            more = true;
            break;
        }
        ExamRecordFromBytes(window, cp, out[found++]);
    }
    return found;
}

ExamListLoadResult ЗагрузитьСписокСнимков(const core::AppContext& ctx, const core::StationSettings& settings,
                                          ExamStore& store, const ExamListLoadHooks& hooks) {
    try {
        // A save during the load (the repair of identifiers) writes the table as it is.
        Loader loader(ctx, settings, store, hooks);
        loader.FileRecords() = store.SavedList.ReleaseStorage();
        ExamListLoadResult r = loader.Run();
        if (r.result == 1 && !store.SavedList.Taken() && loader.ReadWholeFile()) {
            // The bytes just read are the baseline, as their encoding would give them; only
            // records the load itself changed then count as this station's edits.
            std::string& records = loader.FileRecords();
            store.SavedList.TakeSwapping(records, loader.Stamp(), loader.IdHashes());
        } else if (r.result == 1) {
            TakeExamListBaseline(ctx, store);
        }
        return r;
    } catch (...) {
        ShowBox(ctx, CriticalCodeText(ctx, "10052"), MsgIcon::Critical);
        return {-1, LoadEnd::GoOn};
    }
}

}  // namespace examstore
