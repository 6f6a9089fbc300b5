// Any bytes as a coded list of a location and as the index of all archives, read the way
// the viewer reads them: a list is taken only when its count fits the file, every code
// then looks up within it, and the index count is the header's or −1.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "archiveviewer/shell/viewer_lists.h"
#include "archivewriter/selection/archive_index_record.h"
#include "fuzz/targets/fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    static archiveviewer::Viewer v;
    v.ctx = st.ctx;
    v.ctx.BigExamsPath = st.ctx.WorkPath;
    const std::string bytes(fuzz::AsText(data, size));

    const std::string list = (st.Work() / "Diag.dat").string();
    fuzz::FuzzStation::Write(list, bytes);
    examstore::DictionaryList entries;
    std::int32_t count = -5, found = 0;
    const auto r = archiveviewer::ListFileLoadNoCreate(v, list, entries, count, found);
    if (found != 1) std::abort();
    if (r == archiveviewer::ListLoad::Loaded) {
        if (count < 0 || std::size_t(count) != entries.size() || 4 + 20 * std::size_t(count) > size) std::abort();
        for (std::int32_t code = -1; code <= count && code < 64; ++code) {
            std::int32_t f = 0;
            const std::string t = archiveviewer::ListEntryByCode(code, entries, count, f);
            if ((code < 0 || code >= count) != (f == -1)) std::abort();
        }
    } else if (count != -5 || !entries.empty()) {
        std::abort();
    }

    std::filesystem::create_directories(st.Work() / "BibExams");
    fuzz::FuzzStation::Write((st.Work() / "BibExams" / "bigexams.dat").string(), bytes);
    const std::int32_t n = archiveviewer::ReadArchiveIndexCount(v);
    const auto header = selection::ArchiveIndexHeaderFromBytes(bytes);
    if (n != (header ? header->count : -1)) std::abort();
    return 0;
}
