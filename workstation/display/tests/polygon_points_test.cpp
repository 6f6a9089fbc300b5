/*
 * Checks that a closed polygon is shifted so its bounding box starts at the origin, that its
 * lowest point is made unique, and that unusable lists are refused. The helpers convert between
 * vertex pairs and the flat x, y array that the normalisation changes in place.
 */
#include "workstation/display/polygon_points.h"

#include <gtest/gtest.h>

#include <vector>

namespace display {
namespace {

PolygonState Polygon(const std::vector<std::pair<int, int>>& vertices) {
    PolygonState p;
    for (const auto& [x, y] : vertices) {
        // PolygonCoordCount counts coordinates, not vertices, so it grows by two per pair and ends
        // up even.
        p.PolygonPoints[p.PolygonCoordCount++] = std::int16_t(x);
        p.PolygonPoints[p.PolygonCoordCount++] = std::int16_t(y);
    }
    return p;
}

std::vector<std::pair<int, int>> Vertices(const PolygonState& p) {
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i + 1 < p.PolygonCoordCount; i += 2)
        v.emplace_back(p.PolygonPoints[i], p.PolygonPoints[i + 1]);
    return v;
}

TEST(PolygonNormalisation, TriangleIsMovedToItsBoxWithOneLowestVertex) {
    PolygonState p = Polygon({{10, 10}, {50, 90}, {90, 90}, {10, 10}});
    ASSERT_EQ(РасчитатьМассивПарТочек(p), 1);
    EXPECT_EQ(p.PolygonMinX, 10);
    EXPECT_EQ(p.PolygonMaxX, 90);
    EXPECT_EQ(p.PolygonMinY, 10);
    EXPECT_EQ(p.PolygonMaxY, 90);
    // Subtracting the minimum 10 gives (40,80) and (80,80). Both share the largest y, so the later
    // one is lowered to 79.
    EXPECT_EQ(Vertices(p), (std::vector<std::pair<int, int>>{{0, 0}, {40, 80}, {80, 79}, {0, 0}}));
}

TEST(PolygonNormalisation, FirstVertexLowestLowersItsClosingCopy) {
    PolygonState p = Polygon({{20, 100}, {60, 20}, {90, 50}, {20, 100}});
    ASSERT_EQ(РасчитатьМассивПарТочек(p), 1);
    EXPECT_EQ(Vertices(p).front(), std::make_pair(0, 80));
    // The closing copy ties with the first vertex at y 80 and loses one, so the ends of the
    // outline no longer match exactly.
    EXPECT_EQ(Vertices(p).back(), std::make_pair(0, 79));
}

TEST(PolygonNormalisation, UnusableVertexLists) {
    PolygonState wide = Polygon({{10, 10}, {1024, 90}, {90, 50}, {10, 10}});
    EXPECT_EQ(РасчитатьМассивПарТочек(wide), -1);
    // A refused list must keep its coordinates; a shift by the minimum x of 10 would have left
    // 1014 here.
    EXPECT_EQ(Vertices(wide)[1].first, 1024) << "left unshifted";
    PolygonState flat = Polygon({{10, 0}, {20, 0}, {10, 0}});
    EXPECT_EQ(РасчитатьМассивПарТочек(flat), -1);
    PolygonState overflow;
    overflow.PolygonCoordCount = 5000;
    EXPECT_EQ(РасчитатьМассивПарТочек(overflow), -1);
}

}  // namespace
}  // namespace display
