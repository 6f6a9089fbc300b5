// Lines burnt into a picture: which pixels, in which colour, and when nothing at all.
#include "workstation/imagetools/burn_line.h"

#include <gtest/gtest.h>

#include <set>

namespace imagetools {
namespace {

using Pixels = std::set<std::pair<int, int>>;  // (column, row) of the picture

// Collects the pixels that differ from the background. Comparing whole sets makes a stray pixel
// fail a case just as a missing one does.
Pixels Drawn(const std::vector<std::uint8_t>& px, int side, std::uint8_t background) {
    Pixels s;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            if (px[std::size_t(r) * std::size_t(side) + std::size_t(c)] != background) s.insert({c, r});
    return s;
}

// The last argument, 10, is the highest index of the 11 × 11 picture, and y counts up from its
// last row: y = 1 lands in row 9. Halves go to the even number, so the steep line has x = 0.5 in
// column 0 and x = 1.5 in column 2.
TEST(BurnLine, PixelsOfEachKindOfSegment) {
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        Pixels want;
    } cases[] = {
        {"vertical", 3, 1, 3, 4, {{3, 6}, {3, 7}, {3, 8}, {3, 9}}},
        {"horizontal", 6, 2, 2, 2, {{2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}}},
        {"shallow", 0, 0, 4, 2, {{0, 10}, {1, 10}, {2, 9}, {3, 8}, {4, 8}}},
        {"steep", 0, 0, 2, 4, {{0, 10}, {0, 9}, {1, 8}, {2, 7}, {2, 6}}},
        {"end outside", 0, 0, 11, 3, {}},
        {"end below zero", -0.5f, 0, 4, 3, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> px(11 * 11, 100);
        НарисоватьЛинию(c.x1, c.y1, c.x2, c.y2, 255, px, 10);
        EXPECT_EQ(Drawn(px, 11, 100), c.want) << c.name;
    }
}

TEST(BurnLine, FullColumnAndColours) {
    std::vector<std::uint8_t> px(1024 * 1024, 100);
    НарисоватьЛинию(10, 0, 10, 1023, 255, px, 1023);
    for (int r = 0; r < 1024; ++r) ASSERT_EQ(px[std::size_t(r) * 1024 + 10], 255) << r;
    // With the column checked above, a count of 1024 proves that nothing beside it was touched.
    EXPECT_EQ(Drawn(px, 1024, 100).size(), 1024u);
    std::vector<std::uint8_t> untouched = px;
    // Column 1024 is one past the edge, so the whole line is refused, not clipped.
    НарисоватьЛинию(10, 0, 1024, 5, 255, px, 1023);
    EXPECT_EQ(px, untouched);
    // Any colour but 255 burns black.
    НарисоватьЛинию(20, 5, 30, 5, 200, px, 1023);
    EXPECT_EQ(px[std::size_t(1018) * 1024 + 25], 0);
}

}  // namespace
}  // namespace imagetools
