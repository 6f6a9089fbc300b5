#pragma once
// Whether the workstation talks to the X-ray generator and the collimator, which of their
// exchanges are on, and the paths of the device settings files. Read once at start.
#include "core/app_context.h"
#include "core/station_settings.h"

namespace core {

void ReadGeneratorSwitches(const AppContext& ctx, StationSettings& s);
void ReadCollimatorSwitches(const AppContext& ctx, StationSettings& s);
void SetFilterIniPath(const AppContext& ctx, StationSettings& s);

// Opens the generator's port from the [Generator] port keys and configures it: a port
// handle above 0, or -1 after an error box; a failure also turns GeneratorLinkOn off.
int OpenGeneratorPort(const AppContext& ctx, StationSettings& s);
// Opens the port once and closes it again; on success GeneratorLinkOn and
// GeneratorPortPresent are on. Never waits for a device that is not there.
void ProbeGeneratorPort(const AppContext& ctx, StationSettings& s);
// Reads the collimator state keys again; a value of exactly "1" turns its flag on, and no
// flag is turned off.
void ReadCollimatorStateFlags(const AppContext& ctx, StationSettings& s);

}  // namespace core
