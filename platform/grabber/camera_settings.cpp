/*
 * Reads the simulated camera's settings file into one CameraSettings value. The file must first
 * prove readable; each key is then fetched as text and, where a number is wanted, parsed,
 * range-checked and rounded. A flag is set only by the value 1.
 */
#include "platform/grabber/camera_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"

namespace platform::grabber {

namespace {

bool Readable(const std::filesystem::path& file) {
    std::error_code ec;
    // Checked before the open, because opening a FIFO for reading would wait for a writer.
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::string Text(const std::string& file, const char* section, const char* key) {
    std::string out;
    GetProfileString(file, section, key, "", out, CodePage::Cp1252);
    return out;
}

std::int32_t Number(const std::string& file, const char* section, const char* key, std::int32_t def) {
    const auto v = ParseNumber(Text(file, section, key));
    // The range is checked before the cast, as converting a double outside int32 is undefined;
    // 2147483648 gives def, not a wrapped number.
    if (!v || *v < -2147483648.0 || *v > 2147483647.0) return def;
    return static_cast<std::int32_t>(RoundHalfEven(*v));
}

}  // namespace

std::optional<CameraSettings> LoadCameraSettings(const std::filesystem::path& file) {
    if (!Readable(file)) return std::nullopt;
    const std::string f = file.string();
    CameraSettings c;
    c.frameDelayMs = std::max(0, Number(f, "Camera", "FrameDelayMs", c.frameDelayMs));
    c.alwaysPowered = Number(f, "Camera", "AlwaysPowered", 0) == 1;
    c.seed = static_cast<std::uint32_t>(Number(f, "Camera", "Seed", 1));
    c.resetFails = Number(f, "Faults", "ResetFails", 0) == 1;
    c.initError = Text(f, "Faults", "InitError");
    // Not raised to 0 like the delay: a negative count must reach GrabStartInput, which then fails
    // every arm.
    c.armFailures = Number(f, "Faults", "ArmFailures", 0);
    c.noFrame = Number(f, "Faults", "NoFrame", 0) == 1;
    c.rearmRequests = std::max(0, Number(f, "Faults", "RearmRequests", 0));
    c.dacSilent = Number(f, "Faults", "DacSilent", 0) == 1;
    return c;
}

}  // namespace platform::grabber
