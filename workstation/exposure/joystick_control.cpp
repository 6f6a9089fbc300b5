/*
 * Turns joystick 0 into changes of the displayed image. The rest position is taken once and
 * checked; after that each timer tick reads the stick, turns both axes into a step of -4, 0 or 4
 * and applies it to the parameter bound to that axis, then runs the action of a pressed button.
 * Changes go through the view interface, and the sliders and markers there hold the current
 * values, so nothing is counted here. TakeRestPositions must come before the first tick, because
 * steps are measured from the rest position.
 */
#include "workstation/exposure/joystick_control.h"

#include "core/language.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/numtext.h"

namespace exposure {
namespace {

using platform::joystick::JOYINFOEX;

// Divided by 2 or 4 for the sliders; a value below 4 would make the brightness step zero.
constexpr std::int32_t kStep = 4;
constexpr int kButtonPauseMs = 200;
// Compared for equality, so two buttons held together match none of them.
constexpr std::uint32_t kButtonMasks[4] = {1, 2, 4, 8};

bool InRange(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; }

std::int64_t Rounded(double v) { return static_cast<std::int64_t>(platform::RoundHalfEven(v)); }

}  // namespace

std::int32_t JoystickAxisStep(std::uint32_t position, std::int32_t rest) {
    // Widened and signed, so a position below rest gives a negative distance instead of wrapping.
    // From rest 30000, 40999 gives 10 and no step, 41000 gives 11 and a step.
    const std::int64_t d = (std::int64_t(position) - rest) / 1000;  // truncates towards zero
    if (d > 10) return kStep;
    if (d < -10) return -kStep;
    return 0;
}

// Slider 50 gives (17.5 - 10.35 + 2.85) / 10 = 1.0, shown as 100%.
double GammaFactorOf(std::int32_t v) { return (0.007 * v * v - 0.207 * v + 2.85) / 10.0; }

JoystickControl::RestOutcome JoystickControl::TakeRestPositions() {
    JOYINFOEX& info = record_;
    if (service_.joyGetPosEx(0, info) != platform::joystick::JOYERR_NOERROR) return RestOutcome::NotFound;
    // Stored before the range check, so the fields change even when the result is NotCalibrated.
    JoystickRestX = std::int32_t(info.dwXpos);
    JoystickRestY = std::int32_t(info.dwYpos);
    if (!InRange(JoystickRestX, 20001, 39999) || !InRange(JoystickRestY, 20001, 39999)) {
        return RestOutcome::NotCalibrated;
    }
    return RestOutcome::Ready;
}

void JoystickControl::Timer_Joystic_Timer() {
    // The result is not looked at: a failed read leaves the last position in the record.
    JOYINFOEX& info = record_;
    service_.joyGetPosEx(0, info);
    УстановитьПараметрПоДжостику(settings_.JoystickAxisParameters[0],
                                 JoystickAxisStep(info.dwXpos, JoystickRestX));
    УстановитьПараметрПоДжостику(settings_.JoystickAxisParameters[1],
                                 JoystickAxisStep(info.dwYpos, JoystickRestY));
    for (int b = 0; b < 4; ++b) {
        if (info.dwButtons == kButtonMasks[b]) {
            СработатьПоКнопкеДжостика(settings_.JoystickButtonActions[std::size_t(b)]);
            break;
        }
    }
}

void JoystickControl::StatusPanel(int panel, std::int64_t percent) {
    const std::string label =
        core::LangText(ctx_, "Form_Main", "StatusBar", "Panels(" + std::to_string(panel) + ")");
    view_.SetStatusPanel(panel, label + "=" + std::to_string(percent) + "%");
}

void JoystickControl::УстановитьПараметрПоДжостику(std::string_view action, std::int32_t step) {
    // A stick at rest ends here, without a repaint on each tick.
    if (step == 0) return;
    if (action == "GAMMA") {
        const std::int32_t next = view_.GammaSlider() + step / 2;
        // A step past the limit is refused, not clamped; the factor below is then worked out again
        // from the unchanged slider.
        if (InRange(next, 20, 80)) view_.SetGammaSlider(next);
        const double factor = GammaFactorOf(view_.GammaSlider());
        view_.SetGammaFactor(factor);
        StatusPanel(1, Rounded(factor * 100));
    } else if (action == "CONT") {
        const std::int32_t next = view_.ContrastSlider() + step / 2;
        if (InRange(next, 10, 150)) view_.SetContrastSlider(next);
        // Slider 25 is factor 1.0, or 100%.
        const double factor = view_.ContrastSlider() / 25.0;
        view_.SetContrastFactor(factor);
        StatusPanel(2, Rounded(factor * 100));
    } else if (action == "BRIG") {
        const std::int32_t next = view_.BrightnessSlider() + step / 4;
        if (InRange(next, -51, 51)) view_.SetBrightnessSlider(next);
        // The range -51 to 51 becomes -255 to 255, which the panel shows as 0% to 200%.
        const std::int32_t brightness = view_.BrightnessSlider() * 5;
        view_.SetBrightnessValue(brightness);
        StatusPanel(3, Rounded(brightness / 255.0 * 100) + 100);
    } else if (action == "HIST") {
        const std::int32_t next = view_.ImageMaxLeft() + 8 * step;
        // Moves 32 pixels a tick and keeps the marker at least 10 pixels right of the minimum
        // marker.
        if (InRange(next, 10, 1013) && next >= view_.ImageMinLeft() + 10) view_.SetImageMaxLeft(next);
        // Left edge 10 gives 640, left edge 1013 gives 32,736.
        const std::int32_t displayMax = (view_.ImageMaxLeft() + 10) * 32;
        view_.SetDisplayMax(displayMax);
        // Read after SetDisplayMax, so that the call below works with the window as it stands
        // after the change.
        const DisplayWindow w = view_.Window();
        platform::IxoSetGravaPrm(w.DisplayMin, w.DisplayMax, w.DisplayMid, w.ImageResolution);
        view_.ReopenImage();
        view_.SetImageMaxToolTip(std::to_string(displayMax));
        view_.BringImageMaxToFront();
        return;
    } else if (action == "ZOOMX" || action == "ZOOMY") {
        if (view_.LoupeOn() || !view_.Checked(JoystickCheck::BigResolution)) return;
        const bool x = action == "ZOOMX";
        // Panning runs against the stick: a step of 4 lowers the position by 16.
        const std::int32_t next = (x ? view_.PanX() : view_.PanY()) - 4 * step;
        if (!InRange(next, 4, 1020)) return;
        x ? view_.SetPanX(next) : view_.SetPanY(next);
        view_.RepaintPicture();
        return;
    } else {
        return;
    }
    view_.RecalculatePalette();
    view_.RepaintPicture();
}

void JoystickControl::Toggle(JoystickCheck box) { view_.SetChecked(box, !view_.Checked(box)); }

void JoystickControl::СработатьПоКнопкеДжостика(std::string_view action) {
    if (action == "NEGATIVE") {
        Toggle(JoystickCheck::Negative);
    } else if (action == "ZOOM") {
        Toggle(JoystickCheck::BigResolution);
    } else if (action == "FILTR1") {
        Toggle(JoystickCheck::HFFrame);
    } else if (action == "ROTATE") {
        platform::IxoRotate(1);
        view_.ReopenImage();
    }
    // A held button repeats about every quarter second: the tick plus this pause.
    if (ctx_.clock) ctx_.clock->Sleep(kButtonPauseMs);
}

}  // namespace exposure
