/*
 * Builds a 256-entry curve from the region's histogram, limits and mean, then maps each pixel
 * through it. The statistics are complete before the first write, which lets both spans be the
 * same memory.
 */
#include "workstation/display/loupe_normalise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/sys/numtext.h"

namespace display {

void NormaliseLoupeContrast(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, bool clipped) {
    if (in.empty() || out.size() < in.size()) return;
    std::int32_t lo = 255, hi = 0;
    double sum = 0;
    std::array<std::int32_t, 256> h{};
    for (std::uint8_t v : in) {
        lo = std::min<std::int32_t>(lo, v);
        hi = std::max<std::int32_t>(hi, v);
        sum += v;
        ++h[v];
    }
    if (clipped) {
        // Each level's share is counted against a 256 × 256 area, as the loupe's is.
        auto share = [&](std::int32_t level) { return double(h[std::size_t(level)]) / 256 / 256 * 100; };
        // The limit of 0.1 % is 65.5 pixels, so counting stops at 66. With 10 pixels at 250 and 60
        // at 249, k ends at 2 and hi becomes 248.
        float p = 0;
        std::int32_t k = 0;
        while (p < 0.1f && hi - k >= 0) p = float(p + share(hi - k++));
        if (hi - k >= 0) hi -= k;
        p = 0;
        k = 0;
        while (p < 0.1f && lo + k <= 255) p = float(p + share(lo + k++));
        if (lo + k <= 255) lo += k;
    }
    float s = 0, o = float(hi);
    if (lo < hi) {
        // Carries lo to 2 and hi to 255: limits 50 and 150 give s = 2.53 and o = -124.5.
        s = 253.0f / float(hi - lo);
        o = 2.0f - s * float(lo);
    }
    const double mean = sum / double(in.size());
    double gamma;
    if (mean >= (clipped ? 250.0 : 230.0)) {
        s = 1;
        o = 0;
        gamma = 1;
    } else {
        const double m = (mean * s + o) / 255;
        // This exponent takes the stretched mean to 255 * exp(-0.7), about 127.
        gamma = (m > 0 && m != 1) ? -0.7 / std::log(m) : 0.4;
    }
    const float floor = clipped ? 0.01f : 0.0f;
    // One result per grey level: the curve is the same for every pixel.
    std::array<std::uint8_t, 256> curve{};
    for (std::int32_t v = 0; v < 256; ++v) {
        const float t = (float(v) * s + o) / 255.0f;
        // Skipped levels stay 0, and the logarithm below never gets zero or less.
        if (t <= floor) continue;
        const double r = std::clamp(255.0 * std::exp(gamma * std::log(double(t))), 0.0, 255.0);
        curve[std::size_t(v)] = std::uint8_t(platform::RoundHalfEven(r));
    }
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = curve[in[i]];
}

}  // namespace display
