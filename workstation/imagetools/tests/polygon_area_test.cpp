// The area measurement's count: the strips of the prepared polygon against an independent
// scan of pixel centres, the gap rule, the sums behind the optical density, and polygons
// the preparation refuses.
#include "workstation/imagetools/polygon_area.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace imagetools {
namespace {

// A polygon clicked at these view points, closed and prepared as the double click does it.
display::PolygonState Closed(const std::vector<std::pair<int, int>>& vertices) {
    display::PolygonState p;
    std::int32_t n = 0;
    for (const auto& [x, y] : vertices) {
        p.PolygonPoints[std::size_t(n++)] = std::int16_t(x);
        p.PolygonPoints[std::size_t(n++)] = std::int16_t(y);
    }
    p.PolygonPoints[std::size_t(n++)] = std::int16_t(vertices[0].first);
    p.PolygonPoints[std::size_t(n++)] = std::int16_t(vertices[0].second);
    p.PolygonCoordCount = n;
    return p;
}

// Pixels (column, view line) whose centre lies inside the prepared polygon by the even-odd
// rule, found by casting a ray to the right from every centre of the box.
std::set<std::pair<int, int>> CentresInside(const display::PolygonState& p) {
    std::set<std::pair<int, int>> inside;
    const int n = p.PolygonCoordCount / 2;
    for (int y = 0; y <= p.PolygonMaxY - p.PolygonMinY; ++y)
        for (int x = 0; x <= p.PolygonMaxX - p.PolygonMinX; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            int crossings = 0;
            for (int k = 0; k < n; ++k) {
                const int e = (k + 1) % n;
                const double x0 = p.PolygonPoints[std::size_t(2 * k)], y0 = p.PolygonPoints[std::size_t(2 * k + 1)];
                const double x1 = p.PolygonPoints[std::size_t(2 * e)], y1 = p.PolygonPoints[std::size_t(2 * e + 1)];
                if ((y0 > cy) == (y1 > cy)) continue;
                if (x0 + (cy - y0) * (x1 - x0) / (y1 - y0) > cx) ++crossings;
            }
            if (crossings % 2) inside.insert({p.PolygonMinX + x, p.PolygonMinY + y});
        }
    return inside;
}

// The same with the counting rule for lines inside the box that hold no centre: they
// count the pixels of the last line above that had some.
std::set<std::pair<int, int>> CountedByRule(const display::PolygonState& p) {
    std::set<std::pair<int, int>> inside = CentresInside(p), counted = inside;
    std::vector<int> last;
    for (int line = p.PolygonMinY; line <= p.PolygonMaxY; ++line) {
        std::vector<int> columns;
        for (int x = p.PolygonMinX; x <= p.PolygonMaxX; ++x)
            if (inside.count({x, line})) columns.push_back(x);
        if (!columns.empty())
            last = columns;
        else if (line > p.PolygonMinY && line < p.PolygonMaxY)
            for (int x : last) counted.insert({x, line});
    }
    return counted;
}

std::set<std::pair<int, int>> Counted(const PolygonCount& c) {
    std::set<std::pair<int, int>> pixels;
    for (const AreaStrip& s : c.strips)
        for (int x = s.first; x <= s.last; ++x) pixels.insert({x, s.line});
    return pixels;
}

TEST(PolygonArea, StripsCoverThePixelCentresInside) {
    std::vector<std::pair<int, int>> comb = {{100, 212}};
    for (int t = 0; t < 40; ++t) {  // 40 teeth: more strips on a line than a fixed buffer held
        comb.push_back({100 + 4 * t, 200});
        comb.push_back({102 + 4 * t, 200});
        comb.push_back({102 + 4 * t, 210});
        comb.push_back({104 + 4 * t, 210});
    }
    comb.push_back({260, 212});
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> vertices;
    } cases[] = {
        {"convex", {{200, 100}, {400, 140}, {420, 300}, {250, 330}, {180, 220}}},
        {"concave", {{100, 100}, {300, 100}, {300, 300}, {200, 160}, {100, 300}}},
        {"self-crossing", {{100, 100}, {300, 300}, {300, 100}, {100, 300}}},
        {"comb", comb},
    };
    for (const auto& c : cases) {
        display::PolygonState p = Closed(c.vertices);
        ASSERT_EQ(display::РасчитатьМассивПарТочек(p), 1) << c.name;
        const PolygonCount got = CountPolygon(p, {});
        ASSERT_TRUE(got.stripsMade) << c.name;
        const auto want = CountedByRule(p);
        EXPECT_EQ(Counted(got), want) << c.name;
        EXPECT_EQ(got.pixels, double(want.size())) << c.name;
    }
}

TEST(PolygonArea, LineWithoutStripTakesTheLineAbove) {
    // A thin tip: line 9 of the box lies between two pixel centres and has no strip of its own.
    display::PolygonState p = Closed({{300, 500}, {308, 500}, {304, 510}});
    ASSERT_EQ(display::РасчитатьМассивПарТочек(p), 1);
    const PolygonCount got = CountPolygon(p, {});
    std::map<int, std::vector<std::pair<int, int>>> byLine;
    for (const AreaStrip& s : got.strips) byLine[s.line].push_back({s.first, s.last});
    ASSERT_TRUE(byLine.count(508));
    EXPECT_EQ(byLine[509], byLine[508]);
    EXPECT_FALSE(byLine.count(510));  // the last line counts nothing
    EXPECT_EQ(got.pixels, double(CentresInside(p).size() + 2));
}

TEST(PolygonArea, DensityOfTheViewInside) {
    struct Case {
        std::uint8_t value;
        std::int64_t mean, spread;
    } cases[] = {{255, 1000, 0}, {0, 0, 0}, {128, 502, 0}};
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> view(1024 * 1024, c.value);
        display::PolygonState p = Closed({{10, 10}, {110, 10}, {110, 110}, {10, 110}});
        ASSERT_EQ(display::РасчитатьМассивПарТочек(p), 1);
        const Density d = DensityOf(CountPolygon(p, view));
        EXPECT_EQ(d.mean, c.mean) << int(c.value);
        EXPECT_EQ(d.spread, c.spread) << int(c.value);
    }
}

TEST(PolygonArea, VerticesTheStripsCannotUse) {
    display::PolygonState beyond = Closed({{100, 100}, {1024, 100}, {500, 400}});
    EXPECT_EQ(display::РасчитатьМассивПарТочек(beyond), -1);
    display::PolygonState flat = Closed({{100, 0}, {300, 0}, {200, 0}});
    EXPECT_EQ(display::РасчитатьМассивПарТочек(flat), -1);
    // A segment has strips to make but no pixel inside; a single vertex has none to make.
    display::PolygonState line = Closed({{100, 100}, {300, 100}});
    ASSERT_EQ(display::РасчитатьМассивПарТочек(line), 1);
    const PolygonCount none = CountPolygon(line, {});
    EXPECT_TRUE(none.stripsMade);
    EXPECT_EQ(none.pixels, 0);
    display::PolygonState point = Closed({{100, 100}});
    ASSERT_EQ(display::РасчитатьМассивПарТочек(point), 1);
    EXPECT_FALSE(CountPolygon(point, {}).stripsMade);
}

}  // namespace
}  // namespace imagetools
