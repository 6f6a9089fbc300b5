#pragma once
// Where a page tile carries its exposure overlay: the places, in twips from the tile's
// corner, of the kV, mAs, W, L and "1" labels and of the scale bar. The 1-up and 2-up
// tiles share one set; the 4-up tiles, half the size, have their own.
#include "workstation/printing/print_data_file.h"

namespace printing {

struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
};
struct TwipLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct OverlayGeometry {
    TwipRect kV, mAs, W, L, one, unit;
    TwipLine bar, leftTick, rightTick;
};

inline constexpr OverlayGeometry kOverlayLarge{
    {240, 600, 1335, 255}, {240, 1080, 1335, 255}, {240, 1560, 1335, 255}, {240, 2040, 1335, 255},
    {240, 3120, 135, 255}, {360, 3120, 375, 255},  {240, 3480, 840, 3480}, {240, 3420, 240, 3480},
    {840, 3420, 840, 3495}};
inline constexpr OverlayGeometry kOverlaySmall{
    {240, 480, 855, 255},  {240, 840, 975, 255},  {240, 1320, 975, 255},  {240, 1680, 1095, 255},
    {240, 2880, 135, 255}, {360, 2880, 375, 255}, {240, 3120, 840, 3120}, {240, 3060, 240, 3120},
    {840, 3060, 840, 3135}};

inline constexpr const OverlayGeometry& OverlayOf(PageLayout layout) {
    return layout == PageLayout::Four ? kOverlaySmall : kOverlayLarge;
}

// A tile measures its inside in screen pixels of 15 twips.
inline constexpr int kTwipsPerPixel = 15;

}  // namespace printing
