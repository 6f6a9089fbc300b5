/*
 * Pairs the caller's descriptor with an eventfd in one poll, so that Wake from another thread ends
 * a Wait. The eventfd's counter remembers a wake until a Wait consumes it.
 */
#include "platform/serial/wake_poll.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace platform::serial {

WakePoll::WakePoll() : eventFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakePoll::~WakePoll() {
    if (eventFd_ >= 0) ::close(eventFd_);
}

WakePoll::Result WakePoll::Wait(int fd, int timeoutMs) {
    if (eventFd_ < 0) return Result::Failed;
    pollfd p[2] = {{fd, POLLIN, 0}, {eventFd_, POLLIN, 0}};
    const int r = ::poll(p, 2, timeoutMs);
    // A signal counts as a timeout, so TimedOut can come before `timeoutMs` has passed.
    if (r < 0) return errno == EINTR ? Result::TimedOut : Result::Failed;
    // Checked before the descriptor, so a steady flow of data cannot hide a wake.
    if (p[1].revents & POLLIN) {
        std::uint64_t count;
        // Reading resets the counter to zero: several wakes before one wait give a single Woken.
        [[maybe_unused]] auto n = ::read(eventFd_, &count, sizeof count);
        return Result::Woken;
    }
    if (r == 0) return Result::TimedOut;
    if (p[0].revents & POLLNVAL) return Result::Failed;
    return Result::Readable;
}

void WakePoll::Wake() {
    if (eventFd_ < 0) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(eventFd_, &one, sizeof one);
}

}  // namespace platform::serial
