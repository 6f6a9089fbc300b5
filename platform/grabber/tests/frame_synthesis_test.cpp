/*
 * Checks mask geometry, binning and frame synthesis on full 2048 x 2048 frames against positions
 * and values worked out by hand. The geometry test follows one marked pixel, the binning test uses
 * a ramp whose block means are easy to compute, and the synthesis test compares whole frames by
 * seed. Each test builds its own frames, so their order doesn't matter.
 */
#include "platform/grabber/frame_synthesis.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ixofile/ixo_format.h"

using namespace platform::grabber;
using platform::ixo::kSide;

namespace {

std::size_t At(int column, int row) { return std::size_t(row) * kSide + std::size_t(column); }

}  // namespace

TEST(MaskGeometry, MovesAPixelAsTheBitsSay) {
    constexpr int kLast = kSide - 1;
    std::vector<std::uint16_t> frame(std::size_t(kSide) * kSide, 0);
    frame[At(10, 20)] = 9;  // column 10, row 20 from the top

    struct Case {
        std::int32_t mask;
        int column, row;
    };
    // Where bits combine, the turn comes before the mirror: the quarter turn takes (10, 20) to
    // (2027, 10), and the mirror then gives column 2047 - 2027 = 20, row 10.
    const Case cases[] = {
        {0, 10, 20},
        {kMaskRotate, kLast - 10, kLast - 20},
        {kMaskRotate90, kLast - 20, 10},  // clockwise: the top edge becomes the right edge
        {kMaskRotate270, 20, kLast - 10},
        {kMaskFlipHor, kLast - 10, 20},
        {kMaskRotate | kMaskFlipHor, 10, kLast - 20},
        {kMaskRotate90 | kMaskRotate270, 10, 20},
        {kMaskRotate90 | kMaskFlipHor, 20, 10},
        {kMaskClusters | kMaskDistortion1 | kMaskOffShad, 10, 20},
        {kMaskAllOff | kMaskRotate90 | kMaskFlipHor, 10, 20},
    };
    for (const Case& c : cases) {
        std::vector<std::uint16_t> out;
        ApplyMaskGeometry(frame, c.mask, out);
        EXPECT_EQ(out[At(c.column, c.row)], 9) << "mask " << c.mask;
    }
}

TEST(Binning, BlocksTakeTheirMeanUpToTheEdges) {
    std::vector<std::uint16_t> frame(std::size_t(kSide) * kSide);
    // The ramp peaks at 2047 + 2 * 2047 = 6141, so nothing wraps in 16 bits.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) frame[At(x, y)] = std::uint16_t(x + 2 * y);

    std::vector<std::uint16_t> two = frame;
    ApplyBinning(two, 2);
    EXPECT_EQ(two[At(0, 0)], 2);  // (0 + 1 + 2 + 3) / 4 = 1.5, half up
    EXPECT_EQ(two[At(1, 1)], two[At(0, 0)]);
    // (2 + 3 + 4 + 5) / 4 = 3.5, again half up.
    EXPECT_EQ(two[At(2, 0)], 4);

    std::vector<std::uint16_t> three = frame;
    ApplyBinning(three, 3);
    // 2048 = 3 × 682 + 2: the last block is two columns wide.
    EXPECT_EQ(three[At(2046, 0)], three[At(2047, 2)]);
    EXPECT_EQ(three[At(2046, 0)], 2049);  // 12291 / 6 = 2048.5, half up

    std::vector<std::uint16_t> one = frame;
    ApplyBinning(one, 1);
    EXPECT_EQ(one, frame);
}

TEST(Synthesis, EachSeedGivesFreshNoiseOnTheSamePhantom) {
    const auto a = SynthesizeFrame(1, 1), b = SynthesizeFrame(2, 1);
    ASSERT_EQ(a.size(), std::size_t(kSide) * kSide);
    EXPECT_NE(a, b);
    // The same seed repeats the frame exactly, so the difference above comes from the seed and not
    // from state kept between calls.
    EXPECT_EQ(a, SynthesizeFrame(1, 1));
    // The same band everywhere: a pixel of direct exposure stays in the air band.
    EXPECT_GE(a[At(5, 5)], 30000);
    EXPECT_GE(b[At(5, 5)], 30000);
}
