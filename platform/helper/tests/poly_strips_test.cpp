/*
 * Checks the conversion of polygons into horizontal strips against a separate even-odd test of
 * pixel centres. PolyCalcStrips prepares one polygon, and the PolyGetLine calls that follow read
 * that prepared state, so each test has to prepare before it asks for lines. FromStrips and
 * Reference both yield pixel sets, which lets whole shapes be compared at once.
 */
#include "platform/helper/poly_strips.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// The pixels PolyGetLine reports for lines 0 … maxY.
Pixels FromStrips(int maxY) {
    Pixels out;
    std::array<std::int32_t, 64> buf{};
    for (int i = 0; i <= maxY; ++i) {
        // The odd start value exposes an output left unset: −7 % 2 is −1, which fails the parity
        // check below.
        std::int32_t count = -7;
        const std::int32_t r = PolyGetLine(i, count, buf);
        EXPECT_EQ(r >= 1, count >= 1);
        EXPECT_EQ(count % 2, 0);
        // Both ends belong to a strip, so the pair 0, 9 stands for ten pixels. The set merges a
        // pixel reported twice.
        for (int k = 0; k + 1 < count; k += 2) {
            EXPECT_LE(buf[std::size_t(k)], buf[std::size_t(k + 1)]);
            for (int x = buf[std::size_t(k)]; x <= buf[std::size_t(k + 1)]; ++x) out.insert({x, i});
        }
    }
    return out;
}

// Independent reference: even-odd crossing test of every pixel centre.
Pixels Reference(const std::vector<std::int16_t>& xy, int maxX, int maxY) {
    Pixels out;
    const std::size_t n = xy.size() / 2;
    for (int y = 0; y <= maxY; ++y)
        for (int x = 0; x <= maxX; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            bool inside = false;
            // b trails a by one and starts at the last vertex, which closes the outline. A
            // repeated first vertex only adds an edge of no height, which cannot be crossed.
            for (std::size_t a = 0, b = n - 1; a < n; b = a++) {
                const double xa = xy[2 * a], ya = xy[2 * a + 1], xb = xy[2 * b], yb = xy[2 * b + 1];
                // Vertices are whole numbers and centres end in .5, so no vertex lies level with a
                // centre. The first condition also implies ya ≠ yb, so the division is never by
                // zero.
                if ((ya > py) != (yb > py) && px < (xb - xa) * (py - ya) / (yb - ya) + xa) inside = !inside;
            }
            if (inside) out.insert({x, y});
        }
    return out;
}

TEST(PolyStrips, RectangleCountsItsAreaAndItsLastLineIsEmpty) {
    const std::vector<std::int16_t> xy = {0, 0, 10, 0, 10, 5, 0, 5, 0, 0};  // first vertex repeated
    ASSERT_NE(PolyCalcStrips(5, xy), 0);
    EXPECT_EQ(FromStrips(5).size(), 50u);
    std::array<std::int32_t, 64> buf{};
    std::int32_t count = 0;
    EXPECT_EQ(PolyGetLine(2, count, buf), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[1], 9);
    EXPECT_EQ(PolyGetLine(5, count, buf), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(PolyGetLine(-1, count, buf), 0);
    EXPECT_EQ(PolyGetLine(1000, count, buf), 0);
}

TEST(PolyStrips, MatchesPixelCentreReference) {
    const std::vector<std::vector<std::int16_t>> fixed = {
        {0, 0, 20, 0, 20, 20, 14, 20, 14, 6, 6, 6, 6, 20, 0, 20, 0, 0},  // U: two strips a line
        {0, 10, 10, 0, 20, 10, 10, 20, 0, 10},                           // diamond
        {3, 0, 0, 17, 9, 4, 13, 19, 3, 0},                               // thin spikes
    };
    for (const auto& xy : fixed) {
        ASSERT_NE(PolyCalcStrips(std::int32_t(xy.size() / 2), xy), 0);
        EXPECT_EQ(FromStrips(20), Reference(xy, 20, 20));
    }
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> coord(0, 60);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::int16_t> xy;
        // The vertex count runs from 3 to 11; the first vertex is then repeated, hence n + 1 in
        // the call.
        const int n = 3 + round % 9;
        for (int k = 0; k < 2 * n; ++k) xy.push_back(std::int16_t(coord(rng)));
        xy.push_back(xy[0]);
        xy.push_back(xy[1]);
        if (PolyCalcStrips(n + 1, xy) == 0) continue;  // all vertices on one line
        EXPECT_EQ(FromStrips(60), Reference(xy, 60, 60)) << "round " << round;
    }
}

TEST(PolyStrips, EveryStripOfALineAndNeverBeyondTheBuffer) {
    // A comb of 40 teeth, each 1 pixel wide with a 1 pixel gap, from line 0 to 9; a bar below.
    std::vector<std::int16_t> xy = {0, 12};
    for (int t = 0; t < 40; ++t) {
        xy.insert(xy.end(), {std::int16_t(2 * t), 0, std::int16_t(2 * t + 1), 0, std::int16_t(2 * t + 1), 10,
                             std::int16_t(2 * t + 2), 10});
    }
    xy.insert(xy.end(), {80, 12, 0, 12});
    ASSERT_NE(PolyCalcStrips(std::int32_t(xy.size() / 2), xy), 0);
    // Every strip of the line, past the 32 a fixed buffer once held.
    std::array<std::int32_t, 100> buf{};
    std::int32_t count = 0;
    EXPECT_EQ(PolyGetLine(3, count, buf), 1);
    EXPECT_EQ(count, 80);
    EXPECT_EQ(buf[78], 78);

    std::array<std::int32_t, 6> small{};
    small.fill(-1);
    // Five slots hold two whole pairs; the odd slot must stay untouched rather than receive half a
    // strip.
    EXPECT_EQ(PolyGetLine(3, count, std::span<std::int32_t>(small.data(), 5)), 1);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(small[4], -1);
}

TEST(PolyStrips, DegeneratePolygonsFail) {
    // All of flat lies at height 4 and is refused, while the closed segment in line spans heights
    // 0 to 5 and is accepted.
    const std::vector<std::int16_t> flat = {0, 4, 9, 4, 3, 4, 0, 4};
    const std::vector<std::int16_t> line = {0, 0, 5, 5, 0, 0};
    EXPECT_EQ(PolyCalcStrips(4, flat), 0);
    EXPECT_EQ(PolyCalcStrips(2, line), 0);
    EXPECT_EQ(PolyCalcStrips(4, line), 0);  // fewer values than vertices claimed
    EXPECT_EQ(PolyCalcStrips(-3, line), 0);
    EXPECT_NE(PolyCalcStrips(3, line), 0);  // closed segment: prepared, but no pixel inside
    EXPECT_TRUE(FromStrips(5).empty());
}

}  // namespace
}  // namespace platform
