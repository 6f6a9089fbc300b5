#include "workstation/display/loupe_filters.h"

#include <gtest/gtest.h>

namespace display {
namespace {

BytePicture Filled(std::int32_t side, std::uint8_t v) {
    BytePicture p(side, side);
    std::fill(p.pixels.begin(), p.pixels.end(), v);
    return p;
}

// A source whose pixel tells where it came from: x in the low bits, y above.
BytePicture Ramp() {
    BytePicture s(128, 128);
    for (int x = 0; x < 128; ++x)
        for (int y = 0; y < 128; ++y) s.at(x, y) = std::uint8_t((x + 2 * y) % 251);
    return s;
}

TEST(InterpolationZoom, ModeZeroLeavesLastColumnAndTopLineButTheCorner) {
    const BytePicture s = Ramp();
    BytePicture d(256, 256);
    ASSERT_TRUE(InterpolationZoom(s, d, 256, 0, 2));
    for (int k = 0; k < 255; ++k) {
        EXPECT_EQ(d.at(255, k), 0) << k;
        EXPECT_EQ(d.at(k, 255), 0) << k;
    }
    EXPECT_EQ(d.at(255, 255), s.at(127, 127));
    EXPECT_EQ(d.at(10, 20), s.at(5, 10));
    // Each neighbour is halved before the sum.
    BytePicture threes = Filled(128, 3);
    ASSERT_TRUE(InterpolationZoom(threes, d, 256, 0, 2));
    EXPECT_EQ(d.at(1, 0), 2);
    EXPECT_EQ(d.at(0, 1), 2);
    EXPECT_EQ(d.at(1, 1), 3);
}

TEST(InterpolationZoom, DiagonalModesHaveABlackRing) {
    for (int mode : {2, 3}) {
        BytePicture d(256, 256);
        ASSERT_TRUE(InterpolationZoom(Filled(128, 200), d, 256, mode, 2));
        for (int k = 0; k < 256; ++k) {
            EXPECT_EQ(d.at(k, 0), 0) << mode << " bottom " << k;
            EXPECT_EQ(d.at(0, k), 0) << mode << " left " << k;
            if (k < 255) {
                EXPECT_EQ(d.at(254, k), 0) << mode << " right " << k;
                EXPECT_EQ(d.at(k, 254), 0) << mode << " top " << k;
            }
        }
        EXPECT_EQ(d.at(1, 100), 100) << mode;  // half the neighbouring value
        EXPECT_EQ(d.at(100, 100), 200) << mode;
    }
}

TEST(InterpolationZoom, PreFilterKeepsADifferenceOfTenAndReplacesEleven) {
    // A lone bright pixel on a flat ground: D1 − D2 = (3a + 2g) / 5 − g = 3 (a − g) / 5.
    struct Row {
        int mode, ground, centre, expected;
    };
    // a − g = 17: D1 = 110.2 → 110, D2 = 100, difference 10: kept.
    // a − g = 19: D1 = 111.4 → 111, difference 11: 3 · 111 − 2 · 100 = 133.
    // Mode 3 reads the other diagonal, which also holds the ground here.
    for (const Row r : {Row{2, 100, 117, 117}, Row{2, 100, 119, 133}, Row{3, 100, 117, 117}, Row{3, 100, 119, 133},
                        Row{2, 250, 0, 0}, Row{2, 0, 255, 255}}) {
        BytePicture s = Filled(128, std::uint8_t(r.ground));
        s.at(60, 60) = std::uint8_t(r.centre);
        BytePicture d(256, 256);
        ASSERT_TRUE(InterpolationZoom(s, d, 256, r.mode, 2));
        EXPECT_EQ(d.at(120, 120), r.expected) << r.mode << " " << r.ground << " " << r.centre;
    }
}

TEST(InterpolationZoom, LibraryModeWithBothBoxesShowsThirtyTwoToNinetyFive) {
    const BytePicture s = Ramp();
    BytePicture two(256, 256), four(256, 256);
    ASSERT_TRUE(InterpolationZoom(s, two, 256, 1, 2));
    ASSERT_TRUE(InterpolationZoom(s, four, 256, 1, 4));
    for (int i = 0; i < 256; i += 7) {
        for (int j = 0; j < 256; j += 5) {
            EXPECT_EQ(two.at(i, j), s.at(i / 2, j / 2)) << i << "," << j;
            EXPECT_EQ(four.at(i, j), s.at(32 + i / 4, 32 + j / 4)) << i << "," << j;
        }
    }
}

TEST(InterpolationZoom, ModesOutsideTheFourWriteNothing) {
    for (int mode : {4, -1, 99}) {
        BytePicture d = Filled(256, 9);
        EXPECT_TRUE(InterpolationZoom(Ramp(), d, 256, mode, 2));
        EXPECT_EQ(d.pixels, Filled(256, 9).pixels) << mode;
    }
}

TEST(InterpolationZoom, ASourceTooSmallEndsWithoutReadingOutside) {
    BytePicture small(64, 64), d(256, 256);
    for (int mode : {0, 1, 2, 3}) EXPECT_FALSE(InterpolationZoom(small, d, 256, mode, 2)) << mode;
}

TEST(MatOOptimal, UniformAreaOutlierEdgeAndTexture) {
    BytePicture v = Filled(1024, 80);
    std::int32_t r = -1;
    ASSERT_TRUE(MatOOptimal(v, 500, 500, 3, 4, 2, r));
    EXPECT_EQ(r, 80);
    // The outlier's own value is left out of the statistics.
    v.at(600, 600) = 250;
    ASSERT_TRUE(MatOOptimal(v, 600, 600, 0, 0, 2, r));
    EXPECT_EQ(r, 80);
    // Within 4 of the edge the first window reaches outside: the error path, even though a
    // smaller window would fit.
    for (auto [x, y] : {std::pair{3, 500}, std::pair{500, 3}, std::pair{1020, 500}, std::pair{500, 1020}}) {
        r = -1;
        EXPECT_FALSE(MatOOptimal(v, 0, 0, x, y, 2, r)) << x << "," << y;
        EXPECT_EQ(r, -1);
    }
    EXPECT_TRUE(MatOOptimal(v, 0, 0, 4, 4, 2, r));
    // A textured area keeps its pixel: no window's spread is within the limit.
    BytePicture checker(1024, 1024);
    for (int x = 0; x < 1024; ++x)
        for (int y = 0; y < 1024; ++y) checker.at(x, y) = std::uint8_t((x + y) % 2 ? 200 : 10);
    ASSERT_TRUE(MatOOptimal(checker, 100, 100, 0, 1, 2, r));
    EXPECT_EQ(r, 200);
}

TEST(MatOOptimal, NarrowerWindowTakenWhenTheWideOneSpreads) {
    // A dark line 4 pixels away spoils the 9 × 9 window but not the 7 × 7 one.
    BytePicture v = Filled(1024, 100);
    for (int y = 0; y < 1024; ++y) v.at(504, y) = 0;
    v.at(500, 500) = 107;
    std::int32_t r = 0;
    ASSERT_TRUE(MatOOptimal(v, 500, 500, 0, 0, 2, r));
    EXPECT_EQ(r, 100);
}

TEST(MatOOptimal, TheWholeAreaAtOnceGivesEveryPixelsOwnResult) {
    // Noise of a few grey levels over steps and lines: every radius and the unchanged
    // pixel all occur.
    BytePicture v(1024, 1024);
    std::uint32_t seed = 12345;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            seed = seed * 1103515245u + 12345u;
            v.at(x, y) = std::uint8_t((x / 37 % 2 ? 120 : 60) + (y % 29 == 0 ? 90 : 0) + int(seed >> 29));
        }
    BytePicture area(256, 256);
    ASSERT_TRUE(MatOOptimalArea(v, 300, 500, 2, area));
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 256; ++y) {
            std::int32_t one = -1;
            ASSERT_TRUE(MatOOptimal(v, 300, 500, x, y, 2, one));
            ASSERT_EQ(area.at(x, y), one) << x << "," << y;
        }
    // Any pixel within 4 of the edge refuses the whole area, writing nothing.
    BytePicture untouched(256, 256);
    EXPECT_FALSE(MatOOptimalArea(v, 3, 500, 2, untouched));
    EXPECT_FALSE(MatOOptimalArea(v, 300, 1024 - 256 - 3, 2, untouched));
    EXPECT_TRUE(MatOOptimalArea(v, 4, 4, 2, untouched));
}

TEST(SigmaFilter, EqualNeighboursGiveTheirValueWhateverTheCentre) {
    for (int centre : {0, 77, 78, 255}) {
        BytePicture p = Filled(256, 77);
        p.at(10, 10) = std::uint8_t(centre);
        std::int32_t r = -1;
        ASSERT_TRUE(СреднееСУчетомДисперсии(p, 10, 10, 2, 1, r));
        EXPECT_EQ(r, 77) << centre;
    }
    BytePicture p = Filled(256, 77);
    std::int32_t r = 0;
    EXPECT_FALSE(СреднееСУчетомДисперсии(p, 1, 10, 2, 1, r));
    EXPECT_FALSE(СреднееСУчетомДисперсии(p, 10, 254, 2, 1, r));
}

TEST(SigmaFilter, CentreWithinASpreadIsKept) {
    // Neighbours alternate 60 and 100 (mean about 80, spread about 20): 85 stays, 101 goes.
    for (auto [centre, expected] : {std::pair{85, 85}, std::pair{101, 80}, std::pair{59, 80}}) {
        BytePicture p(16, 16);
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y) p.at(x, y) = std::uint8_t((x + y) % 2 ? 60 : 100);
        p.at(8, 8) = std::uint8_t(centre);
        std::int32_t r = 0;
        ASSERT_TRUE(СреднееСУчетомДисперсии(p, 8, 8, 2, 1, r));
        EXPECT_EQ(r, expected) << centre;
    }
}

}  // namespace
}  // namespace display
