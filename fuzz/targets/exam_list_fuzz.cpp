// The examination list file as another station, a damaged disk or a hand-made copy may
// leave it: loaded as the main window loads it, with its repairs and rescue saves.
#include <cstdint>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/examstore/examlist_load.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    std::error_code ec;
    for (const char* sub : {"work/Exams", "work/SaveExams", "app/Error"}) {
        fuzz::fs::remove_all(st.base / sub, ec);
        fuzz::fs::create_directories(st.base / sub, ec);
    }
    fuzz::fs::remove(st.Work() / "exams01.tmp", ec);
    fuzz::FuzzStation::Write(st.Work() / "Exams" / "exams.dat", fuzz::AsText(data, size));
    // The table of 10,000 slots is made once; the load sets what it reads.
    static examstore::ExamStore store;
    store.ExamCount = 0;
    store.CurExamIndex = -1;
    store.ExamFileHeader = {};
    store.SavedList = {};
    store.IdRepairPending = false;
    examstore::ЗагрузитьСписокСнимков(st.ctx, st.settings, store);
    return 0;
}
