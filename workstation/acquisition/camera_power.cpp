#include "workstation/acquisition/camera_power.h"

#include <chrono>
#include <thread>

#include "core/settings_access.h"
#include "platform/helper/lpt.h"

namespace acquisition {

void SwitchCameraPower(const core::AppContext& ctx, platform::grabber::Grava& grava, bool on) {
    if (core::IniGetInt(ctx, "Device", "CameraOnOff", 0) == 1) platform::LptWrite(on ? 6 : 0);
    if (core::IniGetInt(ctx, "Device", "CameraOnOffWold", 0) == 1) grava.GrabSetPower(on ? 1 : 0);
}

void Pause(const core::AppContext& ctx, int ms) {
    if (ctx.clock)
        ctx.clock->Sleep(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace acquisition
