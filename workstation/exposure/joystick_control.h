#pragma once
// The joystick of the main window: each axis steps one display parameter while the stick is
// held away from its rest position, each of four buttons performs one view command. The
// bindings are the [Joysticks] action names; the main window's 55 ms timer calls the tick.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/joystick/joystick.h"

namespace exposure {

// The main window's check boxes that buttons switch.
enum class JoystickCheck {
    Negative,
    BigResolution,
    HFFrame
};  // Check_Negat, Check_BigResolution, Check_HFFrame

struct DisplayWindow {
    std::int32_t DisplayMin = 0, DisplayMax = 0, DisplayMid = 0, ImageResolution = 0;
};

// What the joystick steers, as the main window and its display pipeline give it.
class JoystickView {
  public:
    virtual ~JoystickView() = default;

    // Setting a slider runs the slider's own change handling.
    virtual std::int32_t GammaSlider() const = 0;  // FlatScrollBar_Gamma
    virtual void SetGammaSlider(std::int32_t v) = 0;
    virtual std::int32_t ContrastSlider() const = 0;  // FlatScrollBar_Contrast
    virtual void SetContrastSlider(std::int32_t v) = 0;
    virtual std::int32_t BrightnessSlider() const = 0;  // FlatScrollBar_Brigh
    virtual void SetBrightnessSlider(std::int32_t v) = 0;
    virtual void SetGammaFactor(double factor) = 0;
    virtual void SetContrastFactor(double factor) = 0;
    virtual void SetBrightnessValue(std::int32_t value) = 0;
    virtual void SetStatusPanel(int panel, const std::string& text) = 0;
    virtual void RecalculatePalette() = 0;  // ПересчитатьПалитру
    virtual void RepaintPicture() = 0;      // Picture_Main

    // Window markers on the palette strip, left edges in pixels.
    virtual std::int32_t ImageMaxLeft() const = 0;
    virtual std::int32_t ImageMinLeft() const = 0;
    virtual void SetImageMaxLeft(std::int32_t left) = 0;
    virtual void SetImageMaxToolTip(const std::string& text) = 0;
    virtual void BringImageMaxToFront() = 0;
    virtual DisplayWindow Window() const = 0;
    virtual void SetDisplayMax(std::int32_t displayMax) = 0;
    virtual void ReopenImage() = 0;  // ПереоткрытьIXO

    // Full-resolution view.
    virtual bool LoupeOn() const = 0;
    virtual std::int32_t PanX() const = 0;
    virtual std::int32_t PanY() const = 0;
    virtual void SetPanX(std::int32_t v) = 0;
    virtual void SetPanY(std::int32_t v) = 0;

    // Switching a check box runs its click handling, as a mouse click would.
    virtual bool Checked(JoystickCheck box) const = 0;
    virtual void SetChecked(JoystickCheck box, bool checked) = 0;
};

// +4 beyond 10 whole thousands right of (or below) the rest position, -4 beyond 10 to the
// other side, else 0.
std::int32_t JoystickAxisStep(std::uint32_t position, std::int32_t rest);
// Gamma factor of the slider value: (0.007 v² − 0.207 v + 2.85) / 10.
double GammaFactorOf(std::int32_t slider);

class JoystickControl {
  public:
    enum class RestOutcome { Ready, NotFound, NotCalibrated };

    JoystickControl(core::AppContext& ctx, const core::StationSettings& settings,
                    platform::joystick::JoystickService& service, JoystickView& view)
        : ctx_(ctx), settings_(settings), service_(service), view_(view) {}

    // At the main window's load: joystick 0's position becomes the rest position, which
    // must lie in 20001 … 39999 on both axes. The window shows the messages and acts.
    RestOutcome TakeRestPositions();

    void Timer_Joystic_Timer();
    void УстановитьПараметрПоДжостику(std::string_view action, std::int32_t step);
    void СработатьПоКнопкеДжостика(std::string_view action);

    std::int32_t JoystickRestX = 0;
    std::int32_t JoystickRestY = 0;

  private:
    void StatusPanel(int panel, std::int64_t percent);
    void Toggle(JoystickCheck box);

    core::AppContext& ctx_;
    const core::StationSettings& settings_;
    platform::joystick::JoystickService& service_;
    JoystickView& view_;
    // The joystick record, kept between ticks.
    platform::joystick::JOYINFOEX record_{.dwFlags = platform::joystick::JOY_RETURNALL};
};

}  // namespace exposure
