/*
 * Arranges the two groups that take turns in one place and hands their widgets back as plain
 * pointers in one struct. Widgets that already exist are looked up or taken from the display's
 * controls, moved to their new parent and dressed; missing labels and picture buttons are made on
 * the spot. Pictures come from the program's ICO folder, with drawn ones as the fallback. The
 * measurement group is filled first, then the object selection, which is left hidden, disabled and
 * without size until its mode is chosen.
 */
#include "workstation/imagetools/measurement_groups.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <type_traits>
#include <vector>

#include "platform/sys/paths.h"
#include "platform/ui/make_control.h"
#include "workstation/pictures/button_pictures.h"

namespace imagetools {

namespace {

using platform::ui::Make;

// A 28-pixel button less 3 pixels on both sides leaves 22. The option style keeps that sum in both
// states: border 1 and padding 2 unchecked, border 2 and padding 1 checked, so the picture does
// not shift when an option is chosen.
constexpr int kFace = 22;  // the pictures of the 28 × 28 buttons (420 twips)

// Mode options drawn as picture buttons: no round mark, the chosen one framed.
constexpr const char* kPictureOption =
    "QRadioButton { border: 1px solid rgb(128, 128, 128); padding: 2px; }"
    "QRadioButton:checked { border: 2px solid rgb(230, 160, 0); padding: 1px; background: rgb(255, 240, 200); }"
    "QRadioButton::indicator { width: 0px; height: 0px; }";

// A file in the ICO folder wins over the drawn picture of the same name. If neither exists the
// image stays null and the button gets an empty icon.
QIcon Picture(const core::AppContext& ctx, const char* file) {
    QImage img(QString::fromStdString(platform::ResolvePath(ctx.AppPath + "\\ICO\\" + file).string()));
    if (img.isNull()) {
        // A program folder without the file still shows the drawn picture (drawn once for all
        // the buttons).
        static const std::vector<pictures::ButtonPicture> drawn = pictures::MeasurementPictures();
        for (const pictures::ButtonPicture& p : drawn)
            if (p.file == file) img = p.image;
    }
    return QIcon(QPixmap::fromImage(img));
}

// Dresses a given button or makes a new one when `existing` is null. Position, icon, text and tip
// are set on both paths, so a reused button ends up the same as a new one.
template <class B>
B* PictureButton(const core::AppContext& ctx, QWidget* frame, B* existing, const char* name, int x, int y,
                 const char* file, const char* tip) {
    B* b = existing ? existing : Make<B>(frame, name, x, y, 28, 28);
    // Radio buttons with one parent exclude each other by default, so being a child of the frame
    // is what makes the modes alternatives. Qt hides a widget that changes its parent, hence the
    // show() at the end.
    b->setParent(frame);
    b->setGeometry(x, y, 28, 28);
    b->setIcon(Picture(ctx, file));
    b->setIconSize(QSize(kFace, kFace));
    // Clears a caption that a reused button may carry, leaving the picture alone on its face.
    b->setText("");
    b->setToolTip(QString::fromUtf8(tip));
    if constexpr (std::is_same_v<B, QRadioButton>) b->setStyleSheet(kPictureOption);
    b->show();
    return b;
}

// Finds the label by object name or makes it. `text` is used just when the label is made; one that
// exists keeps its own words and is merely moved.
QLabel* Label(QWidget* frame, const char* name, int x, int y, int w, const char* text, bool red = false) {
    auto* l = frame->findChild<QLabel*>(name);
    if (!l) l = Make<QLabel>(frame, name, x, y, w, 20, text);
    // findChild also searches deeper levels, so a nested label is lifted to be a direct child;
    // otherwise x and y would count from another widget's corner.
    l->setParent(frame);
    l->setGeometry(x, y, w, 20);
    if (red) l->setStyleSheet("color: rgb(255, 0, 0);");
    l->show();
    return l;
}

}  // namespace

// The group, its two colour options, both scroll bars, their value labels and the check box in `c`
// are used without a null check and must exist. The undo and restore buttons may be null and are
// then made here.
MeasurementControls LayOutMeasurementGroups(const core::AppContext& ctx, QGroupBox& frame,
                                            display::DisplayControls& c, QPushButton& closeBin) {
    MeasurementControls m;
    m.Frame_XRayMess = &frame;
    QWidget* f = &frame;
    auto option = [&](const char* name, int x, int y, const char* file, const char* tip) {
        return PictureButton<QRadioButton>(ctx, f, f->findChild<QRadioButton*>(name), name, x, y, file, tip);
    };
    // Buttons at their twips (15 a pixel), each label to its right.
    m.Option_MessDist = option("Option_MessDist", 16, 24, "MessDist.bmp", "Измерение размеров и расстояний");
    m.Option_MessAngle = option("Option_MessAngle", 16, 62, "MessAngle.bmp", "Измерение углов");
    m.Option_MessPlatz = option("Option_MessPlatz", 16, 98, "MessArea.bmp", "Измерение площади");
    m.Option_MessColor =
        option("Option_MessColor", 152, 24, "MessProfile.bmp", "Измерение оптических плотностей объектов");
    m.Option_Binarization = option("Option_Binarization", 152, 62, "MessSegment.bmp",
                                   "Выделение объекта по оптическим плотностям");
    // The histogram option keeps its position and gets just the common style. It stays null in the
    // result when the frame has none.
    m.Option_Hist = f->findChild<QRadioButton*>("Option_Hist");
    if (m.Option_Hist) m.Option_Hist->setStyleSheet(kPictureOption);
    if (auto* hist = f->findChild<QLabel*>("Label_Hist")) hist->setGeometry(184, 102, 92, 20);
    m.Option_OffXRayMess = option("Option_OffXRayMess", 280, 98, "MessOff.bmp", "Выключить измерения");
    m.Command_UndoPalRent = PictureButton<QPushButton>(ctx, f, c.Command_UndoPalRent, "Command_UndoPalRent", 280, 24,
                                                       "MessErase.bmp", "Отменить все рисование");
    // A label starts 4 pixels right of its button (16 + 28 + 4 = 48) and 4 below its top (24 + 4 =
    // 28), which centres 20 pixels of text on 28 of button.
    Label(f, "Label_MessDist", 48, 28, 100, "Размеры");
    Label(f, "Label_MessAngle", 48, 66, 100, "Углы");
    Label(f, "Label_MessPlatz", 48, 102, 100, "Объект");
    Label(f, "Label_MessColor", 184, 28, 92, "Профиль");
    Label(f, "Label_Binarization", 184, 66, 92, "Сегмент...");
    // Moved under the frame first, because Label searches by name inside the frame and would
    // otherwise make a second one.
    if (c.Label_RestorePalXRay) c.Label_RestorePalXRay->setParent(f);
    Label(f, "Label_RestorePalXRay", 312, 28, 104, "Убрать краску", true);
    Label(f, "Label_OffXrayMes", 312, 102, 104, "Выключить ", true);

    // The object selection in the same place, closed until its option opens it.
    QGroupBox* b = c.Frame_Binarization;
    // A sibling of the measurement frame, not its child: hiding that frame must not hide this
    // group, and the same geometry then fits both.
    b->setParent(frame.parentWidget());
    b->setTitle("Выделение объектов ");
    m.Frame_Binarization = b;
    m.Option_BC_Binarization = c.Option_BC_Binarization;
    m.Option_WC_Binarization = c.Option_WC_Binarization;
    m.Option_BC_Binarization->setGeometry(16, 24, 120, 22);
    m.Option_BC_Binarization->setText("Черным");
    m.Option_WC_Binarization->setGeometry(16, 50, 120, 22);
    m.Option_WC_Binarization->setText("Белым");
    Label(b, "Label_DownTres", 16, 84, 110, "Нижний порог:");
    Label(b, "Label_UpTresh", 16, 114, 110, "Верхний порог:");
    m.HScroll_Binarization = c.HScroll_Binarization;
    m.HScroll_Binarization1 = c.HScroll_Binarization1;
    m.HScroll_Binarization->setGeometry(128, 84, 216, 18);
    m.HScroll_Binarization1->setGeometry(128, 114, 216, 18);
    m.Label_Binarization1 = c.Label_Binarization1;
    m.Label_Binarization2 = c.Label_Binarization2;
    for (QLabel* value : {m.Label_Binarization1, m.Label_Binarization2}) {
        value->setFrameStyle(QFrame::Box | QFrame::Plain);
        value->setAlignment(Qt::AlignCenter);
    }
    m.Label_Binarization1->setGeometry(352, 83, 56, 20);
    m.Label_Binarization2->setGeometry(352, 113, 56, 20);
    // Written once by hand, since the value labels otherwise follow the bars' change signals, and
    // those are connected after this layout.
    m.Label_Binarization1->setText(QString::number(m.HScroll_Binarization->value()));
    m.Label_Binarization2->setText(QString::number(m.HScroll_Binarization1->value()));
    m.Check_Zusamm = c.Check_Zusamm;
    m.Check_Zusamm->setGeometry(16, 146, 200, 22);
    m.Check_Zusamm->setText("Соединить ");
    PictureButton<QPushButton>(ctx, b, c.Command_RestorePalBin, "Command_RestorePalBin", 344, 24, "BinRestore.bmp",
                               "Сбросить пороги");
    m.Command_CloseBin =
        PictureButton<QPushButton>(ctx, b, &closeBin, "Command_CloseBin", 380, 24, "BinClose.bmp", "Закрыть");
    // Child widgets that were hidden explicitly would stay hidden when the group opens, so they
    // are marked visible now. Command_OnBinarization is left in the state it has.
    for (QWidget* w : b->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != c.Command_OnBinarization) w->show();
    b->setGeometry(frame.x(), frame.y(), 0, 0);
    b->setEnabled(false);
    b->hide();
    return m;
}

}  // namespace imagetools
