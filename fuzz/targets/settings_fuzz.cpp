// The main settings file as an engineer or another program may leave it, read, checked
// and completed at start as the workstation does. Folder names in it are made and
// written to, so the input's path separators become "_" and every folder stays inside
// the fuzzing station's own folder.

#include <cstdint>
#include <string>

#include "core/main_settings_file.h"
#include "core/station_settings.h"
#include "fuzz/targets/fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    if (!fuzz::WriteConfinedSettings(st, data, size)) return 0;
    core::AppContext ctx = st.ctx;
    core::StationSettings settings;
    core::LoadSettings(ctx, settings);
    return 0;
}
