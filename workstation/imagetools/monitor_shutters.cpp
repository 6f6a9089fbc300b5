/*
 * Keeps the four edge positions as floats while handles drag them and a rounded integer copy as
 * the stored state. Placing blinds sets both; opening and moving touch the floats alone, so
 * СохранитьШторки must follow before Stored() shows a drag.
 */
#include "workstation/imagetools/monitor_shutters.h"

#include <algorithm>

#include "platform/sys/numtext.h"

namespace imagetools {

namespace {

constexpr float kMin = 10, kMax = 1013, kGap = 40;

}  // namespace

void MonitorShutters::УстановитьШторки(std::int32_t W, std::int32_t H, std::int32_t L, std::int32_t T) {
    W = std::clamp(W, 10, 1013);
    H = std::clamp(H, 10, 1013);
    L = std::clamp(L, 0, 1013);
    T = std::clamp(T, 10, 1013);
    // Runs after the clamps, so the right edge wins: W 300 with L 5 gives a width of 5.
    W = std::min(W, L);
    H = std::min(H, T);
    left_ = float(W), top_ = float(H), right_ = float(L), bottom_ = float(T);
    stored_ = {W, H, L, T};
}

void MonitorShutters::УстановитьШторкиИсходно() { left_ = kMin, top_ = kMin, right_ = kMax, bottom_ = kMax; }

void MonitorShutters::MoveTopLeft(float dx, float dy) {
    const float h = top_ + dy;
    // The gap is tested on inward moves only: with the bottom at 500, 459 is taken and 460
    // refused.
    if (dy > 0 ? h <= kMax && h < bottom_ - kGap : h >= kMin) top_ = h;
    const float w = left_ + dx;
    if (dx > 0 ? w <= kMax && w < right_ - kGap : w >= kMin) left_ = w;
}

void MonitorShutters::MoveBottomRight(float dx, float dy) {
    const float t = bottom_ + dy;
    if (dy >= 0 ? t >= kMin && t <= kMax : t <= kMax && t > top_ + kGap) bottom_ = t;
    const float l = right_ + dx;
    if (dx > 0 ? l <= kMax : l >= 0 && l > left_ + kGap) right_ = l;
}

void MonitorShutters::СохранитьШторки() {
    const auto round = [](float v) { return std::int32_t(platform::RoundHalfEven(v)); };
    stored_ = {round(left_), round(top_), round(right_), round(bottom_)};
}

}  // namespace imagetools
