/*
 * Turns a line over the view into a red curve on a prepared black-and-white chart. The line's
 * length in pixels sets the number of samples; each sample position is rounded to a view pixel,
 * its grey value scaled to a chart row, and that row kept in V. The joins and both end marks are
 * drawn from V, so sampling has to come first. Chart rows count from the bottom, as the view's
 * rows do, while the line's y counts from the top.
 */
#include "workstation/imagetools/profile_chart.h"

#include <array>
#include <cmath>

#include "platform/sys/numtext.h"

namespace imagetools {

namespace {

constexpr int kMaxSamples = 512;

void Zero(std::vector<std::uint8_t>& c, int firstByte, int lastByte, int row) {
    for (int b = firstByte; b <= lastByte; ++b) c[std::size_t(row * kProfileRowBytes + b)] = 0;
}

void ZeroPixel(std::vector<std::uint8_t>& c, int p, int row) { Zero(c, 3 * p, 3 * p + 2, row); }

// Points off the chart are dropped here, so callers need not clip: an end mark around level 199
// also asks for rows 200 and 201.
void Red(std::vector<std::uint8_t>& c, int p, int row) {
    if (p < 0 || p >= kProfileWidth || row < 0 || row >= kProfileHeight) return;
    const std::size_t at = std::size_t(row * kProfileRowBytes + 3 * p);
    c[at] = 0;
    c[at + 1] = 0;
    c[at + 2] = 255;
}

std::int32_t Whole(double v) { return std::int32_t(platform::RoundHalfEven(v)); }

}  // namespace

std::vector<std::uint8_t> EmptyProfileChart() {
    std::vector<std::uint8_t> c(std::size_t(kProfileRowBytes * kProfileHeight), 255);
    for (int r = 0; r < kProfileHeight; ++r) Zero(c, 0, 2, r);
    Zero(c, 0, kProfileRowBytes - 1, 0);
    for (int r = 0; r <= 180; r += 20) Zero(c, 1, 6, r);
    // Ticks on the bottom axis: two rows high every 10 pixels, up to row 3 every 50 and up to row
    // 5 every 100.
    for (int p = 0; p <= 510; p += 10) {
        ZeroPixel(c, p, 1);
        ZeroPixel(c, p, 2);
    }
    Zero(c, 8, 13, 100);
    Zero(c, 5, 19, 199);
    for (int p = 0; p <= 500; p += 50) {
        ZeroPixel(c, p, 2);
        ZeroPixel(c, p, 3);
    }
    for (int p = 0; p <= 500; p += 100) {
        ZeroPixel(c, p, 4);
        ZeroPixel(c, p, 5);
    }
    return c;
}

ProfileChart BuildProfileChart(std::span<const std::uint8_t> view, float x1, float y1, float x2, float y2) {
    ProfileChart chart;
    std::vector<std::uint8_t> c = EmptyProfileChart();
    const float dx = x2 - x1, dy = y2 - y1;
    const bool vertical = dx == 0;
    if (vertical && dy == 0) {
        chart.status = ProfileChart::ZeroLength;
        return chart;
    }
    const double s = vertical ? 0 : double(dy) / double(dx);
    const std::int32_t n = Whole(std::sqrt(double(dx * dx + dy * dy)));
    // Positions run from 0 to n inclusive, so n = 511 just fills the arrays of 512.
    if (n > kMaxSamples - 1) {
        chart.status = ProfileChart::TooLong;
        return chart;
    }
    if (n < 5) {  // no level for the end mark
        chart.status = ProfileChart::TooShort;
        return chart;
    }
    std::array<std::int32_t, kMaxSamples> X{}, Y{}, V{};
    for (std::int32_t i = 0; i <= n; ++i) {
        const double part = double(i) / double(n);
        // A vertical line has no slope and steps one pixel per sample. Otherwise the longer axis
        // is rounded first and the other follows from it: (0, 0) to (8, 6) has n = 10 and s =
        // 0.75, so sample 5 is (4, 3).
        if (vertical) {
            X[std::size_t(i)] = Whole(x1);
            Y[std::size_t(i)] = Whole(dy > 0 ? double(y1) + i : double(y1) - i);
        } else if (std::fabs(s) <= 1) {
            X[std::size_t(i)] = Whole(dx * part + x1);
            Y[std::size_t(i)] = Whole((X[std::size_t(i)] - double(x1)) * s + y1);
        } else {
            Y[std::size_t(i)] = Whole(dy * part + y1);
            X[std::size_t(i)] = Whole((Y[std::size_t(i)] - double(y1)) * (1 / s) + x1);
        }
    }
    const bool whole = view.size() >= std::size_t(1024 * 1024);
    for (std::int32_t i = 0; i <= n - 5; ++i) {
        const std::int32_t col = X[std::size_t(i)], row = 1023 - Y[std::size_t(i)];
        const bool inside = whole && col >= 0 && col < 1024 && row >= 0 && row < 1024;
        const double v = inside ? view[std::size_t(row) * 1024 + std::size_t(col)] : 0;
        // Grey 0 … 255 becomes row 0 … 199; 128 gives 99.9, so row 100.
        V[std::size_t(i)] = Whole(v / 255 * 199);
        Red(c, i, V[std::size_t(i)]);
    }
    // Levels more than one row apart are joined in the earlier sample's column: 40 followed by 45
    // fills rows 40 to 45.
    for (std::int32_t i = 4; i <= n - 5; ++i) {
        const std::int32_t a = V[std::size_t(i - 1)], b = V[std::size_t(i)];
        if (b - a > 1)
            for (std::int32_t r = a; r <= b; ++r) Red(c, i - 1, r);
        else if (b - a < -1)
            for (std::int32_t r = b; r <= a; ++r) Red(c, i - 1, r);
    }
    const std::int32_t v3 = V[3];
    for (std::int32_t r : {v3 - 1, v3 - 2})
        if (r >= 0) Red(c, 2, r);
    for (std::int32_t r : {v3 + 1, v3 + 2})
        if (r <= 199) Red(c, 2, r);
    const std::int32_t e = V[std::size_t(n - 5)];
    for (std::int32_t p = n - 3; p <= n; ++p)
        for (std::int32_t r = e - 2; r <= e + 2; ++r) Red(c, p, r);
    // The curve may have painted red over the corners, so the axis pixels there are blackened
    // again last.
    Zero(c, 0, 8, 0);
    Zero(c, 0, 8, 199);
    chart.bytes = std::move(c);
    return chart;
}

}  // namespace imagetools
