#pragma once
// The multimedia joystick query over the Linux joystick device (/dev/input/jsN). The
// driver reports changes as events; the service keeps each device open, takes the events
// that have come since the last query and answers with the position they add up to, as
// the Windows service does: axes 0 … 65535 (the driver's −32767 … 32767 scaled), buttons
// as a bit mask, button 1 the lowest bit.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform::joystick {

// The Windows joystick record: 13 double words, 52 bytes.
struct JOYINFOEX {
    std::uint32_t dwSize = 52;
    std::uint32_t dwFlags = 0;
    std::uint32_t dwXpos = 0;
    std::uint32_t dwYpos = 0;
    std::uint32_t dwZpos = 0;
    std::uint32_t dwRpos = 0;
    std::uint32_t dwUpos = 0;
    std::uint32_t dwVpos = 0;
    std::uint32_t dwButtons = 0;
    std::uint32_t dwButtonNumber = 0;  // buttons held
    std::uint32_t dwPOV = 0xFFFF;      // centred: the driver has no hat switch of its own
    std::uint32_t dwReserved1 = 0;
    std::uint32_t dwReserved2 = 0;
};

inline constexpr std::uint32_t JOY_RETURNALL = 255;
inline constexpr std::uint32_t JOYERR_NOERROR = 0;
inline constexpr std::uint32_t JOYERR_PARMS = 165;      // a record of another size, an id above 15
inline constexpr std::uint32_t JOYERR_UNPLUGGED = 167;  // no device, or it went away

// The driver's raw axis value on the 0 … 65535 scale.
std::uint32_t ScaleAxis(std::int32_t raw);

class JoystickService {
  public:
    static constexpr std::uint32_t kMaxJoysticks = 16;

    JoystickService() = default;
    ~JoystickService();
    JoystickService(const JoystickService&) = delete;
    JoystickService& operator=(const JoystickService&) = delete;

    // The device of joystick `id`; "/dev/input/js<id>" unless set (tests name a simulator).
    void SetDevicePath(std::uint32_t id, std::string path);
    std::string DevicePath(std::uint32_t id) const;

    // JOYERR_NOERROR with the record filled, or an error with the record untouched. The
    // device is opened at the first query and again after it went away.
    std::uint32_t joyGetPosEx(std::uint32_t id, JOYINFOEX& info);

  private:
    struct Device {
        int fd = -1;
        std::array<std::int32_t, 6> axes{};  // X, Y, Z, R, U, V as the driver numbers them
        std::uint32_t buttons = 0;
        std::vector<std::uint8_t> partial;  // an event cut by the read
    };

    bool Drain(Device& d);
    void Close(Device& d);

    std::map<std::uint32_t, std::string> paths_;
    std::map<std::uint32_t, Device> devices_;
};

}  // namespace platform::joystick
