/*
 * Checks the arithmetic behind the display window: the fine histogram, the limits on opening and
 * stored windows, the status text, and the markers that set the window by dragging. Strip markers
 * hold the window as horizontal positions at 32 values per pixel, and bar markers are vertical
 * positions derived from them. A drag on the bar is turned back into strip positions and then into
 * low and high values.
 */
#include "workstation/display/window_level.h"

#include <gtest/gtest.h>

#include <vector>

namespace display {
namespace {

TEST(FineHistogram, EmptyRectangleIsAllBackgroundAndFullColumnIsBrightest) {
    std::vector<std::int32_t> h(65536, 0);
    FineHistogramArray fine{};
    ВычислитьГистограммуТонкую(h, fine);
    for (std::uint8_t f : fine) EXPECT_EQ(f, 255);

    // Each fine column covers 32 values, so this fills column 500 alone, values 16000 to 16031.
    for (int v = 32 * 500; v < 32 * 501; ++v) h[v] = 1000;
    ВычислитьГистограммуТонкую(h, fine);
    EXPECT_EQ(fine[0], 255);
    EXPECT_LT(fine[500], fine[498]);
    EXPECT_LE(*std::min_element(fine.begin(), fine.end()), 1);
    // A histogram that is too short gives all zeros, unlike an empty one of full length, which
    // gives 255.
    ВычислитьГистограммуТонкую(std::span<const std::int32_t>(h.data(), 100), fine);
    for (std::uint8_t f : fine) EXPECT_EQ(f, 0);
}

TEST(OpeningWindow, StoredValuesAreWidenedAndKeptNonNegative) {
    struct Row {
        bool stored;
        std::int32_t low, high, shownLow, shownHigh;
    };
    // For 5000..5005 the low end drops by 7 to 4993 and the high end stays. The same drop from 3
    // would give -4, so it is held at 0. Without a stored window the input is ignored for
    // 1000..16000.
    for (const Row r : {Row{true, 5000, 5005, 4993, 5005}, Row{true, 3, 8, 0, 8},
                        Row{false, 7, 9, 1000, 16000}, Row{true, 2000, 9000, 2000, 9000}}) {
        DisplayWindow w;
        w.DisplayMin = r.low;
        w.DisplayMax = r.high;
        OpeningWindow(r.stored, w);
        EXPECT_EQ(w.DisplayMin, r.shownLow) << r.low << ".." << r.high;
        EXPECT_EQ(w.DisplayMax, r.shownHigh);
    }
}

TEST(StorableWindow, IsInsideTheValueRangeAndAtLeastOneWide) {
    struct Row {
        std::int32_t low, high, storedLow, storedHigh;
    };
    // The low end is limited to 65534 so that a high end one above it still fits in 65535. A
    // reversed pair such as 40000, 300 keeps its low end and becomes 40000..40001.
    for (const Row r : {Row{0, 33056, 0, 33056}, Row{40000, 300, 40000, 40001}, Row{-320, -100, 0, 1},
                        Row{70000, 80000, 65534, 65535}, Row{100, 100, 100, 101}}) {
        DisplayWindow w;
        w.DisplayMin = r.low;
        w.DisplayMax = r.high;
        w.DisplayMid = 5;
        const DisplayWindow s = StorableWindow(w);
        EXPECT_EQ(s.DisplayMin, r.storedLow) << r.low << ".." << r.high;
        EXPECT_EQ(s.DisplayMax, r.storedHigh);
        EXPECT_EQ(s.DisplayMid, 5);
    }
}

TEST(WindowLevel, LevelDropsTheHalfAndStatusText) {
    EXPECT_EQ(LevelOf(1000, 1003), 1001);
    EXPECT_EQ(WindowLevelStatusText(1000, 16000), "  Window=15000  Level=8500");
}

MarkerGeometry DefaultMarkers() {
    MarkerGeometry g;
    // PlaceStripMarkers may raise the high value, so it needs a variable. The bar markers are
    // computed from the strip positions and must be placed second.
    std::int32_t high = 16000;
    PlaceStripMarkers(1000, high, g);
    PlaceBarMarkers(g);
    return g;
}

TEST(StripMarkers, DefaultPlacesAndDragLimits) {
    MarkerGeometry g = DefaultMarkers();
    EXPECT_DOUBLE_EQ(g.minLeft, 31.25);
    // The high marker sits 10 pixels left of its value: 16000 / 32 - 10 = 490.
    EXPECT_DOUBLE_EQ(g.maxLeft, 490);
    EXPECT_DOUBLE_EQ(g.winMinTop, 1023 - 31.25);
    EXPECT_DOUBLE_EQ(g.winMaxTop, 1023 - 490 - 31);

    for (int i = 0; i < 1000; ++i) StepMaxMarker(g, 1);
    EXPECT_EQ(MaxFromMarker(g), 32736);
    for (int i = 0; i < 1000; ++i) StepMinMarker(g, -0.25);
    EXPECT_EQ(MinFromMarker(g), 0);

    // Left drag of the high marker stops once it is within 10 pixels, at most one step on.
    g.minLeft = 300;
    g.maxLeft = 400;
    // Steps of 7 from 400 reach 316, still more than 10 away from 300, then 309, where the marker
    // stops.
    for (int i = 0; i < 100; ++i) StepMaxMarker(g, -7);
    EXPECT_GE(g.maxLeft, 300 + 10 - 7);
    EXPECT_LT(g.maxLeft, 300 + 10);

    std::int32_t high = 5;
    PlaceStripMarkers(0, high, g);
    // A window narrower than 10 values is widened by raising the caller's high value.
    EXPECT_EQ(high, 10);
}

TEST(BarMarkers, WindowWidensAroundTheLevelAndStripMarkersAreHeld) {
    MarkerGeometry g = DefaultMarkers();
    std::int32_t low = 0, high = 0;
    StripFromBar(g, low, high);
    const std::int32_t low0 = low, high0 = high;
    // Five pixels are 5 * 32 = 160 values, and the opposite end moves equally far the other way,
    // which keeps the level.
    StepBarMarker(g, BarMarker::Min, 5, low, high);
    EXPECT_EQ(low, low0 - 160);
    EXPECT_EQ(high, high0 + 160);
    EXPECT_EQ(LevelOf(low, high), LevelOf(low0, high0));

    g = DefaultMarkers();
    StepBarMarker(g, BarMarker::Max, -5000, low, high);
    EXPECT_DOUBLE_EQ(g.winMaxTop, 1023 - 490 - 31 - 5000);  // the bar marker goes where dragged
    // The strip marker is held although the bar marker is not. The limit is 1033 * 32 = 33056, ten
    // pixels beyond the 32736 reached by dragging the strip marker itself.
    EXPECT_EQ(high, 33056);

    g = DefaultMarkers();
    // Dragging the middle marker shifts both ends together, so the width stays 16000 - 1000 =
    // 15000.
    StepBarMarker(g, BarMarker::Med, 3, low, high);
    EXPECT_EQ(high - low, 15000);
    EXPECT_DOUBLE_EQ(g.maxMedY1, g.winMaxTop + 25);
}

}  // namespace
}  // namespace display
