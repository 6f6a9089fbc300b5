/*
 * Turns clicked points and pixel counts into lengths, areas and angles with their display texts. A
 * Calibration is chosen first and passed to the length and area functions; values are brought to
 * four decimals before the precision setting rounds them further.
 */
#include "workstation/imagetools/measure_values.h"

#include <algorithm>
#include <clocale>
#include <cmath>

#include "platform/sys/numtext.h"

namespace imagetools {

namespace {

// The constant the measurements have always used for pi.
constexpr double kPi = 3.14159;

// Gives the value as a whole number of currency steps; one that ToCurrency cannot convert counts
// as 0.
std::int64_t Scaled4(double v) { return platform::ToCurrency(v).value_or(0); }

}  // namespace

Calibration ChooseCalibration(const core::StationSettings& s, std::int32_t imageResolution, bool english) {
    Calibration c;
    if (imageResolution == 0) return c;
    // Both settings are per thousand: a resolution of 5000 means 5 pixels per mm.
    c.pixelsPerMm = imageResolution / 1000.0;
    c.mmPerUnit = s.MmPer1000Unit / 1000.0;
    c.unit = english ? s.DistanceUnitNameEng : s.DistanceUnitNameLang;
    c.precision = s.DistanceViewPrecision;
    return c;
}

double RoundByPrecision(double fixed4, std::string_view precision) {
    // Only the length of the precision text counts, not its content: with two characters 12.3456
    // becomes 12.3. An empty text or one of four or more characters keeps the value as it is.
    switch (precision.size()) {
        case 1:
            return platform::RoundHalfEven(fixed4);
        case 2:
            return platform::RoundHalfEven(fixed4 * 10) / 10;
        case 3:
            return platform::RoundHalfEven(fixed4 * 100) / 100;
        default:
            return fixed4;
    }
}

double MeasuredLength(double x1, double x2, double y1, double y2, bool fullResolution, const Calibration& c) {
    // Points (0, 0) and (30, 40) are 50 pixels apart; at 5 pixels per mm and 1 mm per unit that is
    // 10, or 20 in the reduced view.
    const double d = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    double l = platform::RoundHalfEven4(d / c.pixelsPerMm / c.mmPerUnit);
    // The doubling comes after the four-decimal step: 3.7038, not 3.70370…
    if (!fullResolution) l = platform::RoundHalfEven4(l * 2);
    return RoundByPrecision(l, c.precision);
}

double MeasuredArea(double pixels, bool fullResolution, const Calibration& c) {
    double a = pixels / c.pixelsPerMm / c.pixelsPerMm / c.mmPerUnit / c.mmPerUnit;
    // A pixel of the reduced view covers 2 × 2 full ones. Unlike the length, the area is rounded
    // only after this factor.
    if (!fullResolution) a *= 4;
    return RoundByPrecision(platform::RoundHalfEven4(a), c.precision);
}

std::string MeasureText(double v) {
    std::string text = platform::FormatCurrency(Scaled4(v));
    const char* point = std::localeconv()->decimal_point;
    const std::string separator = point && *point ? point : ".";
    // The fixed point is replaced by the decimal sign of the C locale in force.
    if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, separator);
    return text;
}

AngleResult MeasureAngle(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                         bool radians) {
    AngleResult r;
    const float l1 = std::sqrt((y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1));
    if (l1 == 0) {
        r.kind = AngleResult::FirstLineZero;
        return r;
    }
    const float l2 = std::sqrt((y4 - y3) * (y4 - y3) + (x4 - x3) * (x4 - x3));
    if (l2 == 0) {
        r.kind = AngleResult::SecondLineZero;
        return r;
    }
    float c = ((x2 - x1) * (x4 - x3) + (y2 - y1) * (y4 - y3)) / l1 / l2;
    // Perpendicular lines are answered here, because the arctangent below divides by the cosine.
    if (std::fabs(c) < 0.000001f) {
        r.acute = r.supplement = radians ? MeasureText(platform::RoundHalfEven4(kPi / 2)) : "90";
        return r;
    }
    // Rounding can push the cosine of parallel lines just past 1, which would make the root below
    // not a number.
    c = std::clamp(c, -1.0f, 1.0f);
    const double t = std::atan(std::sqrt(1.0 - double(c) * double(c)) / double(c));
    if (!radians) {
        // For lines at 120° the cosine is −0.5 and the arctangent −60°, so the absolute value
        // gives 60 and the supplement 120.
        const auto a = std::int64_t(platform::RoundHalfEven(std::fabs(t * 180 / kPi)));
        r.acute = std::to_string(a);
        r.supplement = std::to_string(180 - a);
    } else {
        // Subtracting whole currency steps keeps the two shown angles adding up exactly to the
        // rounded pi.
        const std::int64_t a = Scaled4(std::fabs(t));
        r.acute = MeasureText(double(a) / platform::kCurrencyScale);
        r.supplement = MeasureText(double(Scaled4(kPi) - a) / platform::kCurrencyScale);
    }
    return r;
}

}  // namespace imagetools
