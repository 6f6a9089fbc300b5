/*
 * Scans a prepared polygon line by line into inclusive strips, adding up pixels, grey values and
 * their squares, from which DensityOf derives mean and spread. PolyGetLine is handed no polygon,
 * so PolyCalcStrips must have run for this one first.
 */
#include "workstation/imagetools/polygon_area.h"

#include <cmath>

#include "platform/helper/poly_strips.h"
#include "platform/sys/numtext.h"

namespace imagetools {

PolygonCount CountPolygon(const display::PolygonState& p, std::span<const std::uint8_t> view) {
    PolygonCount c;
    const std::int32_t coords = std::min<std::int32_t>(p.PolygonCoordCount, std::int32_t(p.PolygonPoints.size()));
    // The negative test must come first, since the cast to size_t would turn it into a huge span
    // length.
    if (coords < 0 ||
        platform::PolyCalcStrips(coords / 2, std::span<const std::int16_t>(p.PolygonPoints.data(), std::size_t(coords))) == 0)
        return c;
    c.stripsMade = true;
    // A line crosses at most every edge once: as many integers as there are vertices' coordinates.
    std::vector<std::int32_t> buffer(std::size_t(coords) + 2), saved;
    const bool density = view.size() >= std::size_t(1024 * 1024);
    const std::int32_t lines = p.PolygonMaxY - p.PolygonMinY;
    for (std::int32_t i = 0; i <= lines; ++i) {
        std::int32_t count = 0;
        const std::int32_t r = platform::PolyGetLine(i, count, buffer);
        // `saved` changes only when a line has crossings, so an inner line without any reuses the
        // previous strips; the first and last lines are skipped instead.
        if (r >= 1 && count >= 1) {
            saved.assign(buffer.begin(), buffer.begin() + count);
        } else if (!(i > 0 && i < lines)) {
            continue;
        }
        const std::int32_t line = p.PolygonMinY + i;
        for (std::size_t k = 0; k + 1 < saved.size(); k += 2) {
            const std::int32_t first = p.PolygonMinX + saved[k], last = p.PolygonMinX + saved[k + 1];
            c.strips.push_back({line, first, last});
            // Both ends belong to the strip: columns 3 to 5 count 3 pixels.
            c.pixels += last + 1 - first;
            if (!density) continue;
            const std::int32_t row = 1023 - line;
            if (row < 0 || row > 1023) continue;
            for (std::int32_t col = std::max(first, 0); col <= std::min(last, 1023); ++col) {
                const double v = view[std::size_t(row) * 1024 + std::size_t(col)];
                c.sum += v;
                c.squares += v * v;
            }
        }
    }
    return c;
}

Density DensityOf(const PolygonCount& c) {
    Density d;
    if (c.pixels <= 0) return d;
    const double m = c.sum / c.pixels;
    const double w = c.squares / c.pixels - m * m;
    // Rounding can leave the variance of an even area just below 0, where sqrt would give NaN.
    // Values 0 and 102 have mean 51 and spread 51, both shown as 200.
    const double spread = w > 0 ? std::sqrt(w) : w;
    d.mean = std::int64_t(platform::RoundHalfEven(m / 255 * 1000));
    d.spread = std::int64_t(platform::RoundHalfEven(spread / 255 * 1000));
    return d;
}

}  // namespace imagetools
