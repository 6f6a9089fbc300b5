#include "clinicday/tests/output_readers.h"

#include <cstdlib>

#include "clinicday/tests/program_run.h"
#include "testkit/run_tool.h"

namespace clinicday {

std::vector<FilmObject> KeptFilm(const fs::path& folder) {
    std::vector<FilmObject> out;
    if (!fs::exists(folder)) return out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        // Without +L: the pixel data shows as its length, not as its values.
        const testkit::DicomDump dump{testkit::RunTool({"dcmdump", "-q", "-Un", e.path().string()}).output};
        FilmObject f;
        f.file = e.path();
        f.sopClass = dump.Value("0008,0016");
        if (f.sopClass.empty()) continue;  // not a DICOM file (the server's index)
        f.displayFormat = dump.Value("2010,0010");
        f.rows = std::atoi(dump.Value("0028,0010").c_str());
        f.columns = std::atoi(dump.Value("0028,0011").c_str());
        // "(7fe0,0010) OW 0000\0000\… # 8388608, 1 PixelData"
        const auto at = dump.text.find("(7fe0,0010)");
        if (at != std::string::npos) {
            const auto hash = dump.text.find('#', at);
            if (hash != std::string::npos) f.pixelBytes = std::atol(dump.text.c_str() + hash + 1);
        }
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace clinicday
