#pragma once
// The main window as the joystick sees it. The gamma slider, the view check boxes, the
// status panels and the palette markers are the window's own controls; the contrast and
// brightness sliders, the display window and the loupe's pan belong to the display
// pipeline, which keeps them here until it drives the picture itself.
#include "workstation/exposure/joystick_control.h"

namespace shell {

class Form_Main;

class FormMainJoystickView : public exposure::JoystickView {
  public:
    explicit FormMainJoystickView(Form_Main& window) : w_(window) {}

    std::int32_t GammaSlider() const override;
    void SetGammaSlider(std::int32_t v) override;
    std::int32_t ContrastSlider() const override { return contrast_; }
    void SetContrastSlider(std::int32_t v) override { contrast_ = v; }
    std::int32_t BrightnessSlider() const override { return brightness_; }
    void SetBrightnessSlider(std::int32_t v) override { brightness_ = v; }
    void SetGammaFactor(double factor) override { gammaFactor_ = factor; }
    void SetContrastFactor(double factor) override { contrastFactor_ = factor; }
    void SetBrightnessValue(std::int32_t value) override { brightnessValue_ = value; }
    void SetStatusPanel(int panel, const std::string& text) override;
    void RecalculatePalette() override {}
    void RepaintPicture() override;

    std::int32_t ImageMaxLeft() const override;
    std::int32_t ImageMinLeft() const override;
    void SetImageMaxLeft(std::int32_t left) override;
    void SetImageMaxToolTip(const std::string& text) override;
    void BringImageMaxToFront() override;
    exposure::DisplayWindow Window() const override { return window_; }
    void SetDisplayMax(std::int32_t displayMax) override { window_.DisplayMax = displayMax; }
    void ReopenImage() override {}

    bool LoupeOn() const override;
    std::int32_t PanX() const override { return panX_; }
    std::int32_t PanY() const override { return panY_; }
    void SetPanX(std::int32_t v) override { panX_ = v; }
    void SetPanY(std::int32_t v) override { panY_ = v; }

    bool Checked(exposure::JoystickCheck box) const override;
    void SetChecked(exposure::JoystickCheck box, bool checked) override;

  private:
    Form_Main& w_;
    std::int32_t contrast_ = 50;
    std::int32_t brightness_ = 50;
    double gammaFactor_ = 1.0;
    double contrastFactor_ = 1.0;
    std::int32_t brightnessValue_ = 0;
    exposure::DisplayWindow window_;
    std::int32_t panX_ = 0;
    std::int32_t panY_ = 0;
};

}  // namespace shell
