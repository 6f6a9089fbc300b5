/*
 * Turns positions and buttons of a simulated joystick into changes of picture settings and checks
 * the limits on the way. Rest positions are taken first; each timer tick then compares the axes
 * with them, turns a deflection into a step and applies it to the parameter bound to that axis.
 * Buttons switch check boxes by the same tick. The control reaches the window only through a view
 * of plain values, which the tests set beforehand and inspect afterwards.
 */
#include "workstation/exposure/joystick_control.h"

#include <gtest/gtest.h>

#include <map>

#include "catalogue_station.h"
#include "platform/joystick/simulated_joystick.h"

namespace exposure_test {
namespace {

using namespace exposure;
using platform::joystick::SimulatedJoystick;

// The main window's side as plain values, with what was asked of it.
class View final : public JoystickView {
  public:
    std::int32_t GammaSlider() const override { return gamma; }
    void SetGammaSlider(std::int32_t v) override { gamma = v; }
    std::int32_t ContrastSlider() const override { return contrast; }
    void SetContrastSlider(std::int32_t v) override { contrast = v; }
    std::int32_t BrightnessSlider() const override { return brightness; }
    void SetBrightnessSlider(std::int32_t v) override { brightness = v; }
    void SetGammaFactor(double) override {}
    void SetContrastFactor(double) override {}
    void SetBrightnessValue(std::int32_t) override {}
    void SetStatusPanel(int panel, const std::string& text) override { panels[panel] = text; }
    void RecalculatePalette() override { ++palettes; }
    void RepaintPicture() override { ++repaints; }
    std::int32_t ImageMaxLeft() const override { return maxLeft; }
    std::int32_t ImageMinLeft() const override { return minLeft; }
    void SetImageMaxLeft(std::int32_t left) override { maxLeft = left; }
    void SetImageMaxToolTip(const std::string& text) override { tooltip = text; }
    void BringImageMaxToFront() override {}
    DisplayWindow Window() const override { return window; }
    void SetDisplayMax(std::int32_t v) override { window.DisplayMax = v; }
    void ReopenImage() override { ++reopens; }
    bool LoupeOn() const override { return loupe; }
    std::int32_t PanX() const override { return panX; }
    std::int32_t PanY() const override { return panY; }
    void SetPanX(std::int32_t v) override { panX = v; }
    void SetPanY(std::int32_t v) override { panY = v; }
    // Asking with count before at keeps a query from adding an entry, so the map holds only boxes
    // that were really set. The button test relies on its size.
    bool Checked(JoystickCheck box) const override { return checks.count(box) && checks.at(box); }
    void SetChecked(JoystickCheck box, bool on) override { checks[box] = on; }

    std::int32_t gamma = 50, contrast = 25, brightness = 0, maxLeft = 500, minLeft = 100, panX = 512,
                 panY = 512;
    bool loupe = false;
    DisplayWindow window{1000, 16000, 8500, 100};
    std::map<int, std::string> panels;
    std::map<JoystickCheck, bool> checks;
    std::string tooltip;
    // The counters show that a redraw was requested and how often, which the values alone could
    // not tell.
    int palettes = 0, repaints = 0, reopens = 0;
};

class Joystick : public Station {
  protected:
    // control takes its settings, service and view by reference and is built before the bindings
    // below are filled in, so it has to read them after construction.
    Joystick() : control(ctx, settings, service, view) {
        settings.JoystickAxisParameters = {"GAMMA", "ZOOMY", "", ""};
        settings.JoystickButtonActions = {"NEGATIVE", "ZOOM", "FILTR1", "FILTR2"};
        Write(App() / "Lang" / "Form_Main.Rus",
              "[StatusBar]\nPanels(1)=Gamma\nPanels(2)=Contrast\nPanels(3)=Bright\n");
    }
    void SetUp() override {
        // The simulated device must exist before its path is handed to the service, and rest
        // positions can be taken only once the service can reach it. A failed assertion here keeps
        // the test body from running.
        ASSERT_TRUE(stick.Start(App() / "js0"));
        service.SetDevicePath(0, stick.Path().string());
        ASSERT_EQ(control.TakeRestPositions(), JoystickControl::RestOutcome::Ready);
    }

    SimulatedJoystick stick;
    platform::joystick::JoystickService service;
    View view;
    // Declared last so that it is built after the service and view it refers to, and destroyed
    // before them.
    JoystickControl control;
};

// The step has one size whatever the deflection: from 11000 off rest it is 4 or -4, right up to
// the end of travel.
TEST(JoystickStep, DeadZoneOfTenThousandNineHundredNinetyNine) {
    const std::int32_t rest = 32768;
    struct Case {
        std::int64_t offset;
        std::int32_t step;
    } cases[] = {{0, 0}, {10999, 0}, {11000, 4}, {32767, 4}, {-10999, 0}, {-11000, -4}, {-32768, -4}};
    for (const Case& c : cases) {
        // Rest plus offset stays within 0 to 65535 for these cases, so the conversion to unsigned
        // does not wrap.
        EXPECT_EQ(JoystickAxisStep(std::uint32_t(rest + c.offset), rest), c.step) << c.offset;
    }
}

TEST_F(Joystick, StickStepsTheBoundParameterEveryTick) {
    EXPECT_EQ(control.JoystickRestX, 32768);
    // RawFor converts a position on the 0 to 65535 scale, with 32768 in the middle, into the raw
    // axis value the device reports.
    stick.MoveAxis(0, SimulatedJoystick::RawFor(32768 + 10999));
    control.Timer_Joystic_Timer();
    EXPECT_EQ(view.gamma, 50);
    stick.MoveAxis(0, SimulatedJoystick::RawFor(32768 + 11000));
    control.Timer_Joystic_Timer();
    control.Timer_Joystic_Timer();
    // A step of 4 moves gamma by 2, and a stick held over two ticks counts twice: 50, 52, 54.
    EXPECT_EQ(view.gamma, 54);
    EXPECT_EQ(view.panels[1], "Gamma=" + std::to_string(int(std::nearbyint(GammaFactorOf(54) * 100))) + "%");
    // Two steps, two palettes: the tick inside the dead zone recalculated nothing.
    EXPECT_EQ(view.palettes, 2);

    // The Y axis pans only in the full-resolution view without the loupe.
    stick.MoveAxis(0, 0);
    stick.MoveAxis(1, 32767);
    control.Timer_Joystic_Timer();
    EXPECT_EQ(view.panY, 512);
    view.checks[JoystickCheck::BigResolution] = true;
    control.Timer_Joystic_Timer();
    // The pan moves by four times the step and against the stick: 512 - 4 × 4 = 496.
    EXPECT_EQ(view.panY, 496);
    view.loupe = true;
    control.Timer_Joystic_Timer();
    EXPECT_EQ(view.panY, 496);
}

TEST_F(Joystick, StepsOutsideTheRangeAreDropped) {
    struct Case {
        const char* action;
        std::int32_t start, step, after;
        // A pointer to a member lets one table cover sliders, pan and marker; view.*c.value is the
        // field the case names.
        std::int32_t View::*value;
    } cases[] = {
        {"GAMMA", 79, 4, 79, &View::gamma},     {"GAMMA", 22, -4, 20, &View::gamma},
        {"BRIG", 50, 4, 51, &View::brightness}, {"BRIG", 51, 4, 51, &View::brightness},
        {"CONT", 149, 4, 149, &View::contrast}, {"ZOOMX", 1018, -4, 1018, &View::panX},
        {"gamma", 50, 4, 50, &View::gamma},     {"HIST", 500, 4, 532, &View::maxLeft},
        {"HIST", 108, -4, 108, &View::maxLeft},  // would come within 10 pixels of the lower marker
    };
    // Without the full-resolution view the ZOOMX case would be dropped for that reason and would
    // not reach the range check.
    view.checks[JoystickCheck::BigResolution] = true;
    for (const Case& c : cases) {
        view.*c.value = c.start;
        // A step that would leave the range is dropped whole, not shortened to the limit: gamma 79
        // stays 79 instead of going to 80. Brightness moves by 1 per step and the marker by 32.
        // The action name must match in case, so gamma in small letters does nothing.
        control.УстановитьПараметрПоДжостику(c.action, c.step);
        EXPECT_EQ(view.*c.value, c.after) << c.action << " " << c.start;
    }
    EXPECT_EQ(view.panels[3], "Bright=200%");  // 51 × 5 / 255 of the range, plus 100
    // HIST stores the window and renders again even when the marker stays.
    EXPECT_EQ(view.window.DisplayMax, (108 + 10) * 32);
    EXPECT_EQ(view.tooltip, "3776");
    // One for each of the two HIST cases.
    EXPECT_EQ(view.reopens, 2);
}

// Buttons arrive as bits, 1, 2, 4 and 8 for the first to the fourth. A value with two bits set
// matches no single button and is ignored, and a held button acts again at each tick.
TEST_F(Joystick, OneButtonAtATimeSwitchesItsCheckBox) {
    stick.SetButtons(1);
    control.Timer_Joystic_Timer();
    EXPECT_TRUE(view.Checked(JoystickCheck::Negative));
    control.Timer_Joystic_Timer();  // held: flips back
    EXPECT_FALSE(view.Checked(JoystickCheck::Negative));
    stick.SetButtons(3);  // buttons 1 and 2 together
    control.Timer_Joystic_Timer();
    EXPECT_FALSE(view.Checked(JoystickCheck::Negative));
    EXPECT_FALSE(view.Checked(JoystickCheck::BigResolution));
    stick.SetButtons(4);
    control.Timer_Joystic_Timer();
    EXPECT_TRUE(view.Checked(JoystickCheck::HFFrame));
    stick.SetButtons(8);  // FILTR2 does nothing
    control.Timer_Joystic_Timer();
    // Negative and HFFrame are the only boxes ever set. Negative counts although it is off again,
    // and an action of FILTR2 would have added a third.
    EXPECT_EQ(view.checks.size(), 2u);
}

TEST_F(Joystick, RestPositionMustBeCalibrated) {
    // One axis away from its middle is enough to refuse the calibration, although the other one is
    // centred.
    stick.MoveAxis(1, -32767);
    EXPECT_EQ(control.TakeRestPositions(), JoystickControl::RestOutcome::NotCalibrated);
    stick.Unplug();
    EXPECT_EQ(control.TakeRestPositions(), JoystickControl::RestOutcome::NotFound);
}

}  // namespace
}  // namespace exposure_test
