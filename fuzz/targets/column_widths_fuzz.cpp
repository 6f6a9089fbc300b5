// The book's column-width files of the program folder, any length and content.
#include <cstdint>
#include <cstdlib>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/exambook/column_width_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    const std::string path = (st.App() / "KwlFormMain.dat").string();
    fuzz::FuzzStation::Write(path, fuzz::AsText(data, size));
    // The same bytes are read anew for each count, so one input tries a file that is too short,
    // exact or too long.
    for (int count : {0, 1, 9, 14}) {
        auto widths = exambook::ReadColumnWidthFile(path, count);
        // A refusal passes; a list that is returned must hold exactly the count asked for, so
        // count 0 allows only an empty one.
        if (widths && int(widths->size()) != count) std::abort();
        if (widths && count == 14) {
            const std::string tmp = (st.App() / "KwlFormMain.tmp").string();
            const std::string again = (st.App() / "KwlFormMain2.dat").string();
            if (!exambook::WriteColumnWidthFile(tmp, again, *widths, false)) std::abort();
            // Both sides are whole results, so a refused second read aborts just as a changed
            // width does.
            if (exambook::ReadColumnWidthFile(again, count) != widths) std::abort();
        }
    }
    return 0;
}
