#include "platform/ixofile/ixo_read_ahead.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>

namespace platform::ixo {

namespace {

// Rows read at a time: small enough to stay in the cache until their block means are taken.
constexpr int kBandRows = 64;
// Some file systems keep modification times in whole seconds or two: a file changed less
// than this long before its read could change again during it and keep its time.
constexpr std::time_t kSettledSeconds = 2;

std::atomic<unsigned> forks{0};
void CountFork() { forks.fetch_add(1, std::memory_order_relaxed); }
void WatchForks() {
    [[maybe_unused]] static const int watching = ::pthread_atfork(nullptr, nullptr, CountFork);
}

bool ChangedBefore(const FileStamp& stamp, const timespec& t) {
    return stamp.modifiedSeconds < t.tv_sec ||
           (stamp.modifiedSeconds == t.tv_sec && stamp.modifiedNanoseconds < t.tv_nsec);
}

// A hint to the system that the file will be read soon; a file that is not there is passed over.
void AskForBytes(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
    ::close(fd);
}

}  // namespace

struct ImageReadAhead::Reader {
    Reader() : thread([this] { Serve(); }) {}

    void Serve() {
        std::unique_lock lock(mutex);
        for (;;) {
            posted.wait(lock, [&] { return pending || quitting; });
            if (quitting) return;
            pending = false;
            lock.unlock();
            Read();
            lock.lock();
            finished = true;
            done.notify_one();
        }
    }

    void Read() {
        Image& read = *image;
        read.stamp.reset();
        read.means.Reserve();
        read.means.SetComplete(false);
        timespec settled{};
        ::clock_gettime(CLOCK_REALTIME, &settled);  // before the file is first looked at
        settled.tv_sec -= kSettledSeconds;
        FileStamp stamp;
        Error err;
        const auto takeMeans = [&](int row, const std::uint16_t* rows) {
            read.means.AddRows(rows, row, kBandRows);
        };
        if (ReadIxoFileAlone(read.file, kBandRows, takeMeans, read.image, stamp, stop, err) &&
            ChangedBefore(stamp, settled)) {
            read.means.SetComplete(true);
            read.stamp = stamp;
        }
        if (!then.empty() && !stop.load(std::memory_order_relaxed)) AskForBytes(then);
    }

    void Quit() {
        stop.store(true, std::memory_order_relaxed);
        {
            const std::lock_guard hold(mutex);
            quitting = true;
        }
        posted.notify_one();
        thread.join();
    }

    std::unique_ptr<Image> image = std::make_unique<Image>();
    std::filesystem::path then;
    std::mutex mutex;
    std::condition_variable posted, done;
    bool pending = false, finished = false, quitting = false;
    std::atomic<bool> stop{false};
    std::thread thread;  // last: it starts once the rest is made
};

ImageReadAhead::ImageReadAhead() = default;

ImageReadAhead::~ImageReadAhead() {
    if (!reader_) return;
    // A forked process has only the thread that forked: the reader stayed behind, perhaps
    // holding the lock or waited for, so nothing of it is joined or destroyed here.
    if (Forked()) {
        [[maybe_unused]] Reader* left = reader_.release();
        return;
    }
    reader_->Quit();
}

bool ImageReadAhead::Forked() const { return reader_ && forks.load(std::memory_order_relaxed) != forks_; }

bool ImageReadAhead::Start(std::filesystem::path file, std::filesystem::path then,
                           std::vector<std::uint16_t>& pixels) {
    if (held_ || Forked()) return false;
    if (!reader_) {
        WatchForks();
        forks_ = forks.load(std::memory_order_relaxed);
        reader_ = std::make_unique<Reader>();
    }
    // The reader is idle: it touches the image only between a post and its finish.
    Image& read = *reader_->image;
    read.file = std::move(file);
    read.image.pixels = std::move(pixels);
    reader_->then = std::move(then);
    reader_->stop.store(false, std::memory_order_relaxed);
    {
        const std::lock_guard hold(reader_->mutex);
        reader_->pending = true;
        reader_->finished = false;
    }
    reader_->posted.notify_one();
    held_ = true;
    return true;
}

const std::filesystem::path* ImageReadAhead::Reading() const {
    return held_ && !Forked() ? &reader_->image->file : nullptr;
}

ImageReadAhead::Image* ImageReadAhead::Take(bool stop) {
    if (!Reading()) return nullptr;
    held_ = false;
    if (stop) reader_->stop.store(true, std::memory_order_relaxed);
    std::unique_lock lock(reader_->mutex);
    reader_->done.wait(lock, [&] { return reader_->finished; });
    return reader_->image.get();
}

}  // namespace platform::ixo
