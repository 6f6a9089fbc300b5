#include "platform/helper/poly_strips.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The strips of the last prepared polygon, kept for the PolyGetLine calls that follow.
struct StripState {
    std::mutex mutex;
    int firstLine = 0;
    std::vector<std::vector<std::int32_t>> lines;  // pairs, line firstLine + index
};

StripState& State() {
    static StripState state;
    return state;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    std::int64_t q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// Twice the x where an edge crosses the row centre, as num / den with den > 0, so crossings
// and pixel centres compare exactly.
struct Crossing {
    std::int64_t num, den;
};

bool Less(const Crossing& a, const Crossing& b) { return a.num * b.den < b.num * a.den; }

}  // namespace

std::int32_t PolyCalcStrips(std::int32_t count, std::span<const std::int16_t> xy) {
    if (count < 3 || xy.size() < std::size_t(count) * 2) return 0;
    std::int64_t minY = xy[1], maxY = xy[1];
    for (std::int32_t k = 1; k < count; ++k) {
        minY = std::min<std::int64_t>(minY, xy[std::size_t(2 * k + 1)]);
        maxY = std::max<std::int64_t>(maxY, xy[std::size_t(2 * k + 1)]);
    }
    if (maxY == minY) return 0;

    std::vector<std::vector<std::int32_t>> lines(std::size_t(maxY - minY + 1));
    std::vector<Crossing> crossings;
    for (std::int64_t y = minY; y <= maxY; ++y) {
        crossings.clear();
        const std::int64_t cy2 = 2 * y + 1;  // twice the row centre
        for (std::int32_t k = 0; k < count; ++k) {
            const std::int32_t n = (k + 1) % count;  // closes the polygon; a repeated vertex adds nothing
            std::int64_t x0 = xy[std::size_t(2 * k)], y0 = xy[std::size_t(2 * k + 1)];
            std::int64_t x1 = xy[std::size_t(2 * n)], y1 = xy[std::size_t(2 * n + 1)];
            if (y0 == y1) continue;
            if (y0 > y1) {
                std::swap(x0, x1);
                std::swap(y0, y1);
            }
            // Row centres lie between integers, so no centre meets a vertex.
            if (cy2 < 2 * y0 || cy2 > 2 * y1) continue;
            const std::int64_t dy = y1 - y0;
            crossings.push_back({2 * x0 * dy + (cy2 - 2 * y0) * (x1 - x0), dy});
        }
        std::sort(crossings.begin(), crossings.end(), Less);
        auto& strips = lines[std::size_t(y - minY)];
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Pixels whose centre 2x + 1 lies in [a, b).
            const Crossing& a = crossings[k];
            const Crossing& b = crossings[k + 1];
            const std::int64_t start = CeilDiv(a.num - a.den, 2 * a.den);
            const std::int64_t end = CeilDiv(b.num - b.den, 2 * b.den) - 1;
            if (end < start) continue;
            strips.push_back(std::int32_t(start));
            strips.push_back(std::int32_t(end));
        }
    }

    StripState& s = State();
    std::lock_guard lock(s.mutex);
    s.firstLine = int(minY);
    s.lines = std::move(lines);
    return 1;
}

std::int32_t PolyGetLine(std::int32_t line, std::int32_t& count, std::span<std::int32_t> strips) {
    StripState& s = State();
    std::lock_guard lock(s.mutex);
    count = 0;
    const std::int64_t index = std::int64_t(line) - s.firstLine;
    if (index < 0 || index >= std::int64_t(s.lines.size())) return 0;
    const auto& pairs = s.lines[std::size_t(index)];
    const std::size_t room = strips.size() / 2 * 2;
    const std::size_t n = std::min(pairs.size(), room);
    std::copy_n(pairs.begin(), n, strips.begin());
    count = std::int32_t(n);
    return n > 0 ? 1 : 0;
}

}  // namespace platform
