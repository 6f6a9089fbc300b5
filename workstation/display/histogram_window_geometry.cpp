/*
 * Converts image values to marker positions and back, steps a marker within its limits, and turns
 * column heights into an 8-bit picture. The step functions test the limits before touching the
 * markers, so a refused step changes nothing.
 */
#include "workstation/display/histogram_window_geometry.h"

#include <algorithm>

#include "platform/sys/numtext.h"

namespace display {

// Value 6400 gives 94, and HistMarkerValue(94) gives 6400 again.
double HistMarkerLeft(std::int32_t value) { return value / 64.0 - 6; }

std::int32_t HistMarkerValue(double left) { return std::int32_t(platform::RoundHalfEven((left + 6) * 64)); }

namespace {

// Takes the positions from before the step: low 100, mid 150, high 200 with high moved to 300 puts
// mid at 200. Equal markers would divide by zero.
void KeepMiddle(HistMarkers& m, double lowBefore, double highBefore, double midBefore) {
    if (highBefore == lowBefore) return;
    const double ratio = (midBefore - lowBefore) / (highBefore - lowBefore);
    m.mid = m.low + ratio * (m.high - m.low);
}

}  // namespace

bool StepHistHigh(HistMarkers& m, double b) {
    const bool allowed = b > 0 ? m.high + b <= 1018 : (m.high + b >= 6 && m.low + 12 <= m.high);
    if (!allowed) return false;
    const HistMarkers before = m;
    m.high += b;
    KeepMiddle(m, before.low, before.high, before.mid);
    return true;
}

bool StepHistLow(HistMarkers& m, double b) {
    // The lower limit -6 stands for value 0.
    const bool allowed = b > 0 ? !(m.low + b > 1003 || m.low + 24 > m.high) : m.low + b >= -6;
    if (!allowed) return false;
    const HistMarkers before = m;
    m.low += b;
    KeepMiddle(m, before.low, before.high, before.mid);
    return true;
}

std::vector<std::uint8_t> HistogramPicture(const std::array<double, 1024>& heights) {
    // The top row a column's bar reaches (-1: none), then the picture row by row, in memory order.
    std::array<std::int32_t, kHistPictureWidth> top;
    std::int32_t highest = -1;
    for (std::int32_t c = 0; c < kHistPictureWidth; ++c) {
        const double h = heights[std::size_t(c)];
        // Capped before the cast, so a huge height cannot overflow. A height of 0.3 rounds to row
        // 0 and still draws one pixel.
        top[std::size_t(c)] = h > 0 ? std::int32_t(std::min(platform::RoundHalfEven(h), 500.0)) : -1;
        highest = std::max(highest, top[std::size_t(c)]);
    }
    std::vector<std::uint8_t> p(std::size_t(kHistPictureWidth) * kHistPictureHeight, 255);
    for (std::int32_t row = 0; row <= highest; ++row) {
        std::uint8_t* line = p.data() + std::size_t(row) * kHistPictureWidth;
        for (std::int32_t c = 0; c < kHistPictureWidth; ++c)
            if (row <= top[std::size_t(c)]) line[c] = 0;
    }
    return p;
}

}  // namespace display
