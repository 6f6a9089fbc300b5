#pragma once
// Image acquisition behind the main window: the camera library and the prepared collimator
// of the Workstation's AcquisitionState, and the dark-frame run armed at the load.
#include "workstation/shell/acquisition_services.h"

class QTimer;
class QWidget;

namespace shell {

struct Workstation;

class AcquisitionServicesImpl : public AcquisitionServices {
  public:
    explicit AcquisitionServicesImpl(Workstation& ws) : ws_(ws) {}

    void AttachWindow(Form_Main& window) override;

    std::int32_t GrabSetPower(std::int32_t on) override;
    void LoadForm_Capture() override;
    std::int32_t InitResult(std::string& text) override;
    bool PrepareDarkFrameTrigger(bool autoFon) override;
    void Timer_Fon_Timer() override;
    bool CollimatorReady() const override;
    void CloseCollimator() override;

  private:
    Workstation& ws_;
    Form_Main* form_ = nullptr;
    QWidget* window_ = nullptr;
    QTimer* timerFon_ = nullptr;
    QTimer* timerMessage_ = nullptr;
};

}  // namespace shell
