#pragma once
// The capture station's grabber start: reset with the camera's settings file, the library's
// own reports shown, the camera switched off until the first exposure.
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/acquisition/acquisition_state.h"

namespace acquisition {

inline constexpr std::string_view kDefaultHardIni = "C:\\PROGRAM FILES\\Tarvix\\c5810.ini";
inline constexpr std::string_view kHardIniNotSet = "X-Ray device error: HardIni in lumbra.ini is not found";
inline constexpr std::string_view kHardIniMissing = "X-Ray device error: HardIni is not found";
inline constexpr std::string_view kGrabResetFalse = "X-Ray device error: GrabReset is false";

// The camera library writes "xan't" where it means "Can't".
std::string FixDeviceErrorText(std::string_view text);

// Console 1 only. A failed reset sets XRayStation to 0; the start-up goes on in every case.
void StartGrabber(const core::AppContext& ctx, core::StationSettings& s, AcquisitionState& st);

}  // namespace acquisition
