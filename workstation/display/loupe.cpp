/*
 * Runs a movable magnifier over the main picture. Switching it on copies the displayed picture,
 * places the window and forces a first computation; releasing a drag computes again from that same
 * copy. Qt mouse events come in through the event filter, which turns them into button codes and
 * twips for the press, move and release handlers. Flags set by the press decide what the move and
 * the release do. The computed picture goes to a bitmap file, from which the label is loaded and
 * which the report insertion uses.
 */
#include "workstation/display/loupe.h"

#include <QCursor>
#include <QMouseEvent>
#include <QImage>
#include <QPixmap>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "platform/bitmap/save_image.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "workstation/display/wait_cursor.h"

namespace display {

namespace {

std::int32_t Nearest(double v) { return std::int32_t(platform::RoundHalfEven(v)); }

QString FileName(const std::string& path) { return QString::fromStdString(platform::ResolvePath(path).string()); }

}  // namespace

// The context, settings and display are kept by reference and must outlive the loupe. The report
// caret is built from c_, so c_ has to stay declared before report_, and the report box must not
// be null.
Loupe::Loupe(const core::AppContext& ctx, const core::StationSettings& settings, MainDisplay& display,
             LoupeControls controls, LoupeLinks links)
    : ctx_(ctx),
      settings_(settings),
      display_(display),
      c_(controls),
      l_(std::move(links)),
      report_(*c_.RichTextBox_Report) {
    c_.Image_Lupa->setScaledContents(true);
    c_.Image_Lupa->setFrameStyle(QFrame::Box | QFrame::Plain);
    c_.Image_Lupa->setLineWidth(1);
    // 256 picture pixels plus the one-pixel frame on each side, so the scaled contents are shown
    // one to one.
    c_.Image_Lupa->resize(258, 258);
    c_.Image_Lupa->installEventFilter(this);
    // The mode label and the cross lie over the loupe. Letting mouse events through them keeps
    // presses there reaching Image_Lupa, the only widget with the filter.
    c_.Label_ZoomType->setAttribute(Qt::WA_TransparentForMouseEvents);
    c_.Label_ZoomType->setStyleSheet("background: transparent; color: yellow;");
    for (QLabel* line : {c_.Line_LupaV, c_.Line_LupaH}) {
        line->setStyleSheet("background-color: red;");
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->hide();
    }
    c_.Image1->hide();
    // The options have no handlers of their own: the next recomputation reads them.
    for (QCheckBox* box : {c_.Check_Zoom, c_.Check_Zoom1, c_.Check_Contrast, c_.Check_HF})
        box->setProperty("inputOf", "Image_Lupa_MouseUp");
    QObject::connect(c_.Command_OvLup, &QPushButton::clicked, this, [this] { Command_OvLup_Click(); });
}

// The on/off state lives in the button's tooltip: any text other than the switch-on tip counts as
// on, so changing the tooltip changes this answer.
bool Loupe::IsOn() const { return c_.Command_OvLup->toolTip().toStdString() != l_.LoupeOnTip(); }

// Positions stay fractional in left_ and top_ and are rounded only for the widgets, so small drag
// steps do not pile up rounding errors.
void Loupe::Place() {
    c_.Image_Lupa->move(Nearest(left_), Nearest(top_));
    c_.Label_ZoomType->move(Nearest(left_) + 2, Nearest(top_) + 2);
}

void Loupe::Command_OvLup_Click() {
    if (IsOn()) {
        l_.ВыключитьЛупу();
        return;
    }
    // From here on IsOn() answers true, and the next click takes the switch-off branch.
    c_.Command_OvLup->setToolTip(QString::fromStdString(l_.LoupeOffTip()));
    display_.СкрытьЭлементыУправленияКартинкой();
    l_.FrameXRayMessEnabled(true);
    if (c_.Option_OffXRayMess) c_.Option_OffXRayMess->setChecked(true);
    l_.FrameXRayMessEnabled(false);
    {
        WaitCursor wait;
        c_.Image_Lupa->hide();
        l_.HoldMainPicture();
        view_ = BytePicture(1024, 1024);
        const std::vector<std::uint8_t>& shown = l_.ViewPicture1024();
        // A picture of another size is not taken, so view_ keeps the size it was created with.
        if (shown.size() == view_.pixels.size()) view_.pixels = shown;
        // The blinds' corner, moved into the band the drag keeps the loupe in, so that the
        // first picture has the margin every pipeline needs.
        const DisplayState& s = display_.state();
        const std::int32_t ap = l_.FilterParams().Aperture;
        const std::int32_t a = s.FullResolutionOn ? 2 * ap : ap + 1;
        // Aperture 5 gives a = 6 and the band 12 to 748, or a = 10 and 16 to 744 in full
        // resolution. The max keeps the bounds in order for a very large aperture, since
        // std::clamp needs low <= high.
        const double low = a + 6, high = std::max(low, double(754 - a));
        left_ = std::clamp(double(s.blinds.BlindLeftX), low, high);
        top_ = std::clamp(double(s.blinds.BlindTopY), low, high);
        // A mode the enlargement does not know is its first one.
        LoupeZoomMode = l_.OrganZoomMode();
        if (LoupeZoomMode < 0 || LoupeZoomMode > 3) LoupeZoomMode = 0;
        c_.Label_ZoomType->setText(QString::number(LoupeZoomMode));
        Place();
        c_.Image_Lupa->show();
        c_.Label_ZoomType->show();
        c_.Label_ZoomType->raise();
        // Imitates the end of a right-button drag: the release handler computes when this flag is
        // set, and button 2 keeps it out of the report branch.
        LoupeDragging = true;
        Image_Lupa_MouseUp(2, 0, 0, 0);
    }
}

// The right button starts a move, Shift with the left starts a drag into the report, and a plain
// left click steps the mode if the SwitchZoom setting is 1.
void Loupe::Image_Lupa_MouseDown(int button, int shift, float x, float y) {
    if (button == 2) {
        LoupeGrabX = x;
        LoupeGrabY = y;
        LoupeDragging = true;
        c_.Image_Lupa->setCursor(QCursor(c_.Image1->pixmap(), 16, 16));
    }
    if (button == 1 && shift == 1) {
        // This shape remains when the icon cannot be made or read. CustomPointer accepts either
        // one, so the drop works in both cases.
        c_.Image_Lupa->setCursor(Qt::SizeAllCursor);
        const std::string icon = ctx_.AppPath + "\\Temp\\ico.ico";
        if (l_.СоздатьИконкуЛупы(icon) == 1) {
            const QPixmap picture = QPixmap::fromImage(QImage(FileName(icon)));
            if (!picture.isNull()) c_.Image_Lupa->setCursor(QCursor(picture));
        }
        LoupeReportDrag = true;
    }
    if (button == 1 && shift == 0 && settings_.SwitchZoom == 1) {
        // Cycles 0, 1, 2, 3, 0. With Check_Zoom off the click itself requests no computation.
        LoupeZoomMode = (LoupeZoomMode + 1) % 4;
        c_.Label_ZoomType->setText(QString::number(LoupeZoomMode));
        c_.Label_ZoomType->raise();
        if (c_.Check_Zoom->isChecked()) LoupeZoomClicked = true;
    }
}

void Loupe::Image_Lupa_MouseMove(int button, int /*shift*/, float x, float y) {
    const std::int32_t ap = l_.FilterParams().Aperture;
    // Must match the margin used in Command_OvLup_Click, or a drag could leave the band in which
    // the first picture was placed.
    const std::int32_t a = display_.state().FullResolutionOn ? 2 * ap : ap + 1;
    if (LoupeDragging) {
        c_.Image_Lupa->clear();
        // x and y are relative to the loupe, which moves along, so the offset from the grab point
        // is the step still to make: 45 twips are 3 pixels. Each axis is tested alone, so the
        // loupe can slide along an edge.
        const double top = top_ + (y - LoupeGrabY) / 15.0;
        if (a + 6 <= top && top <= 754 - a) top_ = top;
        const double left = left_ + (x - LoupeGrabX) / 15.0;
        if (a + 6 <= left && left <= 754 - a) left_ = left;
        Place();
        const int l = Nearest(left_), t = Nearest(top_);
        // A cross near the loupe's centre, with strokes 10 pixels long: LupaV is the horizontal
        // one, LupaH the upright one.
        c_.Line_LupaV->setGeometry(l + 124, t + 128, 10, 1);
        c_.Line_LupaH->setGeometry(l + 128, t + 124, 1, 10);
        for (QLabel* w : {c_.Line_LupaV, c_.Line_LupaH, c_.Label_ZoomType}) {
            w->show();
            w->raise();
        }
    }
    if ((button & 1) && LoupeReportDrag) report_.SetFocus();
}

// A right-button drag with a pixmap pointer also passes, so the caller tests the button and
// LoupeReportDrag as well.
bool Loupe::CustomPointer() const {
    const Qt::CursorShape shape = c_.Image_Lupa->cursor().shape();
    return shape == Qt::BitmapCursor || shape == Qt::SizeAllCursor;
}

bool Loupe::InsertIntoReport() {
    if (c_.Check_Zoom->isChecked() || c_.Check_Zoom1->isChecked()) {
        // A result below 1 ends the insertion before the report is touched.
        if (l_.ПостроитьКартинкуЛупыСУвеличением(LoupePictureFile(), ctx_.AppPath + "\\Temp\\smb.bmp") < 1)
            return false;
    }
    if (report_.SelLength() > 0) report_.SetSelStart(report_.SelStart() + 1);
    // The caret is behind the picture at once; the line break follows it.
    report_.InsertPictureFile(LoupePictureFile());
    report_.SetSelText(report_.SelText() + "\r\n");
    // The caller returns right after this call and skips its own pointer reset, so the drag is
    // ended here.
    LoupeReportDrag = false;
    c_.Image_Lupa->unsetCursor();
    return true;
}

void Loupe::Image_Lupa_MouseUp(int button, int /*shift*/, float /*x*/, float /*y*/) {
    c_.Line_LupaV->hide();
    c_.Line_LupaH->hide();
    // A drop into the report computes nothing; it uses the picture file as it stands. User mode 3
    // never inserts.
    if (CustomPointer() && button == 1 && settings_.UserMode != 3 && LoupeReportDrag) {
        InsertIntoReport();
        return;
    }
    if (LoupeDragging || LoupeZoomClicked) Recompute();
    LoupeDragging = false;
    c_.Image_Lupa->show();
    c_.Image_Lupa->raise();
    c_.Label_ZoomType->raise();
    c_.Image_Lupa->unsetCursor();
}

LoupeOptions Loupe::Options() const {
    LoupeOptions o;
    o.zoom = c_.Check_Zoom->isChecked();
    o.zoom1 = c_.Check_Zoom1->isChecked();
    o.contrast = c_.Check_Contrast->isChecked();
    o.structure = c_.Check_HF->isChecked();
    return o;
}

void Loupe::Recompute() {
    WaitCursor wait;
    const LoupeFilterParams f = l_.FilterParams();
    const bool fullRes = display_.state().FullResolutionOn;
    const std::int32_t radius = fullRes ? 2 * f.Aperture : f.Aperture;
    // The lambda refers to this call's locals, so it must not be kept after Recompute returns.
    const LoupeSharpen sharpen = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                     BytePicture& out) { l_.ВычислитьЧетко(x0, y0, x1, y1, radius, f, out); };
    BytePicture picture;
    // On false nothing is written, and the earlier picture file stays.
    if (!ComputeLoupePicture(view_, Nearest(left_), Nearest(top_), Options(), LoupeZoomMode, fullRes, sharpen,
                             picture))
        return;
    platform::SaveImage(LoupePictureFile(), 256, 256, picture.pixels, 0, platform::Durability::Cached);
    // Read through QImage: a pixmap loaded by name may come from Qt's cache, which takes a
    // file rewritten within the same second for the old one.
    const QImage shown(FileName(LoupePictureFile()));
    if (!shown.isNull()) c_.Image_Lupa->setPixmap(QPixmap::fromImage(shown));
}

bool Loupe::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched != c_.Image_Lupa ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return QObject::eventFilter(watched, event);
    const auto* me = static_cast<QMouseEvent*>(event);
    // 15 twips per pixel, the factor Image_Lupa_MouseMove divides by again.
    const float x = float(me->position().x() * 15.0), y = float(me->position().y() * 15.0);
    auto code = [](Qt::MouseButtons b) { return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0); };
    // Any other modifier, such as Ctrl, gives -1, which matches neither left-button action; the
    // right-button drag ignores it.
    const int shift = me->modifiers() == Qt::ShiftModifier ? 1 : me->modifiers() == Qt::NoModifier ? 0 : -1;
    // Press and release pass the one button that changed, a move passes all buttons held: both
    // together give 3, hence the bit test in Image_Lupa_MouseMove.
    if (type == QEvent::MouseButtonPress) Image_Lupa_MouseDown(code(me->button()), shift, x, y);
    if (type == QEvent::MouseMove) Image_Lupa_MouseMove(code(me->buttons()), shift, x, y);
    if (type == QEvent::MouseButtonRelease) Image_Lupa_MouseUp(code(me->button()), shift, x, y);
    // The event is consumed here, so the label does not process it too.
    return true;
}

}  // namespace display
