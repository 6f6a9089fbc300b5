// OrganView.ini as an installation or a person may leave it: the body map's spots, counts
// and menu pairs stay within their ranges, and the spots a pair lights are spots.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/datacard/organ_view.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace datacard;
    fuzz::FuzzStation& st = fuzz::Station();
    const std::string file = (st.App() / "OrganView.ini").string();
    fuzz::FuzzStation::Write(file, std::string(reinterpret_cast<const char*>(data), size));
    const OrganViewFile view = ReadOrganView(file, size % 2 ? platform::CodePage::Cp1251 : platform::CodePage::Cp1252);
    if (!view.present) std::abort();
    const std::vector<std::string> exams(100, "E"), projections(10, "P");
    for (const OrganViewSection& s : view.sections) {
        const int count = SpotMenuCountOf(s.Number);
        if (count < 0 || count > kSpotMenuItems) std::abort();
        for (const std::string& value : s.Menu) {
            const auto [e, p] = MenuPairTexts(value);
            const std::string caption = СоздатьCaption(e, p, exams, projections);
            if (НайтиОрганИзCaptionMenu(caption) + "/" + НайтиПроекциюИзCaptionMenu(caption) != caption) std::abort();
        }
    }
    for (int e : {0, 1, 5, 99})
        for (int p : {0, 1, 9}) {
            int last = -1;
            for (int n : SpotsOffering(view, e, p)) {
                if (n <= last || n >= kSpotCount) std::abort();
                last = n;
            }
        }
    return 0;
}
