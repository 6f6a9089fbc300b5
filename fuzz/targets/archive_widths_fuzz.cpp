// The width files of the archive search and the legacy store's list, any length and content:
// the columns' widths always stay within what the grids accept.
#include <cstdint>
#include <cstdlib>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/archivedb/column_widths.h"
#include "workstation/exambook/column_width_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace archivedb;
    fuzz::FuzzStation& st = fuzz::Station();
    const std::string path = (st.App() / "KwlMDB_Tarvix_N.dat").string();
    fuzz::FuzzStation::Write(path, fuzz::AsText(data, size));
    const auto stored = exambook::ReadColumnWidthFile(path, kWidthFileValues);
    const std::vector<int> archive = ArchiveColumnWidths(stored);
    if (archive.size() != std::size_t(kWidthFileValues)) std::abort();
    for (int w : archive)
        if (w < 20 || w > 500) std::abort();
    const std::vector<int> legacy = LegacyColumnWidths(stored);
    if (legacy.size() != std::size_t(19)) std::abort();
    for (int w : legacy)
        if (w < 0) std::abort();
    if (WidthFileValues(legacy).size() != std::size_t(kWidthFileValues)) std::abort();
    return 0;
}
