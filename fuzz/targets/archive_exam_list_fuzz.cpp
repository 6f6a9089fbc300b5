// The working examination list as the archive writer takes it into its table: whatever the
// bytes, a load either ends the program after its message or holds exactly the header's
// count of records, all of which lie in the file; the file itself is never changed.
#include <cstdint>
#include <cstdlib>

#include "archivewriter/selection/exam_table_file.h"
#include "fuzz/targets/fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    const fuzz::fs::path list = st.Work() / "Exams" / "exams.dat";
    fuzz::FuzzStation::Write(list, fuzz::AsText(data, size));
    selection::SelectionState table;
    if (selection::ЗагрузитьСписокСнимков(st.ctx, table) == selection::StepEnd::Continue) {
        if (table.ArcExamCount <= 0 || table.ArcExamList.size() != std::size_t(table.ArcExamCount)) std::abort();
        if (284 + std::size_t(table.ArcExamCount) * 1116 > size) std::abort();
    }
    std::error_code ec;
    if (fuzz::fs::file_size(list, ec) != size) std::abort();
    return 0;
}
