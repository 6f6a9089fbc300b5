#pragma once
// Organ program readers of the collimator field, the focus–film distance and the filter,
// and the collimator's calibration values of the settings.
#include <cstdint>

#include "core/app_context.h"
#include "core/station_settings.h"

namespace exposure {

// Field sizes in centimetres and the source field in millimetres. With an organ program the
// result is 1: [Collimator] Heigth then Width ([Collimator] ChangeWidthAndHeight = 1 of the
// main settings swaps them), the source field from [Preprocessing]. Without one the result
// is 0: the collimator ini's positions, the source field left as it was.
std::int32_t OrganCollimatorField(const core::AppContext& ctx, const core::StationSettings& s,
                                  std::int32_t exam, std::int32_t projection, std::int32_t& first,
                                  std::int32_t& second, std::int32_t& sourceWidth,
                                  std::int32_t& sourceHeight);

// Distance in centimetres and filter code; children under 12 years get the child filter
// (an unknown age is 255). A distance outside 10 … 250 is reported and becomes 115, a filter
// outside 0 … 255 is reported and becomes 0. Always 0.
std::int32_t OrganCollimatorFfaFilter(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                                      std::int32_t& ffa, std::int32_t& filter, std::int32_t ageYears);

std::int32_t CollimatorSaturationPoint(const core::AppContext& ctx, const core::StationSettings& s);
// Centimetres per 32 codes and the shift; the result is the shift.
std::int32_t CollimatorDacScale(const core::AppContext& ctx, std::int32_t& smPerCode32, std::int32_t& shift);

}  // namespace exposure
