/*
 * Computes the library's filters directly on pixel buffers. The 16-bit filters expect kPixelCount
 * samples and do not check this; two of them take a local mean from BoxMean and combine it with
 * the original pixels in 64-bit integers. Their results pass through DivRound and Clamp16, so
 * rounding happens before the value is limited. ZoomCentre stands apart, with 8-bit pixels and
 * dimensions of its own.
 */
#include "platform/ixofile/ixo_filters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/ixofile/ixo_format.h"

namespace platform::ixo {

namespace {

std::uint16_t Clamp16(std::int64_t v) { return std::uint16_t(std::clamp<std::int64_t>(v, 0, 65535)); }

// Nearest integer of n / d (d > 0), halves to even.
std::int64_t DivRound(std::int64_t n, std::int64_t d) {
    // C++ division truncates towards zero, so a negative remainder is first moved up to give the
    // floor. For −150 / 100, q = −1 and r = −50 become −2 and 50; the tie stays at the even −2.
    // For 350 / 100, the odd 3 goes up to 4.
    std::int64_t q = n / d, r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q & 1))) ++q;
    return q;
}

// Apertures 24 and 25 both give radius 12, a square 25 pixels wide.
int RadiusOf(int aperture) { return std::clamp(aperture / 2, 1, kSide / 2 - 1); }

}  // namespace

void BoxMean(const std::uint16_t* pixels, int radius, std::uint16_t* out) {
    const int r = std::clamp(radius, 1, kSide / 2 - 1);
    const int n = 2 * r + 1;
    // A row sum is at most 2047 × 65535 = 134150145 and fits 32 bits; the sums over whole squares
    // do not, hence the 64-bit columns below. The source is read completely here before out is
    // written.
    std::vector<std::uint32_t> rows(kPixelCount);
    // Horizontal sums with a running window; indexes beyond the edge repeat the edge.
    for (int y = 0; y < kSide; ++y) {
        const std::uint16_t* src = pixels + std::size_t(y) * kSide;
        std::uint32_t* dst = rows.data() + std::size_t(y) * kSide;
        std::uint32_t s = 0;
        for (int i = -r; i <= r; ++i) s += src[std::clamp(i, 0, kSide - 1)];
        for (int x = 0; x < kSide; ++x) {
            dst[x] = s;
            s += src[std::min(x + r + 1, kSide - 1)];
            // The leaving index is clamped as in the first sum, so near the left edge one repeat
            // of column 0 leaves at each step.
            s -= src[std::max(x - r, 0)];
        }
    }
    std::vector<std::uint64_t> col(kSide, 0);
    for (int i = -r; i <= r; ++i) {
        const std::uint32_t* src = rows.data() + std::size_t(std::clamp(i, 0, kSide - 1)) * kSide;
        for (int x = 0; x < kSide; ++x) col[std::size_t(x)] += src[x];
    }
    const std::uint64_t area = std::uint64_t(n) * n;
    for (int y = 0; y < kSide; ++y) {
        std::uint16_t* dst = out + std::size_t(y) * kSide;
        // The area is odd, so an exact half cannot occur and adding area / 2 rounds to the nearest
        // value.
        for (int x = 0; x < kSide; ++x) dst[x] = std::uint16_t((col[std::size_t(x)] + area / 2) / area);
        const std::uint32_t* add = rows.data() + std::size_t(std::min(y + r + 1, kSide - 1)) * kSide;
        const std::uint32_t* sub = rows.data() + std::size_t(std::max(y - r, 0)) * kSide;
        // The difference may wrap below zero, but unsigned arithmetic makes the sum come out
        // right.
        for (int x = 0; x < kSide; ++x) col[std::size_t(x)] += std::uint64_t(add[x]) - sub[x];
    }
}

void StructureFilter(std::uint16_t* pixels, int aperture, int koefS, int koefHF, int shift) {
    std::vector<std::uint16_t> mean(kPixelCount);
    BoxMean(pixels, RadiusOf(aperture), mean.data());
    for (std::size_t i = 0; i < std::size_t(kPixelCount); ++i) {
        const std::int64_t v = pixels[i], l = mean[i];
        // Both terms share one division, so rounding happens once. With v = 1000, l = 900, koefS =
        // 100, koefHF = 50 and shift = 10 the result is 1050 + 10 = 1060.
        pixels[i] = Clamp16(DivRound(v * koefS + (v - l) * koefHF, 100) + shift);
    }
}

void LowFrequencyFilter(std::uint16_t* pixels, int aperture, int koeffS, int passes) {
    // Each pass reads mean and writes next, then swaps them; pixels keeps the original values for
    // the final loop.
    std::vector<std::uint16_t> mean(pixels, pixels + kPixelCount), next(kPixelCount);
    for (int p = 0; p < std::clamp(passes, 1, 8); ++p) {
        BoxMean(mean.data(), RadiusOf(aperture), next.data());
        mean.swap(next);
    }
    for (std::size_t i = 0; i < std::size_t(kPixelCount); ++i) {
        const std::int64_t v = pixels[i], l = mean[i];
        // With v = 1000, l = 800 and koeffS = 50 this gives (100000 − 40000) / 100 = 600: the
        // detail of 200 is kept and the mean halved.
        pixels[i] = Clamp16(DivRound(100 * v - (100 - std::int64_t(koeffS)) * l, 100));
    }
}

void TuneBrightnessContrast(std::uint16_t* pixels, int brightness, float contrast) {
    const double c = contrast, b = brightness;
    // nearbyint follows the current rounding mode, which by default takes halves to even.
    for (std::size_t i = 0; i < std::size_t(kPixelCount); ++i)
        pixels[i] = Clamp16(std::int64_t(std::nearbyint(pixels[i] * c + b)));
}

void ZoomCentre(std::uint8_t* pixels, int width, int height, int factor) {
    if (factor <= 1 || width <= 0 || height <= 0) return;
    const int sw = std::max(width / factor, 1), sh = std::max(height / factor, 1);
    const int ox = (width - sw) / 2, oy = (height - sh) / 2;
    // The centre is copied out first because the enlarged picture overwrites it.
    std::vector<std::uint8_t> centre(std::size_t(sw) * sh);
    for (int y = 0; y < sh; ++y)
        std::memcpy(centre.data() + std::size_t(y) * sw, pixels + std::size_t(oy + y) * width + ox,
                    std::size_t(sw));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = centre.data() + std::size_t(std::min(y / factor, sh - 1)) * sw;
        std::uint8_t* dst = pixels + std::size_t(y) * width;
        // The limit serves sizes that the factor does not divide: for width 10 and factor 3, sw is
        // 3, and x = 9 repeats column 2.
        for (int x = 0; x < width; ++x) dst[x] = src[std::min(x / factor, sw - 1)];
    }
}

}  // namespace platform::ixo
