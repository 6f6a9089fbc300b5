#include "workstation/shell/joystick_view_impl.h"

#include "workstation/shell/form_main.h"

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
    return w.Check_Negat;
}

}  // namespace

std::int32_t FormMainJoystickView::GammaSlider() const { return w_.FlatScrollBar_Gamma->value(); }

void FormMainJoystickView::SetGammaSlider(std::int32_t v) { w_.FlatScrollBar_Gamma->setValue(v); }

void FormMainJoystickView::SetStatusPanel(int panel, const std::string& text) {
    if (panel < 0 || panel >= int(w_.StatusPanels.size())) return;
    w_.StatusPanels[std::size_t(panel)]->setText(QString::fromStdString(text));
}

void FormMainJoystickView::RepaintPicture() { w_.Picture_Main->update(); }

std::int32_t FormMainJoystickView::ImageMaxLeft() const { return w_.Image_Max->x(); }

std::int32_t FormMainJoystickView::ImageMinLeft() const { return w_.Image_Min->x(); }

void FormMainJoystickView::SetImageMaxLeft(std::int32_t left) { w_.Image_Max->move(left, w_.Image_Max->y()); }

void FormMainJoystickView::SetImageMaxToolTip(const std::string& text) {
    w_.Image_Max->setToolTip(QString::fromStdString(text));
}

void FormMainJoystickView::BringImageMaxToFront() { w_.Image_Max->raise(); }

bool FormMainJoystickView::LoupeOn() const { return w_.Check_Zoom->isChecked(); }

bool FormMainJoystickView::Checked(exposure::JoystickCheck box) const { return BoxOf(w_, box)->isChecked(); }

void FormMainJoystickView::SetChecked(exposure::JoystickCheck box, bool checked) {
    // A click, so the box's own handling runs as it would for the mouse.
    QCheckBox* b = BoxOf(w_, box);
    if (b->isChecked() != checked) b->click();
}

}  // namespace shell
