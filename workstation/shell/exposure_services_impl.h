#pragma once
// The exposure subsystem behind the main window: the catalogue and tables of the load held
// in the Workstation's CatalogueState, the exposure panel of the request page, and the
// joystick through the Workstation's joystick service.
#include <memory>

#include "workstation/exposure/exposure_combos.h"
#include "workstation/exposure/joystick_control.h"
#include "workstation/shell/exposure_services.h"
#include "workstation/shell/joystick_view_impl.h"

namespace shell {

struct Workstation;

class ExposureServicesImpl : public ExposureServices {
  public:
    explicit ExposureServicesImpl(Workstation& ws) : ws_(ws) {}

    void AttachWindow(Form_Main& window) override;

    void ПодготовитьОрганыПроекцииИконкиВWorkPath() override;
    void LoadExamProjectionIcons() override;
    void LoadExamCatalogue() override;
    void LoadProjectionCatalogue() override;
    void LoadMasIndicatorTable() override;
    void LoadMasViewTable() override;
    void LoadKvIndicatorTable() override;
    void LoadKvDoseTable() override;

    void СоздатьКомбоИсследования() override;
    void СоздатьКомбоПрочие() override;
    bool СоздатьСписокЛаборантов() override;

    std::int32_t joyGetPosEx(std::int32_t& x, std::int32_t& y) override;
    void SetJoystickRest(std::int32_t x, std::int32_t y) override;
    void Timer_Joystic_Timer() override;
    void УстановитьОрганПроекцию() override;

    // The panel as filled from the window; empty pointers before AttachWindow.
    exposure::ExposurePanel& Panel() { return panel_; }

  private:
    Workstation& ws_;
    exposure::ExposurePanel panel_;
    std::unique_ptr<FormMainJoystickView> view_;
    std::unique_ptr<exposure::JoystickControl> joystick_;
};

}  // namespace shell
