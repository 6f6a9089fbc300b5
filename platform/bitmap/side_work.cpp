#include "platform/bitmap/side_work.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include <pthread.h>

namespace platform::bitmap {

namespace {

// Idle threads beyond this many end.
constexpr std::size_t kMostIdle = 8;

// How long a waiter looks before it sleeps: side work mostly ends within microseconds of the
// waiter's own, and waking a sleeping thread costs more than that on a virtual machine.
constexpr auto kLookBeforeSleeping = std::chrono::microseconds(50);

struct Helper {
    std::function<void()> work;
    std::shared_ptr<SideTask::Ended> ended;
    std::condition_variable handed;
};

struct Helpers {
    std::mutex lock;
    // Shared with the thread that hands a helper its work, which tells it after letting the
    // lock go: the helper may end meanwhile.
    std::vector<std::shared_ptr<Helper>> idle;
};

Helpers* kept = nullptr;

// A forked process has only the thread that forked: the idle helpers stayed behind, and so
// may the lock one of them held. The child starts with none.
void ForgetHelpersInForkedChild() {
    new (&kept->lock) std::mutex;
    // Left undestroyed: a condition variable the parent's threads waited on would wait for them.
    new (&kept->idle) std::vector<std::shared_ptr<Helper>>;
}

// Never destroyed: idle threads wait on it until the process ends.
Helpers& Kept() {
    static Helpers* made = [] {
        kept = new Helpers;
        ::pthread_atfork(nullptr, nullptr, ForgetHelpersInForkedChild);
        return kept;
    }();
    return *made;
}

void Serve(const std::shared_ptr<Helper> h) {
    Helpers& kept = Kept();
    for (;;) {
        h->work();
        // The work and what it holds go before the waiter hears of the end.
        h->work = nullptr;
        const std::shared_ptr<SideTask::Ended> ended = std::move(h->ended);
        ended->done.store(true, std::memory_order_release);
        ended->done.notify_all();
        std::unique_lock hold(kept.lock);
        if (kept.idle.size() >= kMostIdle) return;
        kept.idle.push_back(h);
        h->handed.wait(hold, [h] { return bool(h->work); });
    }
}

void Hand(std::function<void()> work, std::shared_ptr<SideTask::Ended> ended) {
    Helpers& kept = Kept();
    std::shared_ptr<Helper> h;
    {
        std::lock_guard hold(kept.lock);
        if (!kept.idle.empty()) {
            h = std::move(kept.idle.back());
            kept.idle.pop_back();
            h->work = std::move(work);
            h->ended = std::move(ended);
        }
    }
    // Told once the lock is free: woken under it, the helper would wait for it and be woken
    // a second time.
    if (h) {
        h->handed.notify_one();
        return;
    }
    std::thread(Serve, std::make_shared<Helper>(std::move(work), std::move(ended))).detach();
}

}  // namespace

SideTask::SideTask(std::function<void()> work) : ended_(std::make_shared<Ended>()) { Hand(std::move(work), ended_); }

void RunAside(std::function<void()> work) { Hand(std::move(work), std::make_shared<SideTask::Ended>()); }

SideTask& SideTask::operator=(SideTask&& other) noexcept {
    if (this != &other) {
        Wait();
        ended_ = std::move(other.ended_);
    }
    return *this;
}

void SideTask::Wait() {
    if (!ended_) return;
    const auto until = std::chrono::steady_clock::now() + kLookBeforeSleeping;
    while (!ended_->done.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until) {
    }
    ended_->done.wait(false, std::memory_order_acquire);
    ended_.reset();
}

}  // namespace platform::bitmap
