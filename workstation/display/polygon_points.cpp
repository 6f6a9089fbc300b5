/*
 * Prepares a vertex list in place: it finds the bounding box, separates a second vertex from the
 * lowest row, checks the limits and shifts the points to the box's origin. The box keeps the
 * original coordinates, so it still tells where the polygon lay.
 */
#include "workstation/display/polygon_points.h"

namespace display {

std::int32_t РасчитатьМассивПарТочек(PolygonState& p) {
    // Index of the last pair: 8 coordinates give 3, so the loops cover pairs 0 to 3.
    const std::int32_t n = (p.PolygonCoordCount - 2) / 2;
    // A count outside the array cannot describe a polygon.
    if (n < 0 || 2 * n + 1 >= std::int32_t(p.PolygonPoints.size())) return -1;
    auto x = [&](std::int32_t i) -> std::int16_t& { return p.PolygonPoints[2 * i]; };
    auto y = [&](std::int32_t i) -> std::int16_t& { return p.PolygonPoints[2 * i + 1]; };
    p.PolygonMinX = p.PolygonMinY = 10000;
    p.PolygonMaxX = p.PolygonMaxY = 0;
    std::int32_t m = -1;
    for (std::int32_t i = 0; i <= n; ++i) {
        if (x(i) < p.PolygonMinX) p.PolygonMinX = x(i);
        if (x(i) > p.PolygonMaxX) p.PolygonMaxX = x(i);
        if (y(i) < p.PolygonMinY) p.PolygonMinY = y(i);
        // The strict comparison makes m the first vertex on the lowest row.
        if (y(i) > p.PolygonMaxY) {
            p.PolygonMaxY = y(i);
            m = i;
        }
    }
    for (std::int32_t i = 0; i <= n; ++i) {
        if (i != m && y(i) == p.PolygonMaxY) {
            if (y(i) <= 0) return -1;
            // For y values 5, 9, 9 the last one becomes 8.
            y(i) = std::int16_t(y(i) - 1);
            break;
        }
    }
    // Checked before the shift, so a rejected list keeps its unshifted coordinates.
    if (p.PolygonMinX > 1023 || p.PolygonMinY > 1023 || p.PolygonMaxX > 1023 || p.PolygonMaxY > 1023)
        return -1;
    for (std::int32_t i = 0; i <= n; ++i) {
        x(i) = std::int16_t(x(i) - p.PolygonMinX);
        y(i) = std::int16_t(y(i) - p.PolygonMinY);
    }
    return 1;
}

}  // namespace display
