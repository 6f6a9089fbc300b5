// The viewer's display arithmetic: the grey table, the drawn rectangles, mouse positions to
// view pixels, the contrast drag, the pan, the readout and the distance.
#include <gtest/gtest.h>

#include "archiveviewer/viewers/view_display.h"

namespace viewers {
namespace {

TEST(DisplayTable, GainShiftAndNegative) {
    const GreyTable identity = DisplayTable(1, 0, false);
    const GreyTable negative = DisplayTable(1, 0, true);
    for (int n = 0; n < 256; ++n) {
        EXPECT_EQ(identity[std::size_t(n)], n);
        EXPECT_EQ(negative[std::size_t(n)], 255 - n);
    }
    // Gain 2, shift −128: 0 up to 64, 255 from 192, before the negative.
    const GreyTable steep = DisplayTable(2, -128, false);
    EXPECT_EQ(steep[64], 0);
    EXPECT_EQ(steep[65], 2);
    EXPECT_EQ(steep[191], 254);
    EXPECT_EQ(steep[192], 255);
    EXPECT_EQ(DisplayTable(2, -128, true)[64], 255);
    EXPECT_EQ(DisplayTable(0.5f, 0, false)[5], 2);  // 2.5 to the even neighbour
    EXPECT_EQ(DisplayTable(0.5f, 0, false)[7], 4);  // 3.5
}

TEST(ContrastDrag, TenThousandTwipsDoubleOrHalveAndBrightnessStopsAt128) {
    struct Case {
        float dx, dy, gain, shift;
        int b, c;
    } cases[] = {{0, 10000, 2, 0, 100, 200}, {0, 20000, 2, 0, 100, 200}, {0, -10000, 0.5f, 0, 100, 50},
                 {12800, 0, 1, 128, 150, 100}, {50000, 0, 1, 128, 150, 100}, {-50000, 0, 1, -128, 50, 100}};
    for (const Case& k : cases) {
        const DragStep s = DragStepOf(1, 0, k.dx, k.dy);
        EXPECT_FLOAT_EQ(s.gain, k.gain) << k.dx << " " << k.dy;
        EXPECT_FLOAT_EQ(s.shift, k.shift);
        EXPECT_EQ(s.brightnessPercent, k.b);
        EXPECT_EQ(s.contrastPercent, k.c);
    }
    EXPECT_EQ(PaletteText(150, 200), "B=150%, C=200%");
}

TEST(ViewPoints, EachZoomMapsTheBoxOntoTheView) {
    // Mode 3 without pan: the top left reads 256, 767 and the bottom right about 767, 256.
    ViewPoint p = ToView(3, 0, 0, 0, 0);
    EXPECT_EQ(p.x, 256);
    EXPECT_EQ(p.y, 767);
    p = ToView(3, 0, 0, 1022 * 15, 1022 * 15);
    EXPECT_EQ(p.x, 767);
    EXPECT_EQ(p.y, 256);
    EXPECT_FALSE(p.outOfView);
    // Mode 1: pixel 10, 20 is view 20, 1023 − 40.
    p = ToView(1, 0, 0, 150, 300);
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, 983);
    // Beyond the view after a pan: clamped and marked.
    p = ToView(2, -100, 0, 0, 0);
    EXPECT_EQ(p.x, 0);
    EXPECT_TRUE(p.outOfView);
    p = ToView(0, 0, 0, 300 * 15, 0);
    EXPECT_EQ(p.x, 1023);
    EXPECT_TRUE(p.outOfView);
}

TEST(DrawRects, ModeThreeShowsTheMiddleHalfDoubled) {
    const DrawRect r = DrawRectOf(3, 10.4f, -5.6f);
    EXPECT_EQ(r.srcX, 266);
    EXPECT_EQ(r.srcY, 250);
    EXPECT_EQ(r.srcW, 512);
    EXPECT_EQ(r.dstW, 1023);
    EXPECT_EQ(DrawRectOf(0, 0, 0).dstW, 256);
    EXPECT_EQ(DrawRectOf(1, 0, 0).dstW, 512);
    EXPECT_EQ(DrawRectOf(2, 0, 0).dstW, 1023);
}

TEST(ZoomSteps, InCyclesThroughThreeAndOutStepsBack) {
    int m = 0;
    std::string seen;
    for (int i = 0; i < 4; ++i) seen += std::to_string(m = ZoomInStep(m));
    EXPECT_EQ(seen, "1231");
    seen.clear();
    for (int from : {0, 1, 2, 3}) seen += std::to_string(ZoomOutStep(from));
    EXPECT_EQ(seen, "1012");
    EXPECT_EQ(ZoomSizesOf(0).windowWidth, 264);
    EXPECT_EQ(ZoomSizesOf(3).pictureSide, 1027);
}

TEST(Readout, PerMilleOfFullScale) {
    EXPECT_EQ(ReadoutOf(128), 502);
    EXPECT_EQ(ReadoutOf(255), 1000);
    EXPECT_EQ(ReadoutOf(0), 0);
}

TEST(Pan, TheFollowingOffsetsAndTheirText) {
    // Ten pixels to the right in mode 0 from Left 0, Top −5.
    const PanOffsets p = PanOf(0, {0, -5}, 100, 100, 110 * 15, 100 * 15);
    EXPECT_EQ(PanText(p), "Left=-40 Top=5");
    EXPECT_EQ(PanText(PanOf(3, {0, 0}, 0, 0, -15, 15)), "Left=0.5 Top=-0.5");
}

TEST(Distance, OneHundredPixelsAtEachZoom) {
    const char* expected[] = {"148 mm", "74 mm", "37 mm", "19 mm"};
    for (int mode = 0; mode < 4; ++mode) EXPECT_EQ(DistanceText(mode, 5400, 0, 0, 1500, 0), expected[mode]);
    EXPECT_EQ(DistanceText(1, 5200, 0, 0, 1500, 0), "77 mm");
    EXPECT_EQ(DistanceText(7, 5400, 0, 0, 1500, 0), "???? mm");
    EXPECT_EQ(DistanceText(1, 5400, 30, 30, 30, 30), "0 mm");
}

}  // namespace
}  // namespace viewers
