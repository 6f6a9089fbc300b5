#pragma once
// The crop's changes to the image's pixels, made in a copy of them: 2048 rows of 4096
// bytes, each pixel two bytes, low byte first, row 0 at the top of the picture. Display
// pixel (x, y) covers bytes 4x … 4x + 3 of rows 2y and 2y + 1.
#include <cstdint>
#include <functional>
#include <span>

namespace imagetools {

inline constexpr std::size_t kIxoRowBytes = 4096;
inline constexpr std::size_t kIxoRows = 2048;
inline constexpr std::size_t kIxoPixelBytes = kIxoRowBytes * kIxoRows;  // 8,388,608

inline constexpr std::int32_t kLabelWidth = 237, kLabelHeight = 93;

// [Processing] CutColor as a grey byte.
std::uint8_t CutColorByte(std::int32_t setting);

// The text label at (left, top): each display pixel under it gets 255 − its red component
// on the picture with the label over it; red(x, y) is −1 outside that picture.
void BurnTextLabel(std::span<std::uint8_t> pixels, std::int32_t left, std::int32_t top,
                   const std::function<std::int32_t(std::int32_t x, std::int32_t y)>& red);

struct SideMarker {
    bool visible = false;
    std::int32_t Left = 0, Top = 0;  // display pixels
};

// The strokes of the letters L and R, burnt with 255 − cut colour; bytes past the last
// column or row are left out.
void BurnSideMarkers(std::span<std::uint8_t> pixels, const SideMarker& L, const SideMarker& R,
                     std::uint8_t cutColor);

// Everything outside the blinds (display pixels) set to the cut colour.
void FillOutsideBlinds(std::span<std::uint8_t> pixels, std::int32_t blindLeftX, std::int32_t blindTopY,
                       std::int32_t blindRightX, std::int32_t blindBottomY, std::uint8_t cutColor);

}  // namespace imagetools
