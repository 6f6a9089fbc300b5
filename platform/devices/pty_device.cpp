/*
 * Gives a device a pseudo-terminal and a thread. Run reads what arrives, hands it to OnBytes, and
 * writes queued answers once they are due. mutex_ guards the input side and the device's own
 * state, outMutex_ the answers; where both are needed, mutex_ is taken first. Send merely queues
 * and wakes the thread, so it works from inside OnBytes as well as from other threads.
 */
#include "platform/devices/pty_device.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/serial/tty_line.h"

namespace platform::devices {

PtyDevice::~PtyDevice() { Stop(); }

bool PtyDevice::Start() {
    // A second Start on a running device changes nothing and counts as success.
    if (thread_.joinable()) return true;
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0) return false;
    char name[128];
    // The slave side cannot be opened until it is granted and unlocked.
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0) {
        Stop();
        return false;
    }
    slavePath_ = name;
    // Held open here as well, so the master sees no hang-up when the program closes its own end.
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave_ < 0 || !serial::TtyMakeRaw(slave_)) {
        Stop();
        return false;
    }
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void PtyDevice::Stop() {
    stop_ = true;
    // The thread may be waiting with nothing to send, so it has to be woken to see stop_. The join
    // comes before the closes because the thread uses master_. The -1 values let Stop run again,
    // as it does from a derived destructor and then the base one.
    wake_.Wake();
    if (thread_.joinable()) thread_.join();
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
}

std::string PtyDevice::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void PtyDevice::ClearReceived() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

void PtyDevice::QueueFaults(std::initializer_list<Fault> faults) {
    std::lock_guard lock(mutex_);
    queued_.insert(queued_.end(), faults.begin(), faults.end());
}

void PtyDevice::SetFault(Fault fault) {
    std::lock_guard lock(mutex_);
    persistent_ = fault;
}

void PtyDevice::SetAnswerDelayMs(int ms) {
    std::lock_guard lock(outMutex_);
    answerDelayMs_ = std::max(ms, 0);
}

// Queued faults go first, once each; with Nak queued and Silence set, the first call gives Nak and
// later ones Silence.
Fault PtyDevice::TakeFault() {
    // Called from OnBytes, which holds the device mutex.
    if (queued_.empty()) return persistent_;
    const Fault f = queued_.front();
    queued_.pop_front();
    return f;
}

void PtyDevice::Send(std::span<const std::uint8_t> bytes, int extraDelayMs) {
    {
        std::lock_guard lock(outMutex_);
        const int delay = answerDelayMs_ + std::max(extraDelayMs, 0);
        const auto due = Clock::now() + std::chrono::milliseconds(delay);
        pending_.push_back(Pending{due, delay, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
        // Stable, so answers due at the same moment keep their order; a quick answer still
        // overtakes one queued earlier with a long delay.
        std::stable_sort(pending_.begin(), pending_.end(),
                         [](const Pending& a, const Pending& b) { return a.due < b.due; });
    }
    // The new answer may be due before the one the thread is waiting for.
    wake_.Wake();
}

void PtyDevice::Send(std::string_view text, int extraDelayMs) {
    Send(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
         extraDelayMs);
}

int PtyDevice::MsToNextSend() {
    std::lock_guard lock(outMutex_);
    if (pending_.empty()) return -1;
    // Rounded up: with 0.4 ms left a wait of 0 would return at once, again and again, until the
    // answer is due.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(pending_.front().due - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, INT_MAX));
}

void PtyDevice::SendDue() {
    std::vector<std::vector<std::uint8_t>> due;
    {
        std::lock_guard lock(outMutex_);
        const auto now = Clock::now();
        auto it = pending_.begin();
        while (it != pending_.end() && it->due <= now) due.push_back(std::move((it++)->bytes));
        pending_.erase(pending_.begin(), it);
        // Counts answers that have left the queue but are not yet written, which Settled would
        // otherwise miss. The writing itself is done without the lock, so Send is not held up.
        sending_ += int(due.size());
    }
    for (const auto& bytes : due) {
        std::size_t put = 0;
        while (put < bytes.size()) {
            const ssize_t r = ::write(master_, bytes.data() + put, bytes.size() - put);
            if (r > 0) {
                put += std::size_t(r);
            } else if (r < 0 && errno == EINTR) {
                continue;
            } else {
                break;  // the terminal's input queue is full: the rest is lost, as on a line
            }
        }
        // Reached also when the rest of an answer was lost; otherwise Settled would stay false for
        // good.
        std::lock_guard lock(outMutex_);
        --sending_;
    }
}

bool PtyDevice::Settled(int withinMs) {
    // The device mutex is held while bytes are read and answered, so nothing is between
    // the terminal and the pending answers while it is held here. The terminal may still
    // hold bytes on their way in; a read first hands them over, and they are taken here as
    // the device's thread would take them.
    std::lock_guard lock(mutex_);
    if (master_ < 0) return true;
    std::uint8_t chunk[512];
    const ssize_t r = ::read(master_, chunk, sizeof chunk);
    if (r > 0) {
        received_.append(reinterpret_cast<const char*>(chunk), std::size_t(r));
        OnBytes(std::span<const std::uint8_t>(chunk, std::size_t(r)));
        // These bytes may just have queued an answer, so the caller has to ask again.
        return false;
    }
    {
        std::lock_guard out(outMutex_);
        if (sending_ > 0) return false;
        // delayMs is the delay given at queueing, not the time left: with withinMs at 100, an
        // answer queued for 500 ms is passed over even in its last 50 ms.
        for (const Pending& p : pending_)
            if (p.delayMs <= withinMs) return false;
    }
    return true;
}

void PtyDevice::Run() {
    while (!stop_) {
        const auto waited = wake_.Wait(master_, MsToNextSend());
        if (stop_ || waited == serial::WakePoll::Result::Failed) break;
        if (waited == serial::WakePoll::Result::Readable) {
            std::uint8_t chunk[512];
            // Covers the read and the handling together, so Settled cannot find bytes that were
            // read but not answered.
            std::unique_lock lock(mutex_);
            const ssize_t r = ::read(master_, chunk, sizeof chunk);
            if (r > 0) {
                received_.append(reinterpret_cast<const char*>(chunk), std::size_t(r));
                OnBytes(std::span<const std::uint8_t>(chunk, std::size_t(r)));
            }
            lock.unlock();
            if (r < 0 && errno != EAGAIN && errno != EINTR) {
                // Nobody on the slave side for a moment; do not spin on the hang-up.
                wake_.Wait(-1, 10);
            }
        }
        // Runs after each wait, whether bytes came, the time ran out or Send woke the thread.
        SendDue();
    }
}

}  // namespace platform::devices
