/*
 * Enlarges and smooths small 8-bit pictures. InterpolationZoom chooses by mode between Double, the
 * library's ZoomBmp, and Diagonal followed by Double through a temporary picture. The two adaptive
 * means share AdaptiveMean, which takes its window sums from a callback: MatOOptimal adds the
 * pixels up, MatOOptimalArea takes differences of running sums. They and the sigma filter turn
 * sums into mean and spread through Stats. No state is kept between calls, and a false result says
 * that a size or bounds test failed.
 */
#include "workstation/display/loupe_filters.h"

#include <cmath>

#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/numtext.h"

namespace display {

namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int32_t Nearest(double v) { return std::int32_t(platform::RoundHalfEven(v)); }

// The doubling of modes 0, 2 and 3; the last column and top line stay as they were but
// for the corner.
bool Double(const BytePicture& s, BytePicture& d, std::int32_t n) {
    // Both loops stop at n - 2 because the odd last index would need a source pixel past the edge:
    // with n = 256, i = 255 would read column 128 of a 128-pixel source, while i = 253 reads
    // columns 126 and 127.
    for (std::int32_t i = 0; i <= n - 2; ++i) {
        for (std::int32_t j = 0; j <= n - 2; ++j) {
            const std::int32_t p = i / 2, q = j / 2;
            const bool oddI = i % 2 == 1, oddJ = j % 2 == 1;
            if (!d.Inside(i, j) || !s.Inside(p + (oddI ? 1 : 0), q + (oddJ ? 1 : 0))) return false;
            std::int32_t v;
            // Even indexes land on a source pixel, odd ones between two. The halves of a pair are
            // truncated separately, so 101 and 103 give 50 + 51 = 101; the mean of four is
            // truncated once, after adding.
            if (!oddI && !oddJ)
                v = s.at(p, q);
            else if (oddI && !oddJ)
                v = s.at(p, q) / 2 + s.at(p + 1, q) / 2;
            else if (!oddI && oddJ)
                v = s.at(p, q) / 2 + s.at(p, q + 1) / 2;
            else
                v = (s.at(p, q) + s.at(p, q + 1) + s.at(p + 1, q) + s.at(p + 1, q + 1)) / 4;
            d.at(i, j) = std::uint8_t(v);
        }
    }
    // For n = 256 this is 127, the last pixel of the source.
    const std::int32_t c = (n - 1) / 2;
    if (!d.Inside(n - 1, n - 1) || !s.Inside(c, c)) return false;
    d.at(n - 1, n - 1) = s.at(c, c);
    return true;
}

// Writes the interior 1 to 126 only, since a pixel needs neighbours on every side. The outermost
// lines of w keep what the caller put there, zero for the fresh picture of InterpolationZoom. Only
// s is tested, so w must be at least 127 pixels each way.
bool Diagonal(const BytePicture& s, BytePicture& w, std::int32_t mode) {
    if (s.width < 128 || s.height < 128) return false;
    for (std::int32_t x = 1; x <= 126; ++x) {
        for (std::int32_t y = 1; y <= 126; ++y) {
            const std::int32_t a = s.at(x, y);
            // Mode 2 looks along the diagonal through (x - 1, y - 1) and (x + 1, y + 1), any other
            // mode along the crossing one.
            const std::int32_t n1 = mode == 2 ? s.at(x - 1, y - 1) : s.at(x + 1, y - 1);
            const std::int32_t n2 = mode == 2 ? s.at(x + 1, y + 1) : s.at(x - 1, y + 1);
            const std::int32_t d1 = Nearest((3.0 * a + n1 + n2) / 5.0);
            const std::int32_t d2 = Nearest((s.at(x, y - 1) + s.at(x - 1, y) + s.at(x + 1, y) + s.at(x, y + 1)) / 4.0);
            // Differences up to 10 leave the pixel as it is.
            if (std::abs(d1 - d2) < 11) {
                w.at(x, y) = std::uint8_t(a);
            } else {
                // The same as d1 + 2 * (d1 - d2), which pushes the diagonal mean away from that of
                // the four side neighbours. With the pixel and its diagonal neighbours at 100 and
                // the sides at 80, d1 = 100, d2 = 80 and v = 140. Stronger contrasts can leave 0
                // to 255, hence the clamp.
                const std::int32_t v = 3 * d1 - 2 * d2;
                w.at(x, y) = std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
            }
        }
    }
    return true;
}

// Mean and spread, in single precision, of a window of radius r from its sum and sum of
// squares with the centre c left out.
void Stats(std::int32_t s, std::int32_t t, std::int32_t c, std::int32_t r, float& mean, float& sd) {
    s -= c;
    t -= c * c;
    // The radius must be at least 1: the count is 8 for r = 1 and 80 for r = 4, but 0 for r = 0.
    const float n = float((2 * r + 1) * (2 * r + 1) - 1);
    mean = float(s) / n;
    const float var = float(t) / n - mean * mean;
    // Rounding can put the variance of a uniform window slightly below zero; the test keeps the
    // root from giving NaN.
    sd = var > 0 ? std::sqrt(var) : 0.0f;
}

// Sum and sum of squares of the window around (cx, cy), which must lie inside.
void WindowSums(const BytePicture& p, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t& s,
                std::int32_t& t) {
    s = t = 0;
    for (std::int32_t y = cy - r; y <= cy + r; ++y) {
        const std::uint8_t* row = &p.pixels[std::size_t(p.width) * std::size_t(y)];
        for (std::int32_t x = cx - r; x <= cx + r; ++x) {
            s += row[x];
            t += std::int32_t(row[x]) * row[x];
        }
    }
}

// Mean and spread of the window around (cx, cy) without its centre.
bool WindowStats(const BytePicture& p, std::int32_t cx, std::int32_t cy, std::int32_t r, float& mean, float& sd) {
    // Two opposite corners are enough, the window being a square along the axes.
    if (!p.Inside(cx - r, cy - r) || !p.Inside(cx + r, cy + r)) return false;
    std::int32_t s = 0, t = 0;
    WindowSums(p, cx, cy, r, s, t);
    Stats(s, t, p.at(cx, cy), r, mean, sd);
    return true;
}

// The adaptive mean's choice: the widest radius whose spread stays within the limit.
template <class WindowSums>
std::int32_t AdaptiveMean(std::int32_t centre, std::int32_t tresh, const WindowSums& sums) {
    // A lone centre of 200 among pixels of 100 passes at r = 4: the sum 8200 less 200, over 80, is
    // 100 with spread 0, so the centre becomes 100.
    for (std::int32_t r = 4; r >= 1; --r) {
        std::int32_t s = 0, t = 0;
        sums(r, s, t);
        float mean = 0, sd = 0;
        Stats(s, t, centre, r, mean, sd);
        if (sd <= float(tresh)) return Nearest(mean);
    }
    return centre;
}

}  // namespace

bool InterpolationZoom(const BytePicture& source, BytePicture& target, std::int32_t side, std::int32_t mode,
                       std::int32_t libraryFactor) {
    switch (mode) {
        case 0:
            return Double(source, target, side);
        case 1:
            for (std::int32_t i = 64; i <= 191; ++i) {
                for (std::int32_t j = 64; j <= 191; ++j) {
                    if (!target.Inside(i, j) || !source.Inside(i - 64, j - 64)) return false;
                    target.at(i, j) = source.at(i - 64, j - 64);
                }
            }
            // ZoomBmp is told only the pixels and the side lengths, so the picture must have
            // exactly that size.
            if (target.width != side || target.height != side) return false;
            platform::ZoomBmp(target.pixels, side, side, libraryFactor);
            return true;
        case 2:
        case 3: {
            BytePicture w(128, 128);
            return Diagonal(source, w, mode) && Double(w, target, side);
        }
        // An unknown mode counts as success, so the caller goes on with the target it passed in.
        default:
            return true;
    }
}

bool MatOOptimal(const BytePicture& view, std::int32_t x0, std::int32_t y0, std::int32_t x, std::int32_t y,
                 std::int32_t tresh, std::int32_t& result) {
    const std::int32_t cx = x0 + x, cy = y0 + y;
    // The widest window first: one that leaves the picture ends the work at once.
    if (!view.Inside(cx - 4, cy - 4) || !view.Inside(cx + 4, cy + 4)) return false;
    // The radius-4 test above covers the smaller windows too, so the callback needs no check of
    // its own.
    result = AdaptiveMean(view.at(cx, cy), tresh, [&](std::int32_t r, std::int32_t& s, std::int32_t& t) {
        WindowSums(view, cx, cy, r, s, t);
    });
    return true;
}

bool MatOOptimalArea(const BytePicture& view, std::int32_t x0, std::int32_t y0, std::int32_t tresh,
                     BytePicture& out) {
    // The margin gives the area's edge pixels their full radius-4 window: 256 + 8 = 264 pixels a
    // side.
    constexpr std::int32_t kSide = 256, kMargin = 4, kSpan = kSide + 2 * kMargin;
    if (!view.Inside(x0 - kMargin, y0 - kMargin) || !view.Inside(x0 + kSide - 1 + kMargin, y0 + kSide - 1 + kMargin) ||
        out.width != kSide || out.height != kSide)
        return false;
    // Running sums with one zero line and column in front: S(i, j) sums the span's pixels
    // left of column i and below row j.
    std::vector<std::int32_t> sum(std::size_t(kSpan + 1) * (kSpan + 1), 0), sq(sum.size(), 0);
    auto at = [](std::int32_t i, std::int32_t j) { return std::size_t(j) * (kSpan + 1) + std::size_t(i); };
    for (std::int32_t j = 0; j < kSpan; ++j) {
        std::int32_t rowSum = 0, rowSq = 0;
        for (std::int32_t i = 0; i < kSpan; ++i) {
            const std::int32_t v = view.at(x0 - kMargin + i, y0 - kMargin + j);
            rowSum += v;
            rowSq += v * v;
            // The entry one row down already holds the lower rows, so this row's sum so far
            // completes the rectangle.
            sum[at(i + 1, j + 1)] = sum[at(i + 1, j)] + rowSum;
            sq[at(i + 1, j + 1)] = sq[at(i + 1, j)] + rowSq;
        }
    }
    // Covers columns i0 to i1 - 1 and rows j0 to j1 - 1: the large rectangle less the strips to
    // the left and below, plus their common corner, which was taken off twice.
    auto box = [&](const std::vector<std::int32_t>& a, std::int32_t i0, std::int32_t j0, std::int32_t i1,
                   std::int32_t j1) { return a[at(i1, j1)] - a[at(i0, j1)] - a[at(i1, j0)] + a[at(i0, j0)]; };
    for (std::int32_t x = 0; x < kSide; ++x) {
        for (std::int32_t y = 0; y < kSide; ++y) {
            const std::int32_t i = x + kMargin, j = y + kMargin;
            out.at(x, y) = std::uint8_t(
                AdaptiveMean(view.at(x0 + x, y0 + y), tresh, [&](std::int32_t r, std::int32_t& s, std::int32_t& t) {
                    // The upper ends are exclusive, hence the + 1. At x = 0 and r = 4 the columns
                    // run from 0 to 8; at x = 255 the end is 264, the last index of the table.
                    s = box(sum, i - r, j - r, i + r + 1, j + r + 1);
                    t = box(sq, i - r, j - r, i + r + 1, j + r + 1);
                }));
        }
    }
    return true;
}

bool СреднееСУчетомДисперсии(const BytePicture& picture, std::int32_t x, std::int32_t y, std::int32_t radius,
                             std::int32_t k, std::int32_t& result) {
    float mean = 0, sd = 0;
    if (!WindowStats(picture, x, y, radius, mean, sd)) return false;
    const float w = sd * float(k);
    const std::int32_t c = picture.at(x, y);
    // With mean 100, spread 10 and k = 1, a centre of 110 becomes 100 and one of 109 stays. At
    // spread 0 both limits meet at the mean, so the result is the rounded mean.
    result = (float(c) <= mean - w || float(c) >= mean + w) ? Nearest(mean) : c;
    return true;
}

}  // namespace display
