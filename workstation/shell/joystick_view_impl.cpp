/*
 * Carries the joystick's reads and writes to the main window's widgets and to the display state.
 * The setters for factors, pan and the display maximum only store a number; recalculating the
 * palette, repainting and reopening the image are calls of their own, made after them. Access to
 * the display goes through Display(), which may return null: reads then give a default and writes
 * do nothing. The window's own widgets are used without such a test.
 */
#include "workstation/shell/joystick_view_impl.h"

#include "workstation/shell/form_main.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

QCheckBox* BoxOf(Form_Main& w, exposure::JoystickCheck box) {
    switch (box) {
        case exposure::JoystickCheck::Negative:
            return w.Check_Negat;
        case exposure::JoystickCheck::BigResolution:
            return w.Check_BigResolution;
        case exposure::JoystickCheck::HFFrame:
            return w.Check_HFFrame;
    }
    // A value that matches no case falls back to the Negative box.
    return w.Check_Negat;
}

}  // namespace

display::MainDisplay* FormMainJoystickView::Display() const { return ws_.mainDisplay.get(); }

std::int32_t FormMainJoystickView::GammaSlider() const { return w_.FlatScrollBar_Gamma->value(); }

// setValue clamps to the slider's range and, when the value changes, signals it, so whatever is
// connected to the slider runs too.
void FormMainJoystickView::SetGammaSlider(std::int32_t v) { w_.FlatScrollBar_Gamma->setValue(v); }

// The display's sliders may be absent; contrast then reads 25 and brightness 0.
std::int32_t FormMainJoystickView::ContrastSlider() const {
    const QScrollBar* bar = ws_.displayControls.FlatScrollBar_Contrast;
    return bar ? bar->value() : 25;
}

void FormMainJoystickView::SetContrastSlider(std::int32_t v) {
    if (QScrollBar* bar = ws_.displayControls.FlatScrollBar_Contrast) bar->setValue(v);
}

std::int32_t FormMainJoystickView::BrightnessSlider() const {
    const QScrollBar* bar = ws_.displayControls.FlatScrollBar_Brigh;
    return bar ? bar->value() : 0;
}

void FormMainJoystickView::SetBrightnessSlider(std::int32_t v) {
    if (QScrollBar* bar = ws_.displayControls.FlatScrollBar_Brigh) bar->setValue(v);
}

// Stored in the display state only; the slider does not move with it.
void FormMainJoystickView::SetGammaFactor(double factor) {
    if (auto* d = Display()) d->state().view.ViewGamma = factor;
}

void FormMainJoystickView::SetContrastFactor(double factor) {
    if (auto* d = Display()) d->state().view.ViewContrast = float(factor);
}

void FormMainJoystickView::SetBrightnessValue(std::int32_t value) {
    if (auto* d = Display()) d->state().view.ViewBrightness = float(value);
}

// Panels are counted from 1, as the language file's Panels(n) are.
void FormMainJoystickView::SetStatusPanel(int panel, const std::string& text) {
    const auto& panels = ws_.displayControls.StatusPanel;
    // Panel 3 is entry 2 of the array; 0, a number past the end or an unset entry is ignored.
    if (panel < 1 || panel > int(panels.size()) || !panels[std::size_t(panel - 1)]) return;
    panels[std::size_t(panel - 1)]->setText(QString::fromStdString(text));
}

void FormMainJoystickView::RecalculatePalette() {
    if (auto* d = Display()) d->ПересчитатьПалитру();
}

void FormMainJoystickView::RepaintPicture() {
    if (auto* d = Display()) d->Picture_Main_Paint();
}

std::int32_t FormMainJoystickView::ImageMaxLeft() const { return w_.Image_Max->x(); }

std::int32_t FormMainJoystickView::ImageMinLeft() const { return w_.Image_Min->x(); }

// Moves the marker sideways only; its vertical position stays.
void FormMainJoystickView::SetImageMaxLeft(std::int32_t left) { w_.Image_Max->move(left, w_.Image_Max->y()); }

void FormMainJoystickView::SetImageMaxToolTip(const std::string& text) {
    w_.Image_Max->setToolTip(QString::fromStdString(text));
}

void FormMainJoystickView::BringImageMaxToFront() { w_.Image_Max->raise(); }

// The window of the image shown, so that a "HIST" step stores it with only its top changed.
exposure::DisplayWindow FormMainJoystickView::Window() const {
    if (const auto* d = Display()) {
        const display::DisplayWindow& w = d->state().window;
        return {w.DisplayMin, w.DisplayMax, w.DisplayMid, w.ImageResolution};
    }
    // With no display the caller gets a default window, not that of an image.
    return {};
}

// Changes the maximum alone, leaving minimum, middle and resolution as they were.
void FormMainJoystickView::SetDisplayMax(std::int32_t displayMax) {
    if (auto* d = Display()) d->state().window.DisplayMax = displayMax;
}

void FormMainJoystickView::ReopenImage() {
    if (auto* d = Display()) d->ПереоткрытьIXO();
}

bool FormMainJoystickView::LoupeOn() const { return w_.Check_Zoom->isChecked(); }

// The pan is cut toward zero when read: 12.7 gives 12 and -12.7 gives -12.
std::int32_t FormMainJoystickView::PanX() const {
    return Display() ? std::int32_t(Display()->state().PanLeft) : 0;
}

std::int32_t FormMainJoystickView::PanY() const {
    return Display() ? std::int32_t(Display()->state().PanTop) : 0;
}

void FormMainJoystickView::SetPanX(std::int32_t v) {
    if (auto* d = Display()) d->state().PanLeft = float(v);
}

void FormMainJoystickView::SetPanY(std::int32_t v) {
    if (auto* d = Display()) d->state().PanTop = float(v);
}

bool FormMainJoystickView::Checked(exposure::JoystickCheck box) const { return BoxOf(w_, box)->isChecked(); }

void FormMainJoystickView::SetChecked(exposure::JoystickCheck box, bool checked) {
    // A click, so the box's own handling runs as it would for the mouse.
    QCheckBox* b = BoxOf(w_, box);
    // click() toggles, so it is sent only when the states differ; otherwise it would reverse a box
    // that is already right. A disabled box ignores it and keeps its state.
    if (b->isChecked() != checked) b->click();
}

}  // namespace shell
