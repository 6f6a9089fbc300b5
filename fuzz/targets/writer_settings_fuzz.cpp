// The shared settings file as the archive writer reads and checks it at start. Folder names
// in it are written to by the folder test, so the input's path separators become "_" and
// every folder stays inside the fuzzing station's own folder.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "archivewriter/common/settings_readers.h"
#include "fuzz/targets/fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    if (!fuzz::WriteConfinedSettings(st, data, size)) return 0;
    core::AppContext ctx = st.ctx;
    archivewriter::WriterSettings s;
    if (archivewriter::CheckIniAndLoadSettings(ctx, s) == core::SettingsResult::Continue) {
        // What the start let through is what the run relies on.
        if (s.TempDrive.size() < 2 || s.ArcDrive.size() < 2) std::abort();
        if (s.MaxSize < 1200000 || s.MaxSize > 60147483647 || s.MaxSize - s.MinSize < 400000 - 1) std::abort();
        if (s.ClusterSize < 0 || s.ClusterSize > 1048576) std::abort();
        if (s.ExamNumberSize < 3 || s.ExamNumberSize > 4 || s.UseDualTempDrive < 0 || s.UseDualTempDrive > 1)
            std::abort();
    }
    return 0;
}
