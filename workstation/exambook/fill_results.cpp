#include "workstation/exambook/fill_results.h"

#include <unistd.h>

#include <algorithm>

#include "core/control_text.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/store_paths.h"

namespace exambook {

namespace {

// Result files are only ever replaced whole (written beside and renamed), so the file under
// the name is complete whenever it opens.
ResultFile ReadOpened(int fd, platform::CodePage cp) {
    ResultFile f;
    if (fd < 0) return f;
    char bytes[examstore::kAnalysisResultSize + 1];
    const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
    ::close(fd);
    if (n < 0) {
        f.state = ResultFile::State::ReadFailed;
        return f;
    }
    f.state = ResultFile::State::Read;
    // A file of another size or with values out of range comes from a half-written copy on
    // the share; the record's own fields stay in force then.
    f.result = examstore::ParseAnalysisResult(std::string_view(bytes, std::size_t(n)), cp);
    return f;
}

ResultFile ReadListed(const platform::FolderListing& present, platform::CodePage cp,
                      std::string_view examId) {
    if (!examstore::CheckExamId(examId)) return {};
    // Most exams have no file; the listing answers for them without a search.
    return ReadOpened(present.OpenToRead(core::TrimAtControl(examId) + ".psd"), cp);
}

constexpr std::size_t kRowsPerThread = 500;  // below this a thread costs more than it saves
constexpr std::size_t kMostThreads = 4;

}  // namespace

ResultFile ReadResultFile(const core::AppContext& ctx, const std::string& examId,
                          const platform::FolderListing* present) {
    if (present) return ReadListed(*present, ctx.codePage, examId);
    if (!examstore::CheckExamId(examId)) return {};
    const std::string id = core::TrimAtControl(examId);
    return ReadOpened(platform::OpenFileFd(examstore::ResultFilePath(ctx, id), platform::OpenMode::Read),
                      ctx.codePage);
}

FillResults::FillResults(const core::AppContext& ctx, const examstore::ExamStore& store)
    // Where the folder lies is found on the calling thread, which owns the drive map.
    : codePage_(ctx.codePage), folder_(platform::ResolvePath(examstore::ResultFolderPath(ctx)).string()) {
    const std::size_t count =
        std::size_t(std::clamp<std::int32_t>(store.ExamCount, 0, std::int32_t(store.ExamList.size())));
    idEnds_.reserve(count);
    ids_.reserve(count * 19);
    for (std::size_t i = 0; i < count; ++i) {
        ids_ += store.ExamList[i].ExamId;
        idEnds_.push_back(std::uint32_t(ids_.size()));
    }
    files_.resize(count);
    soon_.resize(count);
    states_ = std::make_unique<std::atomic<std::uint8_t>[]>(count);
    for (std::size_t i = 0; i < count; ++i) states_[i].store(kWaiting, std::memory_order_relaxed);
    unclaimed_.store(std::ptrdiff_t(count));
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads =
        std::clamp<std::size_t>(count / kRowsPerThread, 1, std::min(kMostThreads, cores));
    threads_.reserve(threads);
    // The first thread lists the folder, unless the fill needs the listing before that
    // thread got going; all read once it is listed.
    for (std::size_t t = 0; t < threads; ++t)
        threads_.emplace_back([this] {
            List();
            Read();
        });
}

void FillResults::List() {
    bool taken = false;
    if (listingTaken_.compare_exchange_strong(taken, true)) {
        listing_ = platform::FolderListing::Of(folder_);
        listed_.store(true);
        listed_.notify_all();
    } else {
        listed_.wait(false);
    }
}

FillResults::~FillResults() {
    stop_.store(true);
    threads_.clear();
}

void FillResults::Read() {
    // An empty Physdat has nothing to read.
    if (listing_.size() == 0) return;
    while (!stop_.load(std::memory_order_relaxed)) {
        // Rows wanted first, then the others from the end of the book.
        std::size_t soon = soonTaken_.load();
        if (soon < soonAdded_.load()) {
            if (soonTaken_.compare_exchange_weak(soon, soon + 1)) Take(std::size_t(soon_[soon]));
            continue;
        }
        const std::ptrdiff_t next = unclaimed_.fetch_sub(1) - 1;
        if (next < 0) return;
        Take(std::size_t(next));
    }
}

bool FillResults::Take(std::size_t i) {
    std::uint8_t waiting = kWaiting;
    if (!states_[i].compare_exchange_strong(waiting, kTaken)) return false;
    if (listing_.size() != 0) {
        const std::uint32_t begin = i == 0 ? 0 : idEnds_[i - 1];
        files_[i] = ReadListed(listing_, codePage_, std::string_view(ids_).substr(begin, idEnds_[i] - begin));
    }
    states_[i].store(kDone);
    states_[i].notify_all();
    return true;
}

bool FillResults::Holds(std::int32_t i, std::string_view examId) const {
    if (i < 0 || std::size_t(i) >= idEnds_.size()) return false;
    const std::uint32_t begin = i == 0 ? 0 : idEnds_[std::size_t(i) - 1];
    return std::string_view(ids_).substr(begin, idEnds_[std::size_t(i)] - begin) == examId;
}

void FillResults::ReadSoon(std::int32_t i) {
    const std::size_t n = soonAdded_.load(std::memory_order_relaxed);
    if (n >= soon_.size()) return;
    soon_[n] = i;
    soonAdded_.store(n + 1);
}

const platform::FolderListing& FillResults::Listing() {
    List();
    return listing_;
}

const ResultFile& FillResults::Of(std::int32_t i) {
    const std::size_t at = std::size_t(i);
    Listing();
    if (!Take(at)) states_[at].wait(kTaken);
    return files_[at];
}

}  // namespace exambook
