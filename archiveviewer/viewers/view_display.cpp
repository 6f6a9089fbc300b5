/*
 * Converts between mouse positions, zoom modes, pan offsets and the grey values and texts the
 * image viewer shows. The functions keep no state: the caller passes in the current mode, gain,
 * shift and offsets and stores what comes back. View rows count upward while mouse rows count
 * downward, hence the opposite signs for top and left. The scales in DrawRectOf, ToView, PanOf and
 * DistanceText belong together, so a change to one mode must be made in all four.
 */
#include "archiveviewer/viewers/view_display.h"

#include <algorithm>
#include <cmath>

#include "platform/sys/numtext.h"

namespace viewers {

namespace {

int Round(double v) { return int(platform::RoundHalfEven(v)); }

// A single value as the system shows it: fraction digits only when present.
std::string SingleText(float v) {
    // Also turns a negative zero into "0", which PanText needs because it negates the top offset.
    if (v == std::floor(v)) return std::to_string(std::int64_t(v));
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", double(v));
    return text;
}

}  // namespace

GreyTable DisplayTable(float gain, float shift, bool negative) {
    GreyTable t{};
    for (int n = 0; n < 256; ++n) {
        // Values are limited before the cast to a byte, which would otherwise wrap. With gain 1.5
        // and shift -20, n = 100 gives 130 (125 when negative), n = 0 gives 0 and n = 200 gives
        // 255.
        const float v = float(n) * gain + shift;
        std::uint8_t level = v < 0 ? 0 : v > 255 ? 255 : std::uint8_t(Round(double(v)));
        t[std::size_t(n)] = negative ? std::uint8_t(255 - level) : level;
    }
    return t;
}

ZoomSizes ZoomSizesOf(int zoomMode) {
    switch (zoomMode) {
    case 0:
        return {257, 264, 335};
    case 1:
        return {513, 520, 587};
    default:
        return {1027, 1035, 1107};
    }
}

DrawRect DrawRectOf(int zoomMode, float panLeft, float panTop) {
    const int x = Round(panLeft), y = Round(panTop);
    switch (zoomMode) {
    case 0:
        return {x, y, 1024, 1024, 0, 0, 256, 256};
    case 1:
        return {x, y, 1024, 1024, 0, 0, 512, 512};
    case 2:
        return {x, y, 1024, 1024, 0, 0, 1023, 1023};
    default:
        return {x + 256, y + 256, 512, 512, 0, 0, 1023, 1023};
    }
}

// At either end the step goes back to mode 1: in from 3 and out from 0.
int ZoomInStep(int mode) { return mode == 0 ? 1 : mode == 1 ? 2 : mode == 2 ? 3 : 1; }
int ZoomOutStep(int mode) { return mode == 0 ? 1 : mode == 1 ? 0 : mode == 2 ? 1 : 2; }

ViewPoint ToView(int zoomMode, float panLeft, float panTop, float xTwips, float yTwips) {
    const double px = double(xTwips) / kTwips, py = double(yTwips) / kTwips;
    const double l = panLeft, t = panTop;
    double vx = 0, vy = 0;
    switch (zoomMode) {
    case 0:
        vx = (px + l / 4) * 4, vy = 1023 - (py - t / 4) * 4;
        break;
    case 1:
        vx = (px + l / 2) * 2, vy = 1023 - (py - t / 2) * 2;
        break;
    case 2:
        vx = px + l, vy = 1023 - (py - t);
        break;
    default:
        vx = px / 2 + l + 256, vy = 767 - py / 2 + t;
        break;
    }
    // A point outside the view is moved to the nearest edge and flagged. In mode 1 without pan,
    // 1500 twips on both axes are pixel 100 and give x = 200, y = 1023 - 200 = 823.
    ViewPoint p{Round(vx), Round(vy), false};
    for (int* c : {&p.x, &p.y}) {
        if (*c < 0 || *c > 1023) {
            *c = std::clamp(*c, 0, 1023);
            p.outOfView = true;
        }
    }
    return p;
}

// With gain 1 and shift 0, a move of 1000 twips right and 5000 down gives shift 10 and gain 1.5,
// shown as 104% and 150%.
DragStep DragStepOf(float gain, float shift, float dxTwips, float dyTwips) {
    const float dv = std::clamp(dyTwips / 10000.0f, -0.5f, 1.0f);
    const float dh = std::clamp(dxTwips / 100.0f, -128.0f, 128.0f);
    const float g = gain * (1 + dv), s = shift + dh;
    return {g, s, Round(double(s) / 255 * 100 + 100), Round(double(1 + dv) * gain * 100)};
}

std::string PaletteText(int b, int c) { return "B=" + std::to_string(b) + "%, C=" + std::to_string(c) + "%"; }

int ReadoutOf(std::uint8_t value) { return Round(value * 3.92157); }

// The factor is the view pixels per screen pixel, so the point under the mouse at the press stays
// under it.
PanOffsets PanOf(int zoomMode, PanOffsets atPress, float startXpx, float startYpx, float xTwips, float yTwips) {
    const float f = zoomMode == 0 ? 4.0f : zoomMode == 1 ? 2.0f : zoomMode == 2 ? 1.0f : 0.5f;
    return {atPress.left + (startXpx - xTwips / kTwips) * f, atPress.top + (yTwips / kTwips - startYpx) * f};
}

std::string PanText(PanOffsets p) { return "Left=" + SingleText(p.left) + " Top=" + SingleText(-p.top); }

// At 5000 per 1000 mm in mode 1, 1500 twips give 1500 / 5000 * 1000 * 4 / 15 = 80 mm. The guard
// also prevents a division by zero.
std::string DistanceText(int zoomMode, std::int32_t resolution, float x1, float y1, float x2, float y2) {
    if (zoomMode < 0 || zoomMode > 3 || resolution <= 0) return "???? mm";
    const double d = std::sqrt(double(y1 - y2) * (y1 - y2) + double(x1 - x2) * (x1 - x2));
    const double f = zoomMode == 0 ? 8 : zoomMode == 1 ? 4 : zoomMode == 2 ? 2 : 1;
    return std::to_string(Round(d / resolution * 1000 * f / kTwips)) + " mm";
}

}  // namespace viewers
