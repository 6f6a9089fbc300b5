/*
 * Converts a window, given as its low and high value, to marker positions and back, and condenses
 * a histogram into 1024 columns of 32 values each. PlaceStripMarkers has to run before
 * PlaceBarMarkers, which reads the strip positions. A bar step goes the other way: it moves the
 * bar markers, then StripFromBar derives the strip and the window from them. The caller holds the
 * geometry; nothing is kept here between calls.
 */
#include "workstation/display/window_level.h"

#include <algorithm>
#include <cmath>

#include "platform/sys/numtext.h"

namespace display {

namespace {

std::int64_t Round(double v) { return std::int64_t(platform::RoundHalfEven(v)); }

}  // namespace

void ВычислитьГистограммуТонкую(std::span<const std::int32_t> histogram, FineHistogramArray& fine) {
    if (histogram.size() < 65536) {
        fine.fill(0);
        return;
    }
    // Two columns more than are returned, so that the five-point mean of column 1023 can read
    // s[1024] and s[1025].
    std::array<std::int64_t, 1026> s{};
    for (int i = 0; i < 1026; ++i) {
        std::int64_t sum = 0;
        for (int j = 0; j < 32; ++j) sum += histogram[32 * i + j];
        s[i] = sum;
    }
    s[0] = Round((s[0] + s[1] + s[2]) / 3.0);
    s[1] = Round((s[0] + s[1] + s[2] + s[3]) / 4.0);
    // Works in place from left to right: s[k - 2] and s[k - 1] are already smoothed, so another
    // order or a second array would change the curve.
    for (int k = 2; k <= 1023; ++k) s[k] = Round((s[k - 2] + s[k - 1] + s[k] + s[k + 1] + s[k + 2]) / 5.0);
    std::int64_t m = 0;
    for (int k = 0; k < 1024; ++k) m = std::max(m, s[k]);
    std::int64_t scale = Round(m / 254.0);
    // A peak of 25400 gives scale 100, and its column becomes 255 - 254 = 1. A peak of 100 rounds
    // to 0 and would divide by zero.
    if (scale == 0) scale = 1;
    for (int c = 0; c < 1024; ++c) {
        const std::int64_t v = 255 - Round(double(s[c]) / double(scale));
        fine[c] = std::uint8_t(std::clamp<std::int64_t>(v, 0, 255));
    }
}

void OpeningWindow(bool stored, DisplayWindow& w) {
    if (!stored) {
        w.DisplayMin = 1000;
        w.DisplayMax = 16000;
    }
    // The top stays and the bottom gives way: 5000 and 5005 become 4993 and 5005.
    if (w.DisplayMin + 12 > w.DisplayMax) w.DisplayMin = w.DisplayMax - 12;
    if (w.DisplayMin < 0) w.DisplayMin = 0;
}

DisplayWindow StorableWindow(const DisplayWindow& w) {
    DisplayWindow out = w;
    // Stopping at 65534 leaves room for low + 1, or the bounds of the next clamp would cross. Two
    // values of 70000 become 65534 and 65535.
    out.DisplayMin = std::clamp(w.DisplayMin, 0, 65534);
    out.DisplayMax = std::clamp(w.DisplayMax, out.DisplayMin + 1, 65535);
    return out;
}

std::int32_t LevelOf(std::int32_t low, std::int32_t high) { return low + (high - low) / 2; }

std::string WindowLevelStatusText(std::int32_t low, std::int32_t high) {
    return "  Window=" + std::to_string(high - low) + "  Level=" + std::to_string(LevelOf(low, high));
}

void PlaceStripMarkers(std::int32_t low, std::int32_t& high, MarkerGeometry& g) {
    if (high < 10) high = 10;
    g.minLeft = low / 32.0;
    // MaxFromMarker adds the 10 back: 16000 gives 490, and (490 + 10) * 32 is 16000 again.
    g.maxLeft = high / 32.0 - 10;
}

void PlaceLines(MarkerGeometry& g) {
    g.maxMedY1 = g.winMaxTop + 25;
    g.maxMedY2 = g.winMedTop;
    g.medMinY1 = g.winMedTop + 25;
    g.medMinY2 = g.winMinTop;
}

void PlaceBarMarkers(MarkerGeometry& g) {
    g.winMinTop = 1023 - g.minLeft;
    g.winMaxTop = 1023 - g.maxLeft - 31;
    g.winMedTop = (g.winMinTop + g.winMaxTop) / 2;
    PlaceLines(g);
}

void StepMaxMarker(MarkerGeometry& g, double d) {
    if (d > 0) {
        if (g.maxLeft + d <= 1013) g.maxLeft += d;
    } else if (g.maxLeft + d >= 10 && g.minLeft + 10 <= g.maxLeft) {
        g.maxLeft += d;
    }
}

void StepMinMarker(MarkerGeometry& g, double d) {
    if (d > 0) {
        if (!(g.minLeft + d > 1010 || g.minLeft + 10 > g.maxLeft)) g.minLeft += d;
    } else if (g.minLeft + d >= 0) {
        g.minLeft += d;
    }
}

std::int32_t MaxFromMarker(const MarkerGeometry& g) { return std::int32_t(Round((g.maxLeft + 10) * 32)); }
std::int32_t MinFromMarker(const MarkerGeometry& g) { return std::int32_t(Round(g.minLeft * 32)); }

void StripFromBar(MarkerGeometry& g, std::int32_t& low, std::int32_t& high) {
    g.minLeft = std::max(0.0, 1023 - g.winMinTop);
    g.maxLeft = std::min(1023.0, 1023 - g.winMaxTop - 31);
    low = MinFromMarker(g);
    high = MaxFromMarker(g);
}

void StepBarMarker(MarkerGeometry& g, BarMarker which, double d, std::int32_t& low, std::int32_t& high) {
    switch (which) {
        case BarMarker::Med:
            g.winMinTop += d;
            g.winMedTop += d;
            g.winMaxTop += d;
            g.maxMedY1 += d;
            g.maxMedY2 += d;
            g.medMinY1 += d;
            g.medMinY2 += d;
            break;
        case BarMarker::Min:
            g.winMinTop += d;
            // The opposite step leaves winMedTop, and with it the level, in place: d = 5 lowers
            // low by 160 and raises high by 160 while StripFromBar does not clamp.
            g.winMaxTop -= d;
            PlaceLines(g);
            break;
        case BarMarker::Max:
            g.winMinTop -= d;
            g.winMaxTop += d;
            PlaceLines(g);
            break;
    }
    StripFromBar(g, low, high);
}

}  // namespace display
