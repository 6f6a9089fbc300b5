#pragma once
// The numbers behind the distance, angle and area measurements: the calibration of the
// shown image, a length in its unit rounded as the station's precision asks, the angle
// between two clicked lines, and the text of a value with the system's decimal separator.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/station_settings.h"

namespace imagetools {

struct Calibration {
    double pixelsPerMm = 5.4;  // pixels of the 2048 × 2048 image per millimetre
    double mmPerUnit = 10;
    std::string unit = "sm";
    std::string precision = "1";  // its length in characters chooses the decimals
};

// The image's own calibration (pixels per 1000 mm), or the fixed uncalibrated set when it
// has none (0).
Calibration ChooseCalibration(const core::StationSettings& s, std::int32_t imageResolution, bool english);

// A four-decimal value rounded by the precision text: 1 character whole numbers, 2 one
// decimal, 3 two decimals, 4 unchanged; halves to the even neighbour.
double RoundByPrecision(double fixed4, std::string_view precision);

// The length of the segment in the unit, rounded: view pixels stand for two image pixels
// unless the full-resolution view is shown.
double MeasuredLength(double x1, double x2, double y1, double y2, bool fullResolution, const Calibration& c);

// N pixels of the view (or of the image in full resolution) in the unit squared, rounded.
double MeasuredArea(double pixels, bool fullResolution, const Calibration& c);

// Shortest decimal text of a value of at most four decimals, with the decimal separator
// of the system's number format and none for a whole number.
std::string MeasureText(double v);

struct AngleResult {
    enum Kind { Written, FirstLineZero, SecondLineZero } kind = Written;
    std::string acute, supplement;  // texts of a and b
};

// The acute angle between P1 → P2 and P3 → P4 and its supplement, in whole degrees or
// (radians) four decimals. Rounding that pushes the cosine of nearly parallel lines past
// ±1 gives 0 (180), not an error.
AngleResult MeasureAngle(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                         bool radians);

}  // namespace imagetools
