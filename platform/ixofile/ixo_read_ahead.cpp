#include "platform/ixofile/ixo_read_ahead.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/ixofile/ixo_team.h"

namespace platform::ixo {

namespace {

// Rows read at a time: small enough to stay in the cache until their block means are taken.
constexpr int kBandRows = 64;
// The caller and its band helpers, when it waits for the read.
constexpr int kJoiners = 4;

std::atomic<unsigned> forks{0};
void CountFork() { forks.fetch_add(1, std::memory_order_relaxed); }
void WatchForks() {
    [[maybe_unused]] static const int watching = ::pthread_atfork(nullptr, nullptr, CountFork);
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
    Reader() : thread([this] { Serve(); }), partner([this] { Partner(); }) {}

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
        const std::int64_t before = CoarseNowNs();  // before the file is first looked at
        // The disk works on the whole of this file and the next while this one is read.
        AskForBytes(read.file);
        if (!then.empty()) AskForBytes(then);
        FileStamp stamp;
        Error err;
        const auto takeMeans = [&](int row, const std::uint16_t* rows) {
            read.means.AddRows(rows, row, kBandRows);
        };
        const auto runBands = [this](int count, const std::function<void(int)>& work) {
            return Share(count, work);
        };
        const bool whole =
            ReadIxoFileStamped(read.file, kBandRows, takeMeans, read.image, stamp, runBands, err);
        {
            const std::lock_guard hold(mutex);
            bandsOver = true;  // also when the read ended before its bands
        }
        shared.notify_all();
        if (whole && SettledBefore(stamp, before)) {
            read.means.SetComplete(true);
            read.stamp = stamp;
        }
    }

    // Runs the bands on this thread, a band at a time, and on the partner and any thread
    // that joins in; returns once every band claimed has been read.
    bool Share(int count, const std::function<void(int)>& work) {
        {
            const std::lock_guard hold(mutex);
            bands = count;
            next.store(0, std::memory_order_relaxed);
            bandsRead.store(0, std::memory_order_relaxed);
            sharedWork = &work;
            ++shares;
        }
        shared.notify_all();
        Claim(work, count);
        std::unique_lock lock(mutex);
        sharedWork = nullptr;  // none joins from now on; those inside finish their bands
        left.wait(lock, [&] { return joined == 0; });
        return bandsRead.load(std::memory_order_relaxed) == count;
    }

    void Claim(const std::function<void(int)>& work, int count) {
        for (int b; !stop.load(std::memory_order_relaxed) && (b = next.fetch_add(1)) < count;) {
            work(b);
            bandsRead.fetch_add(1, std::memory_order_relaxed);
        }
    }

    // A second reader: one thread copies out of the system's file cache at a fraction of
    // what the memory takes, too slowly for the next image to be ready in time.
    void Partner() {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            shared.wait(lock, [&] { return quitting || (sharedWork && shares != seen); });
            if (quitting) return;
            seen = shares;
            const std::function<void(int)>* work = sharedWork;
            const int count = bands;
            ++joined;
            lock.unlock();
            Claim(*work, count);
            lock.lock();
            if (--joined == 0) left.notify_all();
        }
    }

    // The caller waits for this read: it and the band helpers read what is left of it.
    void Join() {
        const std::function<void(int)>* work = nullptr;
        int count = 0;
        {
            std::unique_lock lock(mutex);
            shared.wait(lock, [&] { return sharedWork || bandsOver; });
            if (!sharedWork) return;
            work = sharedWork;
            count = bands;
            ++joined;
        }
        ForEachBand(kJoiners, [&](int) { Claim(*work, count); });
        const std::lock_guard hold(mutex);
        if (--joined == 0) left.notify_all();
    }

    void Quit() {
        stop.store(true, std::memory_order_relaxed);
        {
            const std::lock_guard hold(mutex);
            quitting = true;
        }
        posted.notify_one();
        shared.notify_all();
        thread.join();
        partner.join();
    }

    std::unique_ptr<Image> image = std::make_unique<Image>();
    std::filesystem::path then;
    std::mutex mutex;
    std::condition_variable posted, done, shared, left;
    bool pending = false, finished = false, quitting = false;
    std::atomic<bool> stop{false};
    // The bands of the read under way, while others may join in.
    const std::function<void(int)>* sharedWork = nullptr;
    int bands = 0, joined = 0;
    std::uint64_t shares = 0;  // reads that have shared their bands
    bool bandsOver = false;
    std::atomic<int> next{0}, bandsRead{0};
    std::thread thread, partner;  // last: they start once the rest is made
};

ImageReadAhead::ImageReadAhead() = default;

ImageReadAhead::~ImageReadAhead() {
    if (!reader_) return;
    // A forked process has only the thread that forked: the readers stayed behind, perhaps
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
        reader_->bandsOver = false;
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
    if (stop)
        reader_->stop.store(true, std::memory_order_relaxed);
    else
        reader_->Join();
    std::unique_lock lock(reader_->mutex);
    reader_->done.wait(lock, [&] { return reader_->finished; });
    return reader_->image.get();
}

}  // namespace platform::ixo
