#pragma once
// The pictures made for printing: the 708 × 708 picture of one slot of a print page (the
// open area between the blinds in a square, scaled to 705 pixels, through the print gamma
// curve, sharpened when the print settings ask for it, cut for the 2-up layout) and the
// choice of black or white text over a picture.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "workstation/imagetools/loupe_sharpen.h"
#include "workstation/imagetools/picture_views.h"

namespace imagetools {

inline constexpr std::int32_t kPrintSide = 708;
inline constexpr std::int32_t kPrintArea = 705;  // the scaled picture's side; the rest stays 0

// 255 × (i / 255)^(gamma), gamma = tenths / 10, through the display's log table (entry 0 is
// the log's stand-in −100); above 255 is 255, the rest rounded half to even.
std::array<std::uint8_t, 256> PrintCurve(std::int32_t gammaTenths, const std::array<float, 256>& logTable);

// The sharpening radius and detail percent for a cut whose larger last index is m.
SharpenFactors PrintSharpenFactors(std::int32_t m, bool fullResolution);

struct SlotPictureResult {
    ByteGrid picture;      // written to the file (sharpened when asked), rows bottom first
    ByteGrid printCopy;    // the picture before sharpening, where the sharpening leaves it
    double PrintScale = 1.0;  // last index of the square / 705
    std::int32_t m = 0;       // the larger last index of the cut
};

// The slot picture of what the display shows; the blinds must leave an open area
// (a larger last index of at least 0).
SlotPictureResult MakeSlotPicture(const PictureViews& v, const std::array<float, 256>& logTable,
                                  std::int32_t sharpen, std::int32_t gammaTenths, std::int32_t variant);

// The grey that text drawn at (x, y) should have over the picture (top row first,
// `width` × `height`): the mean of the 101 × 21 points from there, points outside counting
// 0; 0 (black) when the mean is 128 or more, else 255 (white).
std::uint8_t НайтиЦвет(std::span<const std::uint8_t> topDown, std::int32_t width, std::int32_t height,
                       std::int32_t x, std::int32_t y);

}  // namespace imagetools
