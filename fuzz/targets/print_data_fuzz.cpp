// The print data file TempPrint\Inf_print.inp as it may be left in the program folder
// (edited, cut short, from an older run), read into every slot's tile; a slot emptied on
// it must then read back empty.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/printing/print_data_file.h"
#include "workstation/printing/print_tile_overlay.h"

namespace {

bool HasControl(const std::string& text) {
    for (unsigned char c : text)
        if (c < 32) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using printing::PageLayout;
    fuzz::FuzzStation& st = fuzz::Station();
    static const bool made = std::filesystem::create_directories(st.App() / "TempPrint") || true;
    (void)made;
    fuzz::FuzzStation::Write(st.App() / "TempPrint" / "Inf_print.inp", fuzz::AsText(data, size));
    for (PageLayout layout : {PageLayout::One, PageLayout::Two, PageLayout::Four}) {
        for (int slot = 0; slot < printing::SlotCount(layout); ++slot) {
            const printing::SlotValuesRead v = printing::ReadSlotRecord(st.ctx, layout, slot);
            const printing::TileOverlay t = printing::OverlayFromSlot(v, true);
            for (const std::string& line : t.lines)
                if (HasControl(line)) std::abort();
            if (t.mAs.visible != (v.lmAs >= 1)) std::abort();
        }
    }
    const printing::SlotValuesRead cleared = [] {
        printing::SlotValuesRead c;
        c.lkV = c.lW = c.lL = "0";
        c.ldiv = 1;
        return c;
    }();
    if (printing::WriteSlotRecord(st.ctx, PageLayout::Four, 2, printing::ClearedSlotRecord()) &&
        !(printing::ReadSlotRecord(st.ctx, PageLayout::Four, 2) == cleared))
        std::abort();
    return 0;
}
