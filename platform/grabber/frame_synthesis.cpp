/*
 * Makes the simulated detector's image and applies the save mask's turns and mirror.
 * SynthesizeFrame draws the phantom for a seed and coarsens it in place; ApplyMaskGeometry writes
 * its result to a separate buffer and leaves the source frame unchanged.
 */
#include "platform/grabber/frame_synthesis.h"

#include <algorithm>
#include <utility>

#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_render.h"
#include "platform/ixofile/phantom.h"

namespace platform::grabber {

using platform::ixo::kSide;

std::vector<std::uint16_t> SynthesizeFrame(std::uint32_t seed, std::int32_t binning) {
    std::vector<std::uint16_t> pixels = platform::ixo::MakeChestPhantom(seed).pixels;
    ApplyBinning(pixels, binning);
    return pixels;
}

void ApplyBinning(std::vector<std::uint16_t>& pixels, std::int32_t binning) {
    if (binning <= 1) return;
    const int b = binning;
    for (int top = 0; top < kSide; top += b) {
        // With binning 3 the last block starts at 2046 and is 2 pixels high, so n counts only the
        // pixels really summed.
        const int bottom = std::min(top + b, kSide);
        for (int left = 0; left < kSide; left += b) {
            const int right = std::min(left + b, kSide);
            std::uint64_t sum = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) sum += pixels[std::size_t(y) * kSide + std::size_t(x)];
            const std::uint64_t n = std::uint64_t(bottom - top) * std::uint64_t(right - left);
            // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3.
            const auto mean = static_cast<std::uint16_t>((sum + n / 2) / n);
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) pixels[std::size_t(y) * kSide + std::size_t(x)] = mean;
        }
    }
}

int QuarterTurnsOfMask(std::int32_t mask) {
    int turns = 0;
    if (mask & kMaskRotate) turns += 2;
    if (mask & kMaskRotate90) turns += 1;
    if (mask & kMaskRotate270) turns += 3;
    // Mask 49 sets all three bits: 2 + 1 + 3 = 6, which leaves a half turn.
    return turns % 4;
}

void ApplyMaskGeometry(const std::vector<std::uint16_t>& pixels, std::int32_t mask, std::vector<std::uint16_t>& out) {
    out.resize(pixels.size());
    if (mask & kMaskAllOff) {
        std::copy(pixels.begin(), pixels.end(), out.begin());
        return;
    }
    platform::ixo::RotateQuarter(pixels.data(), QuarterTurnsOfMask(mask), out.data());
    // The order matters: mask 18 turns clockwise, then mirrors, which swaps rows and columns;
    // mirroring first would flip about the other diagonal.
    if (mask & kMaskFlipHor) {
        for (int y = 0; y < kSide; ++y) {
            auto row = out.begin() + std::ptrdiff_t(y) * kSide;
            std::reverse(row, row + kSide);
        }
    }
}

}  // namespace platform::grabber
