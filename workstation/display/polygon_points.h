#pragma once
// The vertex list of the area measurement made ready for the strip computation: its
// bounding box, one vertex alone on the lowest row, and the vertices moved to the box's
// origin.
#include <array>
#include <cstdint>

namespace display {

struct PolygonState {
    std::array<std::int16_t, 1000> PolygonPoints{};  // x, y pairs; the closing copy of vertex 0 at the end
    std::int32_t PolygonCoordCount = 0;
    std::int32_t PolygonMinX = 0, PolygonMinY = 0, PolygonMaxX = 0, PolygonMaxY = 0;
};

// 1 when normalised, -1 when the vertices cannot be used.
std::int32_t РасчитатьМассивПарТочек(PolygonState& p);

}  // namespace display
