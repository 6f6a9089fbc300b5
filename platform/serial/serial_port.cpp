#include "platform/serial/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>

#include "platform/serial/port_map.h"
#include "platform/serial/tty_line.h"

namespace platform::serial {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds until `t`, rounded up so that a poll never wakes just before its deadline.
int MsUntil(Clock::time_point t) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(t - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, INT_MAX));
}

std::optional<Clock::time_point> TotalDeadline(Clock::time_point start, std::uint32_t multiplier,
                                               std::uint32_t constant, std::int32_t count) {
    const std::uint64_t total = std::uint64_t(multiplier) * std::uint64_t(count) + constant;
    if (total == 0) return std::nullopt;
    return start + std::chrono::milliseconds(total);
}

}  // namespace

std::shared_ptr<SerialPort> SerialPort::OpenByName(std::string_view comName) {
    auto port = ParseComName(comName);
    return port ? OpenPort(*port) : nullptr;
}

std::shared_ptr<SerialPort> SerialPort::OpenPort(int port) {
    auto device = DeviceOfPort(port);
    return device ? OpenDevice(*device) : nullptr;
}

std::shared_ptr<SerialPort> SerialPort::OpenDevice(const std::string& device) {
    // O_NONBLOCK: a line without carrier must not hold the open.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // No sharing: a second open of the same port, by us or another program, fails.
    if (!isatty(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0 || !TtyMakeRaw(fd)) {
        ::close(fd);
        return nullptr;
    }
    TtyFlush(fd);
    std::shared_ptr<SerialPort> port(new SerialPort(fd));
    if (auto line = TtyGetLine(fd)) {
        port->state_ = DCB{line->baudRate, line->byteSize, line->parity, line->stopBits};
    }
    return port;
}

SerialPort::~SerialPort() { Close(); }

bool SerialPort::SetState(const DCB& state) {
    if (fd_ < 0) return false;
    if (!TtySetLine(fd_, LineSettings{state.BaudRate, state.ByteSize, state.Parity, state.StopBits})) {
        return false;
    }
    // Kept as given: the line cannot tell one and a half stop bits from two.
    state_ = state;
    return true;
}

bool SerialPort::SetTimeouts(const COMMTIMEOUTS& timeouts) {
    if (fd_ < 0) return false;
    timeouts_ = timeouts;
    return true;
}

std::int32_t SerialPort::ReadBytes(void* buffer, std::int32_t count) {
    if (fd_ < 0 || count < 0 || (count > 0 && !buffer)) return -1;
    if (count == 0) return 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    const COMMTIMEOUTS t = timeouts_;
    const auto start = Clock::now();

    const bool returnAtOnce = t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 &&
                              t.ReadTotalTimeoutConstant == 0;
    const bool returnOnAnyByte = t.ReadIntervalTimeout == MAXDWORD &&
                                 t.ReadTotalTimeoutMultiplier == MAXDWORD && t.ReadTotalTimeoutConstant > 0 &&
                                 t.ReadTotalTimeoutConstant < MAXDWORD;
    std::optional<Clock::time_point> deadline;
    if (returnOnAnyByte) {
        deadline = start + std::chrono::milliseconds(t.ReadTotalTimeoutConstant);
    } else if (!returnAtOnce) {
        deadline = TotalDeadline(start, t.ReadTotalTimeoutMultiplier, t.ReadTotalTimeoutConstant, count);
    }
    const bool useInterval =
        !returnAtOnce && !returnOnAnyByte && t.ReadIntervalTimeout > 0 && t.ReadIntervalTimeout != MAXDWORD;

    std::int32_t got = 0;
    Clock::time_point lastByte{};
    while (got < count) {
        const ssize_t r = ::read(fd_, out + got, std::size_t(count - got));
        if (r > 0) {
            got += std::int32_t(r);
            lastByte = Clock::now();
            if (returnOnAnyByte) break;
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r == 0 || errno != EAGAIN) return got > 0 ? got : -1;
        if (returnAtOnce) break;

        int waitMs = -1;
        if (deadline) {
            if (Clock::now() >= *deadline) break;
            waitMs = MsUntil(*deadline);
        }
        if (useInterval && got > 0) {
            const auto intervalEnd = lastByte + std::chrono::milliseconds(t.ReadIntervalTimeout);
            if (Clock::now() > intervalEnd) break;
            const int ms = MsUntil(intervalEnd);
            waitMs = waitMs < 0 ? ms : std::min(waitMs, ms);
        }
        pollfd p{fd_, POLLIN, 0};
        const int pr = ::poll(&p, 1, waitMs);
        if (pr < 0 && errno != EINTR) return got > 0 ? got : -1;
        // On a timed-out poll the loop tries once more and then leaves by its deadline.
    }
    return got;
}

std::int32_t SerialPort::WriteBytes(const void* buffer, std::int32_t count) {
    if (fd_ < 0 || count < 0 || (count > 0 && !buffer)) return -1;
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    const auto deadline = TotalDeadline(Clock::now(), timeouts_.WriteTotalTimeoutMultiplier,
                                        timeouts_.WriteTotalTimeoutConstant, count);
    std::int32_t put = 0;
    while (put < count) {
        const ssize_t r = ::write(fd_, in + put, std::size_t(count - put));
        if (r > 0) {
            put += std::int32_t(r);
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r == 0 || errno != EAGAIN) return put > 0 ? put : -1;
        int waitMs = -1;
        if (deadline) {
            if (Clock::now() >= *deadline) break;
            waitMs = MsUntil(*deadline);
        }
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, waitMs) < 0 && errno != EINTR) return put > 0 ? put : -1;
    }
    return put;
}

std::int32_t SerialPort::Read(void* buffer, std::int32_t count) {
    return std::max(ReadBytes(buffer, count), 0);
}

std::int32_t SerialPort::Write(const void* buffer, std::int32_t count) {
    return std::max(WriteBytes(buffer, count), 0);
}

bool SerialPort::Close() {
    if (fd_ < 0) return false;
    ::close(fd_);
    fd_ = -1;
    return true;
}

}  // namespace platform::serial
