#pragma once
// The serial collimator (type 1) connected, reset and activated once at start. On success the
// library stays open with reception running and CollimatorPrepared is set; on any failure a
// warning names the step, collimator control is off for the run and the library is released.
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/acquisition/acquisition_state.h"
#include "workstation/acquisition/preparation_view.h"

namespace acquisition {

inline constexpr std::string_view kPreparationWindow = "Form_CameraPraparation";

// CollimatorControlOn is s.CollimatorLinkOn.
void MakeCollimatorPrepare(const core::AppContext& ctx, core::StationSettings& s, AcquisitionState& st,
                           PreparationView& view);

// The main window's unload of a prepared collimator: reception stopped, 200 ms, the collimator
// deactivated, the port closed and the library released.
void CloseCollimator(const core::AppContext& ctx, AcquisitionState& st);

}  // namespace acquisition
