// The print slot picture against one computed here from the definition, for a shrunk
// (all blinds open) and an enlarged cut, the print curve, the sharpening table by size,
// the 2-up cut and the text colour over a picture.
#include "workstation/imagetools/print_pictures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/sys/numtext.h"
#include "workstation/display/display_lut.h"

namespace imagetools {
namespace {

// Shared input for the slot picture tests. The constructor body can fill v1024 and log because all
// members, including those declared below it, are initialised before it runs.
struct Views {
    Views() {
        // The slopes differ by axis, 7 per column and 3 per row, so swapped axes or a shift by one
        // pixel changes the bytes compared.
        for (int r = 0; r < 1024; ++r)
            for (int c = 0; c < 1024; ++c) v1024[std::size_t(r) * 1024 + c] = std::uint8_t((c * 7 + r * 3) & 0xFF);
        for (int r = 0; r < 2048; ++r)
            for (int c = 0; c < 2048; ++c) v2048[std::size_t(r) * 2048 + c] = std::uint8_t((c * 5 + r * 11) & 0xFF);
        views.ViewBuffer1024 = v1024;
        // The values run from 255 down to 128, so a displayed pixel is never 0 and stays distinct
        // from the black fill outside the cut.
        for (int i = 0; i < 256; ++i) views.DisplayLut[std::size_t(i)] = std::uint8_t(255 - i / 2);
        display::ПодготовитьПалитру(log);
    }
    void Blinds(int l, int t, int r, int b) {
        views.BlindLeftX = l, views.BlindTopY = t, views.BlindRightX = r, views.BlindBottomY = b;
    }
    std::vector<std::uint8_t> v1024 = std::vector<std::uint8_t>(1024 * 1024);
    std::vector<std::uint8_t> v2048 = std::vector<std::uint8_t>(2048 * 2048);
    PictureViews views;
    display::LogTableArray log{};
};

// The negated test also sends NaN to 0. Clamping comes before the conversion, so the cast never
// sees a value outside 0 to 255.
std::uint8_t Byte(double v) { return !(v > 0) ? 0 : v > 255 ? 255 : std::uint8_t(platform::RoundHalfEven(v)); }

// The slot picture (without sharpening, 1-up) straight from its definition.
std::vector<std::uint8_t> Expected(const Views& f, int gammaTenths) {
    const PictureViews& v = f.views;
    const int L = v.BlindLeftX, T = v.BlindTopY, R = v.BlindRightX, B = v.BlindBottomY;
    // wm and hm are the last column and row of the cut, not its size. Blinds 300, 200, 700, 600
    // give hm = (300 - 100 - 1) * 2 = 398 and wm = 403 / 4 * 4 - 1 = 399.
    const int hm = (B / 2 - T / 2 - 1) * 2, wm = ((R / 2 - L / 2) * 2 + 3) / 4 * 4 - 1;
    // s is the last index of the square, rounded up to a multiple of four plus 3: m = 399 gives
    // 402 / 4 * 4 + 3 = 403.
    const int m = std::max(wm, hm), s = (m + 3) / 4 * 4 + 3;
    const auto cut = [&](int x, int y) -> double {
        if (x < 0 || y < 0 || x > wm || y > hm) return 0;
        // The vertical blinds count from the bottom while view rows count from the top, so the cut
        // starts at row 1023 - B: row 423 for B = 600.
        const int c = L + x, r = 1023 - B + y;
        if (c < 0 || c > 1023 || r < 0 || r > 1023) return 0;
        return v.DisplayLut[v.ViewBuffer1024[std::size_t(r) * 1024 + std::size_t(c)]];
    };
    // Centres the shorter side. With wm = 1023 and hm = 1020 the cut moves down by 3 / 2 = 1 row,
    // and the rows around it read as 0.
    const auto square = [&](int x, int y) {
        return wm < hm ? cut(x - (hm - wm) / 2, y) : cut(x, y - (wm - hm) / 2);
    };
    std::array<std::uint8_t, 256> curve{};
    for (int i = 0; i < 256; ++i) {
        const double p = 255.0 * std::pow(i / 255.0, gammaTenths / 10.0);
        curve[std::size_t(i)] = Byte(p);
    }
    std::vector<std::uint8_t> out(708 * 708, 0);
    // A square larger than the 705 pixel picture is averaged by area, columns first and then rows;
    // a smaller one is interpolated between four neighbours.
    if (s > 705) {
        // Weight of square position k in picture pixel w.
        const auto weight = [&](int w, int k) {
            const float x0 = float(w) * float(s) / 705.f, x1 = float(w + 1) * float(s) / 705.f;
            // Rounding x - 0.5 finds the position that holds x. For s = 1027, pixel 0 spans 0 to
            // 1.457 and weighs positions 0 and 1 by 1 and 0.457; pixel 1 takes the remaining 0.543
            // of position 1.
            const int i0 = int(platform::RoundHalfEven(x0 - 0.5)), i1 = int(platform::RoundHalfEven(x1 - 0.5));
            if (k == i0) return 1.0 - (double(x0) - i0);
            if (k == i1) return double(x1) - i1;
            return k > i0 && k < i1 ? 1.0 : 0.0;
        };
        std::vector<std::uint8_t> rows(std::size_t(705) * std::size_t(s + 1));
        for (int y = 0; y <= s; ++y)
            for (int w = 0; w < 705; ++w) {
                double sum = 0, total = 0;
                // The margin of 2 on both sides only adds positions of weight 0, so float rounding
                // at the borders cannot lose a contributing one.
                for (int k = std::max(0, w * s / 705 - 2); k <= std::min(s, (w + 1) * s / 705 + 2); ++k) {
                    sum += weight(w, k) * square(k, y);
                    total += weight(w, k);
                }
                // The curve is applied to the rounded byte between the two passes, so the second
                // pass averages curved values. Moving it after that pass would change results for
                // a gamma other than 10.
                rows[std::size_t(y) * 705 + std::size_t(w)] = curve[Byte(sum / total)];
            }
        for (int x = 0; x < 705; ++x)
            for (int w = 0; w < 705; ++w) {
                double sum = 0, total = 0;
                for (int k = std::max(0, w * s / 705 - 2); k <= std::min(s, (w + 1) * s / 705 + 2); ++k) {
                    sum += weight(w, k) * rows[std::size_t(k) * 705 + std::size_t(x)];
                    total += weight(w, k);
                }
                out[std::size_t(w) * 708 + std::size_t(x)] = Byte(sum / total);
            }
    } else {
        // Stops at 704, leaving column and row 704 at 0. For s = 403, i = 100 falls at 57.16,
        // which mixes positions 57 and 58 with 0.84 and 0.16.
        for (int k = 0; k < 704; ++k)
            for (int i = 0; i < 704; ++i) {
                const double px = double(float(i) * float(s) / 705.f), py = double(float(k) * float(s) / 705.f);
                const int a = i * s / 705, b = k * s / 705;
                const double fx = px - a, fy = py - b;
                const double value = (1 - fy) * ((1 - fx) * square(a, b) + fx * square(a + 1, b)) +
                                     fy * ((1 - fx) * square(a, b + 1) + fx * square(a + 1, b + 1));
                out[std::size_t(k) * 708 + std::size_t(i)] = curve[Byte(value)];
            }
    }
    return out;
}

TEST(PrintSlotPicture, ShrunkAndEnlargedCutsMatchTheirDefinition) {
    struct Case {
        int l, t, r, b, gamma;
        int s;
        bool enlarged;  // column and row 704 stay 0
    } cases[] = {
        {1, 1, 1023, 1023, 10, 1027, false},
        {300, 200, 700, 600, 20, 403, true},
    };
    Views f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        f.Blinds(c.l, c.t, c.r, c.b);
        const SlotPictureResult made = MakeSlotPicture(f.views, f.log, 0, c.gamma, 0);
        EXPECT_DOUBLE_EQ(made.PrintScale, c.s / 705.0);
        EXPECT_EQ(made.picture.pixels, Expected(f, c.gamma));
        // Without sharpening the print copy must equal the picture byte for byte.
        EXPECT_EQ(made.printCopy.pixels, made.picture.pixels);
        for (int i = 0; i < 708; ++i)
            for (int edge = c.enlarged ? 704 : 705; edge < 708; ++edge) {
                ASSERT_EQ(made.picture.at(edge, i), 0);
                ASSERT_EQ(made.picture.at(i, edge), 0);
            }
    }
}

TEST(PrintSlotPicture, AllBlindsOpenLeaveTheLastCutColumnBlackAtRowOffsetOne) {
    // All open: the cut is 1024 × 1021 in a square of 1028, one row down from the top;
    // its last column would come from display column 1024.
    Views f;
    // This relies on views.ViewBuffer1024 reading v1024 itself: the white middle expected below
    // holds only if a fill made after construction is seen.
    std::fill(f.v1024.begin(), f.v1024.end(), 0);  // lut 255 everywhere in the view
    f.Blinds(1, 1, 1023, 1023);
    const SlotPictureResult made = MakeSlotPicture(f.views, f.log, 0, 10, 0);
    EXPECT_EQ(made.m, 1023);
    // The square's first and last rows are empty: the bottom and top picture rows are dark
    // there, the middle is white.
    EXPECT_LT(made.picture.at(350, 0), 255);
    EXPECT_EQ(made.picture.at(350, 350), 255);
    EXPECT_LT(made.picture.at(704, 350), 255);  // the last cut column and beyond are 0
}

TEST(PrintSlotPicture, TwoUpDropsTheLeft176Columns) {
    Views f;
    f.Blinds(300, 200, 700, 600);
    const SlotPictureResult one = MakeSlotPicture(f.views, f.log, 0, 10, 0);
    const SlotPictureResult two = MakeSlotPicture(f.views, f.log, 0, 10, 1);
    for (int k = 0; k < 705; ++k) {
        // Column j takes old column j + 176, so 528 is the last one with a source, 704. The
        // columns from 529 on keep their earlier content and are not cleared.
        ASSERT_EQ(two.picture.at(0, k), one.picture.at(176, k));
        ASSERT_EQ(two.picture.at(528, k), one.picture.at(704, k));
        for (int j = 529; j < 708; ++j) ASSERT_EQ(two.picture.at(j, k), one.picture.at(j, k));
    }
    EXPECT_EQ(two.printCopy.pixels, two.picture.pixels);
}

TEST(PrintSlotPicture, SharpeningKeepsTheUnsharpenedCopyOutsideItsWindow) {
    Views f;
    f.Blinds(300, 200, 700, 600);
    const SlotPictureResult plain = MakeSlotPicture(f.views, f.log, 0, 10, 0);
    const SlotPictureResult sharp = MakeSlotPicture(f.views, f.log, 1, 10, 0);
    // Without this check, a sharpening step that did nothing would pass the border comparison
    // below.
    EXPECT_NE(sharp.picture.pixels, plain.picture.pixels);
    // Radius 4 for m = 399: the border keeps the plain picture.
    for (int i = 0; i < 708; ++i) ASSERT_EQ(sharp.picture.at(i, 2), plain.picture.at(i, 2));
}

// The curve is 255 × (i / 255) to the power of tenths / 10, so 0 and 255 stay fixed whatever the
// gamma.
TEST(PrintCurve, TenIsTheIdentityAndTwentySquares) {
    display::LogTableArray log{};
    display::ПодготовитьПалитру(log);
    const auto identity = PrintCurve(10, log);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(identity[std::size_t(i)], i);
    const auto squared = PrintCurve(20, log);
    EXPECT_EQ(squared[128], 64);  // 255 × (128 / 255)² = 64.25
    EXPECT_EQ(squared[0], 0);
    EXPECT_EQ(squared[255], 255);
}

// The sizes sit on both sides of each limit: 300 and 500 still belong to the smaller class. The
// full view doubles the radius and lowers the detail percentage.
TEST(PrintSharpenFactors, BySizeAndView) {
    struct Case {
        int m;
        bool full;
        int radius, detail;
    } cases[] = {{300, false, 6, 50}, {301, false, 4, 80}, {500, false, 4, 80}, {501, false, 2, 100},
                 {300, true, 12, 40}, {301, true, 8, 50},  {500, true, 8, 50},  {501, true, 4, 80}};
    for (const Case& c : cases) {
        const SharpenFactors f = PrintSharpenFactors(c.m, c.full);
        EXPECT_EQ(f.radius, c.radius) << c.m << " " << c.full;
        EXPECT_EQ(f.detailPercent, c.detail) << c.m << " " << c.full;
        EXPECT_EQ(f.signalPercent, 100);
        EXPECT_EQ(f.shift, 0);
    }
}

TEST(TextColour, BlackOverLightWhiteOverDark) {
    // A uniform picture makes the answer independent of where it is sampled, which pins the switch
    // between 127 and 128.
    for (const auto& [grey, colour] : {std::pair{127, 255}, std::pair{128, 0}}) {
        std::vector<std::uint8_t> picture(200 * 100, std::uint8_t(grey));
        EXPECT_EQ(НайтиЦвет(picture, 200, 100, 10, 10), colour) << grey;
    }
    // Points past the picture count 0: a light block at the edge reads darker.
    std::vector<std::uint8_t> light(120 * 40, 200);
    EXPECT_EQ(НайтиЦвет(light, 120, 40, 0, 0), 0);
    // From (90, 30) only 30 columns and 10 rows of the picture remain, so enough zeros join the
    // 200s to turn the text white.
    EXPECT_EQ(НайтиЦвет(light, 120, 40, 90, 30), 255);
}

}  // namespace
}  // namespace imagetools
