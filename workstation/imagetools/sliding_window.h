#pragma once
// The running (2R + 1)² window sum over an 8-bit picture that the sharpening and smoothing
// filters of the programs share: column sums slide down with the rows and the window sum
// slides along each row, so the cost per pixel does not grow with R.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace imagetools {

// For rows y0 … y1 of a side × side picture (column + row × side) hands each row to
// onRow(y, pixels of x0 …, window sums of x0 …, count) for the columns x0 … x1. Stops, false,
// at the first row or column whose window leaves the picture; the rows before it are handed
// over, and that row up to its last whole window. Nothing for R < 0 or an empty rectangle.
template <class OnRow>
bool SlidingWindowRows(std::span<const std::uint8_t> src, std::int32_t side, std::int32_t x0, std::int32_t y0,
                       std::int32_t x1, std::int32_t y1, std::int32_t R, OnRow onRow) {
    if (R < 0 || x1 < x0 || y1 < y0) return true;
    const std::uint8_t* const pixels = src.data();
    auto row = [&](std::int32_t r) { return pixels + std::size_t(r) * std::size_t(side); };
    const std::int32_t first = std::max(0, x0 - R), last = std::min(side - 1, x1 + R);
    std::vector<std::int32_t> columnSums(std::size_t(last - first + 1), 0);
    std::int32_t* const col = columnSums.data() - first;  // indexed by column
    std::vector<std::int32_t> windowSums(std::size_t(x1 - x0 + 1));
    // Where a row stops: the last column whose window still lies inside.
    const std::int32_t end = std::min(x1, side - 1 - R);
    for (std::int32_t y = y0; y <= y1; ++y) {
        if (y - R < 0 || y + R > side - 1 || x0 - R < 0 || x0 + R > side - 1) return false;
        if (y == y0) {
            for (std::int32_t c = first; c <= last; ++c) {
                std::int32_t s = 0;
                for (std::int32_t r = y - R; r <= y + R; ++r) s += row(r)[c];
                col[c] = s;
            }
        } else {
            const std::uint8_t* in = row(y + R);
            const std::uint8_t* out = row(y - R - 1);
            for (std::int32_t c = first; c <= last; ++c) col[c] += std::int32_t(in[c]) - std::int32_t(out[c]);
        }
        // The window sums of the row first (a chain of integer additions), then the caller's
        // results over them in a loop without a carried value, which the compiler vectorises.
        std::int64_t S = 0;
        for (std::int32_t c = x0 - R; c <= x0 + R; ++c) S += col[c];
        std::int32_t* w = windowSums.data() - x0;
        w[x0] = std::int32_t(S);  // at most 1023² × 255: the window lies inside the picture
        for (std::int32_t x = x0 + 1; x <= end; ++x) w[x] = std::int32_t(S += col[x + R] - col[x - R - 1]);
        onRow(y, row(y) + x0, windowSums.data(), end - x0 + 1);
        if (end < x1) return false;
    }
    return true;
}

// A result is clamped first (as selects, not branches: the results of a noisy picture fall
// on both sides), then rounded by adding and taking away 1.5 × 2^52, which leaves the
// nearest whole number with halves going to the even one.
inline std::uint8_t ClampRoundByte(double v) {
    constexpr double kRound = 6755399441055744.0;
    v = v < 0.0 ? 0.0 : v;
    v = v > 255.0 ? 255.0 : v;
    return std::uint8_t(std::int32_t((v + kRound) - kRound));
}

// Unsharp masking of one row: shift + p · t − w · window sum, with the two factors in single
// precision, t = (k + h) / 100 and w = h / ((2R + 1)² · 100).
struct SharpenRowFactors {
    float t, w;
    double shift;
};
inline SharpenRowFactors SharpenRowFactorsOf(std::int32_t R, std::int32_t signalPercent, std::int32_t detailPercent,
                                             std::int32_t shift) {
    const double side = 2.0 * R + 1.0;
    return {float(double(signalPercent + detailPercent) / 100.0), float(double(detailPercent) / (side * side * 100.0)),
            double(shift)};
}
inline void SharpenRow(const std::uint8_t* p, const std::int32_t* sums, std::int32_t n, const SharpenRowFactors& k,
                       std::uint8_t* out) {
    const double t = double(k.t), wk = double(k.w);
    for (std::int32_t i = 0; i < n; ++i) out[i] = ClampRoundByte(k.shift + double(p[i]) * t - wk * double(sums[i]));
}

}  // namespace imagetools
