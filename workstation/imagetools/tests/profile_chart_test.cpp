// The density profile's chart: its frame, the curve with its joins and end marks, the
// sample positions along every kind of line, and the lines it refuses.
#include "workstation/imagetools/profile_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "workstation/imagetools/measure_marks.h"

namespace imagetools {
namespace {

using Chart = std::vector<std::uint8_t>;

bool Red(const Chart& c, int p, int row) {
    const std::size_t at = std::size_t(row * kProfileRowBytes + 3 * p);
    return c[at] == 0 && c[at + 1] == 0 && c[at + 2] == 255;
}

void PaintRed(Chart& c, int p, int row) {
    const std::size_t at = std::size_t(row * kProfileRowBytes + 3 * p);
    c[at] = c[at + 1] = 0;
    c[at + 2] = 255;
}

// The rows of column p painted red.
std::vector<int> RedRows(const Chart& c, int p) {
    std::vector<int> rows;
    for (int r = 0; r < kProfileHeight; ++r)
        if (Red(c, p, r)) rows.push_back(r);
    return rows;
}

TEST(ProfileChart, FrameAxesAndTicks) {
    const Chart c = EmptyProfileChart();
    ASSERT_EQ(c.size(), std::size_t(kProfileRowBytes * kProfileHeight));
    auto byte = [&](int b, int row) { return c[std::size_t(row * kProfileRowBytes + b)]; };
    EXPECT_EQ(byte(0, 150), 0);    // left axis
    EXPECT_EQ(byte(3, 150), 255);
    EXPECT_EQ(byte(900, 0), 0);    // bottom axis
    EXPECT_EQ(byte(6, 40), 0);     // level tick
    EXPECT_EQ(byte(7, 40), 255);
    EXPECT_EQ(byte(6, 190), 255);  // none above 180
    EXPECT_EQ(byte(3 * 30, 2), 0);      // position tick every 10
    EXPECT_EQ(byte(3 * 30, 3), 255);
    EXPECT_EQ(byte(3 * 50, 3), 0);      // longer every 50
    EXPECT_EQ(byte(3 * 100, 5), 0);     // longest every 100
    EXPECT_EQ(byte(3 * 50, 5), 255);
    EXPECT_EQ(byte(13, 100), 0);   // middle level
    EXPECT_EQ(byte(19, 199), 0);   // top level
    EXPECT_EQ(byte(20, 199), 255);
}

// A horizontal line of 300 view pixels over value 128, its start cross burned with 255 and
// its end square too, as the second click leaves the view when it samples.
TEST(ProfileChart, ThreeHundredPixelLineGivesTheChartItShould) {
    std::vector<std::uint8_t> view(1024 * 1024, 128);
    НарисоватьКрест(view, 100, 500, 255);
    НарисоватьКвадрат(view, 400, 500, 255);
    const ProfileChart got = BuildProfileChart(view, 100, 500, 400, 500);
    ASSERT_EQ(got.status, ProfileChart::Built);

    Chart want = EmptyProfileChart();
    for (int p = 0; p <= 2; ++p) PaintRed(want, p, 199);  // on the cross
    for (int p = 3; p <= 295; ++p) PaintRed(want, p, 100);
    for (int r : {98, 99, 101, 102}) PaintRed(want, 2, r);
    for (int p = 297; p <= 300; ++p)
        for (int r = 98; r <= 102; ++r) PaintRed(want, p, r);
    for (int row : {0, 199})
        for (int b = 0; b <= 8; ++b) want[std::size_t(row * kProfileRowBytes + b)] = 0;
    EXPECT_TRUE(got.bytes == want);
    EXPECT_EQ(RedRows(got.bytes, 150), std::vector<int>{100});
}

TEST(ProfileChart, JoinsOfStepsLargerThanOne) {
    std::vector<std::uint8_t> view(1024 * 1024, 0);
    for (int col = 60; col < 1024; ++col) view[std::size_t(1023 - 300) * 1024 + std::size_t(col)] = 255;
    const ProfileChart got = BuildProfileChart(view, 40, 300, 100, 300);
    ASSERT_EQ(got.status, ProfileChart::Built);
    // Sample 20 jumps from 0 to 199: column 19 is joined from row 0 up to row 199.
    EXPECT_EQ(RedRows(got.bytes, 19).size(), 200u);
    EXPECT_EQ(RedRows(got.bytes, 21), std::vector<int>{199});
}

TEST(ProfileChart, VerticalLineUpwardsSamplesFromItsStart) {
    // A gentle ramp over the rows, so no step needs a join.
    std::vector<std::uint8_t> view(1024 * 1024);
    for (int row = 0; row < 1024; ++row)
        for (int col = 0; col < 1024; ++col) view[std::size_t(row) * 1024 + std::size_t(col)] = std::uint8_t(row / 4);
    const ProfileChart got = BuildProfileChart(view, 500, 800, 500, 600);
    ASSERT_EQ(got.status, ProfileChart::Built);
    for (int i = 3; i <= 195; i += 24) {
        const int row = 1023 - (800 - i);
        const int level = int(std::nearbyint(double(row / 4) / 255 * 199));
        EXPECT_EQ(RedRows(got.bytes, i), std::vector<int>{level}) << "sample " << i;
    }
}

TEST(ProfileChart, DiagonalSamplesFollowTheRoundedColumn) {
    // Each column its own value: the plotted level tells which column was read.
    std::vector<std::uint8_t> view(1024 * 1024, 0);
    for (int row = 0; row < 1024; ++row)
        for (int col = 0; col < 1024; ++col) view[std::size_t(row) * 1024 + std::size_t(col)] = std::uint8_t(col * 2);
    const ProfileChart got = BuildProfileChart(view, 20, 30, 30, 40);  // n = 14
    ASSERT_EQ(got.status, ProfileChart::Built);
    for (int i = 4; i <= 9; ++i) {
        const int column = int(std::nearbyint(10.0 * i / 14 + 20));
        const int level = int(std::nearbyint(column * 2 / 255.0 * 199));
        EXPECT_TRUE(Red(got.bytes, i, level)) << "sample " << i;
    }
}

TEST(ProfileChart, LengthsAcceptedAndRefused) {
    const std::vector<std::uint8_t> view(1024 * 1024, 50);
    struct Case {
        float x1, y1, x2, y2;
        ProfileChart::Status want;
    } cases[] = {
        {100, 100, 611, 100, ProfileChart::Built},    // 511
        {100, 100, 612, 100, ProfileChart::TooLong},  // 512
        {100, 100, 100, 100, ProfileChart::ZeroLength},
        {100, 100, 104, 100, ProfileChart::TooShort},  // no level for the end mark
        {100, 100, 105, 100, ProfileChart::Built},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildProfileChart(view, c.x1, c.y1, c.x2, c.y2).status, c.want) << c.x2 - c.x1;
}

TEST(ProfileChart, ShortLinesMarkTheirStartAtTheBottom) {
    const std::vector<std::uint8_t> view(1024 * 1024, 255);
    for (const float length : {5.0f, 6.0f, 7.0f}) {
        const ProfileChart got = BuildProfileChart(view, 100, 100, 100 + length, 100);
        ASSERT_EQ(got.status, ProfileChart::Built) << length;
        EXPECT_TRUE(Red(got.bytes, 2, 1) && Red(got.bytes, 2, 2)) << length;  // level 3 not computed: 0
        EXPECT_FALSE(Red(got.bytes, 2, 3)) << length;
    }
}

}  // namespace
}  // namespace imagetools
