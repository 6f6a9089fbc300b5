/*
 * Maps the view's grey levels through a 256-entry table built from the two references' grey
 * values, then draws a framed square at each reference point. MeanAround gives the grey value
 * around a point and shares no state with the mapping.
 */
#include "archiveviewer/viewers/view_transform.h"

#include "archiveviewer/viewers/legacy_bitmap.h"
#include "platform/sys/numtext.h"

namespace viewers {

namespace {

void FillSquare(std::span<std::uint8_t> view, int cx, int cy, int half, std::uint8_t value) {
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x)
            if (x >= 0 && x < kViewSide && y >= 0 && y < kViewSide) view[std::size_t(y) * kViewSide + std::size_t(x)] = value;
}

}  // namespace

std::int32_t MeanAround(std::span<const std::uint8_t> view, int x, int y) {
    // Only pixels inside the view are counted, so at the corner (0, 0) the sum is divided by 9,
    // not 25.
    std::int64_t sum = 0, count = 0;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            const int vx = x + i, vy = y + j;
            if (vx < 0 || vx >= kViewSide || vy < 0 || vy >= kViewSide) continue;
            sum += view[std::size_t(vy) * kViewSide + std::size_t(vx)];
            ++count;
        }
    return std::int32_t(platform::RoundHalfEven(double(sum) / double(count)));
}

std::int32_t ПреобразоватьКартинку(std::span<std::uint8_t> view, int x1, int y1, int c1, int x2, int y2, int c2) {
    if (c2 - c1 < kTransformMinimumDifference || view.size() < kViewBytes) return -1;
    // With c1 = 60 and c2 = 162 the factor is 1.5: 60 becomes 51, 162 becomes 204, 0 comes out at
    // -39 and is kept at 0, and 200 comes out at 261 and is kept at 255.
    const float s = 153.0f / float(c2 - c1);
    std::uint8_t table[256];
    for (int v = 0; v < 256; ++v) {
        const float w = float(v - c1) * s + 51;
        table[v] = w < 0 ? 0 : w > 255 ? 255 : std::uint8_t(platform::RoundHalfEven(double(w)));
    }
    for (std::size_t i = 0; i < kViewBytes; ++i) view[i] = table[view[i]];
    // The marks are drawn after the mapping, which would otherwise change their greys. Each
    // smaller square leaves a one-pixel frame of the larger one beneath it.
    FillSquare(view, x1, y1, 3, 255);
    FillSquare(view, x1, y1, 2, 51);
    FillSquare(view, x2, y2, 3, 0);
    FillSquare(view, x2, y2, 2, 204);
    return 1;
}

}  // namespace viewers
