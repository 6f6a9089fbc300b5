#pragma once
// The single entry that sets the devices before an exposure: the generator by the protocol
// GeneratorType selects, then the collimator, then the optional parallel-port pulse.
#include <cstdint>
#include <string_view>

#include "platform/sys/clock.h"
#include "workstation/exposure/exposure_devices.h"

namespace exposure {

// Whole years from the record's birth texts on `today`; 255 when the year is not a number.
std::int32_t PatientAgeYears(std::string_view birthYear, std::string_view birthMonth,
                             const platform::LocalTime& today);

// kV and mAs are clamped in place (the second protocol writes back kV only); the focus-film
// distance and filter receive the collimator's values when the collimator is set.
void SetExposureParameters(ExposureDevices& d, std::int32_t exam, std::int32_t projection, std::int32_t& kv,
                           std::int32_t& mas, std::string_view standText, std::string_view birthYear,
                           std::string_view birthMonth, std::int32_t& ffd, std::int32_t& filter,
                           std::int32_t bodyBuild);

}  // namespace exposure
