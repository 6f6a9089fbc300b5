#include "clinicday/tests/output_readers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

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

std::optional<Blinds> ImageBlinds(const fs::path& ixoFile) {
    std::ifstream in(ixoFile, std::ios::binary);
    std::string head(1 << 16, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(std::size_t(in.gcount()));
    const auto u = [&](std::size_t at, int bytes) {
        std::uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(head[at + std::size_t(i)]);
        return v;
    };
    if (head.size() < 40 || head.compare(32, 4, "ITAG") != 0) return std::nullopt;
    const std::size_t end = std::min<std::size_t>(head.size(), 40 + u(36, 4));
    std::map<std::string, std::int32_t> blinds;  // key in lower case: its number
    for (std::size_t at = 40; at + 6 <= end;) {
        const std::size_t section = u(at + 1, 1), key = u(at + 2, 1), value = u(at + 4, 2);
        if (at + 6 + section + key + value > end) break;
        std::string s = head.substr(at + 6, section), k = head.substr(at + 6 + section, key);
        for (std::string* t : {&s, &k}) std::transform(t->begin(), t->end(), t->begin(), ::tolower);
        if (head[at] == 1 && value == 4 && s == "blinds") blinds[k] = std::int32_t(u(at + 6 + section + key, 4));
        at += 6 + section + key + value;
    }
    if (blinds.size() < 4 || !blinds.count("blind1") || !blinds.count("blind4")) return std::nullopt;
    return Blinds{blinds["blind1"], blinds["blind2"], blinds["blind3"], blinds["blind4"]};
}

std::pair<int, int> CutOutSize(const Blinds& b) {
    const int x = 2 * b.left, y = 2 * b.top;
    return {std::min(2 * (b.right - b.left), 2048 - x), std::min(2 * (b.bottom - b.top), 2048 - y)};
}

}  // namespace clinicday
