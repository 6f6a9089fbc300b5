#pragma once
// The histogram window's picture and markers: 1024 columns of 64 values each, a marker's
// left edge L standing for the value (L + 6) × 64, and the limits of a marker's drag.
#include <array>
#include <cstdint>
#include <vector>

namespace display {

inline constexpr std::int32_t kHistPictureWidth = 1024, kHistPictureHeight = 502;

double HistMarkerLeft(std::int32_t value);
std::int32_t HistMarkerValue(double left);

// Left edges of the low, high and middle markers.
struct HistMarkers {
    double low = 0, high = 0, mid = 0;
};

// One drag step of b pixels; false when the limits refuse it. The middle marker keeps its
// share of the way between the other two, or its place while they stand together.
bool StepHistHigh(HistMarkers& m, double b);
bool StepHistLow(HistMarkers& m, double b);

// The picture of the bar heights: white, with black bars rising from the bottom line
// (rows bottom first) up to 500 rows.
std::vector<std::uint8_t> HistogramPicture(const std::array<double, 1024>& heights);

}  // namespace display
