// The denoiser's processing on small planes: exact round trip, noise against edges, region.
#include "tools/wtdenoise/denoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tools/wtdenoise/wavelet_lifting.h"

namespace wtdenoise {
namespace {

std::vector<std::uint16_t> RandomPixels(int w, int h, std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> d(0, 65535);
    std::vector<std::uint16_t> p(std::size_t(w) * h);
    for (auto& v : p) v = std::uint16_t(d(gen));
    return p;
}

// A vertical step from 10000 to 20000 at column w/2, with Gaussian noise of the spread given.
std::vector<std::uint16_t> NoisyStep(int w, int h, double sigma) {
    std::mt19937 gen(7);
    std::normal_distribution<double> noise(0, sigma);
    std::vector<std::uint16_t> p(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[std::size_t(y) * w + x] = std::uint16_t((x < w / 2 ? 10000 : 20000) + noise(gen));
    return p;
}

// Standard deviation over columns [x0, x1) of every row.
double Spread(const std::vector<std::uint16_t>& p, int w, int h, int x0, int x1) {
    double s = 0, s2 = 0, n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = x0; x < x1; ++x) {
            const double v = p[std::size_t(y) * w + x];
            s += v;
            s2 += v * v;
            ++n;
        }
    return std::sqrt(s2 / n - (s / n) * (s / n));
}

TEST(Lifting, InverseUndoesForwardExactlyOnAnySize) {
    struct Case {
        int w, h, levels;
    };
    for (const Case c : {Case{256, 256, 3}, Case{2048, 16, 5}, Case{37, 23, 4}, Case{2, 2, 8}, Case{1, 9, 3},
                         Case{64, 64, 0}}) {
        const auto pixels = RandomPixels(c.w, c.h, std::uint32_t(c.w * 31 + c.h));
        Plane p{c.w, c.h, std::vector<std::int32_t>(pixels.begin(), pixels.end())};
        ForwardLifting(p, c.levels);
        InverseLifting(p, c.levels);
        EXPECT_TRUE(std::equal(p.values.begin(), p.values.end(), pixels.begin()))
            << c.w << " x " << c.h << ", " << c.levels << " levels";
    }
}

TEST(Lifting, APlaneRampLeavesNoDetailsAndItsEvenSamplesAsTheLowBand) {
    // Odd sides: every odd sample has two neighbours, so a linear ramp is predicted exactly.
    constexpr int w = 37, h = 23;
    Plane p{w, h, std::vector<std::int32_t>(std::size_t(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.at(x, y) = 3 * x + 5 * y;
    ForwardLifting(p, 1);
    const int lw = (w + 1) / 2, lh = (h + 1) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::int32_t expected = x < lw && y < lh ? 6 * x + 10 * y : 0;
            ASSERT_EQ(p.at(x, y), expected) << x << ", " << y;
        }
}

TEST(Denoise, ThresholdZeroAtFullSharpnessGivesThePixelsBackExactly) {
    const auto source = RandomPixels(128, 96, 3);
    auto pixels = source;
    DenoiseParams p;
    p.thresholdFactor = 0;
    Denoise(pixels, 128, 96, p);
    EXPECT_EQ(pixels, source);
}

TEST(Denoise, NoiseOfKnownSpreadFallsInFlatAreasWhileTheEdgeStaysPut) {
    const int w = 256, h = 256;
    const double sigma = 300;
    auto pixels = NoisyStep(w, h, sigma);
    const double before = Spread(pixels, w, h, 8, w / 2 - 16);
    ASSERT_NEAR(before, sigma, 0.1 * sigma);
    DenoiseParams p;
    p.levels = 3;
    p.thresholdFactor = 30;
    Denoise(pixels, w, h, p);

    EXPECT_LT(Spread(pixels, w, h, 8, w / 2 - 16), before / 2);
    EXPECT_LT(Spread(pixels, w, h, w / 2 + 16, w - 8), before / 2);
    // The step keeps its place and its height: most of it is still one pixel wide, and a
    // few pixels away both sides are at their levels.
    auto columnMean = [&](int x) {
        double s = 0;
        for (int y = 0; y < h; ++y) s += pixels[std::size_t(y) * w + x];
        return s / h;
    };
    EXPECT_GT(columnMean(w / 2) - columnMean(w / 2 - 1), 0.75 * 10000);
    EXPECT_NEAR(columnMean(w / 2 - 8), 10000, 200);
    EXPECT_NEAR(columnMean(w / 2 + 8), 20000, 200);
}

TEST(Denoise, PixelsOutsideTheRegionStayExactlyAsTheyWere) {
    const int w = 128, h = 128;
    const auto source = NoisyStep(w, h, 300);
    auto pixels = source;
    DenoiseParams p;
    p.thresholdFactor = 30;
    p.region = {20, 30, 50, 40};
    Denoise(pixels, w, h, p);
    int changedInside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            const bool inside = x >= 20 && x < 70 && y >= 30 && y < 70;
            if (!inside)
                ASSERT_EQ(pixels[i], source[i]) << x << ", " << y;
            else
                changedInside += pixels[i] != source[i];
        }
    EXPECT_GT(changedInside, 50 * 40 / 2);
}

TEST(Denoise, SharpnessScalesOnlyTheBandsInsideTheFrequencyRange) {
    const int w = 128, h = 128;
    const auto source = NoisyStep(w, h, 300);
    // The finest level (75 %) alone amplified: the fine noise grows.
    auto pixels = source;
    DenoiseParams p;
    p.thresholdFactor = 0;
    p.sharp = 200;
    p.freqMin = 60;
    p.freqMax = 100;
    Denoise(pixels, w, h, p);
    EXPECT_GT(Spread(pixels, w, h, 8, w / 2 - 16), 1.3 * Spread(source, w, h, 8, w / 2 - 16));
    // A range that holds no level's middle changes nothing.
    pixels = source;
    p.freqMin = 80;
    p.freqMax = 90;
    Denoise(pixels, w, h, p);
    EXPECT_EQ(pixels, source);
}

}  // namespace
}  // namespace wtdenoise
