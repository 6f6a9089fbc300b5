#pragma once
// The camera's own settings file, the one [Device] HardINI names and GrabReset reads. The
// simulated detector takes its timing and its faults from it, so a program folder can be
// laid out to run without hardware, or to fail on purpose:
//
//   [Camera]
//   FrameDelayMs=1500   from the exposure (the arming) until the frame is read out
//   AlwaysPowered=0     1: a camera whose power is not switched by the station
//   Seed=1              noise of the first frame; each frame takes the next seed
//   [Faults]
//   ResetFails=0        1: GrabReset fails
//   InitError=          a text: the initialisation fails with it as the reason
//   ArmFailures=0       that many arms fail after the reset; -1 every arm
//   NoFrame=0           1: an armed camera never delivers a frame
//   RearmRequests=0     that many polls ask for a re-arm before a frame comes
//   DacSilent=0         1: the collimator on the DAC outputs does not answer
//
// Missing keys take the values shown.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::grabber {

struct CameraSettings {
    std::int32_t frameDelayMs = 1500;
    bool alwaysPowered = false;
    std::uint32_t seed = 1;

    bool resetFails = false;
    std::string initError;
    std::int32_t armFailures = 0;
    bool noFrame = false;
    std::int32_t rearmRequests = 0;
    bool dacSilent = false;
};

// nullopt when the file is not a readable regular file.
std::optional<CameraSettings> LoadCameraSettings(const std::filesystem::path& file);

}  // namespace platform::grabber
