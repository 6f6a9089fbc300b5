#pragma once
// What the main window's load asks of the exposure control and exam catalogue: the
// catalogue in the work folder, its tables, and the joystick. The exposure subsystem puts
// its own implementation in place; this one has no catalogue and no joystick device.
#include <cstdint>

namespace shell {

class ExposureServices {
  public:
    virtual ~ExposureServices() = default;

    virtual void ПодготовитьОрганыПроекцииИконкиВWorkPath() {}
    virtual void LoadExamProjectionIcons() {}
    virtual void LoadExamCatalogue() {}
    virtual void LoadProjectionCatalogue() {}
    virtual void LoadMasIndicatorTable() {}
    virtual void LoadMasViewTable() {}
    virtual void LoadKvIndicatorTable() {}
    virtual void LoadKvDoseTable() {}

    // Joystick 0: 0 when present, with its X and Y in 0 … 65535; anything else when it
    // does not answer. Without a joystick layer nothing answers.
    virtual std::int32_t joyGetPosEx(std::int32_t& x, std::int32_t& y) {
        x = y = 0;
        return kJoyErrorUnplugged;
    }
    virtual void Timer_Joystic_Timer() {}

    static constexpr std::int32_t kJoyErrorUnplugged = 167;
};

}  // namespace shell
