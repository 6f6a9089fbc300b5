#pragma once
// A joystick for tests and for running without one: a named pipe that speaks the Linux
// joystick driver's event records, so the service reads it exactly as a device. Point the
// service at Path(). Like the driver it first reports every axis and button (the stick at
// rest), then each change.
#include <cstdint>
#include <filesystem>

namespace platform::joystick {

class SimulatedJoystick {
  public:
    static constexpr int kAxes = 2;
    static constexpr int kButtons = 4;

    SimulatedJoystick() = default;
    ~SimulatedJoystick();
    SimulatedJoystick(const SimulatedJoystick&) = delete;
    SimulatedJoystick& operator=(const SimulatedJoystick&) = delete;

    // Makes the pipe at `path` (which must not exist); false when that fails.
    bool Start(const std::filesystem::path& path);
    const std::filesystem::path& Path() const { return path_; }

    // Raw driver values, −32767 … 32767; 0 is the centre.
    void MoveAxis(int axis, std::int16_t raw);
    // Buttons held, button 1 the lowest bit; only changed buttons are reported.
    void SetButtons(std::uint32_t mask);
    // The service sees the device go away at its next query. The pipe is removed.
    void Unplug();

    // A raw value that the service shows as `position` (0 … 65535), or the nearest one.
    static std::int16_t RawFor(std::uint32_t position);

  private:
    void Event(std::uint8_t type, std::uint8_t number, std::int16_t value);

    std::filesystem::path path_;
    int fd_ = -1;
    std::uint32_t buttons_ = 0;
    std::uint32_t eventMs_ = 0;
};

}  // namespace platform::joystick
