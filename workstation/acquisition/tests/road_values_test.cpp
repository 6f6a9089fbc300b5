// The arithmetic of the exposure road: histogram tails, the LFF range steps, corner fill,
// value rewrites, the time column and the dose text.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "acquisition_fixture.h"
#include "workstation/acquisition/capture_save.h"
#include "workstation/acquisition/histogram_window.h"
#include "workstation/acquisition/image_value_rewrite.h"
#include "workstation/acquisition/low_frequency_window.h"
#include "workstation/acquisition/xray_button.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/exposure/exposure_tables.h"

using namespace acquisition;

namespace {

// Builds a histogram with one bin for each 16-bit value, zero except where given. A bin listed
// twice keeps the last count; the counts are not added.
std::vector<std::int32_t> Histogram(std::initializer_list<std::pair<int, int>> bins) {
    std::vector<std::int32_t> h(65536, 0);
    for (auto [bin, count] : bins) h[bin] = count;
    return h;
}

}  // namespace

TEST(HistogramTails, LimitsAndDegenerateHistograms) {
    const int half = 2048 * 2048 / 2;
    // A divisor of 10000 makes each tail one ten-thousandth of the pixels. With bins at 1000 and
    // 5000 the edges land just inside them, at 1001 and 4999. A single bin at 3000 would make the
    // edges cross, so the result is 2998 and 2999. An empty histogram gives the full range.
    struct Case {
        const char* what;
        std::vector<std::int32_t> h;
        int lowDiv, highDiv, low, high;
    } cases[] = {
        {"empty", Histogram({}), 10000, 10000, 0, 65534},
        {"two bins", Histogram({{1000, half}, {5000, half}}), 10000, 10000, 1001, 4999},
        {"one bin", Histogram({{3000, 100}}), 10000, 10000, 2998, 2999},
        // The saturated bin is never counted; the window is still a usable one.
        {"only saturated", Histogram({{65535, 100}}), 10000, 10000, 0, 1},
        {"one bin at 1", Histogram({{1, 100}}), 10000, 10000, 0, 1},
        {"one bin at 0", Histogram({{0, 100}}), 10000, 10000, 0, 1},
    };
    for (const auto& c : cases) {
        // -7 is no possible edge, so an output that was never written fails the checks.
        std::int32_t low = -7, high = -7;
        НайтиMinMaxВГистограмме(c.h, low, high, c.lowDiv, c.highDiv);
        EXPECT_EQ(low, c.low) << c.what;
        EXPECT_EQ(high, c.high) << c.what;
        // Holds for every case, however poor the histogram: the edges stay within 16 bits and the
        // low one is strictly below the high one.
        EXPECT_TRUE(0 <= low && low < high && high <= 65535) << c.what;
    }
}

TEST(HistogramTails, TailsHoldAtLeastTheirShare) {
    // A ramp: 1000 pixels in each of the bins 100 … 199.
    std::vector<std::int32_t> h(65536, 0);
    for (int v = 100; v < 200; ++v) h[v] = 1000;
    std::int32_t low = 0, high = 0;
    // The ramp holds 100000 pixels, so the tails need 100 below and 1000 above. Bin 100 alone
    // covers the first, giving 101; bin 199 has exactly 1000, which is enough, giving 198.
    НайтиMinMaxВГистограмме(h, low, high, 1000, 100);
    std::int64_t below = 0, above = 0;
    for (int v = 0; v < low; ++v) below += h[v];
    // Stops short of bin 65535 because the saturated pixels do not count towards the tail.
    for (int v = high + 1; v < 65535; ++v) above += h[v];
    // Multiplying the tail by its divisor avoids the rounding that dividing the total would bring
    // in.
    EXPECT_GE(below * 1000, 100000);
    EXPECT_GE(above * 100, 100000);
    EXPECT_EQ(low, 101);
    EXPECT_EQ(high, 198);
}

TEST(LowFrequencyRange, ShiftHalveStretchAndEmission) {
    // The steps apply in the order shift, halve, stretch. For 1500 to 40000 the shift of -500
    // gives 1000 and 39500, and halving gives 500 and 19750. For 500 to 1800 only the stretch by 4
    // acts, giving 2000 and 7200. The narrower the range in these cases, the larger the stretch,
    // up to 16.
    struct Case {
        int low, high;
        int shift;
        bool halve;
        int stretch, outLow, outHigh;
    } cases[] = {
        {500, 1800, 0, false, 4, 2000, 7200}, {1500, 40000, -500, true, 1, 500, 19750},
        {100, 300, 0, false, 16, 1600, 4800}, {100, 700, 0, false, 8, 800, 5600},
        {100, 3000, 0, false, 2, 200, 6000},  {100, 4100, 0, false, 1, 100, 4100},
    };
    for (const auto& c : cases) {
        const LffRangePlan p = PlanLffRange(c.low, c.high);
        EXPECT_EQ(p.shift, c.shift) << c.low << "," << c.high;
        EXPECT_EQ(p.halve, c.halve) << c.low << "," << c.high;
        EXPECT_EQ(p.stretch, c.stretch) << c.low << "," << c.high;
        EXPECT_EQ(p.low, c.outLow) << c.low << "," << c.high;
        EXPECT_EQ(p.high, c.outHigh) << c.low << "," << c.high;
    }
    std::int32_t low = 2000, high = 30000;
    // The last argument is a percentage that widens both ends: 2000 less 20 % is 1600, and 30000
    // plus 20 % is 36000.
    EmissionWindow(low, high, 20);
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(1600, 36000));
    low = 5000, high = 4000;
    // Crossed edges are repaired from the low one, which stays at 5000 while the high one is set
    // 10 above it.
    EmissionWindow(low, high, 0);
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(5000, 5010));
    low = 100, high = 200;
    // Taking 150 % off 100 would give -50; the low edge stops at 0.
    EmissionWindow(low, high, 150);
    EXPECT_EQ(low, 0);
}

TEST(CornerFill, WholePixelTrianglesInAllFourCorners) {
    EXPECT_EQ(CornerLegPixels(1), 20);
    EXPECT_EQ(CornerLegPixels(0), 0);
    // The leg is a percentage of 2048 pixels, rounded to the nearest: 49 % is 1003.52 and so 1004.
    // Percentages of 100 and -3 give 0, which means no corner at all.
    const std::pair<int, int> legs[] = {{49, 1004}, {50, 1024}, {75, 1536}, {99, 2028}, {100, 0}, {-3, 0}};
    for (auto [percent, n] : legs) EXPECT_EQ(CornerLegPixels(percent), n) << percent;

    std::vector<std::uint8_t> work(kWorkBufferBytes, 0);
    FillCorners(work, 20, 5);
    // A row is 4096 bytes, two per pixel with the low byte first. The fill value 5 goes into both
    // bytes, so a filled pixel reads 5 + 5 * 256 = 1285.
    auto pixel = [&](int row, int x) { return work[row * 4096 + 2 * x] | work[row * 4096 + 2 * x + 1] << 8; };
    EXPECT_EQ(pixel(0, 0), 1285);
    EXPECT_EQ(pixel(0, 19), 1285);
    EXPECT_EQ(pixel(0, 20), 0);
    EXPECT_EQ(pixel(0, 2027), 0);
    EXPECT_EQ(pixel(0, 2028), 1285);
    EXPECT_EQ(pixel(0, 2047), 1285);
    // Each row inwards loses one pixel: row 0 has 20 on each side, row 19 has one and row 20 none.
    // The bottom corners mirror this from row 2047 upwards.
    EXPECT_EQ(pixel(19, 0), 1285);
    EXPECT_EQ(pixel(19, 1), 0);
    EXPECT_EQ(pixel(20, 0), 0);
    EXPECT_EQ(pixel(2047, 19), 1285);
    EXPECT_EQ(pixel(2028, 2047), 1285);
    EXPECT_EQ(pixel(2027, 2047), 0);
    EXPECT_EQ(pixel(1024, 0), 0);
    // Every filled byte lies in a whole filled pixel.
    std::int64_t filled = 0;
    for (std::size_t i = 0; i < work.size(); i += 2) {
        EXPECT_EQ(work[i], work[i + 1]);
        filled += work[i] != 0;
    }
    // One triangle has 20 + 19 + … + 1 = 210 pixels, and with this leg the four do not overlap, so
    // 840 are filled in total.
    EXPECT_EQ(filled, 4 * (20 * 21 / 2));

    // Legs beyond half the image: the four triangles overlap and every one stays whole.
    std::fill(work.begin(), work.end(), 0);
    // The leg is now 1536 pixels. Row 1024 gets 1536 - 1024 = 512 from the top triangle but 513
    // from the bottom one, so the wider one decides where the gap begins.
    FillCorners(work, CornerLegPixels(75), 5);
    EXPECT_EQ(pixel(0, 1024), 1285);
    EXPECT_EQ(pixel(1024, 511), 1285);   // top triangle, row 1024: 512 pixels
    EXPECT_EQ(pixel(1024, 512), 1285);   // bottom triangle, its row 1023: 513 pixels
    EXPECT_EQ(pixel(1024, 513), 0);
    EXPECT_EQ(pixel(1024, 2047 - 512), 1285);
    EXPECT_EQ(pixel(1024, 2047 - 513), 0);
    EXPECT_EQ(pixel(1400, 888), 1285);  // bottom triangle, its row 647: 889 pixels each side
    EXPECT_EQ(pixel(1400, 889), 0);
    EXPECT_EQ(pixel(1400, 1158), 0);
    EXPECT_EQ(pixel(1400, 1159), 1285);
    EXPECT_EQ(pixel(2047, 1535), 1285);
    EXPECT_EQ(pixel(2047, 1536), 1285);  // right triangle of the last row
}

TEST(ValueRewrite, PixelAndWindowRules) {
    // Halves go to the even neighbour, so 65535 gives 32768, which still fits in 16 bits.
    const std::pair<int, int> halves[] = {{65535, 32768}, {1, 0}, {3, 2}, {5, 2}, {7, 4}, {0, 0}};
    for (auto [v, out] : halves) EXPECT_EQ(HalvedValue(v), out) << v;
    // The centre 32700.5 is above 32700: no integer division may drop the half.
    const std::tuple<int, int, bool> centres[] = {
        {32700, 32701, true}, {32700, 32700, false}, {0, 65401, true}, {0, 65400, false}, {65535, 65535, true}};
    for (auto [min, max, halve] : centres)
        EXPECT_EQ(WindowCentreTooHigh(display::DisplayWindow{min, max, 0, 0}), halve) << min << " " << max;
    // The second argument selects the operation, 1 for dividing and 2 for multiplying by the
    // third. Products stop at 65535 and do not wrap round.
    EXPECT_EQ(ScaledValue(10, 1, 4), 2);
    EXPECT_EQ(ScaledValue(14, 1, 4), 4);
    EXPECT_EQ(ScaledValue(30000, 2, 3), 65535);
    EXPECT_EQ(ScaledValue(300, 2, 3), 900);

    display::DisplayWindow w{30000, 40000, 7, 5400};
    HalveWindow(w);
    EXPECT_EQ(std::make_pair(w.DisplayMin, w.DisplayMax), std::make_pair(15000, 20000));
    // Both edges are scaled like pixels and then kept apart. Doubling 40000 and 50000 takes both
    // past 65535, so the lower is set to 65534 and the window never becomes empty.
    struct Case {
        int min, max, mode, factor, outMin, outMax;
    } cases[] = {
        {30000, 40000, 2, 2, 60000, 65535},
        {40000, 50000, 2, 2, 65534, 65535},
        {10, 14, 1, 4, 2, 4},
        {33000, 34000, 2, 2, 65534, 65535},
    };
    for (const auto& c : cases) {
        display::DisplayWindow s{c.min, c.max, 0, 0};
        ScaleWindow(s, c.mode, c.factor);
        EXPECT_EQ(std::make_pair(s.DisplayMin, s.DisplayMax), std::make_pair(c.outMin, c.outMax)) << c.min;
    }
}

TEST(ExposureRow, TimeColumnInItsThreeForms) {
    // The date is stored as day, month, year and the time starts with hour and minute. Form 1
    // gives month and day, form 2 hour and minute; 0 and the unknown 7 both give day and hour.
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.xrayDate = "15032007";
    r.xrayTime = "09425100";
    EXPECT_EQ(ExposureTimeColumn(r, 1), "03.15");
    EXPECT_EQ(ExposureTimeColumn(r, 2), "09:42");
    EXPECT_EQ(ExposureTimeColumn(r, 0), "15_09");
    EXPECT_EQ(ExposureTimeColumn(r, 7), "15_09");
}

class DoseText : public acquisition::testing::Station {};

TEST_F(DoseText, FormulaAndItsRefusals) {
    // A table with a single point at 70 kV and factor 3 keeps the expected doses easy to work out
    // by hand.
    exposure::ExposureTables tables;
    tables.KvDosePoints[0] = 70;
    tables.KvDoseFactors[0] = 3;
    tables.KvDoseCount = 1;
    testkit::WriteBytes(Organ("OrganAuto01_01.ini"),
                        "[Generator]\r\nDoseKoeff_m10_norm=50\r\nDoseKoeff_m10_08=50\r\n");
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.organNumber = 1;
    r.projectionNumber = 1;
    r.kv = 70;
    r.mas = 200;
    // With masTenths set, 200 means 20.0 mAs: 20 × 3 × 50 / 10 = 300 hundredths, shown as "3"
    // without trailing zeros.
    r.masTenths = 1;
    r.birthYear = "1990";
    r.birthMonth = "05";
    const platform::LocalTime today{2024, 3, 14, 9, 30, 0, 0};
    EXPECT_EQ(ComputeDoseText(ctx, tables, r, today), "3");
    r.masTenths = 0;
    r.mas = 411;  // 411 × 3 × 50 / 10 = 6165 hundredths
    EXPECT_EQ(ComputeDoseText(ctx, tables, r, today), "61.65");
    // Back to 20.0 mAs, because the cases below start from copies of this record and expect "3"
    // when nothing is wrong.
    r.masTenths = 1;
    r.mas = 200;

    // Each case spoils one field. Since masTenths is set, 1 and 5001 mean 0.1 and 500.1 mAs. A
    // blank birth month is refused for the child but accepted for the adult.
    struct Case {
        const char* what;
        std::function<void(examstore::ExamRecord&)> change;
        const char* text;
    } cases[] = {
        {"kV 151", [](auto& e) { e.kv = 151; }, "NAK"},
        {"kV 39", [](auto& e) { e.kv = 39; }, "NAK"},
        {"mAs 1", [](auto& e) { e.mas = 1; }, "NAK"},
        {"mAs 5001", [](auto& e) { e.mas = 5001; }, "NAK"},
        {"birth year not a number", [](auto& e) { e.birthYear = "19x0"; }, "NAK"},
        {"child without birth month",
         [](auto& e) {
             e.birthYear = "2019";
             e.birthMonth = "  ";
         },
         "NAK"},
        {"adult without birth month", [](auto& e) { e.birthMonth = "  "; }, "3"},
        {"5-year-old with month", [](auto& e) { e.birthYear = "2019"; }, "3"},
        {"no coefficient for the build", [](auto& e) { e.bodyBuild = 1; }, "NAK"},
    };
    for (const auto& c : cases) {
        // Working on a copy keeps one case's change out of the next.
        examstore::ExamRecord e = r;
        c.change(e);
        EXPECT_EQ(ComputeDoseText(ctx, tables, e, today), c.text) << c.what;
    }
}
