// A coded pick list (diagnoses, departments, physicians, radiographers) as it lies in the
// work folder, loaded as the data card loads it, then its unknown entry made sure of.
#include <cstdint>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/exam_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    const std::string path = (st.Work() / "Diag.dat").string();
    fuzz::FuzzStation::Write(path, fuzz::AsText(data, size));
    static examstore::ExamStore store;
    examstore::DictionaryList list;
    std::int32_t count = 0, result = 0;
    auto end = examstore::ListFileLoad(st.ctx, store, path, "Diag", list, count, result);
    if (end == examstore::ListLoadEnd::GoOn && result >= 0) {
        for (std::int32_t code = -1; code <= count; ++code) examstore::ListEntryText(code, list, count);
        examstore::EnsureListUnknownEntry(st.ctx, store, path, list, count);
    }
    return 0;
}
