#pragma once
// What the main window's load asks of the exposure control and exam catalogue: the
// catalogue in the work folder, its tables, the exposure panel's combos and the joystick.
// Implemented by the shell over the exposure subsystem (exposure_services_impl.h).
#include <cstdint>

namespace shell {

class Form_Main;

class ExposureServices {
  public:
    virtual ~ExposureServices() = default;

    // The window whose exposure panel and view the subsystem drives, once its controls exist.
    virtual void AttachWindow(Form_Main& window) = 0;

    virtual void ПодготовитьОрганыПроекцииИконкиВWorkPath() = 0;
    virtual void LoadExamProjectionIcons() = 0;
    virtual void LoadExamCatalogue() = 0;
    virtual void LoadProjectionCatalogue() = 0;
    virtual void LoadMasIndicatorTable() = 0;
    virtual void LoadMasViewTable() = 0;
    virtual void LoadKvIndicatorTable() = 0;
    virtual void LoadKvDoseTable() = 0;

    // The exposure panel's combos, filled once at the load.
    virtual void СоздатьКомбоИсследования() = 0;
    virtual void СоздатьКомбоПрочие() = 0;
    // False when the assistant list file is bad and the program is to end (its message shown).
    virtual bool СоздатьСписокЛаборантов() = 0;
    // The organ program of the chosen examination and projection on the exposure controls.
    virtual void УстановитьОрганПроекцию() = 0;

    // Joystick 0: 0 when present, with its X and Y in 0 … 65535; anything else when it
    // does not answer.
    virtual std::int32_t joyGetPosEx(std::int32_t& x, std::int32_t& y) = 0;
    // The rest position the load accepted; the timer's steps are measured from it.
    virtual void SetJoystickRest(std::int32_t x, std::int32_t y) = 0;
    virtual void Timer_Joystic_Timer() = 0;

    static constexpr std::int32_t kJoyErrorUnplugged = 167;
};

}  // namespace shell
