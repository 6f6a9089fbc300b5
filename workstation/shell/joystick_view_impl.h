#pragma once
// The main window as the joystick sees it: the window's gamma slider and view check boxes,
// and the display pipeline's contrast and brightness sliders, window, markers, status
// panels, pan and picture. The display goes with the window and may be remade by its load,
// so it is looked up at each call.
#include "workstation/exposure/joystick_control.h"

namespace display {
class MainDisplay;
}

namespace shell {

class Form_Main;
struct Workstation;

class FormMainJoystickView : public exposure::JoystickView {
  public:
    FormMainJoystickView(Workstation& ws, Form_Main& window) : ws_(ws), w_(window) {}

    std::int32_t GammaSlider() const override;
    void SetGammaSlider(std::int32_t v) override;
    std::int32_t ContrastSlider() const override;
    void SetContrastSlider(std::int32_t v) override;
    std::int32_t BrightnessSlider() const override;
    void SetBrightnessSlider(std::int32_t v) override;
    void SetGammaFactor(double factor) override;
    void SetContrastFactor(double factor) override;
    void SetBrightnessValue(std::int32_t value) override;
    void SetStatusPanel(int panel, const std::string& text) override;
    void RecalculatePalette() override;
    void RepaintPicture() override;

    std::int32_t ImageMaxLeft() const override;
    std::int32_t ImageMinLeft() const override;
    void SetImageMaxLeft(std::int32_t left) override;
    void SetImageMaxToolTip(const std::string& text) override;
    void BringImageMaxToFront() override;
    exposure::DisplayWindow Window() const override;
    void SetDisplayMax(std::int32_t displayMax) override;
    void ReopenImage() override;

    bool LoupeOn() const override;
    std::int32_t PanX() const override;
    std::int32_t PanY() const override;
    void SetPanX(std::int32_t v) override;
    void SetPanY(std::int32_t v) override;

    bool Checked(exposure::JoystickCheck box) const override;
    void SetChecked(exposure::JoystickCheck box, bool checked) override;

  private:
    display::MainDisplay* Display() const;

    Workstation& ws_;
    Form_Main& w_;
};

}  // namespace shell
