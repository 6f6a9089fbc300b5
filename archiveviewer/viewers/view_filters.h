#pragma once
// The image viewer's two neighbourhood filters on its 1024 × 1024 grey view, each over the
// (2r + 1)² window around a pixel, for the pixels x0 … x1, y0 … y1, written into `result` at
// the pixel's own place (the rest of `result` is left as it is):
//   sharpening  v = shift + p · (koefS + koefHF) / 100 − (koefHF / 100) · mean
//   smoothing   v = mean
// rounded half to even and kept in 0 … 255. False, with `result` unchanged, when a window
// would reach outside the view (a negative aperture does too).
#include <cstdint>
#include <span>

namespace viewers {

bool ВычислитьЧетко(std::span<const std::uint8_t> view, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                    std::int32_t y1, std::int32_t r, std::int32_t koefS, std::int32_t koefHF, std::int32_t shift,
                    std::span<std::uint8_t> result);
bool ВычислитьГладко(std::span<const std::uint8_t> view, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                     std::int32_t y1, std::int32_t r, std::span<std::uint8_t> result);

}  // namespace viewers
