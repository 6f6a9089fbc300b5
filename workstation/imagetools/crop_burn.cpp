/*
 * Burns flat grey values into a 16-bit image held as raw bytes: a text label, the side letters,
 * and the area outside the blinds. The public functions turn display pixels into byte columns (×
 * 4) and rows (× 2), and FillBytes does the clipping and writing. Both bytes of a 16-bit pixel get
 * the same value, so the byte order does not matter. The functions keep no state; what is burnt
 * later covers what was burnt before.
 */
#include "workstation/imagetools/crop_burn.h"

#include <algorithm>

namespace imagetools {

namespace {

// Bytes of columns c0 … c1 of rows r0 … r1 (both ends included), clipped to the pixels.
void FillBytes(std::span<std::uint8_t> px, std::int64_t c0, std::int64_t c1, std::int64_t r0, std::int64_t r1,
               std::uint8_t value) {
    // A buffer shorter than a whole image is left untouched, since the clipping below relies on
    // the full size. A range that clips to nothing, its start beyond its end, writes nothing.
    if (px.size() < kIxoPixelBytes) return;
    c0 = std::max<std::int64_t>(c0, 0);
    r0 = std::max<std::int64_t>(r0, 0);
    c1 = std::min<std::int64_t>(c1, std::int64_t(kIxoRowBytes) - 1);
    r1 = std::min<std::int64_t>(r1, std::int64_t(kIxoRows) - 1);
    for (std::int64_t r = r0; r <= r1; ++r)
        for (std::int64_t c = c0; c <= c1; ++c) px[std::size_t(r) * kIxoRowBytes + std::size_t(c)] = value;
}

struct Stroke {
    int c0, c1, r0, r1;  // byte columns from 4 × Left, rows from 2 × Top
};

constexpr Stroke kLetterL[] = {{11, 31, 24, 84}, {11, 103, 80, 90}};
constexpr Stroke kLetterR[] = {
    {11, 31, 24, 84}, {11, 93, 20, 30}, {11, 93, 50, 60},  {94, 114, 30, 50},
    {54, 74, 60, 68}, {74, 94, 68, 76}, {94, 114, 76, 84},
};

template <std::size_t N>
void BurnLetter(std::span<std::uint8_t> px, const SideMarker& m, const Stroke (&strokes)[N],
                std::uint8_t value) {
    if (!m.visible) return;
    // Widened to 64 bits before scaling, so a far-off marker cannot overflow. With Left = 1000, X
    // is 4000 and the foot of the L, columns 11 … 103, is cut to 4011 … 4095.
    const std::int64_t X = 4 * std::int64_t(m.Left), Y = 2 * std::int64_t(m.Top);
    for (const Stroke& s : strokes) FillBytes(px, X + s.c0, X + s.c1, Y + s.r0, Y + s.r1, value);
}

}  // namespace

std::uint8_t CutColorByte(std::int32_t setting) { return std::uint8_t(std::clamp(setting, 0, 255)); }

void BurnTextLabel(std::span<std::uint8_t> pixels, std::int32_t left, std::int32_t top,
                   const std::function<std::int32_t(std::int32_t x, std::int32_t y)>& red) {
    if (pixels.size() < kIxoPixelBytes) return;
    for (std::int32_t e = 0; e < kLabelWidth; ++e)
        for (std::int32_t f = 0; f < kLabelHeight; ++f) {
            const std::int64_t x = std::int64_t(left) + e, y = std::int64_t(top) + f;
            if (x < 0 || y < 0 || 4 * x > 4092 || 2 * y > 2046) continue;
            const std::int32_t c = red(std::int32_t(x), std::int32_t(y));
            if (c < 0) continue;
            // A red of 200 writes 55 into all eight bytes of the display pixel.
            FillBytes(pixels, 4 * x, 4 * x + 3, 2 * y, 2 * y + 1, std::uint8_t(255 - std::min(c, 255)));
        }
}

void BurnSideMarkers(std::span<std::uint8_t> pixels, const SideMarker& L, const SideMarker& R,
                     std::uint8_t cutColor) {
    const std::uint8_t value = std::uint8_t(255 - cutColor);
    BurnLetter(pixels, L, kLetterL, value);
    BurnLetter(pixels, R, kLetterR, value);
}

void FillOutsideBlinds(std::span<std::uint8_t> pixels, std::int32_t blindLeftX, std::int32_t blindTopY,
                       std::int32_t blindRightX, std::int32_t blindBottomY, std::uint8_t cutColor) {
    // The four strips overlap in the corners, harmlessly, as all write the same value. A right
    // blind at 1024 starts at byte 4096, past the last column, and fills nothing.
    const std::int64_t lastColumn = std::int64_t(kIxoRowBytes) - 1, lastRow = std::int64_t(kIxoRows) - 1;
    FillBytes(pixels, 0, 4 * std::int64_t(blindLeftX), 0, lastRow, cutColor);
    FillBytes(pixels, 4 * std::int64_t(blindRightX), lastColumn, 0, lastRow, cutColor);
    FillBytes(pixels, 0, lastColumn, 0, 2 * std::int64_t(blindTopY), cutColor);
    FillBytes(pixels, 0, lastColumn, 2 * std::int64_t(blindBottomY), lastRow, cutColor);
}

}  // namespace imagetools
