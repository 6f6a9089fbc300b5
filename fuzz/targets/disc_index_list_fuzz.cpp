// A medical disc's in.dat as the disc viewer lists it: never more rows than the count, each
// row 105 characters.
#include <cstdint>
#include <cstdlib>

#include "discviewer/disc_exam_list.h"
#include "fuzz/targets/fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::fs::path disc = fuzz::Station().base / "medical";
    std::error_code ec;
    fuzz::fs::create_directories(disc, ec);
    fuzz::FuzzStation::Write(disc / "in.dat", fuzz::AsText(data, size));
    const discviewer::DiscListLoad load = discviewer::LoadDiscList(disc.string());
    if (load.countText.empty() || load.countText[0] == '-') std::abort();
    if (load.rows.size() > std::stoull(load.countText)) std::abort();
    for (const std::string& row : load.rows)
        if (row.size() < 105) std::abort();
    return 0;
}
