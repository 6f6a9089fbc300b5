// Outside image files of any content, read as the book's Open... reads them, as DICOM and
// as ACR-NEMA: a file read gives the whole temporary image behind its fixed header.
#include <cstdint>
#include <cstdlib>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/exambook/outside_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    const std::string path = (st.App() / "outside.dcm").string();
    fuzz::FuzzStation::Write(path, fuzz::AsText(data, size));
    for (bool acr : {false, true}) {
        std::string image;
        if (exambook::ReadOutsideImage(path, acr, image) != exambook::OutsideRead::Ok) continue;
        if (image.size() != exambook::kOutsideFileSize ||
            image.compare(0, exambook::kOutsideHeaderSize, exambook::OutsideImageHeader()) != 0)
            std::abort();
    }
    return 0;
}
