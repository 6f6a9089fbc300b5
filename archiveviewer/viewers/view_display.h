#pragma once
// The image viewer's display arithmetic, without a window: the grey lookup table of
// contrast, brightness and negative, the zoom modes' sizes and drawn rectangles, mouse
// positions (twips, 15 a pixel) to view pixels, the contrast drag, the pan and the readout.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace viewers {

using GreyTable = std::array<std::uint8_t, 256>;

inline constexpr int kTwips = 15;

// n × gain + shift, kept in 0 … 255, rounded half to even; inverted when negative.
GreyTable DisplayTable(float gain, float shift, bool negative);

struct ZoomSizes {
    int pictureSide;            // Picture_Main, square
    int windowWidth, windowHeight;  // the largest window
};
ZoomSizes ZoomSizesOf(int zoomMode);

// The source and destination rectangles of the one drawing call (source y upward).
struct DrawRect {
    int srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH;
};
DrawRect DrawRectOf(int zoomMode, float panLeft, float panTop);

// Zoom steps; the enabled state of the two buttons after a step into `to`.
int ZoomInStep(int mode);
int ZoomOutStep(int mode);

struct ViewPoint {
    int x = 0, y = 0;
    bool outOfView = false;
};
ViewPoint ToView(int zoomMode, float panLeft, float panTop, float xTwips, float yTwips);

// The contrast and brightness drag: the factors of a move from the press.
struct DragStep {
    float gain, shift;  // the table's arguments
    int brightnessPercent, contrastPercent;
};
DragStep DragStepOf(float gain, float shift, float dxTwips, float dyTwips);
std::string PaletteText(int brightnessPercent, int contrastPercent);  // "B=100%, C=100%"

// Per mille of full scale: 255 reads 1000.
int ReadoutOf(std::uint8_t value);

// The pan: the offsets after a move, and panel 3's text.
struct PanOffsets {
    float left, top;
};
PanOffsets PanOf(int zoomMode, PanOffsets atPress, float startXpx, float startYpx, float xTwips, float yTwips);
std::string PanText(PanOffsets p);  // "Left=-40 Top=5"

// The distance in millimetres of two points in twips: "74 mm", or "???? mm" for an unknown mode.
std::string DistanceText(int zoomMode, std::int32_t resolutionPer1000mm, float x1, float y1, float x2, float y2);

}  // namespace viewers
