#pragma once
// The loupe's bitmap as it lies in Temp: "BM", the pixels at byte 1078, 256 × 256 bytes.
#include <cstdint>
#include <string_view>
#include <vector>

namespace imagetools {

inline constexpr std::size_t kLoupeBitmapBytes = 1078 + 256 * 256;

// 1 with the 256 × 256 pixels (bottom row first), else the zoom picture's failure code:
// 1016 when it is no 8-bit bitmap with its pixels at 1078 (or is cut short), 1017 when it
// is not 256 × 256.
std::int32_t ParseLoupeBitmap(std::string_view bytes, std::vector<std::uint8_t>& pixels);

}  // namespace imagetools
