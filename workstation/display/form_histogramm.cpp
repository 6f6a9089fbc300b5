/*
 * Shows the histogram of the current image in a tool window and lets the user set the display
 * window by dragging two markers under it. The constructor builds the controls and ends in
 * Form_Load, which computes the histogram and turns the window values into marker positions. Mouse
 * events reach the markers through eventFilter; a drag changes only markers_, and the release
 * writes the values into the shared DisplayState, stores them where allowed and has the main
 * display reopen the image. A double click on the picture widens the window and changes to the
 * organ curve with its extra tools.
 */
#include "workstation/display/form_histogramm.h"

#include <QFont>
#include <QMouseEvent>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cstring>

#include "core/apply_language.h"
#include "core/settings_access.h"
#include "platform/bitmap/save_image.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "platform/ui/message_box.h"
#include "workstation/display/wait_cursor.h"
#include "workstation/examstore/store_messages.h"

namespace display {

namespace {

// W needs setText(QString) even where no text is passed, because the call is compiled for each W;
// an empty text only skips it at run time. The parent owns the widget.
template <class W>
W* Make(QWidget* parent, const char* name, int x, int y, int w, int h, const char* text = "") {
    auto* c = new W(parent);
    c->setObjectName(name);
    c->setGeometry(x, y, w, h);
    if (*text) c->setText(QString::fromUtf8(text));
    return c;
}

void Bold(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// The wide form has to hold the picture at its full 1025 pixels from x = 8, which ends at 1033.
constexpr int kNormalWidth = 535, kWideWidth = 1045, kHeight = 570;

}  // namespace

Form_Histogramm::Form_Histogramm(const core::AppContext& ctx, MainDisplay& display, HistogramLinks links,
                                 QWidget* parent)
    : QDialog(parent), ctx_(ctx), display_(display), l_(std::move(links)) {
    setObjectName("Form_Histogramm");
    setWindowTitle(QString::fromUtf8("Гистограмма"));
    // A fixed tool window: no minimise, no maximise, no taskbar entry.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kNormalWidth, kHeight);
    setStyleSheet("#Form_Histogramm { background-color: rgb(157, 157, 159); }");

    Picture_Hist = Make<QLabel>(this, "Picture_Hist", 8, 8, 521, 505);
    Picture_Hist->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture_Hist->setStyleSheet("background-color: rgb(212, 212, 212);");
    Picture1 = Make<QLabel>(this, "Picture1", 8, 512, 521, 17);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setStyleSheet("background-color: white;");
    Picture1->setPixmap(l_.Picture("HistScale.bmp"));
    // The markers are children of the scale strip, so their positions count from its left edge and
    // not from the dialog's.
    Image_Min = Make<QLabel>(Picture1, "Image_Min", 8, 0, 16, 16);
    Image_Max = Make<QLabel>(Picture1, "Image_Max", 440, 0, 16, 16);
    Image_Med = Make<QLabel>(Picture1, "Image_Med", 184, 0, 16, 16);
    Image_Min->setPixmap(l_.Picture("HistMin.bmp"));
    Image_Max->setPixmap(l_.Picture("HistMax.bmp"));
    // The middle marker stays hidden, yet it is moved and given tips like the others: Release
    // reads DisplayMid from its position in markers_.
    Image_Med->hide();
    Command_ReduceHistUp = Make<QPushButton>(this, "Command_ReduceHistUp", 8, 536, 28, 28);
    Command_ReduceHistDown = Make<QPushButton>(this, "Command_ReduceHistDown", 40, 536, 28, 28);
    Command_RestoreHist = Make<QPushButton>(this, "Command_RestoreHist", 72, 536, 28, 28);
    const std::pair<QPushButton*, const char*> pictures[] = {{Command_ReduceHistUp, "HistUp.bmp"},
                                                             {Command_ReduceHistDown, "HistDown.bmp"},
                                                             {Command_RestoreHist, "HistRestore.bmp"}};
    for (const auto& [button, file] : pictures) {
        button->setIcon(QIcon(l_.Picture(file)));
        button->setIconSize(QSize(22, 22));
    }
    Command_ReduceHistUp->setToolTip(QString::fromUtf8("Усилить гистограмму"));
    Command_ReduceHistDown->setToolTip(QString::fromUtf8("Ослабить гистограмму"));
    Command_RestoreHist->setToolTip(QString::fromUtf8("Восстановить гистограмму"));
    Command_Close = Make<QPushButton>(this, "Command_Close", 408, 536, 121, 28, "Закрыть");
    Bold(Command_Close);
    // Just above the picture, so that the widened view shows it beside, not over, the bars.
    Command_AutoMMM = Make<QPushButton>(this, "Command_AutoMMM", 528, 0, 9, 8);
    Command_AutoMMM->setStyleSheet("border: none;");
    Command_AutoMMM->setIcon(QIcon(l_.Picture("HistAuto.bmp")));
    Command_AutoMMM->setIconSize(QSize(9, 8));
    Commd_Reduce = Make<QPushButton>(this, "Commd_Reduce", 704, 536, 33, 33, "R");
    Bold(Commd_Reduce);
    Lbl_HistDiv = Make<QLabel>(this, "Lbl_HistDiv", 552, 544, 121, 17, "L");
    Lbl_HistDiv->setStyleSheet("background-color: rgb(192, 192, 192);");
    Image_Icon = Make<QLabel>(this, "Image_Icon", 0, 0, 32, 32);
    Image_Icon->setPixmap(l_.Picture("HistIcon.bmp"));
    Image_Icon->hide();
    // Beyond the right edge of the normal width: they come into view with the widened one.
    for (QWidget* far : {static_cast<QWidget*>(Command_AutoMMM), static_cast<QWidget*>(Commd_Reduce),
                         static_cast<QWidget*>(Lbl_HistDiv)})
        far->hide();

    connect(Command_ReduceHistUp, &QPushButton::clicked, this, [this] { Command_ReduceHistUp_Click(); });
    connect(Command_ReduceHistDown, &QPushButton::clicked, this, [this] { Command_ReduceHistDown_Click(); });
    connect(Command_RestoreHist, &QPushButton::clicked, this, [this] { Command_RestoreHist_Click(); });
    connect(Command_Close, &QPushButton::clicked, this, [this] { close(); });
    connect(Command_AutoMMM, &QPushButton::clicked, this, [this] { Command_AutoMMM_Click(); });
    connect(Commd_Reduce, &QPushButton::clicked, this, [this] { Commd_Reduce_Click(); });
    // QLabel has no mouse signals, so presses, moves, releases and the double click are caught by
    // an event filter.
    for (QWidget* w : {static_cast<QWidget*>(Image_Min), static_cast<QWidget*>(Image_Max),
                       static_cast<QWidget*>(Picture_Hist)})
        w->installEventFilter(this);
    // Comes last because it reads the pixmap of Image_Icon, moves the markers and enables or
    // disables Commd_Reduce, which must all exist by then.
    Form_Load();
}

void Form_Histogramm::Form_Load() {
    core::ApplyLanguage(ctx_, *this);
    if (ctx_.LangCode != "Rus") setWindowIcon(QIcon(Image_Icon->pixmap()));
    DisplayState& s = display_.state();
    // Must run before Redraw, which plots s.ImageHistogram. The fallbacks describe the same
    // rectangle as a default HistogramRect.
    platform::IxoCalcHist(s.ImageHistogram, core::IniGetInt(ctx_, "Rect", "Left", 50),
                          core::IniGetInt(ctx_, "Rect", "Top", 50), core::IniGetInt(ctx_, "Rect", "Width", 1948),
                          core::IniGetInt(ctx_, "Rect", "Height", 1948));
    HistWindowScale = 0;
    Redraw();
    DisplayWindow& w = s.window;
    // A result below 1 means no usable window came back, and 1000 to 16000 takes its place.
    if (platform::IxoGetGravaPrm(w.DisplayMin, w.DisplayMax, w.DisplayMid, w.ImageResolution) < 1) {
        w.DisplayMin = 1000;
        w.DisplayMax = 16000;
    }
    // The same upper limit of 65000 holds in Release and Command_AutoMMM_Click, so a stored
    // DisplayMax set here stays within it.
    if (w.DisplayMax > 65000) w.DisplayMax = 65000;
    // The order is low, high, mid and not ascending. HistMarkerLeft turns a value into a position
    // and HistMarkerValue turns it back at the release.
    markers_ = {HistMarkerLeft(w.DisplayMin), HistMarkerLeft(w.DisplayMax), HistMarkerLeft(w.DisplayMid)};
    PlaceMarkers();
    MarkerTips();
    // Where the window cannot be kept with the image, nothing may rewrite the image file.
    Commd_Reduce->setEnabled(!display_.WindowWritesBlocked());
}

// Plots the whole-image histogram at the current scale. It overwrites HistColumns and the shared
// CoarseHistogram, so after OrganCurve a click on a scale button brings the image histogram back
// in place of the organ curve.
void Form_Histogramm::Redraw() {
    DisplayState& s = display_.state();
    Curve work{};
    HistogramScaledCurve(s.ImageHistogram, HistWindowScale, work, HistColumns);
    s.CoarseHistogram = work;
    НарисоватьГистограмму(HistColumns);
}

void Form_Histogramm::НарисоватьГистограмму(const Curve& heights) {
    const std::string file = ctx_.AppPath + "\\Temp\\hist.bmp";
    const std::vector<std::uint8_t> picture = HistogramPicture(heights);
    platform::SaveImage(file, kHistPictureWidth, kHistPictureHeight, picture, 0, platform::Durability::Cached);
    // The window shows the very pixels written to the file (bottom row first there) without
    // decoding the file again.
    QImage shown(kHistPictureWidth, kHistPictureHeight, QImage::Format_Grayscale8);
    // Row 0 of the picture goes to the last scan line, which turns it upright. The copy goes row
    // by row because QImage pads each scan line to a multiple of 4 bytes, so its rows need not lie
    // as close together as those of the vector.
    for (int row = 0; row < kHistPictureHeight; ++row)
        std::memcpy(shown.scanLine(kHistPictureHeight - 1 - row), picture.data() + std::size_t(row) * kHistPictureWidth,
                    std::size_t(kHistPictureWidth));
    Picture_Hist->setPixmap(QPixmap::fromImage(shown));
}

// Only the widget's place is rounded to whole pixels; markers_ keeps its own value, so the values
// read from it do not suffer from this rounding.
void Form_Histogramm::PlaceMarkers() {
    auto place = [](QLabel* m, double left) { m->move(int(platform::RoundHalfEven(left)), 0); };
    place(Image_Min, markers_.low);
    place(Image_Max, markers_.high);
    place(Image_Med, markers_.mid);
}

// The tips are read back from the marker positions with the conversion that Release uses, so they
// announce what a release would store, apart from its limit of 65000.
void Form_Histogramm::MarkerTips() {
    Image_Min->setToolTip(QString::number(HistMarkerValue(markers_.low)));
    Image_Max->setToolTip(QString::number(HistMarkerValue(markers_.high)));
    Image_Med->setToolTip(QString::number(HistMarkerValue(markers_.mid)));
}

// Halving and doubling work on the scale held at the moment, so clicks build on each other until
// Command_RestoreHist_Click sets it to 0, the value Form_Load starts with.
void Form_Histogramm::Command_ReduceHistUp_Click() {
    HistWindowScale /= 2;
    Redraw();
}

void Form_Histogramm::Command_ReduceHistDown_Click() {
    HistWindowScale *= 2;
    Redraw();
}

void Form_Histogramm::Command_RestoreHist_Click() {
    HistWindowScale = 0;
    Redraw();
}

// x is in 1/15 pixel, measured inside the marker. The press point is kept so that the marker
// follows the pointer from where it was gripped and does not jump to it.
void Form_Histogramm::Image_Max_MouseDown(float x) {
    MaxDragging = true;
    MaxPressX = x;
}

void Form_Histogramm::Image_Max_MouseMove(float x) {
    if (!MaxDragging) return;
    // Since x counts from the marker itself, b is the step since the marker last moved and not the
    // whole drag. A press at pixel 5 (75) and a move to pixel 8 (120) give (120 - 75) / 15 = 3;
    // once the marker has moved by 3, the pointer is over pixel 5 of it again.
    const double b = (x - MaxPressX) / 15.0;
    if (StepHistHigh(markers_, b)) {
        PlaceMarkers();
        // The value shown while moving up is one below the one the release stores.
        Image_Max->setToolTip(QString::number(HistMarkerValue(markers_.high) - (b > 0 ? 1 : 0)));
        Image_Med->setToolTip(QString::number(HistMarkerValue(markers_.mid)));
    }
    const std::int32_t i = std::int32_t(platform::RoundHalfEven(markers_.high + 6));
    // The label shows the drop from one curve point to the next, so the upper bound of 1022 makes
    // 1023 the last index read. A marker at 440 shows c[446] - c[447]. The text is set even when
    // the marker could not step.
    if (i >= 2 && i <= 1022) {
        const Curve& c = display_.state().AutoLevelCurve;
        Lbl_HistDiv->setText(QString::number(c[std::size_t(i)] - c[std::size_t(i) + 1], 'g', 15));
    }
}

void Form_Histogramm::Image_Min_MouseDown(float x) {
    MinDragging = true;
    MinPressX = x;
}

void Form_Histogramm::Image_Min_MouseMove(float x) {
    if (!MinDragging) return;
    // A refused step leaves markers_ as the step function left it, with no repaint and no new
    // tips.
    if (!StepHistLow(markers_, (x - MinPressX) / 15.0)) return;
    PlaceMarkers();
    Image_Min->setToolTip(QString::number(HistMarkerValue(markers_.low)));
    Image_Med->setToolTip(QString::number(HistMarkerValue(markers_.mid)));
}

// Takes the window over from the markers. The values must be in the shared state before
// StoreWindow, which gets no arguments. Where writing is blocked, the new window still applies in
// memory and the image is reopened all the same. `high` tells the main display which marker was
// let go.
void Form_Histogramm::Release(bool high) {
    DisplayWindow& w = display_.state().window;
    w.DisplayMax = std::min(HistMarkerValue(markers_.high), 65000);
    w.DisplayMin = HistMarkerValue(markers_.low);
    w.DisplayMid = HistMarkerValue(markers_.mid);
    if (!display_.WindowWritesBlocked()) display_.StoreWindow();
    display_.ОткрытьIXOИсходно();
    display_.FollowHistogramMarker(high);
}

// The flag falls first, so a later move event finds no drag. A plain click without movement goes
// through Release as well.
void Form_Histogramm::Image_Max_MouseUp() {
    MaxDragging = false;
    Release(true);
}

void Form_Histogramm::Image_Min_MouseUp() {
    MinDragging = false;
    Release(false);
}

// Sets the window from the organ histogram instead of by hand. The button appears only after the
// double click, whose OrganCurve has by then worked on the histogram and curve used here. A result
// below 1 leaves markers and image file alone.
void Form_Histogramm::Command_AutoMMM_Click() {
    DisplayState& s = display_.state();
    DisplayWindow& w = s.window;
    if (HistogramSignalRange(s.OrganHistogram, s.AutoLevelCurve, kTailDivisor, 0, w.DisplayMin, w.DisplayMax,
                             s.AutoLevelTreshDiv, s.AutoLevelRatio) < 1)
        return;
    if (w.DisplayMax > 65000) w.DisplayMax = 65000;
    markers_ = {HistMarkerLeft(w.DisplayMin), HistMarkerLeft(w.DisplayMax), HistMarkerLeft(w.DisplayMid)};
    PlaceMarkers();
    MarkerTips();
    if (!display_.WindowWritesBlocked()) display_.StoreWindow();
    display_.ОткрытьIXOИсходно();
}

// Nothing here narrows the window again; it stays wide until it is closed. The picture is aligned
// left, so the wider label uncovers columns on the right without shifting the others.
void Form_Histogramm::Picture_Hist_DblClick() {
    setFixedSize(kWideWidth, kHeight);
    Picture_Hist->resize(1025, Picture_Hist->height());
    Picture1->resize(1025, Picture1->height());
    for (QWidget* far : {static_cast<QWidget*>(Command_AutoMMM), static_cast<QWidget*>(Commd_Reduce),
                         static_cast<QWidget*>(Lbl_HistDiv)})
        far->show();
    OrganCurve();
}

void Form_Histogramm::OrganCurve() {
    DisplayState& s = display_.state();
    // Comes before the curve, which is computed from the OrganHistogram passed here. If the curve
    // fails, the message appears first and HistColumns is drawn afterwards all the same.
    display_.OrganAutoLevel(s.OrganHistogram);
    if (!HistogramDisplayCurve(s.OrganHistogram, kTailDivisor, s.AutoLevelCurve, HistColumns))
        examstore::ShowBox(ctx_, "Error output", platform::ui::MsgIcon::Critical);
    НарисоватьГистограмму(HistColumns);
}

void Form_Histogramm::Commd_Reduce_Click() {
    // Form_Load sets the button's state only once, so a block that arose while the window was open
    // is caught here.
    if (display_.WindowWritesBlocked()) return;
    const DisplayControls& c = display_.controls();
    const std::string a = l_.MainWindowText("String1063", "Switch off controls of transformation of image!");
    // Both switches must be off before the image values may be changed; the user is told so and
    // nothing else happens.
    if (c.Check_HFFrame->isChecked() || c.Check_BigResolution->isChecked()) {
        examstore::ShowBox(ctx_, a, platform::ui::MsgIcon::Warning);
        return;
    }
    const std::string b = l_.MainWindowText("String1065", "You are sure, what want to reduce of the image?");
    // The second button, No, is the default, and any answer other than Yes leaves the image as it
    // is.
    if (examstore::ShowBox(ctx_, b, platform::ui::MsgIcon::Warning, platform::ui::MsgButtons::YesNo,
                           platform::ui::MsgDefault::Second) !=
        platform::ui::MsgResult::Yes)
        return;
    WaitCursor wait;
    DisplayState& s = display_.state();
    // On failure the method ends before blinds, curves or markers are touched. On success the
    // markers are placed from the DisplayMin and DisplayMax that s.window then holds.
    if (!l_.HalveImageValues(s.window)) return;
    display_.СохранитьШторки();
    OrganCurve();
    display_.НарисоватьТонкуюГистограмму();
    markers_.high = HistMarkerLeft(s.window.DisplayMax);
    markers_.low = HistMarkerLeft(s.window.DisplayMin);
    PlaceMarkers();
    // The release handlers are reused to store the window and reopen the image, though no button
    // was pressed. The high one runs last, so the main display ends up following the high marker.
    Image_Min_MouseUp();
    Image_Max_MouseUp();
}

// The flag makes repeated closing harmless: the main window's option is switched once per dialog.
// If no radio button of that name is found, nothing is switched.
void Form_Histogramm::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    if (auto* off = display_.controls().form->findChild<QRadioButton*>("Option_OffXRayMess")) off->setChecked(true);
}

// Closing a visible QDialog by button, Esc or title bar ends in done(), so the unload step hangs
// here and not on Command_Close.
void Form_Histogramm::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

bool Form_Histogramm::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched == Picture_Hist && type == QEvent::MouseButtonDblClick) {
        Picture_Hist_DblClick();
        return true;
    }
    if ((watched != Image_Min && watched != Image_Max) ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return QDialog::eventFilter(watched, event);
    // The cast is valid because only press, move and release get this far. Pixels become
    // 1/15-pixel units, which the move handlers divide by 15 again. Qt keeps sending moves to the
    // pressed label while the button is held, so a drag goes on outside the marker.
    const float x = float(static_cast<QMouseEvent*>(event)->position().x() * 15.0);
    const bool high = watched == Image_Max;
    if (type == QEvent::MouseButtonPress) high ? Image_Max_MouseDown(x) : Image_Min_MouseDown(x);
    if (type == QEvent::MouseMove) high ? Image_Max_MouseMove(x) : Image_Min_MouseMove(x);
    if (type == QEvent::MouseButtonRelease) high ? Image_Max_MouseUp() : Image_Min_MouseUp();
    return true;
}

}  // namespace display
