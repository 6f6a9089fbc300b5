#pragma once
// Camera power for the preparation at start: [Device] CameraOnOff = 1 switches it through the
// parallel-port byte (6 on, 0 off), CameraOnOffWold = 1 through the camera library. Both
// keys are read again at every switch.
#include "core/app_context.h"
#include "platform/grabber/grava.h"

namespace acquisition {

void SwitchCameraPower(const core::AppContext& ctx, platform::grabber::Grava& grava, bool on);

// A pause on the program's clock (the system's when none is set).
void Pause(const core::AppContext& ctx, int ms);

}  // namespace acquisition
