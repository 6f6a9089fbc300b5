// The second monitor's shutters by their rules, its measuring text, its report picture and
// its slider tooltips.
#include <gtest/gtest.h>

#include "workstation/imagetools/monitor_shutters.h"
#include "workstation/imagetools/monitor_view.h"

namespace imagetools {
namespace {

ShutterPositions Live(const MonitorShutters& s) {
    return {std::int32_t(s.LeftWidth()), std::int32_t(s.TopHeight()), std::int32_t(s.RightLeft()),
            std::int32_t(s.BottomTop())};
}

TEST(MonitorShutters, PlacedFromTheBlindsWithinTheirLimits) {
    struct Case {
        ShutterPositions in, out;
    } cases[] = {
        {{0, 0, 2000, 2000}, {10, 10, 1013, 1013}},
        {{600, 20, 500, 900}, {500, 20, 500, 900}},  // the width no larger than the right edge
        {{30, 950, 800, 900}, {30, 900, 800, 900}},  // the height no larger than the bottom edge
        {{-5, 40, -3, 5}, {0, 10, 0, 10}},           // the right edge may reach 0, the width follows
    };
    for (const Case& c : cases) {
        MonitorShutters s;
        s.УстановитьШторки(c.in.left, c.in.top, c.in.right, c.in.bottom);
        EXPECT_EQ(s.Stored(), c.out) << c.in.left << "," << c.in.top << "," << c.in.right << "," << c.in.bottom;
        EXPECT_EQ(Live(s), c.out);
    }
}

TEST(MonitorShutters, DragsStopFortyPixelsBeforeTheOppositeEdge) {
    MonitorShutters s;
    s.УстановитьШторки(100, 100, 600, 500);
    s.MoveTopLeft(459, 0);  // to 559: more than 40 before 600 would be below 560
    EXPECT_EQ(s.LeftWidth(), 559);
    s.MoveTopLeft(1, 0);  // 560 is not below 560
    EXPECT_EQ(s.LeftWidth(), 559);
    s.MoveTopLeft(0, 360);  // top to 460, not below 460
    EXPECT_EQ(s.TopHeight(), 100);
    s.MoveTopLeft(0, 359);
    EXPECT_EQ(s.TopHeight(), 459);
    // The bottom edge can never come within 40 pixels of the top.
    s.MoveBottomRight(0, -1);
    EXPECT_EQ(s.BottomTop(), 500);  // 499 is not above 459 + 40
    s.MoveBottomRight(-20, 0);
    EXPECT_EQ(s.RightLeft(), 600);  // 580 is not above 559 + 40
    // Outward moves only meet the picture's limits.
    s.MoveTopLeft(-600, -600);
    EXPECT_EQ(Live(s), (ShutterPositions{559, 459, 600, 500}));
    s.MoveBottomRight(500, 600);
    EXPECT_EQ(Live(s), (ShutterPositions{559, 459, 600, 500}));
    s.MoveBottomRight(413, 513);
    EXPECT_EQ(Live(s), (ShutterPositions{559, 459, 1013, 1013}));
}

TEST(MonitorShutters, DiagonalDragMovesEachEdgeOnItsOwn) {
    MonitorShutters s;
    s.УстановитьШторки(20, 20, 1000, 1000);
    s.MoveTopLeft(-15, 30);  // the left edge would pass 10, the top follows
    EXPECT_EQ(s.LeftWidth(), 20);
    EXPECT_EQ(s.TopHeight(), 50);
    // Stored only when the handle is released; a double click opens all four.
    EXPECT_EQ(s.Stored(), (ShutterPositions{20, 20, 1000, 1000}));
    s.СохранитьШторки();
    EXPECT_EQ(s.Stored(), (ShutterPositions{20, 50, 1000, 1000}));
    s.УстановитьШторкиИсходно();
    s.СохранитьШторки();
    EXPECT_EQ(s.Stored(), (ShutterPositions{10, 10, 1013, 1013}));
}

TEST(MonitorLength, MillimetresByViewAndResolution) {
    EXPECT_EQ(MonitorLengthText(100, 5400, false), "37 mm");
    EXPECT_EQ(MonitorLengthText(100, 5400, true), "19 mm");
    EXPECT_EQ(MonitorLengthText(100, 0, false), std::nullopt);
}

TEST(MonitorReportPicture, OpenShuttersGive504By501FromHalfRowFive) {
    std::vector<std::uint8_t> view(1024 * 1024);
    for (int r = 0; r < 1024; ++r)
        for (int c = 0; c < 1024; ++c) view[std::size_t(r) * 1024 + std::size_t(c)] = std::uint8_t((c + 3 * r) & 0xFF);
    PictureViews v;
    v.ViewBuffer1024 = view;
    for (int i = 0; i < 256; ++i) v.DisplayLut[std::size_t(i)] = std::uint8_t(255 - i);
    const GreyPicture p = MonitorReportPicture(v, {10, 10, 1013, 1013});
    ASSERT_EQ(p.width, 504);
    ASSERT_EQ(p.height, 501);
    // Pixel (0, 0) is half pixel (5, 5): the mean of view columns 10, 11 and rows 10, 11.
    const auto at = [&](int c, int r) { return view[std::size_t(r) * 1024 + std::size_t(c)]; };
    EXPECT_EQ(p.pixels[0], 255 - (at(10, 10) + at(11, 10) + at(10, 11) + at(11, 11)) / 4);
    // The width's extra columns lie past the right shutter, inside the picture.
    EXPECT_EQ(p.pixels[503], 255 - (at(1016, 10) + at(1017, 10) + at(1016, 11) + at(1017, 11)) / 4);
}

TEST(MonitorSliders, TooltipsAtBothEnds) {
    EXPECT_EQ(GammaTip(20), "15%");
    EXPECT_EQ(GammaTip(80), "311%");
    EXPECT_EQ(GammaTip(50), "100%");
    EXPECT_EQ(ContrastTip(10), "40%");
    EXPECT_EQ(ContrastTip(150), "600%");
    EXPECT_EQ(BrightnessTip(-51), "0%");
    EXPECT_EQ(BrightnessTip(51), "200%");
}

}  // namespace
}  // namespace imagetools
