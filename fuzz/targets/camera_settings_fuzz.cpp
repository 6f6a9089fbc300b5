// The camera's own settings file that [Device] HardINI names.
#include <cstdint>

#include "fuzz/targets/fuzz_station.h"
#include "platform/grabber/camera_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    const fuzz::fs::path path = st.App() / "camera.ini";
    fuzz::FuzzStation::Write(path, fuzz::AsText(data, size));
    platform::grabber::LoadCameraSettings(path);
    return 0;
}
