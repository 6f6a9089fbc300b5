#pragma once
// The loupe's pixel operations on 8-bit pictures: the twofold enlargement of the loupe
// centre in four interpolation modes, the adaptive local mean of the displayed picture and
// the sigma filter. Every read and write is checked against the picture's bounds; a reach
// outside makes the operation return false at once, leaving what it wrote so far.
#include <cstdint>
#include <vector>

namespace display {

// A picture indexed (x, y), x first, row 0 the bottom line: x + width · y.
struct BytePicture {
    BytePicture() = default;
    BytePicture(std::int32_t w, std::int32_t h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0) {}
    bool Inside(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint8_t& at(std::int32_t x, std::int32_t y) { return pixels[std::size_t(x) + std::size_t(width) * std::size_t(y)]; }
    std::uint8_t at(std::int32_t x, std::int32_t y) const {
        return pixels[std::size_t(x) + std::size_t(width) * std::size_t(y)];
    }
    std::int32_t width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

// Enlarges the 128 × 128 `source` into `target` (side `side`). Modes: 0 midpoint averages,
// 1 the image library's ZoomBmp with `libraryFactor` (2, or 4 with both magnification
// boxes), 2 and 3 a diagonal pre-filter before the doubling. Any other mode writes nothing.
bool InterpolationZoom(const BytePicture& source, BytePicture& target, std::int32_t side, std::int32_t mode,
                       std::int32_t libraryFactor);

// The pixel (x0 + x, y0 + y) of the 1024 × 1024 displayed picture replaced by the mean of
// the widest window (radius 4 down to 1, centre excluded) whose spread stays within
// `tresh`; unchanged when none does. False when the radius-4 window leaves the picture.
bool MatOOptimal(const BytePicture& view, std::int32_t x0, std::int32_t y0, std::int32_t x, std::int32_t y,
                 std::int32_t tresh, std::int32_t& result);

// MatOOptimal for every pixel of the 256 × 256 area whose bottom-left corner is view pixel
// (x0, y0), into `out` (256 × 256), the window sums taken from running sums, so that a
// pixel costs the same whatever radius it ends with. False, writing nothing, when a pixel's
// first window would leave the picture.
bool MatOOptimalArea(const BytePicture& view, std::int32_t x0, std::int32_t y0, std::int32_t tresh,
                     BytePicture& out);

// The sigma filter: the mean of the window's other pixels when the centre lies a spread
// (times k) or more away from it, else the centre. False when the window leaves the picture.
bool СреднееСУчетомДисперсии(const BytePicture& picture, std::int32_t x, std::int32_t y, std::int32_t radius,
                             std::int32_t k, std::int32_t& result);

}  // namespace display
