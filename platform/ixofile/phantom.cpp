/*
 * Builds the image in one pass: nested ellipses choose a pixel's band, and a hash of its column,
 * row and the seed chooses the value within that band. Nothing carries over from one pixel to the
 * next except the band counts, which grow as pixels are written and so match the image.
 */
#include "platform/ixofile/phantom.h"

#include <cmath>

#include "platform/ixofile/ixo_format.h"

namespace platform::ixo {

namespace {

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

}  // namespace

Phantom MakeChestPhantom(std::uint32_t seed) {
    Phantom p;
    p.bands = {PhantomBand{"air", 30000, 31999, 0}, PhantomBand{"lung", 12000, 13999, 0},
               PhantomBand{"tissue", 6000, 7999, 0}, PhantomBand{"bone", 2000, 3999, 0}};
    p.pixels.resize(kPixelCount);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            int band = 0;
            if (InEllipse(x, y, 1024, 1100, 900, 1000)) {
                band = 2;
                const bool lung =
                    InEllipse(x, y, 604, 1000, 330, 620) || InEllipse(x, y, 1444, 1000, 330, 620);
                if (lung) {
                    band = 1;
                    // Ribs: arcs dipping towards the sides, every 150 rows.
                    const double dip = 0.0004 * (x - 1024.0) * (x - 1024.0);
                    // 3000 is a multiple of 150, so adding it leaves the phase as it is. At x =
                    // 604 the dip is about 70.6, which puts a rib on rows 521 to 544.
                    const double phase = std::fmod(y - dip + 3000.0, 150.0);
                    if (phase < 24.0) band = 3;
                }
                if (x >= 964 && x < 1084 && y >= 150 && y < 2000) band = 3;  // spine
            }
            PhantomBand& b = p.bands[std::size_t(band)];
            // Both ends count: 30000 to 31999 gives 2000, so the remainder runs up to 1999 and
            // high itself can occur.
            const std::uint32_t width = std::uint32_t(b.high - b.low) + 1;
            p.pixels[std::size_t(y) * kSide + std::size_t(x)] =
                std::uint16_t(b.low + Hash(std::uint32_t(x), std::uint32_t(y), seed) % width);
            ++b.pixels;
        }
    }
    return p;
}

}  // namespace platform::ixo
