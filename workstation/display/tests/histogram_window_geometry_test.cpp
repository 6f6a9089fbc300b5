/*
 * Checks the sums behind the histogram window: marker places against pixel values, the limits of a
 * marker drag, and the bar picture. The step functions change the markers in place and say whether
 * the step was taken; a refused step leaves them as they were. The middle marker is never stepped
 * here, but follows the other two.
 */
#include "workstation/display/histogram_window_geometry.h"

#include <gtest/gtest.h>

namespace display {
namespace {

TEST(HistogramWindowGeometry, MarkerPlacesAndValues) {
    // The place is value / 64 − 6: 1000 / 64 = 15.625, less 6 is 9.625.
    EXPECT_DOUBLE_EQ(HistMarkerLeft(1000), 9.625);
    EXPECT_DOUBLE_EQ(HistMarkerLeft(16000), 244);
    EXPECT_DOUBLE_EQ(HistMarkerLeft(65000), 1009.625);
    EXPECT_EQ(HistMarkerValue(1018), 65536);
    EXPECT_EQ(HistMarkerValue(-6), 0);
    EXPECT_EQ(HistMarkerValue(1003), 64576);
    // (L + 6) × 64 rounded half to even.
    EXPECT_EQ(HistMarkerValue(9.6328125), 1000);  // 1000.5, half to even
    EXPECT_EQ(HistMarkerValue(9.6484375), 1002);  // 1001.5
}

TEST(HistogramWindowGeometry, DragLimits) {
    struct Row {
        const char* name;
        bool high;
        HistMarkers start;
        double step;
        bool moves;
    };
    // The outer limits apply to the place a step would reach, but the distance to the other marker
    // is taken before the step: from 112, with low at 100, a step of −50 is accepted and ends at
    // 62.
    const Row rows[] = {
        {"high up to 1018", true, {100, 1000, 500}, 18, true},
        {"high past 1018", true, {100, 1000, 500}, 18.5, false},
        {"high down to 6", true, {-6, 10, 0}, -4, true},
        {"high below 6", true, {-6, 10, 0}, -4.5, false},
        {"high within 12 of low", true, {100, 111, 105}, -1, false},
        {"high 12 right of low, one large step", true, {100, 112, 105}, -50, true},
        {"low down to -6", false, {0, 500, 200}, -6, true},
        {"low below -6", false, {0, 500, 200}, -6.5, false},
        {"low up to 1003", false, {990, 1018, 1000}, 13, true},
        {"low past 1003", false, {990, 1018, 1000}, 13.5, false},
        {"low within 24 of high", false, {100, 123, 110}, 1, false},
        {"low 24 left of high", false, {100, 124, 110}, 1, true},
    };
    for (const Row& r : rows) {
        HistMarkers m = r.start;
        const bool moved = r.high ? StepHistHigh(m, r.step) : StepHistLow(m, r.step);
        EXPECT_EQ(moved, r.moves) << r.name;
        const double expected = (r.high ? r.start.high : r.start.low) + (r.moves ? r.step : 0);
        EXPECT_DOUBLE_EQ(r.high ? m.high : m.low, expected) << r.name;
    }
}

TEST(HistogramWindowGeometry, MiddleKeepsItsShareOrItsPlace) {
    HistMarkers m{100, 300, 150};  // a quarter of the way
    // High goes to 400, and a quarter of 300 past 100 is 175. Low then goes to 0, and a quarter of
    // 400 is 100.
    ASSERT_TRUE(StepHistHigh(m, 100));
    EXPECT_DOUBLE_EQ(m.mid, 175);
    ASSERT_TRUE(StepHistLow(m, -100));
    EXPECT_DOUBLE_EQ(m.mid, 100);
    // Low and high at one place: the middle stays where it was.
    HistMarkers together{200, 200, 333};
    // With no width between the two there is no share to keep.
    ASSERT_TRUE(StepHistHigh(together, 50));
    EXPECT_DOUBLE_EQ(together.mid, 333);
}

TEST(HistogramWindowGeometry, BarsRiseFromTheBottomLine) {
    std::array<double, 1024> h{};
    h[0] = 0.3;     // below a half still blackens row 0
    h[1] = 2.5;     // rows 0 … 2 (2.5 rounds to 2)
    h[2] = 10000;   // capped at row 500; the top row stays white
    h[3] = -5;
    const std::vector<std::uint8_t> p = HistogramPicture(h);
    ASSERT_EQ(p.size(), 1024u * 502u);
    // Row 0 is the bottom line of the picture, and a row takes 1024 bytes.
    auto at = [&](int c, int row) { return p[std::size_t(c) + std::size_t(row) * 1024]; };
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(0, 1), 255);
    EXPECT_EQ(at(1, 2), 0);
    EXPECT_EQ(at(1, 3), 255);
    EXPECT_EQ(at(2, 500), 0);
    EXPECT_EQ(at(2, 501), 255);
    EXPECT_EQ(at(3, 0), 255);
    EXPECT_EQ(at(1023, 0), 255);
}

}  // namespace
}  // namespace display
