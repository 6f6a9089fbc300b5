#pragma once
// The area measurement's count over the closed polygon: its horizontal strips line by line
// (a line inside the polygon without a strip of its own takes the strips of the last line
// that had some), the number of pixels and the sums of the view values and their squares.
#include <cstdint>
#include <span>
#include <vector>

#include "workstation/display/polygon_points.h"

namespace imagetools {

struct AreaStrip {
    std::int32_t line;          // view line
    std::int32_t first, last;   // view columns, inclusive
};

struct PolygonCount {
    bool stripsMade = false;  // false when the strips could not be prepared
    double pixels = 0, sum = 0, squares = 0;
    std::vector<AreaStrip> strips;
};

// Over a polygon prepared by РасчитатьМассивПарТочек (vertices moved to its box's origin);
// the sums only when `view` (1024 × 1024, rows bottom first) is given. Pixels outside the
// view are never read.
PolygonCount CountPolygon(const display::PolygonState& p, std::span<const std::uint8_t> view);

// The optical density of the counted pixels on a 0 … 1000 scale: mean and spread.
struct Density {
    std::int64_t mean = 0, spread = 0;
};
Density DensityOf(const PolygonCount& c);

}  // namespace imagetools
