#include "workstation/display/loupe_normalise.h"

#include <gtest/gtest.h>

#include <vector>

namespace display {
namespace {

std::vector<std::uint8_t> Normalised(const std::vector<std::uint8_t>& in, bool clipped) {
    std::vector<std::uint8_t> out(in.size(), 77);
    NormaliseLoupeContrast(in, out, clipped);
    return out;
}

TEST(LoupeNormalise, UniformRegions) {
    struct Row {
        bool clipped;
        std::uint8_t value, expected;
        std::size_t n;
    };
    // Without clipping s = 0 and o = w bring every pixel to 255 · e^−0.7; with clipping the
    // limits cross at w − 1 and w + 1, and (w − 1) / 255 at or below 0.01 is black.
    for (const Row r : {Row{false, 1, 127, 16384}, Row{false, 100, 127, 4096}, Row{false, 229, 127, 65536},
                        Row{false, 230, 230, 16384}, Row{false, 0, 0, 4096}, Row{true, 4, 127, 65536},
                        Row{true, 120, 127, 65536}, Row{true, 249, 127, 65536}, Row{true, 3, 0, 65536},
                        Row{true, 1, 0, 65536}, Row{true, 0, 0, 65536}, Row{true, 250, 250, 65536},
                        Row{true, 255, 255, 65536}}) {
        const std::vector<std::uint8_t> out = Normalised(std::vector<std::uint8_t>(r.n, r.value), r.clipped);
        EXPECT_EQ(out.front(), r.expected) << r.clipped << " " << int(r.value);
        EXPECT_EQ(out.back(), r.expected) << r.clipped << " " << int(r.value);
    }
}

TEST(LoupeNormalise, LowestTenHighestTwentyStretchToTwoAndFullScale) {
    std::vector<std::uint8_t> in(4096, 10);
    std::fill(in.begin() + 2048, in.end(), 20);
    const std::vector<std::uint8_t> out = Normalised(in, false);
    EXPECT_EQ(out.front(), 2);
    EXPECT_EQ(out.back(), 255);
}

TEST(LoupeNormalise, BrightRegionCopiedButClippedVariantDarkensTheLowestThree) {
    std::vector<std::uint8_t> in(65536, 254);
    for (std::uint8_t v : {0, 1, 2, 3, 100}) in[v] = v;
    const std::vector<std::uint8_t> clipped = Normalised(in, true);
    const std::vector<std::uint8_t> plain = Normalised(in, false);
    for (std::uint8_t v : {0, 1, 2}) EXPECT_EQ(clipped[v], 0) << int(v);
    EXPECT_EQ(clipped[3], 3);
    EXPECT_EQ(clipped[100], 100);
    EXPECT_EQ(plain, in);
}

TEST(LoupeNormalise, ClippingDropsTheTopLevelSoItsPixelsReachFullScale) {
    // Half 50, half 150: the high limit falls to 149 and the low one rises to 51, so both
    // ends stretch past the display range and are limited.
    std::vector<std::uint8_t> in(65536, 50);
    std::fill(in.begin() + 32768, in.end(), 150);
    const std::vector<std::uint8_t> out = Normalised(in, true);
    EXPECT_EQ(out.back(), 255);
    EXPECT_LT(out.front(), 3);
    // Without clipping 50 maps to 2 before the curve and 150 to full scale.
    const std::vector<std::uint8_t> plain = Normalised(in, false);
    EXPECT_EQ(plain.back(), 255);
    EXPECT_GT(plain.front(), 0);
    EXPECT_LT(plain.front(), 3);
}

TEST(LoupeNormalise, InPlace) {
    std::vector<std::uint8_t> p(16384, 10);
    std::fill(p.begin() + 8192, p.end(), 20);
    NormaliseLoupeContrast(p, p, false);
    EXPECT_EQ(p.front(), 2);
    EXPECT_EQ(p.back(), 255);
}

}  // namespace
}  // namespace display
