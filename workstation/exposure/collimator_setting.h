#pragma once
// The collimator set to the field, focus-film distance and filter of the organ program:
// through the frame grabber's two DAC outputs (CollimatorType 0) or the serial collimator
// library (1), with the field shown as the four blinds of the main picture.
#include <cstdint>

#include "workstation/exposure/exposure_devices.h"

namespace exposure {

// DAC code of a field size in cm: round(32 / cm per 32 codes × (round(size / 2) − shift)).
std::int32_t CollimatorDacCode(std::int32_t sizeCm, std::int32_t cmPerCode32, std::int32_t shift);
// The margin of each side as a fraction of the source field (mm), 0 when the field covers it.
double CollimatorMarginFraction(std::int32_t sizeCm, std::int32_t sourceMm);

// The focus-film distance and the filter receive the organ program's values when the field
// comes from an organ program file.
void SetCollimator(ExposureDevices& d, std::int32_t exam, std::int32_t projection, std::int32_t ageYears,
                   std::int32_t& ffd, std::int32_t& filter);

// The blinds from DAC codes or from the margin fractions, kept within the [Blind] limits
// when BlindFix is 1; the main window is told to place them.
BlindPositions BlindsOf(const core::StationSettings& s, std::int32_t left, std::int32_t top);
void ShowShutterFromDac(ExposureDevices& d, std::int32_t code1, std::int32_t code2);
void ShowShutterFromField(ExposureDevices& d, double fraction1, double fraction2);

// Where the main window puts its blind pictures and their handles for the positions.
struct BlindPlacement {
    std::int32_t storka1Width, image1Left, image1Top;
    std::int32_t storka2Left, storka2Height;
    std::int32_t storka3Left;
    std::int32_t storka4Left, storka4Top;
    std::int32_t image3Top;
};
BlindPlacement BlindPlacementOf(const BlindPositions& b, std::int32_t storka4Width);

}  // namespace exposure
