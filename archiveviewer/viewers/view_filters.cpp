/*
 * Sharpens or smooths a rectangle of the view along one path shared by both filters. The bounds
 * check runs first, then SlidingWindowRows walks the rectangle and hands each row's window sums to
 * a lambda, which turns them into bytes at that row's place in result. The two filters differ only
 * in that lambda and in what is worked out once beforehand: the sharpening factors or the window's
 * area.
 */
#include "archiveviewer/viewers/view_filters.h"

#include "archiveviewer/viewers/legacy_bitmap.h"
#include "workstation/imagetools/sliding_window.h"

namespace viewers {

namespace {

// Refuses before anything is written, so a refused call leaves the result as it was.
bool WindowsInside(std::span<const std::uint8_t> view, std::span<std::uint8_t> result, std::int32_t x0,
                   std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t r) {
    if (view.size() < kViewBytes || result.size() < kViewBytes || r < 0) return false;
    // An empty rectangle passes whatever its coordinates and aperture reach.
    if (x1 < x0 || y1 < y0) return true;
    // With r = 2 on the 1024-pixel side, x0 may be as low as 2 and x1 as high as 1021.
    return x0 - r >= 0 && y0 - r >= 0 && x1 + r < kViewSide && y1 + r < kViewSide;
}

}  // namespace

bool ВычислитьЧетко(std::span<const std::uint8_t> view, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                    std::int32_t y1, std::int32_t r, std::int32_t koefS, std::int32_t koefHF, std::int32_t shift,
                    std::span<std::uint8_t> result) {
    if (!WindowsInside(view, result, x0, y0, x1, y1, r)) return false;
    const imagetools::SharpenRowFactors k = imagetools::SharpenRowFactorsOf(r, koefS, koefHF, shift);
    return imagetools::SlidingWindowRows(
        view, kViewSide, x0, y0, x1, y1, r,
        [&](std::int32_t y, const std::uint8_t* p, const std::int32_t* sums, std::int32_t n) {
            // Entry 0 of p and sums belongs to column x0, so the output pointer starts there too.
            imagetools::SharpenRow(p, sums, n, k, result.data() + std::size_t(y) * kViewSide + std::size_t(x0));
        });
}

bool ВычислитьГладко(std::span<const std::uint8_t> view, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                     std::int32_t y1, std::int32_t r, std::span<std::uint8_t> result) {
    if (!WindowsInside(view, result, x0, y0, x1, y1, r)) return false;
    // For r = 1 the area is 9, so a window sum of 1000 gives 111.1 and is stored as 111.
    const double area = double(2 * r + 1) * double(2 * r + 1);
    return imagetools::SlidingWindowRows(
        view, kViewSide, x0, y0, x1, y1, r,
        [&](std::int32_t y, const std::uint8_t*, const std::int32_t* sums, std::int32_t n) {
            std::uint8_t* out = result.data() + std::size_t(y) * kViewSide + std::size_t(x0);
            for (std::int32_t i = 0; i < n; ++i) out[i] = imagetools::ClampRoundByte(double(sums[i]) / area);
        });
}

}  // namespace viewers
