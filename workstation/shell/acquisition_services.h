#pragma once
// What the main window asks of image acquisition: camera power through the grabber, the
// capture dialog loaded in advance, the dark-frame timer and the collimator prepared at
// start. Implemented by the shell over the acquisition subsystem.
#include <cstdint>
#include <string>

namespace shell {

class Form_Main;

class AcquisitionServices {
  public:
    virtual ~AcquisitionServices() = default;

    // The window whose timers and pointer the dark-frame run uses, once its controls exist.
    virtual void AttachWindow(Form_Main& window) = 0;

    // GrabSetPower(1 | 0): above 0 when the camera took it.
    virtual std::int32_t GrabSetPower(std::int32_t on) = 0;
    virtual void LoadForm_Capture() = 0;
    // The camera library's initialisation check: 1 or more when ready, else the reason in
    // `text`.
    virtual std::int32_t InitResult(std::string& text) = 0;
    // The load's dark-frame trigger: true when Timer_Fon is to run. `autoFon` is the load's
    // own verdict ([Device] AutoFon on the capture station with working data).
    virtual bool PrepareDarkFrameTrigger(bool autoFon) = 0;
    virtual void Timer_Fon_Timer() = 0;
    // The collimator was opened and activated by its preparation at start.
    virtual bool CollimatorReady() const = 0;
    // StopMessageAcceptance, 200 ms, COLSetActive(0), CloseComPort, FreeDLL.
    virtual void CloseCollimator() = 0;
};

}  // namespace shell
