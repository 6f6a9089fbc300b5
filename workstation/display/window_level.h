#pragma once
// The fine histogram of the current image and the geometry of the window and level
// markers: strip column c and bar row 1023 − c stand for the values 32·c … 32·c + 31.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace display {

using FineHistogramArray = std::array<std::uint8_t, 1024>;

// 255 = no pixels in the column, smaller = more pixels; all 0 when it cannot be computed.
void ВычислитьГистограммуТонкую(std::span<const std::int32_t> histogram, FineHistogramArray& fine);

struct DisplayWindow {
    std::int32_t DisplayMin = 1000;
    std::int32_t DisplayMax = 16000;
    std::int32_t DisplayMid = 0;
    std::int32_t ImageResolution = 0;
};

// The window as it is first shown: none stored gives 1000 … 16000; at least 12 values wide
// below the top, never negative.
void OpeningWindow(bool stored, DisplayWindow& w);
// What is handed to the image library to store: 0 ≤ low < high ≤ 65535, so that a marker
// dragged past the bar never leaves an unusable window in the file.
DisplayWindow StorableWindow(const DisplayWindow& w);

std::int32_t LevelOf(std::int32_t low, std::int32_t high);
// "  Window=<w>  Level=<l>" of status panel 6.
std::string WindowLevelStatusText(std::int32_t low, std::int32_t high);

// Marker positions in pixels of their containers (fractions from the 1/15-pixel steps).
struct MarkerGeometry {
    double minLeft = 0;  // Image_Min.Left
    double maxLeft = 0;  // Image_Max.Left
    double winMinTop = 0, winMedTop = 0, winMaxTop = 0;
    // Line_MaxMed (and Line_MaxMed1) from y1 to y2, Line_MedMin (and Line_MedMin1).
    double maxMedY1 = 0, maxMedY2 = 0, medMinY1 = 0, medMinY2 = 0;
};

// Strip markers from the window (DisplayMax below 10 taken as 10).
void PlaceStripMarkers(std::int32_t low, std::int32_t& high, MarkerGeometry& g);
// Bar markers and lines from the strip markers (ПерерисоватьWinLevel).
void PlaceBarMarkers(MarkerGeometry& g);
void PlaceLines(MarkerGeometry& g);

// One move step d (pixels) of a strip marker, within its limits.
void StepMaxMarker(MarkerGeometry& g, double d);
void StepMinMarker(MarkerGeometry& g, double d);
// Window values shown by the strip markers after a release.
std::int32_t MaxFromMarker(const MarkerGeometry& g);
std::int32_t MinFromMarker(const MarkerGeometry& g);

enum class BarMarker { Min, Med, Max };
// One move step of a bar marker; the strip markers follow (clamped) and the window is
// computed from them.
void StepBarMarker(MarkerGeometry& g, BarMarker which, double d, std::int32_t& low, std::int32_t& high);
// Strip markers and window from the bar markers, as after every bar step.
void StripFromBar(MarkerGeometry& g, std::int32_t& low, std::int32_t& high);

}  // namespace display
