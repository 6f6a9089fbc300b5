/*
 * Converts a section read back into the texts, colours and visibility of a page tile. Everything
 * starts hidden in a default tile, and only what passes its check is switched on.
 */
#include "workstation/printing/print_tile_overlay.h"

#include "platform/sys/numtext.h"

namespace printing {

namespace {

// "kV" only for a number that is above 0 as a 32-bit integer.
bool PositiveWhole(const std::string& text) {
    const auto v = platform::ParseNumber(text);
    if (!v) return false;
    // Rounding comes before the test, so "0.5" becomes 0 and hides the kV text, while "0.6"
    // becomes 1 and shows it.
    const double whole = platform::RoundHalfEven(*v);
    return whole > 0 && whole <= 2147483647.0;
}

}  // namespace

TileOverlay EmptyTileOverlay() { return TileOverlay{}; }

TileOverlay OverlayFromSlot(const SlotValuesRead& v, bool xraySettings) {
    TileOverlay t;
    t.lines = {v.SurName, v.Name, v.SexBirstDate, v.Organ, v.Projection, v.XRayDate};
    if (!xraySettings) return t;

    if (PositiveWhole(v.lkV)) t.kV = {true, v.lkV + " kV", v.lkV_C};
    if (v.lmAs >= 1) {
        // With ldiv set, 125 is shown as "12.5"; without it, as "125".
        const std::string value = v.ldiv != 0 ? std::to_string(v.lmAs / 10) + "." + std::to_string(v.lmAs % 10)
                                              : std::to_string(v.lmAs);
        t.mAs = {true, value + " mAs", v.lmAs_C};
    }
    t.W = {true, "W: " + v.lW, v.lW_C};
    t.L = {true, "L: " + v.lL, v.lL_C};
    t.unit = {true, v.Unit, v.Unit_C};
    // The digit and its unit share one colour, sampled once at the digit's place.
    t.one = {true, "1", v.Unit_C};
    t.barVisible = true;
    t.barColour = v.Line_C;
    t.barLength = v.Len1U;
    return t;
}

}  // namespace printing
