#include "platform/joystick/simulated_joystick.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <system_error>

#include "platform/joystick/joystick.h"

namespace platform::joystick {

SimulatedJoystick::~SimulatedJoystick() { Unplug(); }

bool SimulatedJoystick::Start(const std::filesystem::path& path) {
    if (fd_ >= 0) return false;
    if (::mkfifo(path.c_str(), 0600) != 0) return false;
    // Opened for reading too, so the pipe keeps what is written until the service opens
    // it; this end never reads.
    fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return false;
    }
    path_ = path;
    for (int a = 0; a < kAxes; ++a) Event(JS_EVENT_AXIS | JS_EVENT_INIT, std::uint8_t(a), 0);
    for (int b = 0; b < kButtons; ++b) Event(JS_EVENT_BUTTON | JS_EVENT_INIT, std::uint8_t(b), 0);
    return true;
}

void SimulatedJoystick::Event(std::uint8_t type, std::uint8_t number, std::int16_t value) {
    if (fd_ < 0) return;
    js_event e{};
    e.time = eventMs_++;
    e.value = value;
    e.type = type;
    e.number = number;
    // One record is far below the pipe's atomic size, so it never arrives cut.
    [[maybe_unused]] const ssize_t n = ::write(fd_, &e, sizeof e);
}

void SimulatedJoystick::MoveAxis(int axis, std::int16_t raw) {
    if (axis >= 0 && axis < 8) Event(JS_EVENT_AXIS, std::uint8_t(axis), raw);
}

void SimulatedJoystick::SetButtons(std::uint32_t mask) {
    for (int b = 0; b < 32; ++b) {
        const std::uint32_t bit = 1u << b;
        if ((mask & bit) != (buttons_ & bit)) Event(JS_EVENT_BUTTON, std::uint8_t(b), (mask & bit) ? 1 : 0);
    }
    buttons_ = mask;
}

void SimulatedJoystick::Unplug() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

std::int16_t SimulatedJoystick::RawFor(std::uint32_t position) {
    const long guess = std::lround(double(position) * 65534.0 / 65535.0) - 32767;
    long best = guess;
    for (long r = guess - 2; r <= guess + 2; ++r) {
        if (r < -32767 || r > 32767) continue;
        const long off = std::labs(long(ScaleAxis(std::int32_t(r))) - long(position));
        const long bestOff = std::labs(long(ScaleAxis(std::int32_t(best))) - long(position));
        if (off < bestOff) best = r;
    }
    if (best < -32767) best = -32767;
    if (best > 32767) best = 32767;
    return static_cast<std::int16_t>(best);
}

}  // namespace platform::joystick
