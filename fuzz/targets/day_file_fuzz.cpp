// Planner day files of any length and content, as another program or a damaged disc may
// leave them: what a load gives is saved and read back the same.
#include <cstdint>
#include <cstdlib>

#include "dayplanner/day_file.h"
#include "fuzz/targets/fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    const std::string path = (st.App() / "Cal2026_01_02.dat").string();
    const std::string bytes(fuzz::AsText(data, size));
    for (platform::CodePage cp : {platform::CodePage::Cp1251, platform::CodePage::Cp1252}) {
        const dayplanner::DecodedDay d = dayplanner::DecodeDay(bytes, cp);
        if (d.tasks.size() > size / dayplanner::kTaskBytes) std::abort();
        if (!dayplanner::SaveDay(path, d.tasks, cp)) std::abort();
        const dayplanner::DecodedDay again = dayplanner::LoadDay(path, cp);
        if (again.damaged || again.tasks.size() != d.tasks.size()) std::abort();
        if (dayplanner::EncodeDay(again.tasks, cp) != dayplanner::EncodeDay(d.tasks, cp)) std::abort();
    }
    return 0;
}
