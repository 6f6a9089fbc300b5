#pragma once
// The angle tool's result: the acute angle between P1 → P2 and P3 → P4 and its supplement,
// "30 (150) degrees", or which line had no length.
#include <string>

namespace viewers {

struct ViewerAngle {
    enum Kind { Written, FirstLineZero, SecondLineZero } kind = Written;
    std::string text;
};

ViewerAngle AngleOf(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

}  // namespace viewers
