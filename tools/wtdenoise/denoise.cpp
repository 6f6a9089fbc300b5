#include "tools/wtdenoise/denoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "tools/wtdenoise/wavelet_lifting.h"

namespace wtdenoise {

namespace {

struct Band {
    int x0, y0, x1, y1;  // [x0, x1) × [y0, y1)
};

// The three detail bands of a level: horizontal, vertical, diagonal.
std::array<Band, 3> DetailBands(const BandSize& outer, const BandSize& low) {
    return {Band{low.width, 0, outer.width, low.height}, Band{0, low.height, low.width, outer.height},
            Band{low.width, low.height, outer.width, outer.height}};
}

// The median of |d| by counting (values above 65535 count as 65535: far above any noise).
double MedianAbsNoise(Plane& p, const Band& b) {
    // Kept between calls: fresh room this size comes from the kernel page by page each time.
    static thread_local std::vector<std::uint32_t> counts(65536);
    std::fill(counts.begin(), counts.end(), 0u);
    std::size_t n = 0;
    for (int y = b.y0; y < b.y1; ++y) {
        const std::int32_t* row = &p.at(0, y);
        for (int x = b.x0; x < b.x1; ++x) ++counts[std::size_t(std::min(std::abs(row[x]), 65535))];
        n += std::size_t(std::max(0, b.x1 - b.x0));
    }
    if (n == 0) return 0;
    std::size_t seen = 0;
    for (std::size_t v = 0; v < counts.size(); ++v) {
        seen += counts[v];
        if (seen > n / 2) return double(v) / 0.6745;
    }
    return 65535 / 0.6745;
}

// How strongly white noise of the image shows in the bands of each level, from the
// transform itself: the spread of the low band after l levels and of the details made at
// level l, for noise of spread 1, along one line. The transform is separable, so a 2-D band
// has the product of its two directions' gains.
struct NoiseGains {
    std::vector<double> low, high;  // index = level, 1 …
};

const NoiseGains& LineNoiseGains() {
    static const NoiseGains gains = [] {
        constexpr int kLength = 1 << 18, kLevels = 10;
        constexpr double kSpread = 4096;  // large against the rounding of the lifting
        std::mt19937 gen(12345);
        std::normal_distribution<double> noise(0, kSpread);
        std::vector<std::int32_t> line(kLength);
        for (auto& v : line) v = std::int32_t(std::lround(noise(gen)));
        ForwardLifting1D(line, kLevels);
        auto rms = [&](std::size_t from, std::size_t to) {
            double s2 = 0;
            for (std::size_t i = from; i < to; ++i) s2 += double(line[i]) * line[i];
            return std::sqrt(s2 / double(to - from)) / kSpread;
        };
        NoiseGains g{{1.0}, {0.0}};
        std::size_t n = kLength;
        for (int l = 1; l <= kLevels; ++l) {
            const std::size_t lowSize = (n + 1) / 2;
            g.low.push_back(rms(0, lowSize));
            g.high.push_back(rms(lowSize, n));
            n = lowSize;
        }
        return g;
    }();
    return gains;
}

void Shrink(Plane& p, const Band& b, double threshold, double gain) {
    if (gain == 1.0) {
        // Integer coefficients move by a whole threshold, which keeps this pass cheap.
        const auto t = static_cast<std::int32_t>(std::lround(threshold));
        for (int y = b.y0; y < b.y1; ++y) {
            std::int32_t* row = &p.at(0, y);
            for (int x = b.x0; x < b.x1; ++x) row[x] -= std::clamp(row[x], -t, t);
        }
        return;
    }
    for (int y = b.y0; y < b.y1; ++y) {
        std::int32_t* row = &p.at(0, y);
        for (int x = b.x0; x < b.x1; ++x) {
            const double v = row[x];
            const double m = std::max(std::abs(v) - threshold, 0.0) * gain;
            row[x] = static_cast<std::int32_t>(std::lround(v < 0 ? -m : m));
        }
    }
}

}  // namespace

DenoiseParams Limited(DenoiseParams p) {
    p.levels = std::clamp(p.levels, 0, 10);
    p.thresholdFactor = std::clamp(p.thresholdFactor, 0, 1000);
    p.sharp = std::clamp(p.sharp, 0, 1000);
    p.freqMin = std::clamp(p.freqMin, 0, 100);
    p.freqMax = std::clamp(p.freqMax, 0, 100);
    if (p.freqMax < p.freqMin) p.freqMax = p.freqMin;
    return p;
}

void Denoise(std::span<std::uint16_t> pixels, int width, int height, const DenoiseParams& params) {
    const DenoiseParams p = Limited(params);
    if (width <= 0 || height <= 0 || pixels.size() < std::size_t(width) * std::size_t(height)) return;

    // The region, clipped to the image; an empty one leaves the image as it is.
    const Region& r = p.region;
    const bool whole = r.left == -1 || r.top == -1 || r.width == -1 || r.height == -1;
    const std::int64_t rx0 = whole ? 0 : std::clamp<std::int64_t>(r.left, 0, width);
    const std::int64_t ry0 = whole ? 0 : std::clamp<std::int64_t>(r.top, 0, height);
    const std::int64_t rx1 =
        whole ? width : std::clamp<std::int64_t>(std::int64_t(r.left) + r.width, rx0, width);
    const std::int64_t ry1 =
        whole ? height : std::clamp<std::int64_t>(std::int64_t(r.top) + r.height, ry0, height);
    if (rx0 >= rx1 || ry0 >= ry1) return;

    // Working room kept for the process: the denoiser runs on one image size, and fresh
    // room of that size costs more in page faults than a pass over it.
    static thread_local std::vector<std::int32_t> room, scratch;
    Plane plane{width, height, std::move(room)};
    plane.values.assign(pixels.begin(), pixels.begin() + std::ptrdiff_t(width) * height);
    struct GiveBack {
        Plane& plane;
        ~GiveBack() { room = std::move(plane.values); }
    } giveBack{plane};
    ForwardLifting(plane, p.levels, scratch);
    const auto sizes = LevelSizes(width, height, p.levels);
    if (sizes.size() < 2) return;

    // The threshold follows the noise of the finest diagonal band into every band, scaled
    // by how the transform carries white noise there; one threshold for all bands would
    // wear down the coarse bands, where the edges live, far more than the noise.
    const NoiseGains& g = LineNoiseGains();
    const double noise = MedianAbsNoise(plane, DetailBands(sizes[0], sizes[1])[2]) / (g.high[1] * g.high[1]);
    const double threshold = p.thresholdFactor / 10.0 * noise;
    bool changed = false;
    for (std::size_t l = 1; l < sizes.size(); ++l) {
        const double middle = 75.0 / double(1u << (l - 1));
        const double gain = middle >= p.freqMin && middle <= p.freqMax ? p.sharp / 100.0 : 1.0;
        if (threshold <= 0 && gain == 1.0) continue;
        const double mixed = g.high[l] * g.low[l], diagonal = g.high[l] * g.high[l];
        const auto bands = DetailBands(sizes[l - 1], sizes[l]);
        Shrink(plane, bands[0], threshold * mixed, gain);
        Shrink(plane, bands[1], threshold * mixed, gain);
        Shrink(plane, bands[2], threshold * diagonal, gain);
        changed = true;
    }
    if (!changed) return;
    InverseLifting(plane, p.levels, scratch);

    for (std::int64_t y = ry0; y < ry1; ++y) {
        const std::int32_t* from = &plane.at(0, int(y));
        std::uint16_t* to = pixels.data() + std::size_t(y) * std::size_t(width);
        for (std::int64_t x = rx0; x < rx1; ++x) to[x] = static_cast<std::uint16_t>(std::clamp(from[x], 0, 65535));
    }
}

}  // namespace wtdenoise
