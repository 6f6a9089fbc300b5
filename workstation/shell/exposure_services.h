#pragma once
// What the main window's load asks of the exposure control and exam catalogue: the
// catalogue in the work folder, its tables, the exposure panel's combos and the joystick.
// The exposure subsystem puts its own implementation in place; this one has no catalogue
// and no joystick device.
#include <cstdint>

namespace shell {

class Form_Main;

class ExposureServices {
  public:
    virtual ~ExposureServices() = default;

    // The window whose exposure panel and view the subsystem drives, once its controls exist.
    virtual void AttachWindow(Form_Main& /*window*/) {}

    virtual void ПодготовитьОрганыПроекцииИконкиВWorkPath() {}
    virtual void LoadExamProjectionIcons() {}
    virtual void LoadExamCatalogue() {}
    virtual void LoadProjectionCatalogue() {}
    virtual void LoadMasIndicatorTable() {}
    virtual void LoadMasViewTable() {}
    virtual void LoadKvIndicatorTable() {}
    virtual void LoadKvDoseTable() {}

    // The exposure panel's combos, filled once at the load.
    virtual void СоздатьКомбоИсследования() {}
    virtual void СоздатьКомбоПрочие() {}
    // False when the assistant list file is bad and the program is to end (its message shown).
    virtual bool СоздатьСписокЛаборантов() { return true; }

    // Joystick 0: 0 when present, with its X and Y in 0 … 65535; anything else when it
    // does not answer. Without a joystick layer nothing answers.
    virtual std::int32_t joyGetPosEx(std::int32_t& x, std::int32_t& y) {
        x = y = 0;
        return kJoyErrorUnplugged;
    }
    // The rest position the load accepted; the timer's steps are measured from it.
    virtual void SetJoystickRest(std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void Timer_Joystic_Timer() {}

    static constexpr std::int32_t kJoyErrorUnplugged = 167;
};

}  // namespace shell
