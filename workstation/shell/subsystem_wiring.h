#pragma once
// The program's assembly: the built subsystems put behind the main window's service
// interfaces, the unbuilt ones behind their placeholders, and the libraries joined where one
// drives another's device.
#include "core/startup.h"
#include "workstation/shell/workstation.h"

namespace shell {

// Every service of `ws` and the exposure devices' links to the grabber, the display and the
// book. Before the main window is made; tests assemble their stations the same way.
void WireSubsystems(Workstation& ws);

// The start-up's calls into the subsystems: the organ-program template and the capture
// station's grabber.
void SetSubsystemStartupHooks(Workstation& ws, core::StartupHooks& hooks);

}  // namespace shell
