/*
 * Draws the segment by stepping one pixel at a time along the axis where it is longer and
 * computing the other coordinate, so a sloping line has no gaps. Vertical and horizontal segments
 * are handled first, which also keeps the slope's divisor from being zero.
 */
#include "workstation/imagetools/burn_line.h"

#include <algorithm>
#include <cmath>

#include "platform/sys/numtext.h"

namespace imagetools {

namespace {

std::int64_t Round(double v) { return std::int64_t(platform::RoundHalfEven(v)); }

}  // namespace

void НарисоватьЛинию(float x1, float y1, float x2, float y2, std::int32_t colour,
                     std::span<std::uint8_t> picture, std::int32_t lastIndex) {
    const std::int64_t N = lastIndex, side = N + 1;
    if (N < 0 || picture.size() < std::size_t(side * side)) return;
    // Written as a negation so that NaN is refused as well.
    for (float v : {x1, y1, x2, y2})
        if (!(v >= 0 && v <= float(N))) return;
    const std::uint8_t value = colour == 255 ? 255 : 0;
    auto put = [&](std::int64_t column, std::int64_t row) {
        if (column < 0 || row < 0 || column > N || row > N) return;
        picture[std::size_t(row * side + column)] = value;
    };
    const double row1 = double(N) - double(y1), row2 = double(N) - double(y2);
    if (x1 == x2) {
        const std::int64_t c = Round(x1);
        for (std::int64_t r = Round(std::min(row1, row2)); r <= Round(std::max(row1, row2)); ++r) put(c, r);
        return;
    }
    if (y1 == y2) {
        const std::int64_t r = Round(row1);
        for (std::int64_t c = Round(std::min(x1, x2)); c <= Round(std::max(x1, x2)); ++c) put(c, r);
        return;
    }
    const float m = (y1 - y2) / (x2 - x1);
    // From (0, 1023) to (10, 1003) with N = 1023 the rows run 0 to 20 and m is 2, so rows are
    // stepped and row 10 gets column 10 * 0.5 = 5.
    if (std::fabs(m) > 1) {
        const float inverse = 1.0f / m;
        for (std::int64_t r = Round(std::min(row1, row2)); r <= Round(std::max(row1, row2)); ++r)
            put(Round(double(x1) + (double(r) - row1) * double(inverse)), r);
    } else {
        for (std::int64_t c = Round(std::min(x1, x2)); c <= Round(std::max(x1, x2)); ++c)
            put(c, Round(row1 + double(m) * (double(c) - double(x1))));
    }
}

}  // namespace imagetools
