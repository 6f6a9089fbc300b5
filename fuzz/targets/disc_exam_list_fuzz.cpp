// The examination list of a disc as the disc viewer reads it: any bytes, however short or
// long, list only whole records that lie in the file, one row of at least 105 characters each.
#include <cstdint>
#include <cstdlib>

#include "discviewer/disc_exam_list.h"
#include "fuzz/targets/fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::fs::path disc = fuzz::Station().base / "disc";
    std::error_code ec;
    fuzz::fs::create_directories(disc, ec);
    fuzz::FuzzStation::Write(disc / "exams.dat", fuzz::AsText(data, size));
    const discviewer::DiscListLoad load = discviewer::LoadDiscList(disc.string());
    const std::size_t whole = size < 284 ? 0 : (size - 284) / 1116;
    if (load.rows.size() > whole) std::abort();
    for (const std::string& row : load.rows)
        if (row.size() < 105) std::abort();
    if (load.messages.empty() && size >= 284 && load.rows.size() != whole) std::abort();
    return 0;
}
