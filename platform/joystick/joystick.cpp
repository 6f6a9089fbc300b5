#include "platform/joystick/joystick.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

namespace platform::joystick {

std::uint32_t ScaleAxis(std::int32_t raw) {
    const std::int64_t v = std::clamp<std::int32_t>(raw, -32767, 32767) + 32767;
    return static_cast<std::uint32_t>((v * 65535 + 32767) / 65534);
}

JoystickService::~JoystickService() {
    for (auto& [id, d] : devices_) Close(d);
}

void JoystickService::SetDevicePath(std::uint32_t id, std::string path) {
    auto found = devices_.find(id);
    if (found != devices_.end()) {
        Close(found->second);
        devices_.erase(found);
    }
    paths_[id] = std::move(path);
}

std::string JoystickService::DevicePath(std::uint32_t id) const {
    auto found = paths_.find(id);
    if (found != paths_.end()) return found->second;
    return "/dev/input/js" + std::to_string(id);
}

void JoystickService::Close(Device& d) {
    if (d.fd >= 0) ::close(d.fd);
    d = Device{};
}

// Takes every event waiting; false when the device failed or went away.
bool JoystickService::Drain(Device& d) {
    std::uint8_t buffer[64 * sizeof(js_event)];
    for (;;) {
        const ssize_t n = ::read(d.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        if (n == 0) return false;  // the far end of a simulator closed
        d.partial.insert(d.partial.end(), buffer, buffer + n);
        std::size_t at = 0;
        for (; at + sizeof(js_event) <= d.partial.size(); at += sizeof(js_event)) {
            js_event e;
            std::memcpy(&e, d.partial.data() + at, sizeof e);
            const std::uint8_t type = e.type & ~JS_EVENT_INIT;
            if (type == JS_EVENT_AXIS && e.number < d.axes.size()) d.axes[e.number] = e.value;
            if (type == JS_EVENT_BUTTON && e.number < 32) {
                const std::uint32_t bit = 1u << e.number;
                d.buttons = e.value ? (d.buttons | bit) : (d.buttons & ~bit);
            }
        }
        d.partial.erase(d.partial.begin(), d.partial.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

std::uint32_t JoystickService::joyGetPosEx(std::uint32_t id, JOYINFOEX& info) {
    if (id >= kMaxJoysticks || info.dwSize != sizeof(JOYINFOEX)) return JOYERR_PARMS;
    Device& d = devices_[id];
    if (d.fd < 0) {
        d.fd = ::open(DevicePath(id).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (d.fd < 0) return JOYERR_UNPLUGGED;
    }
    if (!Drain(d)) {
        Close(d);
        return JOYERR_UNPLUGGED;
    }
    info.dwXpos = ScaleAxis(d.axes[0]);
    info.dwYpos = ScaleAxis(d.axes[1]);
    info.dwZpos = ScaleAxis(d.axes[2]);
    info.dwRpos = ScaleAxis(d.axes[3]);
    info.dwUpos = ScaleAxis(d.axes[4]);
    info.dwVpos = ScaleAxis(d.axes[5]);
    info.dwButtons = d.buttons;
    info.dwButtonNumber = static_cast<std::uint32_t>(std::popcount(d.buttons));
    info.dwPOV = 0xFFFF;
    return JOYERR_NOERROR;
}

}  // namespace platform::joystick
