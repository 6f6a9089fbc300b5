#pragma once
// What the main window asks of image acquisition: camera power through the grabber, the
// capture dialog loaded in advance, the dark-frame timer and the collimator prepared at
// start. The acquisition subsystem puts its own implementation in place; this one has no
// grabber and no prepared collimator.
#include <cstdint>

namespace shell {

class Form_Main;

class AcquisitionServices {
  public:
    virtual ~AcquisitionServices() = default;

    // The window whose timers and pointer the dark-frame run uses, once its controls exist.
    virtual void AttachWindow(Form_Main& /*window*/) {}

    // GrabSetPower(1 | 0): above 0 when the camera took it; nothing takes it here.
    virtual std::int32_t GrabSetPower(std::int32_t /*on*/) { return 0; }
    virtual void LoadForm_Capture() {}
    // The load's dark-frame trigger: true when Timer_Fon is to run. `autoFon` is the load's
    // own verdict ([Device] AutoFon on the capture station with working data).
    virtual bool PrepareDarkFrameTrigger(bool autoFon) { return autoFon; }
    virtual void Timer_Fon_Timer() {}
    // The collimator was opened and activated by its preparation at start.
    virtual bool CollimatorReady() const { return false; }
    // StopMessageAcceptance, 200 ms, COLSetActive(0), CloseComPort, FreeDLL.
    virtual void CloseCollimator() {}
};

}  // namespace shell
