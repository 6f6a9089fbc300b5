#pragma once
// The built subsystems put behind the main window's service interfaces, and joined where
// one library drives another's device.
#include "core/startup.h"
#include "workstation/shell/workstation.h"

namespace shell {

// Exposure and acquisition services of `ws`; the exposure devices' DAC outputs are the
// grabber's. Before the main window is made.
void WireSubsystems(Workstation& ws);

// The start-up's calls into the subsystems: the organ-program template and the capture
// station's grabber.
void SetSubsystemStartupHooks(Workstation& ws, core::StartupHooks& hooks);

}  // namespace shell
