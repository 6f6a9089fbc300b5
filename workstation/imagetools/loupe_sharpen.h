#pragma once
// Unsharp masking with a sliding window: s + (k / 100) × p + (h / 100) × (p − window mean),
// rounded half to even and clamped to 0 … 255; R the window radius, k the signal percent,
// h the detail percent, s the shift. The window's column sums slide with the rows, so the
// cost per pixel does not grow with R.
#include <cstdint>
#include <span>
#include <vector>

namespace imagetools {

struct SharpenFactors {
    std::int32_t radius = 5, signalPercent = 100, detailPercent = 100, shift = 0;
};

// A picture indexed (column, row) from 0: column + row × width.
struct ByteGrid {
    ByteGrid() = default;
    ByteGrid(std::int32_t w, std::int32_t h)
        : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0) {}
    std::uint8_t& at(std::int32_t c, std::int32_t r) {
        return pixels[std::size_t(r) * std::size_t(width) + std::size_t(c)];
    }
    std::uint8_t at(std::int32_t c, std::int32_t r) const {
        return pixels[std::size_t(r) * std::size_t(width) + std::size_t(c)];
    }
    std::int32_t width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

// The loupe's sharpening of the 1024 × 1024 display picture (rows bottom first): columns
// x0 … x1 and rows y0 … y1 into out(x − x0, y − y0). False when a window pixel would lie
// outside the picture: the work stops there, the pixels done before stay in `out` and the
// caller warns. `out` must be at least (x1 − x0 + 1) × (y1 − y0 + 1).
bool ВычислитьЧетко(std::span<const std::uint8_t> displayPicture, std::int32_t x0, std::int32_t y0,
                    std::int32_t x1, std::int32_t y1, const SharpenFactors& f, ByteGrid& out);

// The print picture's sharpening, 708 × 708: each pixel whose whole window lies inside the
// source gets its result at its own place in `out` and in `printCopy`; the border of
// width R keeps the source there.
void ВычислитьЧеткоFurPrint(const ByteGrid& source, const SharpenFactors& f, ByteGrid& out,
                            ByteGrid& printCopy);

}  // namespace imagetools
