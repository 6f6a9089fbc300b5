/*
 * Keeps a simulated data register with its history and, when a device is claimed, sends the byte
 * there first. The functions share one ParallelPort and take its mutex. LptWrite passes a byte
 * from device to register to history and calls the observer last, after the lock is released.
 */
#include "platform/helper/lpt.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <deque>
#include <mutex>
#include <string>
#include <utility>

namespace platform {

namespace {

constexpr std::size_t kHistoryLimit = 4096;

struct ParallelPort {
    std::mutex mutex;
    std::uint8_t value = 0;
    std::deque<std::uint8_t> history;
    std::function<void(std::uint8_t)> observer;
    bool available = true;
    int deviceFd = -1;

    // Call with the mutex held; does nothing without a device, so LptUseDevice can call it each
    // time.
    void CloseDevice() {
        if (deviceFd < 0) return;
        ::ioctl(deviceFd, PPRELEASE);
        ::close(deviceFd);
        deviceFd = -1;
    }
};

ParallelPort& Port() {
    static ParallelPort port;
    return port;
}

}  // namespace

std::int32_t LptWrite(std::uint8_t value) {
    ParallelPort& p = Port();
    std::function<void(std::uint8_t)> observer;
    {
        std::lock_guard lock(p.mutex);
        if (!p.available) return 0;
        if (p.deviceFd >= 0) {
            unsigned char data = value;
            // The device comes first, so a failed write leaves register, history and observer
            // alone.
            if (::ioctl(p.deviceFd, PPWDATA, &data) != 0) return 0;
        }
        p.value = value;
        p.history.push_back(value);
        if (p.history.size() > kHistoryLimit) p.history.pop_front();
        // A copy, so the function stays alive if another thread replaces it before the call.
        observer = p.observer;
    }
    // Outside the lock: the observer may read the register.
    if (observer) observer(value);
    return 1;
}

std::uint8_t LptValue() {
    ParallelPort& p = Port();
    std::lock_guard lock(p.mutex);
    return p.value;
}

std::vector<std::uint8_t> LptHistory() {
    ParallelPort& p = Port();
    std::lock_guard lock(p.mutex);
    return {p.history.begin(), p.history.end()};
}

void LptClearHistory() {
    ParallelPort& p = Port();
    std::lock_guard lock(p.mutex);
    p.history.clear();
}

void LptSetObserver(std::function<void(std::uint8_t)> observer) {
    ParallelPort& p = Port();
    std::lock_guard lock(p.mutex);
    p.observer = std::move(observer);
}

void LptSetAvailable(bool available) {
    ParallelPort& p = Port();
    std::lock_guard lock(p.mutex);
    p.available = available;
}

bool LptUseDevice(std::string_view devicePath) {
    ParallelPort& p = Port();
    std::lock_guard lock(p.mutex);
    // The old device is given up first: if the new one fails, later writes reach the register
    // alone.
    p.CloseDevice();
    if (devicePath.empty()) return true;
    const int fd = ::open(std::string(devicePath).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    if (::ioctl(fd, PPCLAIM) != 0) {
        ::close(fd);
        return false;
    }
    p.deviceFd = fd;
    return true;
}

}  // namespace platform
