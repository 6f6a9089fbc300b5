// The mouse tools' numbers and the two filters: the angle, the transform to standard, the
// mean under a point, and the sharpening and smoothing against a plain window sum.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "archiveviewer/viewers/legacy_bitmap.h"
#include "archiveviewer/viewers/view_angle.h"
#include "archiveviewer/viewers/view_filters.h"
#include "archiveviewer/viewers/view_transform.h"

namespace viewers {
namespace {

TEST(Angle, AcuteAngleAndSupplementWhateverTheClickOrder) {
    const float c = 1500 * std::cos(30 * 3.14159265f / 180), s = 1500 * std::sin(30 * 3.14159265f / 180);
    EXPECT_EQ(AngleOf(0, 0, 1500, 0, 0, 0, c, s).text, "30 (150) degrees");
    // Both lines are given from their other end, which must not change the text.
    EXPECT_EQ(AngleOf(1500, 0, 0, 0, c, s, 0, 0).text, "30 (150) degrees");
    EXPECT_EQ(AngleOf(0, 0, 1500, 0, 0, 0, 0, 900).text, "90 (90) degrees");
    EXPECT_EQ(AngleOf(0, 0, 1500, 0, 0, 100, 1500, 100).text, "0 (180) degrees");
    // In float, the cosine of nearly parallel lines can come out just above 1, where the arc
    // cosine is not a number, so it has to be limited first.
    EXPECT_EQ(AngleOf(0, 0, 1e6f, 1, 0, 0, 1e6f, 0).text, "0 (180) degrees");  // rounding past 1
    // A line whose two points coincide has no direction, so the result's kind names the line
    // instead of giving an angle.
    EXPECT_EQ(AngleOf(5, 5, 5, 5, 0, 0, 1, 1).kind, ViewerAngle::FirstLineZero);
    EXPECT_EQ(AngleOf(0, 0, 1, 1, 7, 7, 7, 7).kind, ViewerAngle::SecondLineZero);
}

std::vector<std::uint8_t> Ramp() {
    std::vector<std::uint8_t> v(kViewBytes);
    // The row length 1024 is a multiple of 256, so each row starts at 0 again and column n holds n
    // modulo 256.
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = std::uint8_t(i % 256);
    return v;
}

TEST(Transform, MapsTheReferencesOntoFixedLevelsAndMarksThem) {
    std::vector<std::uint8_t> view = Ramp();
    // Levels 20 and 224 move to 51 and 204, a slope of 153 / 204 = 0.75. Level 0 becomes 51 - 15 =
    // 36, and 255 becomes 204 + 23.25, stored as 227.
    ASSERT_EQ(ПреобразоватьКартинку(view, 100, 100, 20, 900, 900, 224), 1);
    // Row 500 begins at a multiple of 256: column n holds n before the transform.
    const std::size_t row = 500 * kViewSide;
    EXPECT_EQ(view[row + 20], 51);
    EXPECT_EQ(view[row + 224], 204);
    EXPECT_EQ(view[row + 0], 36);
    EXPECT_EQ(view[row + 255], 227);
    auto at = [&](int x, int y) { return view[std::size_t(y) * kViewSide + std::size_t(x)]; };
    // Marks are painted over the mapped pixels: an outline 3 pixels from the point, 255 for the
    // first and 0 for the second, around a fill of 51 or 204. Mapping alone would leave about 112
    // at (102, 100).
    EXPECT_EQ(at(103, 100), 255);
    EXPECT_EQ(at(102, 100), 51);
    EXPECT_EQ(at(903, 897), 0);
    EXPECT_EQ(at(900, 898), 204);
}

TEST(Transform, RefusesReferencesTooCloseOrReversed) {
    // The second level must exceed the first by at least 50: 100 with 149 is refused, 100 with 150
    // is accepted below.
    for (auto [c1, c2] : std::vector<std::pair<int, int>>{{100, 149}, {200, 20}, {50, 50}}) {
        std::vector<std::uint8_t> view = Ramp();
        EXPECT_EQ(ПреобразоватьКартинку(view, 0, 0, c1, 5, 5, c2), -1);
        EXPECT_EQ(view, Ramp());
    }
    std::vector<std::uint8_t> view = Ramp();
    EXPECT_EQ(ПреобразоватьКартинку(view, 0, 0, 100, 1023, 1023, 150), 1);  // marks at the corners clip
}

// The 5 x 5 window is divided by the pixels it really covers: at (0, 0) these are 9 pixels of
// level 9, where dividing by 25 would give 3.
TEST(MeanAround, AveragesTheInsidePixelsOnly) {
    std::vector<std::uint8_t> view(kViewBytes, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) view[std::size_t(y) * kViewSide + std::size_t(x)] = 9;
    EXPECT_EQ(MeanAround(view, 0, 0), 9);  // 9 pixels at the corner
    EXPECT_EQ(MeanAround(view, 2, 2), 3);  // 81 / 25 = 3.24
}

// The plain (2r + 1)² sum the filters must agree with.
int Naive(const std::vector<std::uint8_t>& v, int x, int y, int r, bool sharpen, int ks, int kh, int shift) {
    // No bounds are checked, so x and y must lie at least r away from each edge of the view.
    long sum = 0;
    for (int j = y - r; j <= y + r; ++j)
        for (int i = x - r; i <= x + r; ++i) sum += v[std::size_t(j) * kViewSide + std::size_t(i)];
    const double area = double(2 * r + 1) * (2 * r + 1);
    double value;
    if (sharpen) {
        // The value is shift + (ks + kh) / 100 · pixel - kh / 100 · mean. The factors are rounded
        // to float first because results are compared exactly, and a full double factor could tip
        // a value across a half.
        const float k = float(double(ks + kh) / 100), g = float(double(kh) / (area * 100));
        value = shift + double(k) * v[std::size_t(y) * kViewSide + std::size_t(x)] - double(g) * double(sum);
    } else {
        value = double(sum) / area;
    }
    value = std::clamp(value, 0.0, 255.0);
    // In the default rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4.
    return int(std::nearbyint(value));
}

std::vector<std::uint8_t> Noise() {
    // The fixed seed gives the same noise in each run, so a mismatch can be repeated.
    std::mt19937 rng(7);
    std::vector<std::uint8_t> v(kViewBytes);
    for (auto& p : v) p = std::uint8_t(rng() & 0xff);
    return v;
}

TEST(Filters, AgreeWithThePlainWindowSumInsideAndLeaveTheBorder) {
    const std::vector<std::uint8_t> view = Noise();
    struct Case {
        int r, ks, kh, shift;
    } cases[] = {{5, 100, 100, 0}, {25, 0, 100, 128}, {1, 50, 30, -7}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> sharp(kViewBytes, 0), smooth(kViewBytes, 0);
        // The last centre whose window still fits: with r 25 it is 998, and the window ends at
        // 1023.
        const int e = 1023 - c.r;
        ASSERT_TRUE(ВычислитьЧетко(view, c.r, c.r, e, e, c.r, c.ks, c.kh, c.shift, sharp));
        ASSERT_TRUE(ВычислитьГладко(view, c.r, c.r, e, e, c.r, smooth));
        for (auto [x, y] : std::vector<std::pair<int, int>>{{c.r, c.r}, {e, e}, {500, 77}, {c.r, e}, {321, 654}}) {
            const std::size_t i = std::size_t(y) * kViewSide + std::size_t(x);
            EXPECT_EQ(sharp[i], Naive(view, x, y, c.r, true, c.ks, c.kh, c.shift)) << c.r << " " << x << "," << y;
            EXPECT_EQ(smooth[i], Naive(view, x, y, c.r, false, 0, 0, 0)) << c.r << " " << x << "," << y;
        }
        // Outside the computed square nothing may be written, so the zeros put there beforehand
        // remain.
        if (c.r > 0) {
            EXPECT_EQ(sharp[0], 0);
            EXPECT_EQ(smooth[std::size_t(e + 1)], 0);
        }
    }
}

TEST(Filters, FlatViewsZeroApertureLargeAndNegativeApertures) {
    const std::vector<std::uint8_t> flat(kViewBytes, 90);
    std::vector<std::uint8_t> out(kViewBytes, 0);
    // On a flat view the mean equals the pixel, so 2 · 90 - 90 gives 90 again. With koefS 0, as in
    // the next call, 90 - 90 leaves only the shift of 128.
    ASSERT_TRUE(ВычислитьЧетко(flat, 5, 5, 1018, 1018, 5, 100, 100, 0, out));
    EXPECT_EQ(out[600 * kViewSide + 600], 90);
    ASSERT_TRUE(ВычислитьЧетко(flat, 25, 25, 998, 998, 25, 0, 100, 128, out));
    EXPECT_EQ(out[600 * kViewSide + 600], 128);
    // r 0: shift + p · koefS / 100, halves to even (5 → 2, 7 → 4 at koefS 50).
    std::vector<std::uint8_t> pair(kViewBytes, 5);
    pair[1] = 7;
    ASSERT_TRUE(ВычислитьЧетко(pair, 0, 0, 1023, 1023, 0, 50, 0, 0, out));
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 4);
    ASSERT_TRUE(ВычислитьГладко(pair, 0, 0, 1023, 1023, 0, out));
    EXPECT_EQ(out[1], 7);
    // r 512: no pixel inside, nothing written.
    std::vector<std::uint8_t> untouched(kViewBytes, 0);
    // The square from 512 to 511 is empty, which still counts as success, unlike the negative
    // radius below.
    EXPECT_TRUE(ВычислитьЧетко(flat, 512, 512, 511, 511, 512, 100, 100, 0, untouched));
    EXPECT_EQ(std::count(untouched.begin(), untouched.end(), 0), std::ptrdiff_t(kViewBytes));
    // r −1: refused before anything is written.
    std::vector<std::uint8_t> kept(kViewBytes, 3);
    EXPECT_FALSE(ВычислитьЧетко(flat, -1, -1, 1024, 1024, -1, 100, 100, 0, kept));
    EXPECT_FALSE(ВычислитьГладко(flat, -1, -1, 1024, 1024, -1, kept));
    EXPECT_EQ(std::count(kept.begin(), kept.end(), 3), std::ptrdiff_t(kViewBytes));
}

}  // namespace
}  // namespace viewers
