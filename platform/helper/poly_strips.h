#pragma once
// Scan-line fill of the area measurement's polygon. Line i is the row y = i of the polygon's
// own coordinates (the caller has shifted the vertices so that its box starts at 0, 0); a
// pixel belongs to the polygon when its centre (x + 0.5, i + 0.5) lies inside it (even-odd
// rule), so the rectangle with corners (0, 0) and (w, h) counts w × h pixels and its
// line h has no strip.
#include <cstdint>
#include <span>

namespace platform {

// Prepares the strips of the closed polygon of `count` vertices (x, y pairs; the closing
// copy of the first vertex may be included). 0 when there are fewer than three vertices,
// fewer than 2 × count values, or no height at all; 1 otherwise.
std::int32_t PolyCalcStrips(std::int32_t count, std::span<const std::int16_t> xy);

// Writes the inclusive (start, end) pairs of line i into `strips` (as many as the span holds:
// the caller sizes it, a line crosses each edge at most once) and sets `count` to the
// integers written. 1 when the line has a
// strip; 0 with count 0 otherwise, also for a line outside the polygon.
std::int32_t PolyGetLine(std::int32_t line, std::int32_t& count, std::span<std::int32_t> strips);

}  // namespace platform
