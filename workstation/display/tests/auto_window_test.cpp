/*
 * Checks the automatic display window on made-up histograms of 65536 bins, whose right answer is
 * known from the bands put in. The curve from HistogramDisplayCurve feeds HistogramSignalRange, so
 * it has to be computed first, and that step also edits the histogram it is given. The scaled
 * curve and the lowest occupied bin are checked on their own.
 */
#include "workstation/display/auto_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace display {
namespace {

using Histogram = std::vector<std::int32_t>;

void Band(Histogram& h, int from, int to, std::int32_t count) {
    for (int v = from; v <= to; ++v) h[v] = count;
}

// Soft tissue 8000 … 15999 under the direct exposure ("air") 40000 … 43999.
Histogram Bimodal() {
    Histogram h(65536, 0);
    Band(h, 8000, 15999, 500);
    Band(h, 40000, 43999, 200);
    return h;
}

// The histogram comes by value because HistogramDisplayCurve clears its top tail: the caller's own
// stays whole for a second search.
std::int32_t Search(Histogram h, std::int32_t emission, std::int32_t& low, std::int32_t& high) {
    Curve q{}, r{};
    EXPECT_TRUE(HistogramDisplayCurve(h, kTailDivisor, q, r));
    return HistogramSignalRange(h, q, kTailDivisor, emission, low, high, 25, 5);
}

TEST(AutoWindow, CutsTheAirOffABimodalHistogram) {
    std::int32_t low = 1000, high = 16000;
    ASSERT_EQ(Search(Bimodal(), 0, low, high), 1);
    EXPECT_EQ(low, 8000);
    // The top lies on the fall of the tissue band, below the air.
    EXPECT_GE(high, 15999);
    EXPECT_LE(high, 18000);

    std::int32_t low20 = 0, high20 = 0;
    ASSERT_EQ(Search(Bimodal(), 20, low20, high20), 1);
    // An emission of 20 raises the top by 20 %; the tolerance is 64 values, widened by the same
    // factor.
    EXPECT_NEAR(high20, high * 1.2, 64 * 1.2);
}

TEST(AutoWindow, SaturatedImageTakesTheFirstValley) {
    Histogram h = Bimodal();
    // With pixels at the very last value the top is no longer on the fall of the tissue band but
    // beyond the air, past 43999.
    h[65535] = 42;
    std::int32_t low = 0, high = 0;
    ASSERT_EQ(Search(h, 0, low, high), 1);
    EXPECT_GE(high, 43999);
    EXPECT_LE(high, 46000);
}

TEST(AutoWindow, TooFewPixelsOrOneBinFindNothing) {
    Curve q{}, r{};
    Histogram few(65536, 0);
    few[1000] = 30;
    Histogram copy = few;
    EXPECT_FALSE(HistogramDisplayCurve(copy, kTailDivisor, q, r));
    EXPECT_EQ(copy, few) << "a failed cut leaves the histogram";
    std::int32_t low = 0, high = 0;
    EXPECT_EQ(HistogramSignalRange(few, q, kTailDivisor, 0, low, high, 25, 5), -1);

    Histogram one(65536, 0);
    one[20000] = 1000000;
    EXPECT_FALSE(HistogramDisplayCurve(one, kTailDivisor, q, r));
    EXPECT_EQ(HistogramSignalRange(one, q, kTailDivisor, 0, low, high, 25, 5), -1);

    std::int32_t l = 0, hi = 0;
    EXPECT_EQ(Search(Bimodal(), 0, l, hi), 1);
    Histogram h = Bimodal();
    HistogramDisplayCurve(h, kTailDivisor, q, r);
    EXPECT_EQ(HistogramSignalRange(h, q, kTailDivisor, 0, l, hi, 25, 0), -1) << "ratio 0 is refused";
}

TEST(AutoWindow, DisplayCurveClearsTheTopTailAndScalesTo500) {
    Histogram h = Bimodal();
    // The two bands hold 8000 × 500 + 4000 × 200 = 4.8 million pixels, beside which these few are
    // cut.
    Band(h, 60000, 60010, 1);  // 11 pixels: inside the top tail
    Curve q{}, r{};
    ASSERT_TRUE(HistogramDisplayCurve(h, kTailDivisor, q, r));
    EXPECT_EQ(h[60005], 0);
    EXPECT_EQ(h[43999], 200);
    EXPECT_NEAR(*std::max_element(r.begin(), r.end()), 500, 1);
    EXPECT_EQ(r[1000], 2);
}

TEST(ScaledCurve, FittingScaleAndItsLimits) {
    const Histogram h = Bimodal();
    Curve w{}, r{};
    double scale = 0;
    const std::int32_t fit = HistogramScaledCurve(h, scale, w, r);
    // A scale of 0 asks for the fitting one, which comes back both as the result and in the
    // argument.
    EXPECT_EQ(scale, fit);
    EXPECT_NEAR(*std::max_element(r.begin(), r.end()), 500, 2);
    double half = fit / 2.0;
    EXPECT_EQ(HistogramScaledCurve(h, half, w, r), std::int32_t(std::lround(fit / 2.0)));
    double huge = 32000.0 * 64;
    EXPECT_EQ(HistogramScaledCurve(h, huge, w, r), fit);
    Histogram sparse(65536, 0);
    // A single pixel at value 100 lands in point 1, as 100 / 64 cuts down to 1.
    sparse[100] = 1;
    double s = 0;
    EXPECT_EQ(HistogramScaledCurve(sparse, s, w, r), 1);
    EXPECT_EQ(r[1], 1) << "an occupied point shows at least one row";
}

TEST(HistogramMinimum, LowestOccupiedBin) {
    Histogram h(65536, 0);
    // Starts at 777 to show that an empty histogram writes 0 instead of leaving the argument
    // alone.
    std::int32_t v = 777;
    НайтиМинимум(h, v);
    EXPECT_EQ(v, 0);
    h[65535] = 3;
    НайтиМинимум(h, v);
    EXPECT_EQ(v, 65535);
    h[0] = 1;
    НайтиМинимум(h, v);
    EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace display
