#include "platform/ixofile/ixo_team.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <exception>
#include <utility>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace platform::ixo {

namespace {

// Three helpers and the caller copy an image about as fast as the memory takes it; more
// only compete with the station's other work.
constexpr unsigned kMostHelpers = 3;
// A thread put to sleep takes tens of microseconds to wake, more on a busy machine. The
// caller looks for the last helpers to finish this long before it sleeps, and helpers told
// that a job is being prepared look for it this long.
constexpr auto kSpin = std::chrono::microseconds(100);

// Polls `ready` until it holds or kSpin has passed; its last answer.
template <class Ready>
bool SpinUntil(Ready ready) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (ready()) return true;
#if defined(__SSE2__)
            _mm_pause();
#endif
        }
        if (std::chrono::steady_clock::now() >= until) return ready();
    }
}

class Team {
  public:
    Team() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const unsigned helpers = std::min(kMostHelpers, cores - 1);
        for (unsigned i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Serve(); });
    }

    ~Team() {
        if (helpers_.empty()) return;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : helpers_) t.join();
    }

    void Prepare() {
        if (helpers_.empty()) return;
        {
            std::lock_guard lock(mutex_);
            ++hint_;
        }
        wake_.notify_all();
    }

    // False when the helpers are taken by another thread's job (or there are none). A band
    // that throws ends no other: the first exception is thrown again once all have ended.
    bool Run(int bands, const std::function<void(int)>& work) {
        if (helpers_.empty()) return false;
        std::unique_lock job(busy_, std::try_to_lock);
        if (!job.owns_lock()) return false;
        {
            std::lock_guard lock(mutex_);
            work_ = &work;
            bands_ = bands;
            next_.store(0, std::memory_order_relaxed);
            open_ = true;
            posted_.store(++generation_, std::memory_order_release);
        }
        wake_.notify_all();
        Claim(work, bands);
        // No helper joins once the job is closed; those inside finish the band they hold.
        {
            std::lock_guard lock(mutex_);
            open_ = false;
        }
        SpinUntil([this] { return inside_.load(std::memory_order_acquire) == 0; });
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return inside_.load(std::memory_order_relaxed) == 0; });
        work_ = nullptr;
        if (std::exception_ptr failed = std::exchange(failed_, nullptr)) {
            lock.unlock();
            std::rethrow_exception(failed);
        }
        return true;
    }

  private:
    void Claim(const std::function<void(int)>& work, int bands) {
        for (int band; (band = next_.fetch_add(1, std::memory_order_relaxed)) < bands;) {
            try {
                work(band);
            } catch (...) {
                std::lock_guard lock(failing_);
                if (!failed_) failed_ = std::current_exception();
            }
        }
    }

    void Serve() {
        std::uint64_t seen = 0, hinted = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || (open_ && generation_ != seen) || hint_ != hinted; });
            if (stopping_) return;
            hinted = hint_;
            if (!(open_ && generation_ != seen)) {
                // Announced: the next job is the first posted after this one.
                const std::uint64_t last = generation_;
                lock.unlock();
                SpinUntil([&] { return posted_.load(std::memory_order_acquire) != last; });
                lock.lock();
                continue;
            }
            seen = generation_;
            inside_.fetch_add(1, std::memory_order_relaxed);
            const std::function<void(int)>* work = work_;
            const int bands = bands_;
            lock.unlock();
            Claim(*work, bands);
            lock.lock();
            if (inside_.fetch_sub(1, std::memory_order_acq_rel) == 1) done_.notify_one();
        }
    }

    std::mutex busy_;  // one job at a time
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* work_ = nullptr;
    int bands_ = 0;
    std::atomic<int> next_{0};
    bool open_ = false, stopping_ = false;
    std::uint64_t generation_ = 0, hint_ = 0;
    std::atomic<std::uint64_t> posted_{0};  // generation_, read without the lock
    std::atomic<int> inside_{0};
    std::mutex failing_;
    std::exception_ptr failed_;  // the job's first, under failing_
    std::vector<std::thread> helpers_;
};

Team& TheTeam() {
    static Team team;
    return team;
}

}  // namespace

void PrepareBands() { TheTeam().Prepare(); }

void ForEachBand(int bands, const std::function<void(int)>& work) {
    if (bands > 1 && TheTeam().Run(bands, work)) return;
    for (int band = 0; band < bands; ++band) work(band);
}

}  // namespace platform::ixo
