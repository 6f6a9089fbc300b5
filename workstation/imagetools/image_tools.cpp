/*
 * Ties the main window's controls to the picture functions. Mouse events and button clicks come in
 * through the connections and the event filter; a fresh copy of the display state from Views()
 * goes to the picture writers, whose files under Temp are read back for the picture box or the
 * drag pointer. Two pieces of state carry over between events here: held_, which refuses a second
 * hold until the release, and dragControl_, which names the control whose pointer must be put
 * back.
 */
#include "workstation/imagetools/image_tools.h"

#include <QCursor>
#include <QMouseEvent>
#include <QImage>
#include <QPixmap>
#include <utility>

#include "core/event_log.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/imagetools/drag_icons.h"
#include "workstation/imagetools/form_propertyshape.h"
#include "workstation/imagetools/loupe_zoom_picture.h"
#include "workstation/imagetools/main_window_texts.h"
#include "workstation/imagetools/tool_pictures.h"

namespace imagetools {

// Context, settings, display and sharpening parameters are kept as references and must outlive
// this object. c_ refers to the display's own set of controls, while t_ is a copy of the pointers
// passed in.
ImageTools::ImageTools(core::AppContext& ctx, const core::StationSettings& settings,
                       display::MainDisplay& display, ImageToolControls controls, ImageToolLinks links,
                       SharpenParameters& sharpen)
    : ctx_(ctx),
      settings_(settings),
      display_(display),
      c_(display.controls()),
      t_(controls),
      links_(std::move(links)),
      sharpen_(sharpen) {
    LookOfMarkersAndLabel(*c_.Lbl_Pict_LM, *c_.Lbl_Pict_RM, *t_.Lbl_Text);
    SetToolPictures(ctx_, *c_.Check_Text, *t_.Command_CopyImage);
    // These widgets need the raw mouse events: labels have no click signal, and a push button's
    // clicked signal does not report the right button that opens the sharpening window.
    for (QWidget* w : {static_cast<QWidget*>(c_.Lbl_Pict_LM), static_cast<QWidget*>(c_.Lbl_Pict_RM),
                       static_cast<QWidget*>(t_.Lbl_Text), static_cast<QWidget*>(c_.Picture_Main),
                       static_cast<QWidget*>(t_.Command_OvLup)})
        w->installEventFilter(this);
    // With this object as the context, Qt drops the connections when it is destroyed, so no lambda
    // runs on a dead pointer.
    connect(c_.Command_Lbl_Pict_L, &QPushButton::clicked, this, [this] { Command_Lbl_Pict_L_Click(); });
    connect(c_.Command_Lbl_Pict_R, &QPushButton::clicked, this, [this] { Command_Lbl_Pict_R_Click(); });
    connect(c_.Check_Text, &QCheckBox::toggled, this, [this] { Check_Text_Click(); });
    connect(c_.Command_Crop, &QPushButton::clicked, this, [this] { Command_Crop_Click(); });
    connect(t_.Command_CopyImage, &QPushButton::clicked, this, [this] { Command_CopyImage_Click(); });
}

// Built anew for each call, so a picture shows the blinds, pan and lookup table of that moment.
// The archive flag is asked from the shell, as the display state does not supply it here.
PictureViews ImageTools::Views() const {
    const display::DisplayState& s = display_.state();
    PictureViews v;
    v.ViewBuffer1024 = s.ViewBuffer1024;
    v.ViewBuffer2048 = s.ViewBuffer2048;
    v.ViewBuffer512 = s.ViewBuffer512;
    v.DisplayLut = s.DisplayLut;
    v.FullResolutionOn = s.FullResolutionOn;
    v.PanLeft = s.PanLeft;
    v.PanTop = s.PanTop;
    v.SmallPictureShown = s.SmallPictureShown;
    v.BlindLeftX = s.blinds.BlindLeftX;
    v.BlindTopY = s.blinds.BlindTopY;
    v.BlindRightX = s.blinds.BlindRightX;
    v.BlindBottomY = s.blinds.BlindBottomY;
    v.ArchiveMode = links_.ArchiveData();
    return v;
}

bool ImageTools::СоздатьКартинку1024(const std::string& path) {
    return pictures_.СоздатьКартинку1024(Views(), path);
}
bool ImageTools::СоздатьКартинку512(const std::string& path) {
    return pictures_.СоздатьКартинку512(Views(), path);
}
bool ImageTools::СоздатьКартинкуДляДокумента(const std::string& path) const {
    return pictures_.СоздатьКартинкуДляДокумента(Views(), path);
}
bool ImageTools::СоздатьКартинкуДляДокументаИзМаленькой(const std::string& path) const {
    return pictures_.СоздатьКартинкуДляДокументаИзМаленькой(Views(), path);
}
// The namespace must be written out: inside the class the member of the same name hides the free
// function.
std::int32_t ImageTools::СоздатьИконку(const std::string& path) const {
    return imagetools::СоздатьИконку(Views(), ctx_.AppPath, path);
}
std::int32_t ImageTools::СоздатьИконкуДляМаленькойКартинки(const std::string& path) const {
    return imagetools::СоздатьИконкуДляМаленькойКартинки(Views(), ctx_.AppPath, path);
}
std::int32_t ImageTools::СоздатьИконкуЛупы(const std::string& path) const {
    return imagetools::СоздатьИконкуЛупы(ctx_.AppPath, path);
}

std::int32_t ImageTools::ПостроитьКартинкуЛупыСУвеличением(const std::string& source,
                                                           const std::string& target) const {
    // Code 1 passes through; another code, such as 1016 for a source that is no grey bitmap, is
    // appended to the error text and becomes −1 for the caller.
    const std::int32_t code = BuildZoomedLoupePicture(source, target);
    if (code == kLoupeZoomWritten) return 1;
    Warn(ctx_.ErrorText + std::to_string(code));
    return -1;
}

void ImageTools::ВычислитьЧетко(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                const SharpenFactors& f, ByteGrid& out) const {
    // With radius 5, a region starting at column 3 would need column −2, so the call gives false
    // and the user is asked to move the loupe. Rows finished before that stay in the output.
    if (!imagetools::ВычислитьЧетко(pictures_.DisplayPicture(), x0, y0, x1, y1, f, out))
        Warn(MainWindowText(ctx_, "String1072", "Move loope (magnifier) to image centre!"));
}

QImage ImageTools::MarkedPicture(bool fromPreview) {
    const std::string path = ctx_.AppPath + "\\Temp\\MyPictE.bmp";
    // Through QImage, never Qt's pixmap cache, which would give the picture of a file
    // rewritten within the same second as it was before.
    QImage still;
    // The load runs only after a successful write, so a file left by an earlier call is not taken
    // for the present picture.
    if (!(fromPreview ? СоздатьКартинку512(path) : СоздатьКартинку1024(path)) ||
        !still.load(QString::fromStdString(platform::ResolvePath(path).string()))) {
        core::LogError(ctx_, "display picture not written", path);
        Warn(MainWindowText(ctx_, "PictureNotWritten", "The picture file could not be written: ") + path);
        return {};
    }
    // Gives callers one fixed 32-bit pixel layout, whatever format the loader chose.
    return still.convertToFormat(QImage::Format_RGB32);
}

// True tells the caller that it owns the hold and has to release it; false covers both a picture
// already held and a failed one. The flag is set last, so a failure leaves the picture box as it
// was.
bool ImageTools::HoldMainPicture(bool fromPreview) {
    if (held_) return false;
    const QImage still = MarkedPicture(fromPreview);
    if (still.isNull()) return false;
    c_.Picture_Main->setPixmap(QPixmap::fromImage(still));
    held_ = true;
    return true;
}

// Drops only the flag; the still picture stays in the box until something else replaces it.
void ImageTools::ReleaseMainPicture() { held_ = false; }

void ImageTools::ВыключитьЛупу() {
    t_.Command_OvLup->setToolTip(QString::fromStdString(links_.LoupeTipOff()));
    // Unchecking a checked box emits its toggled signal at once, so connected handlers run while
    // the main picture may still be held.
    for (QCheckBox* b : {t_.Check_HF, t_.Check_Contrast, t_.Check_Zoom, t_.Check_Zoom1}) b->setChecked(false);
    ReleaseMainPicture();
    t_.Image_Lupa->clear();
    t_.Image_Lupa->hide();
    if (t_.Label_ZoomType) t_.Label_ZoomType->hide();
    display_.ПоказатьЭлементыУправленияКартинкой();
    links_.FrameXRayMessEnabled(true);
    if (t_.Option_OffXRayMess) t_.Option_OffXRayMess->setChecked(true);
}

void ImageTools::Command_OvLup_MouseUp(Qt::MouseButton button) {
    if (button != Qt::RightButton) return;
    // The window lives on the stack, so ShowModal must not return before the window is closed.
    Form_PropertyShape window(ctx_, sharpen_, c_.form);
    links_.ShowModal(window);
}

void ImageTools::Warn(const std::string& text) const {
    examstore::ShowBox(ctx_, text, platform::ui::MsgIcon::Warning);
}

bool ImageTools::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // Only these four types are sure to be QMouseEvent here; the cast below depends on this test.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    const auto* me = static_cast<QMouseEvent*>(event);
    // Positions in twips relative to the control, 15 twips a pixel.
    const float x = float(me->position().x() * 15.0), y = float(me->position().y() * 15.0);
    // Marker events are consumed. Qt sends press, release, double-click, release, so
    // Lbl_Pict_MouseUp runs once more after Lbl_Pict_DblClick.
    if (watched == c_.Lbl_Pict_LM || watched == c_.Lbl_Pict_RM) {
        auto* marker = static_cast<QLabel*>(watched);
        if (type == QEvent::MouseButtonPress) Lbl_Pict_MouseDown(marker, me->button(), x, y);
        if (type == QEvent::MouseMove) Lbl_Pict_MouseMove(marker, x, y);
        if (type == QEvent::MouseButtonRelease) Lbl_Pict_MouseUp(marker);
        if (type == QEvent::MouseButtonDblClick) Lbl_Pict_DblClick(marker);
        return true;
    }
    if (watched == t_.Lbl_Text && type == QEvent::MouseButtonDblClick) {
        Lbl_Text_DblClick();
        return true;
    }
    if (watched == t_.Command_OvLup && type == QEvent::MouseButtonRelease) {
        Command_OvLup_MouseUp(me->button());
        // The button must still get its release, or it would stay pressed.
        return false;
    }
    if (watched == c_.Picture_Main && type == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
        // The modifiers are compared exactly: Shift with Ctrl matches neither branch and goes on
        // to the default handling.
        if (me->modifiers() == Qt::ShiftModifier) {
            StartPictureDrag();
            return false;
        }
        if (me->modifiers() == Qt::NoModifier)
            return PlaceTextLabel(int(me->position().x()), int(me->position().y()));
    }
    // Qt keeps sending mouse events to the widget that took the press, so the release arrives here
    // even when the pointer has left the picture. Releasing another button ends the drag too.
    if (watched == c_.Picture_Main && type == QEvent::MouseButtonRelease) EndDrag();
    return QObject::eventFilter(watched, event);
}

void ImageTools::StartPictureDrag() {
    if (settings_.UserMode == 3) return;
    const std::string icon = ctx_.AppPath + "\\Temp\\ico.ico";
    // The preview has its own miniature function. Either must return exactly 1; otherwise an empty
    // path is passed on, which selects the four-way pointer.
    const bool made = display_.state().SmallPictureShown ? СоздатьИконкуДляМаленькойКартинки(icon) == 1
                                                         : СоздатьИконку(icon) == 1;
    DragPointer(*c_.Picture_Main, made ? icon : std::string());
}

// A file that fails to load leaves the pixmap null just as an empty path does, so both end in the
// four-way pointer. The control is remembered without ownership, for EndDrag to restore.
void ImageTools::DragPointer(QWidget& control, const std::string& iconPath) {
    QPixmap icon;
    if (!iconPath.empty()) icon.load(QString::fromStdString(platform::ResolvePath(iconPath).string()));
    control.setCursor(icon.isNull() ? QCursor(Qt::SizeAllCursor) : QCursor(icon));
    dragControl_ = &control;
}

void ImageTools::EndDrag() {
    // Called on each release over the picture, also when no drag was started.
    if (!dragControl_) return;
    // The text tool keeps its own pointer over the picture.
    if (dragControl_ == c_.Picture_Main && c_.Check_Text->isChecked())
        c_.Picture_Main->setCursor(TextPointer(ctx_));
    else
        dragControl_->unsetCursor();
    dragControl_ = nullptr;
}

}  // namespace imagetools
