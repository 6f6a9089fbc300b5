#pragma once
// What a page tile shows of its slot's section: the six data lines beside the picture and
// the exposure overlay on it (kV, mAs, window, the scale bar and its unit), each text in
// the colour the writer chose for the part of the picture under it.
#include <array>
#include <cstdint>
#include <string>

#include "workstation/printing/print_data_file.h"

namespace printing {

struct OverlayText {
    bool visible = false;
    std::string text;
    std::int32_t colour = kColourBlack;

    bool operator==(const OverlayText&) const = default;
};

struct TileOverlay {
    // Surname, name, sex and birth date, organ, projection, X-ray date.
    std::array<std::string, 6> lines;
    OverlayText kV, mAs, W, L, one, unit;
    bool barVisible = false;
    std::int32_t barColour = kColourBlack;
    std::int32_t barLength = 0;  // tile pixels from the bar's designed start

    bool operator==(const TileOverlay&) const = default;
};

// The tile as the filler sets it from a section read back. Without `xraySettings` the
// data lines are filled and the whole overlay is hidden.
TileOverlay OverlayFromSlot(const SlotValuesRead& values, bool xraySettings);

// An emptied tile: no data lines, no overlay.
TileOverlay EmptyTileOverlay();

}  // namespace printing
