// A coded pick list as the archive writer loads it for the index of all archives, then every
// entry asked for; and the same bytes read as a disc image's date file.
#include <cstdint>
#include <cstdlib>

#include "archivewriter/common/dictionary_archival.h"
#include "archivewriter/common/writer_files.h"
#include "fuzz/targets/fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    const std::string path = (st.Work() / "phys.dat").string();
    fuzz::FuzzStation::Write(path, fuzz::AsText(data, size));
    examstore::DictionaryList list;
    std::int32_t count = 0, found = 0;
    if (archivewriter::ListFileLoadArchival(st.ctx, path, "phys", list, count, found) == examstore::ListLoadEnd::GoOn) {
        if (count < 1 || std::size_t(count) != list.size()) std::abort();
        for (std::int32_t i = -1; i <= count; ++i) {
            std::int32_t status = 0;
            archivewriter::ListEntryTextChecked(i, list, count, status);
            if ((status == 1) != (i >= 0 && i < count)) std::abort();
        }
    }
    std::string date = "          ";
    archivewriter::ReadDateFile(st.ctx, path, date);
    return 0;
}
