#pragma once
// The four blinds over the 1024 × 1024 view: the stored positions' limits and the handle
// drags, on the geometry of the blind controls (pixels inside Picture_Main).
#include <cstdint>

namespace display {

struct BlindPositions {
    std::int32_t BlindLeftX = 1;
    std::int32_t BlindTopY = 1;
    std::int32_t BlindRightX = 1023;
    std::int32_t BlindBottomY = 1023;
    bool operator==(const BlindPositions&) const = default;
};

inline constexpr BlindPositions kBlindsOpen{1, 1, 1023, 1023};
inline constexpr BlindPositions kBlindsDefault{10, 16, 1013, 1008};

struct BlindSettings {
    BlindPositions configured = kBlindsDefault;  // [Blind] Blind1W, Blind2H, Blind3L, Blind4T
    std::int32_t BlindFix = 1;
    std::int32_t XRayBlindFixOff = 0;
    std::int32_t MessageErrorStateBlind = 0;
};

// Stored values brought into the view, crossed blinds closed (not swapped), and with
// BlindFix = 1 narrowed to the configured field.
BlindPositions LimitStoredBlinds(BlindPositions p, const BlindSettings& s);
// Drag limits L, T, R, B.
BlindPositions DragLimits(const BlindSettings& s);

// Geometry of the blind controls; widths and places move in 1/15-pixel steps.
struct BlindGeometry {
    double storka1Width = 0;                 // Picture_Storka1.Width
    double storka2Left = 0;                  // Picture_Storka2.Left
    double storka2Height = 0;                // Picture_Storka2.Height
    double storka3Left = 0;                  // Picture_Storka3.Left
    double storka4Left = 0;                  // Picture_Storka4.Left
    double storka4Top = 0;                   // Picture_Storka4.Top
    double handle1Left = 0, handle1Top = 0;  // Image_Storka1 inside Picture_Storka1
    double handle3Top = 0;                   // Image_Storka3 inside Picture_Storka3
};

inline constexpr double kStorka4Width = 1025;

BlindGeometry PlaceBlinds(const BlindPositions& p);
// The positions the controls show, rounded.
BlindPositions BlindsFromGeometry(const BlindGeometry& g);

// One move of a handle by dx, dy pixels within the limits; opposite blinds stay more than
// 40 pixels apart.
void StepHandle1(BlindGeometry& g, const BlindPositions& limits, double dx, double dy);
void StepHandle3(BlindGeometry& g, const BlindPositions& limits, double dx, double dy);

}  // namespace display
