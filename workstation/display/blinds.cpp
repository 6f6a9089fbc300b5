/*
 * Keeps four blind edges within limits and converts them to and from the geometry of the drawn
 * parts. PlaceBlinds spreads the positions over the parts, the StepHandle functions move those
 * parts during a drag within the limits passed to them, and BlindsFromGeometry reads the positions
 * back. One edge is held in several geometry fields, so a step must shift them all by the same
 * amount.
 */
#include "workstation/display/blinds.h"

#include <algorithm>

#include "platform/sys/numtext.h"

namespace display {

namespace {

// The left and top edges give way: 300 and 200 become 200 and 200.
void CloseCrossed(BlindPositions& p) {
    if (p.BlindLeftX > p.BlindRightX) p.BlindLeftX = p.BlindRightX;
    if (p.BlindTopY > p.BlindBottomY) p.BlindTopY = p.BlindBottomY;
}

// The calls below pass high + 1 as highValue, so 1012 stays 1012 and both 1013 and 2000 become
// 1013.
std::int32_t Limit(std::int32_t v, std::int32_t lowAtOrBelow, std::int32_t high, std::int32_t highValue) {
    if (v <= lowAtOrBelow) return lowAtOrBelow;
    if (v > high) return highValue;
    return v;
}

}  // namespace

BlindPositions LimitStoredBlinds(BlindPositions p, const BlindSettings& s) {
    p.BlindLeftX = Limit(p.BlindLeftX, 10, 1012, 1013);
    p.BlindTopY = Limit(p.BlindTopY, 16, 1012, 1013);
    p.BlindRightX = Limit(p.BlindRightX, 0, 1012, 1013);
    p.BlindBottomY = Limit(p.BlindBottomY, 10, 1007, 1008);
    CloseCrossed(p);
    if (s.BlindFix == 1) {
        p.BlindLeftX = std::max(p.BlindLeftX, s.configured.BlindLeftX);
        p.BlindTopY = std::max(p.BlindTopY, s.configured.BlindTopY);
        p.BlindRightX = std::min(p.BlindRightX, s.configured.BlindRightX);
        p.BlindBottomY = std::min(p.BlindBottomY, s.configured.BlindBottomY);
        // The configured limits can cross the edges again: left 100 and right 200 with a
        // configured left of 250 give 250 against 200, so left returns to 200.
        CloseCrossed(p);
    }
    return p;
}

BlindPositions DragLimits(const BlindSettings& s) { return s.BlindFix != 0 ? s.configured : kBlindsDefault; }

BlindGeometry PlaceBlinds(const BlindPositions& p) {
    BlindGeometry g;
    g.storka1Width = p.BlindLeftX;
    g.storka2Left = p.BlindLeftX;
    g.storka2Height = p.BlindTopY;
    g.storka3Left = p.BlindRightX;
    g.storka4Left = p.BlindRightX - kStorka4Width;
    g.storka4Top = p.BlindBottomY;
    g.handle1Left = p.BlindLeftX - 17;
    g.handle1Top = p.BlindTopY - 16;
    g.handle3Top = p.BlindBottomY + 16;
    return g;
}

// Reads only the four fields that hold an edge unshifted; the handles carry offsets and are left
// out.
BlindPositions BlindsFromGeometry(const BlindGeometry& g) {
    auto r = [](double v) { return std::int32_t(platform::RoundHalfEven(v)); };
    return {r(g.storka1Width), r(g.storka2Height), r(g.storka3Left), r(g.storka4Top)};
}

// Each axis moves by its whole step or not at all, so a refused horizontal step does not stop the
// vertical one. Inward steps must leave more than 40 to the opposite blind: with edges at 500 and
// 550, a dx of 10 is refused and 9 is taken.
void StepHandle1(BlindGeometry& g, const BlindPositions& lim, double dx, double dy) {
    const bool moveX =
        dx > 0 ? (g.storka1Width + dx <= lim.BlindRightX && g.storka3Left - 40 > g.storka1Width + dx)
               : g.storka1Width + dx >= lim.BlindLeftX;
    if (moveX) {
        g.handle1Left += dx;
        g.storka1Width += dx;
        g.storka2Left += dx;
    }
    const bool moveY =
        dy > 0 ? (g.storka2Height + dy <= lim.BlindBottomY && g.storka4Top - 40 > g.storka2Height + dy)
               : g.storka2Height + dy >= lim.BlindTopY;
    if (moveY) {
        g.handle1Top += dy;
        g.storka2Height += dy;
    }
}

// Mirrors StepHandle1 for the right and bottom edges, so here the 40 gap is tested when dx or dy
// is negative.
void StepHandle3(BlindGeometry& g, const BlindPositions& lim, double dx, double dy) {
    const bool moveX =
        dx > 0 ? g.storka3Left + dx <= lim.BlindRightX
               : (g.storka3Left + dx >= lim.BlindLeftX && g.storka3Left + dx > g.storka1Width + 40);
    if (moveX) {
        g.storka3Left += dx;
        g.storka4Left += dx;
    }
    const double top = g.storka4Top + dy;
    const bool moveY = dy >= 0 ? (lim.BlindTopY <= top && top <= lim.BlindBottomY)
                               : (top <= lim.BlindBottomY && top > g.storka2Height + 40);
    if (moveY) {
        g.storka4Top += dy;
        g.handle3Top += dy;
    }
}

}  // namespace display
