/*
 * Opens a pseudo-terminal pair and plays the device on its master end, while the code under test
 * opens the slave by its path. Send and Take move raw bytes through the master.
 * ReturnsWithoutHanging stands apart and bounds the time a call may take.
 */
#include "pty_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/serial/tty_line.h"

namespace serial_tests {

PtyPeer::PtyPeer() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128];
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        ptsname_r(master_, name, sizeof name) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    slave_ = name;
    // Held open for the peer's whole life: on Linux, reading the master fails once no slave
    // descriptor is left.
    slaveFd_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // Without raw mode the tty would echo sent bytes back to the master and hold input until a
    // line end.
    if (slaveFd_ < 0 || !platform::serial::TtyMakeRaw(slaveFd_)) throw std::runtime_error("no slave side");
}

PtyPeer::~PtyPeer() {
    ::close(slaveFd_);
    ::close(master_);
}

void PtyPeer::Send(std::string_view bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        throw std::runtime_error("write");
}

std::string PtyPeer::Take(std::size_t count) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got.size() < count && std::chrono::steady_clock::now() < end) {
        pollfd p{master_, POLLIN, 0};
        // Short waits let the loop look at its five-second limit even when nothing arrives.
        if (::poll(&p, 1, 50) <= 0) continue;
        char chunk[512];
        const ssize_t r = ::read(master_, chunk, sizeof chunk);
        // A chunk is kept whole, so the result may be longer than `count`; after a timeout it is
        // shorter.
        if (r > 0) got.append(chunk, std::size_t(r));
    }
    return got;
}

bool ReturnsWithoutHanging(const std::function<void()>& f) {
    // Shared with the thread, because after a timeout this function returns while `f` may still
    // run and set the promise later.
    auto finished = std::make_shared<std::promise<void>>();
    auto done = finished->get_future();
    // Detached, so that a stuck call fails this test instead of blocking the whole run.
    std::thread([finished, f] {
        f();
        finished->set_value();
    }).detach();
    return done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
}

}  // namespace serial_tests
