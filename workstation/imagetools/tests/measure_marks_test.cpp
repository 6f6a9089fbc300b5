// The marks burned at the clicks and the linked thresholds of the object selection.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "workstation/imagetools/binarisation_link.h"
#include "workstation/imagetools/measure_marks.h"

namespace imagetools {
namespace {

using Pixels = std::set<std::pair<int, int>>;  // (column, row), rows bottom first

// Collects the pixels of value 255, so it finds marks only when they are burned with 255 on a
// buffer cleared to another value.
Pixels Set(const std::vector<std::uint8_t>& px, int side) {
    Pixels s;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            if (px[std::size_t(r) * std::size_t(side) + std::size_t(c)] == 255) s.insert({c, r});
    return s;
}

TEST(MeasureMarks, CrossSquareAndTheirPlaces) {
    std::vector<std::uint8_t> view(1024 * 1024, 0);
    НарисоватьКрест(view, 10.5f, 20.4f, 255);  // 10.5 rounds to 10, 20.4 to 20: row 1003
    EXPECT_EQ(Set(view, 1024), (Pixels{{8, 1003}, {9, 1003}, {10, 1003}, {11, 1003}, {12, 1003},
                                       {10, 1001}, {10, 1002}, {10, 1004}, {10, 1005}}));
    std::fill(view.begin(), view.end(), 0);
    НарисоватьКвадрат(view, 100, 100, 255);
    // Centred on column 100 and row 923, the filled 5 × 5 square spans columns 98 to 102 and rows
    // 921 to 925.
    const Pixels square = Set(view, 1024);
    EXPECT_EQ(square.size(), 25u);
    EXPECT_TRUE(square.count({98, 921}) && square.count({102, 925}));

    std::vector<std::uint8_t> full(2048 * 2048, 0);
    // In the 2048-wide buffer the view's offset is added after the flip: column 300 + 10 = 310,
    // row 200 + (1023 − 20) = 1203.
    НарисоватьКрестПриУвеличении(full, 300, 200, 10, 20, 255);
    const Pixels cross = Set(full, 2048);
    EXPECT_EQ(cross.size(), 9u);
    EXPECT_TRUE(cross.count({310, 1203}));

    // At the very edge only the pixels inside are burned.
    std::fill(view.begin(), view.end(), 0);
    // The centre falls on column 0, row 1023; the two arms that would leave the buffer are cut,
    // which leaves 1 + 2 + 2 pixels.
    НарисоватьКрест(view, 0, 0, 255);
    EXPECT_EQ(Set(view, 1024).size(), 5u);
}

// The switch lies between 128 and 129: values up to 128 get a white mark, higher ones a black
// mark.
TEST(MeasureMarks, LightOnDarkDarkOnLight) {
    EXPECT_EQ(MarkValue(0), 255);
    EXPECT_EQ(MarkValue(128), 255);
    EXPECT_EQ(MarkValue(129), 0);
    EXPECT_EQ(MarkValue(255), 0);
}

// The gap is upper minus lower. Moving the lower slider yields value + gap, moving the upper one
// value − gap: 650 + 300 = 950 and 950 − 300 = 650. Results outside 0 to 1000 give no value
// instead of being clamped, as with 750 + 300 = 1050; both ends themselves are allowed.
TEST(ThresholdLink, TheOtherSliderKeepsTheGapWithinItsRange) {
    struct Case {
        std::int32_t value, gap;
        bool lowerMoved, linked;
        std::optional<std::int32_t> want;
    } cases[] = {
        {650, 300, true, true, 950},        {750, 300, true, true, std::nullopt},
        {600, 300, true, true, 900},        {650, 300, true, false, std::nullopt},
        {950, 300, false, true, 650},       {200, 300, false, true, std::nullopt},
        {500, -200, true, true, 300},       {100, -200, true, true, std::nullopt},
        {0, 0, true, true, 0},              {1000, 0, false, true, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkedThreshold(c.value, c.gap, c.lowerMoved, c.linked), c.want)
            << c.value << " gap " << c.gap << (c.lowerMoved ? " lower" : " upper");
}

}  // namespace
}  // namespace imagetools
