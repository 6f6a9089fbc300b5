/*
 * Runs a second viewing window with its own sliders, negative, panning, shutters and length
 * measurement. ОткрытьКартинку renders the image into a 1024 and a 2048 view through links_; a
 * change of setting then goes into params_, from there into the palette tables, and marks the
 * picture for refilling. Crosses and measuring lines are drawn on the cached picture itself, so
 * the next refill wipes them. Mouse events of the picture and of the shutter handles arrive
 * through eventFilter. A Shift-drag writes a report picture and inserts it into the report box.
 */
#include "workstation/imagetools/form_addmonitor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/settings_access.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/rich_text_caret.h"
#include "workstation/imagetools/drag_icons.h"
#include "workstation/imagetools/monitor_view.h"
#include "workstation/pictures/output_pictures.h"

namespace imagetools {

namespace {

constexpr int kSide = 1024;
constexpr int kBorder = 3;  // a fixed single border, pixels a side
const QColor kOrange(255, 128, 0);
const QColor kShutter(24, 24, 24);

QImage Installed(const core::AppContext& ctx, const char* file) {
    QImage img(QString::fromStdString(platform::ResolvePath(ctx.AppPath + "\\ICO\\" + file).string()));
    // A file that is absent or cannot be decoded gives a null image, and the picture from
    // OutputPicture takes its place.
    return img.isNull() ? pictures::OutputPicture(file) : img;
}

QScrollBar* Slider(QWidget* parent, const char* name, int x, int width, int min, int max, int start, int large) {
    auto* s = new QScrollBar(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setGeometry(x, 20, width, 17);
    // The range is set before the value, because Qt clamps a value to the range in force.
    s->setRange(min, max);
    s->setSingleStep(1);
    s->setPageStep(large);
    s->setValue(start);
    return s;
}

// Pan offsets and shutter edges are kept as floats while dragging and become whole pixels only
// where they are used.
std::int32_t Rounded(float v) { return std::int32_t(platform::RoundHalfEven(v)); }

}  // namespace

MonitorPicture::MonitorPicture(QWidget* parent, std::function<void(QImage&)> fill)
    : QWidget(parent), fill_(std::move(fill)) {
    image_.fill(Qt::black);
    // Qt does not clear an opaque widget before painting, so paintEvent has to cover the whole
    // rectangle, beyond the image too.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Refills the image only when it has been marked stale, so several changes before the next paint
// cost one fill. A caller that draws on the returned image draws on fresh content, and the marks
// stay until Invalidate.
QImage& MonitorPicture::Image() {
    if (stale_) {
        stale_ = false;
        fill_(image_);
    }
    return image_;
}

void MonitorPicture::Invalidate() {
    stale_ = true;
    update();
}

void MonitorPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(64, 64, 64));
    p.drawImage(0, 0, Image());
}

Form_AddMonitor::Form_AddMonitor(core::AppContext& ctx, AddMonitorLinks links, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ctx_(ctx),
      links_(std::move(links)) {
    setObjectName("Form_AddMonitor");
    setWindowTitle("Add monitor");
    setModal(false);
    // The design's 23910 x 17625 twips are the window with its caption and borders; inside,
    // the palette strip ends at 17340 twips. The window's own area is the design's width less
    // its borders and tall enough for the strip with the margin the picture keeps on the left.
    setFixedSize(23910 / 15 - 2 * kBorder, (16605 + 735 + 120) / 15);
    setStyleSheet("QDialog#Form_AddMonitor { background-color: black; }");
    // log_ has to be filled before Form_Load, which computes the first palette from it; without a
    // link the table is prepared here.
    if (links_.LogTable) log_ = links_.LogTable();
    else display::ПодготовитьПалитру(log_);
    BuildControls();
    Form_Load();
}

Form_AddMonitor::~Form_AddMonitor() = default;

void Form_AddMonitor::BuildControls() {
    Picture_Main = new MonitorPicture(this, [this](QImage& img) { FillPicture(img); });
    Picture_Main->setObjectName("Picture_Main");
    Picture_Main->setGeometry(8, 83, 1025, 1025);
    Picture_Main->installEventFilter(this);
    // Without tracking, Qt reports moves only while a button is held, and the length could not
    // follow the pointer between the two clicks.
    Picture_Main->setMouseTracking(true);
    // The shutters, their handles and the length label lie over the picture by design.
    Picture_Main->setProperty("overlappingChildren", true);
    const char* strips[] = {"Picture_Storka1", "Picture_Storka2", "Picture_Storka3", "Picture_Storka4"};
    for (int i = 0; i < 4; ++i) {
        Picture_Storka[std::size_t(i)] = new QLabel(Picture_Main);
        Picture_Storka[std::size_t(i)]->setObjectName(strips[i]);
        Picture_Storka[std::size_t(i)]->setAutoFillBackground(true);
        Picture_Storka[std::size_t(i)]->setStyleSheet(QString("background-color: %1;").arg(kShutter.name()));
    }
    const auto handle = [&](const char* name, const char* picture) {
        auto* h = new QLabel(Picture_Main);
        h->setObjectName(name);
        h->resize(16, 16);
        h->setPixmap(QPixmap::fromImage(Installed(ctx_, picture)));
        h->setCursor(Qt::SizeFDiagCursor);
        // The handles are plain labels without mouse handling of their own; the filter passes
        // their events to HandleMouse.
        h->installEventFilter(this);
        return h;
    };
    Image_Storka2 = handle("Image_Storka2", pictures::kShutterTopLeftPicture);
    Image_Storka4 = handle("Image_Storka4", pictures::kShutterBottomRightPicture);
    Label_Dist = new QLabel(Picture_Main);
    Label_Dist->setObjectName("Label_Dist");
    Label_Dist->setGeometry(24, 24, 49, 17);
    Label_Dist->setStyleSheet("color: rgb(255, 128, 0); background-color: rgb(128, 128, 128);");
    QFont f("MS Sans Serif");
    f.setPointSizeF(9.75);
    Label_Dist->setFont(f);
    Label_Dist->hide();

    Frame_Palette = new QWidget(this);
    Frame_Palette->setObjectName("Frame_Palette");
    Frame_Palette->setGeometry(8, 1107, 1025, 49);
    Frame_Palette->setAutoFillBackground(true);
    const auto reset = [&](const char* name, int x, const char* picture, const char* tip) {
        auto* b = new QPushButton(Frame_Palette);
        b->setObjectName(name);
        b->setGeometry(x, 20, 20, 20);
        b->setIcon(QIcon(QPixmap::fromImage(Installed(ctx_, picture))));
        b->setIconSize(QSize(16, 16));
        b->setToolTip(tip);
        return b;
    };
    Image_Gamma = reset("Image_Gamma", 16, pictures::kGammaResetPicture, "Gamma 100%");
    Image_Contrast = reset("Image_Contrast", 304, pictures::kContrastResetPicture, "Contrast 100%");
    Image_Brigh = reset("Image_Brigh", 600, pictures::kBrightnessResetPicture, "Brightness 100%");
    FlatScrollBar_Gamma = Slider(Frame_Palette, "FlatScrollBar_Gamma", 40, 233, 20, 80, 50, 10);
    // Contrast is the slider divided by 25, so 10 … 150 means 0.4 … 6 and the start, 25, means 1.
    // Brightness is five times its slider, −255 … 255.
    FlatScrollBar_Contrast = Slider(Frame_Palette, "FlatScrollBar_Contrast", 328, 241, 10, 150, 25, 10);
    FlatScrollBar_Brigh = Slider(Frame_Palette, "FlatScrollBar_Brigh", 624, 233, -51, 51, 0, 10);
    FlatScrollBar_Contrast->setToolTip("100%");
    FlatScrollBar_Brigh->setToolTip("100%");
    const auto toggle = [&](const char* name, int x, const char* picture, const char* tip) {
        auto* c = new QPushButton(Frame_Palette);
        c->setObjectName(name);
        c->setCheckable(true);
        c->setGeometry(x, 16, 32, 30);
        c->setIcon(QIcon(QPixmap::fromImage(Installed(ctx_, picture))));
        c->setIconSize(QSize(24, 24));
        c->setToolTip(QString::fromUtf8(tip));
        return c;
    };
    Check_Negat = toggle("Check_Negat", 944, pictures::kNegativePicture, "Негатив");
    Check_BigResolution = toggle("Check_BigResolution", 984, pictures::kFullResolutionPicture, "Полное разрешение");

    // The fixed grey scale: 0 … 117 and 138 … 255 in steps of 13, digits 1 … 9, 0.
    for (int column = 0; column < 2; ++column) {
        auto* holder = new QWidget(this);
        holder->setObjectName(QString("Picture6(%1)").arg(column));
        holder->setGeometry(1488, column == 0 ? 92 : 691, 81, 405);
        for (int i = 0; i < 10; ++i) {
            const int index = column * 10 + i, grey = (column == 0 ? 0 : 138) + 13 * i;
            auto* square = new QLabel(holder);
            square->setObjectName(QString("Picture7(%1)").arg(index));
            square->setGeometry(0, 40 * i, 40, 40);
            square->setAutoFillBackground(true);
            square->setStyleSheet(QString("background-color: rgb(%1, %1, %1);").arg(grey));
            Picture7[std::size_t(index)] = square;
            auto* digit = new QLabel(QString::number((i + 1) % 10), holder);
            digit->setObjectName(QString("Label_Grey(%1)").arg(index));
            digit->setGeometry(48, 40 * i + 10, 24, 20);
            digit->setStyleSheet("color: rgb(0, 255, 0);");
        }
    }

    // Connected only now, when all three sliders exist and have their starting values:
    // SliderChanged reads all of them.
    for (QScrollBar* s : {FlatScrollBar_Gamma, FlatScrollBar_Contrast, FlatScrollBar_Brigh})
        connect(s, &QScrollBar::valueChanged, this, [this] { SliderChanged(); });
    connect(Image_Gamma, &QPushButton::clicked, this, [this] {
        FlatScrollBar_Gamma->setValue(50);
        // Hidden here as well, because a slider already at 50 emits no valueChanged and
        // SliderChanged would not run.
        Label_Dist->hide();
    });
    connect(Image_Contrast, &QPushButton::clicked, this, [this] {
        FlatScrollBar_Contrast->setValue(25);
        Label_Dist->hide();
    });
    connect(Image_Brigh, &QPushButton::clicked, this, [this] {
        FlatScrollBar_Brigh->setValue(0);
        Label_Dist->hide();
    });
    // clicked comes from the user only; setChecked in the code does not emit it, so loading a
    // picture can set the buttons without running these handlers.
    connect(Check_Negat, &QPushButton::clicked, this, [this] { Check_Negat_Click(); });
    connect(Check_BigResolution, &QPushButton::clicked, this, [this] { Check_BigResolution_Click(); });
}

void Form_AddMonitor::Form_Load() {
    // Positions are in twips, 15 to a pixel: a stored 15360 puts the window at x = 1024, and the
    // top is always 22.
    move(core::IniGetInt(ctx_, "MAIN", "LeftAddMonitor", 0) / 15, 330 / 15);
    УстановитьНачальныеДанныеИКартинку();
    ПересчитатьПалитру();
}

void Form_AddMonitor::УстановитьНачальныеДанныеИКартинку() {
    FlatScrollBar_Brigh->setValue(0);
    FlatScrollBar_Contrast->setValue(25);
    FlatScrollBar_Gamma->setValue(50);
    // Called outright, since sliders that already stood at these values emit nothing and params_
    // would not be filled.
    SliderChanged();
    Check_Negat->setChecked(false);
    params_.ViewNegative = false;
    Check_BigResolution->setChecked(false);
    fullRes_ = false;
    panning_ = false;
    panStartX_ = panStartY_ = 0;
    std::fill(view_.begin(), view_.end(), 0);
    // Needed a second time: SliderChanged computed the palette before the negative was switched
    // off.
    ПересчитатьПалитру();
    УстановитьШторкиИсходно();
    Picture_Main_Paint();
}

void Form_AddMonitor::ПересчитатьПалитру() {
    display::ПересчитатьПалитру(log_, params_, lut_);
    // The greys are kept ready as RGB values, so FillPicture needs a single lookup for each pixel.
    // lut_ and lutRgb_ must change together.
    for (std::size_t i = 0; i < lutRgb_.size(); ++i) lutRgb_[i] = qRgb(lut_[i], lut_[i], lut_[i]);
}

// Only takes over the values and the tips; the caller recalculates the palette and repaints. A
// brightness slider at 10 gives 50.
void Form_AddMonitor::TakeSliderValues() {
    params_.ViewGamma = display::GammaOfSlider(FlatScrollBar_Gamma->value());
    params_.ViewContrast = float(FlatScrollBar_Contrast->value()) / 25.0f;
    params_.ViewBrightness = float(5 * FlatScrollBar_Brigh->value());
    FlatScrollBar_Gamma->setToolTip(QString::fromStdString(GammaTip(FlatScrollBar_Gamma->value())));
    FlatScrollBar_Contrast->setToolTip(QString::fromStdString(ContrastTip(FlatScrollBar_Contrast->value())));
    FlatScrollBar_Brigh->setToolTip(QString::fromStdString(BrightnessTip(FlatScrollBar_Brigh->value())));
}

void Form_AddMonitor::SliderChanged() {
    TakeSliderValues();
    ПересчитатьПалитру();
    Picture_Main_Paint();
    Label_Dist->hide();
}

void Form_AddMonitor::Check_Negat_Click() {
    params_.ViewNegative = Check_Negat->isChecked();
    ПересчитатьПалитру();
    Picture_Main_Paint();
    Label_Dist->hide();
}

void Form_AddMonitor::Check_BigResolution_Click() {
    fullRes_ = Check_BigResolution->isChecked();
    if (fullRes_) ОткрытьРастр2048();
    else ОткрытьРастр1024();
    Label_Dist->hide();
}

void Form_AddMonitor::ОткрытьРастр1024() { Picture_Main_Paint(); }

void Form_AddMonitor::ОткрытьРастр2048() {
    // Centres the window: (2048 − 1024) / 2 = 512 on each side. Any earlier pan is dropped.
    panX_ = panY_ = 512;
    Picture_Main_Paint();
}

// Marks the picture for refilling, which also removes crosses and lines. Code that wants to keep
// them calls update on the widget instead.
void Form_AddMonitor::Picture_Main_Paint() { Picture_Main->Invalidate(); }

void Form_AddMonitor::FillPicture(QImage& img) const {
    // The size is checked because closeEvent empties the full view; until it is filled again the
    // 1024 view is shown.
    const bool full = fullRes_ && fullView_.size() == 2048u * 2048u;
    const int pc = Rounded(panX_), pr = Rounded(panY_);
    for (int y = 0; y < kSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const std::uint8_t* row = full ? fullView_.data() + std::size_t(pr + kSide - 1 - y) * 2048 + std::size_t(pc)
                                       : view_.data() + std::size_t(kSide - 1 - y) * kSide;
        for (int x = 0; x < kSide; ++x) line[x] = lutRgb_[row[x]];
    }
}

void Form_AddMonitor::НарисоватьКрест(float x, float y) {
    // Image() refills a stale picture before the cross is drawn; painting on an unfilled one would
    // lose the cross at the next paint.
    QPainter p(&Picture_Main->Image());
    p.setPen(kOrange);
    p.drawLine(QPointF(x - 5, y), QPointF(x + 5, y));
    p.drawLine(QPointF(x, y - 5), QPointF(x, y + 5));
    Picture_Main->update();
}

void Form_AddMonitor::НарисоватьИзмеритьЛинию(float x1, float y1, float x2, float y2) {
    {
        QPainter p(&Picture_Main->Image());
        p.setPen(kOrange);
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    Picture_Main->update();
    // The distance is in display pixels: 300 across and 400 down give 500. When no text comes
    // back, the label keeps what it showed.
    if (const auto text = MonitorLengthText(std::hypot(double(x1 - x2), double(y1 - y2)), resolution_, fullRes_))
        Label_Dist->setText(QString::fromStdString(*text));
}

void Form_AddMonitor::УстановитьШторки(std::int32_t W, std::int32_t H, std::int32_t L, std::int32_t T) {
    shutters_.УстановитьШторки(W, H, L, T);
    PlaceShutters();
}

void Form_AddMonitor::УстановитьШторкиИсходно() {
    shutters_.УстановитьШторкиИсходно();
    PlaceShutters();
}

void Form_AddMonitor::СохранитьШторки() { shutters_.СохранитьШторки(); }

// Lays the strips out from the live shutter values. With W = 100, H = 50, L = 900, T = 950 the
// opening is columns 100 … 899 and rows 50 … 949. The handles then stand at (100, 33) and (884,
// 950), on the top and bottom strips just outside the opening.
void Form_AddMonitor::PlaceShutters() {
    const int W = Rounded(shutters_.LeftWidth()), H = Rounded(shutters_.TopHeight()),
              L = Rounded(shutters_.RightLeft()), T = Rounded(shutters_.BottomTop());
    Picture_Storka[0]->setGeometry(0, 0, W, 1025);
    Picture_Storka[1]->setGeometry(W, 0, 1025 - W, H);
    Picture_Storka[2]->setGeometry(L, 0, 1025 - L, 1025);
    Picture_Storka[3]->setGeometry(0, T, L, 1025 - T);
    Image_Storka2->move(W, H - 17);
    Image_Storka4->move(L - 16, T);
    // Raised in this order so that the handles lie over the strips and the length label over
    // everything.
    for (QLabel* s : Picture_Storka) s->raise();
    Image_Storka2->raise();
    Image_Storka4->raise();
    Label_Dist->raise();
}

PictureViews Form_AddMonitor::Views() const {
    PictureViews v;
    v.ViewBuffer1024 = view_;
    v.ViewBuffer2048 = fullView_;
    // The table comes from the link, not from this window's lut_, so the sliders here do not
    // change the drag icon's greys.
    if (links_.MainLut) v.DisplayLut = links_.MainLut();
    v.FullResolutionOn = fullRes_;
    v.PanLeft = panX_;
    v.PanTop = panY_;
    // The stored blinds are taken, not the live ones; a drag counts here only after its release
    // has saved it.
    v.BlindLeftX = shutters_.Stored().left, v.BlindTopY = shutters_.Stored().top;
    v.BlindRightX = shutters_.Stored().right, v.BlindBottomY = shutters_.Stored().bottom;
    return v;
}

bool Form_AddMonitor::СоздатьКартинкуДляДокумента(const std::string& path) const {
    const GreyPicture p = MonitorReportPicture(Views(), shutters_.Stored());
    return WritePictureFile(path, p.width, p.height, p.pixels);
}

std::int32_t Form_AddMonitor::СоздатьИконку(const std::string& path) const {
    // The qualification is needed: inside the class the member of the same name hides the free
    // function.
    return imagetools::СоздатьИконку(Views(), ctx_.AppPath, path);
}

void Form_AddMonitor::ОткрытьКартинку(std::int32_t gamma, std::int32_t contrast, std::int32_t brightness,
                                      std::int32_t negative, std::int32_t full, std::int32_t b1, std::int32_t b2,
                                      std::int32_t b3, std::int32_t b4) {
    УстановитьШторки(b1, b2, b3, b4);
    fullRes_ = full != 0;
    Check_Negat->setChecked(negative != 0);
    params_.ViewNegative = negative != 0;
    std::int32_t resolution = 0;
    // Gives the full view the size that FillPicture tests for; it may have been emptied by an
    // earlier close.
    fullView_.resize(2048 * 2048);
    // Both views are rendered whatever fullRes_ says, so the resolution button can switch at once.
    // A view that cannot be rendered is zeroed, lest the previous image stay on show.
    if (!links_.Render || !links_.Render(view_, 2, resolution)) std::fill(view_.begin(), view_.end(), 0);
    if (!links_.Render || !links_.Render(fullView_, 1, resolution)) std::fill(fullView_.begin(), fullView_.end(), 0);
    resolution_ = resolution;
    Check_BigResolution->setChecked(fullRes_);
    if (fullRes_) panX_ = panY_ = 512;
    for (auto [slider, value] : {std::pair{FlatScrollBar_Gamma, gamma}, std::pair{FlatScrollBar_Brigh, brightness},
                                 std::pair{FlatScrollBar_Contrast, contrast}}) {
        // Unblocked, each setValue would run SliderChanged with the other sliders still at their
        // old values.
        QSignalBlocker quiet(slider);
        slider->setValue(value);
    }
    // All values first, then one palette and one picture.
    TakeSliderValues();
    ПересчитатьПалитру();
    Label_Dist->hide();
    Picture_Main_Paint();
}

bool Form_AddMonitor::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                       type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    if (!mouse) return QDialog::eventFilter(watched, event);
    if (watched == Picture_Main) PictureMouse(event);
    else if (watched == Image_Storka2 || watched == Image_Storka4) HandleMouse(watched == Image_Storka2, event);
    else return QDialog::eventFilter(watched, event);
    // True ends the handling: the picture and the labels do not see these mouse events themselves.
    return true;
}

void Form_AddMonitor::HandleMouse(bool topLeft, QEvent* event) {
    const auto* me = static_cast<QMouseEvent*>(event);
    HandleDrag& d = topLeft ? drag2_ : drag4_;
    const float x = float(me->position().x()), y = float(me->position().y());
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            УстановитьШторкиИсходно();
            Label_Dist->hide();
            break;
        case QEvent::MouseButtonPress:
            // The grip point stays fixed for the whole drag. Gripped at 5 and read at 12, the
            // handle moves by 7, after which the same pointer place reads 5 again.
            d = {true, x, y};
            Label_Dist->hide();
            break;
        case QEvent::MouseMove:
            // The handle moves with its strips, so the pointer's place on it gives the shift.
            if (!d.on) break;
            if (topLeft) shutters_.MoveTopLeft(x - d.x, y - d.y);
            else shutters_.MoveBottomRight(x - d.x, y - d.y);
            PlaceShutters();
            break;
        case QEvent::MouseButtonRelease:
            d.on = false;
            // Stores the shutters for the report picture and the icon. Qt sends a release after a
            // double click too, so the reset position is stored the same way.
            СохранитьШторки();
            break;
        default:
            break;
    }
}

// The right button pans at full resolution, Shift with the left button drags the picture into the
// report, and the left button alone measures between two clicks. A double click counts as a press,
// so two quick clicks measure as well.
void Form_AddMonitor::PictureMouse(QEvent* event) {
    const auto* me = static_cast<QMouseEvent*>(event);
    const float x = float(me->position().x()), y = float(me->position().y());
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (me->button() == Qt::RightButton) {
                // The widget is 1025 pixels wide and high, one more than the picture, hence the
                // explicit limits.
                if (fullRes_ && x >= 0 && x <= 1023 && y >= 0 && y <= 1023) {
                    // Start point and pan at the press are both kept, so each move is computed
                    // from them and rounding does not add up.
                    panStartX_ = x, panStartY_ = y, panOriginX_ = panX_, panOriginY_ = panY_;
                    panning_ = true;
                    Picture_Main->setCursor(links_.PanPointer);
                }
                break;
            }
            if (me->button() != Qt::LeftButton) break;
            if (me->modifiers() & Qt::ShiftModifier) {
                // The picture dragged into the report; never by the assistant.
                if (me->modifiers() != Qt::ShiftModifier || (links_.UserMode && links_.UserMode() == 3)) break;
                if (links_.RichTextBox_Report) {
                    platform::ui::RichTextCaret r(*links_.RichTextBox_Report);
                    if (r.SelLength() > 0) r.SetSelLength(0);
                }
                const std::string icon = ctx_.AppPath + "\\Temp\\icoam.ico";
                const QPixmap pointer(QString::fromStdString(platform::ResolvePath(icon).string()));
                if (СоздатьИконку(icon) == 1 && !pointer.isNull()) Picture_Main->setCursor(QCursor(pointer));
                else Picture_Main->setCursor(Qt::SizeAllCursor);
                dragToReport_ = true;
                break;
            }
            if (!measuring_) {
                // Wipes the previous measurement. It has to come before the cross, which would
                // otherwise vanish with the refill.
                Picture_Main_Paint();
                measuring_ = true;
                firstX_ = x, firstY_ = y;
                Label_Dist->move(int(x) + 4, int(y) + 4);
                Label_Dist->setText("");
                Label_Dist->show();
                Label_Dist->raise();
                НарисоватьКрест(x, y);
            } else {
                // No refill this time, so the first cross stays and the line joins the two.
                НарисоватьКрест(x, y);
                НарисоватьИзмеритьЛинию(firstX_, firstY_, x, y);
                measuring_ = false;
            }
            break;
        }
        case QEvent::MouseMove:
            if (panning_ && (me->buttons() & Qt::RightButton)) {
                // Y is reversed because view rows run upwards. Pressed at (600, 400) with both
                // pans at 512 and moved to (500, 500), the pan becomes 612 on both axes, and the
                // picture follows the pointer.
                const float nx = panStartX_ - x + panOriginX_, ny = y - panStartY_ + panOriginY_;
                const bool okX = nx >= 0 && nx <= 1024, okY = ny >= 0 && ny <= 1024;
                // Each axis is taken on its own: one that would leave 0 … 1024 keeps its last
                // value while the other goes on moving.
                if (okX) panX_ = nx;
                if (okY) panY_ = ny;
                Picture_Main_Paint();
            } else if (measuring_) {
                if (const auto text = MonitorLengthText(std::hypot(double(x - firstX_), double(y - firstY_)), resolution_, fullRes_))
                    Label_Dist->setText(QString::fromStdString(*text));
            }
            break;
        case QEvent::MouseButtonRelease:
            if (me->button() == Qt::LeftButton && dragToReport_) {
                const std::string picture = ctx_.AppPath + "\\Temp\\tempAM.bmp";
                СоздатьКартинкуДляДокумента(picture);
                if (links_.RichTextBox_Report) {
                    platform::ui::RichTextCaret r(*links_.RichTextBox_Report);
                    if (r.SelLength() > 0) r.SetSelStart(r.SelStart() + 1);
                    // The line break is added only after the picture went in, so what follows
                    // starts on a new line.
                    if (r.InsertPictureFile(picture)) r.SetSelText(r.SelText() + "\r\n");
                }
            }
            // Cleared on the release of any button. measuring_ is left alone, because a
            // measurement lasts over two clicks.
            dragToReport_ = false;
            panning_ = false;
            Picture_Main->unsetCursor();
            break;
        default:
            break;
    }
}

void Form_AddMonitor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window moves up as far as its caption would pass the screen's lower edge; the window
    // system may tell the caption's height only once the window is up, so again then.
    KeepFrameOnScreen();
    // A zero timer fires once control is back in the event loop; with this as its context it is
    // dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(); });
}

void Form_AddMonitor::KeepFrameOnScreen() {
    const QRect frame = frameGeometry();
    const QScreen* on = QGuiApplication::screenAt(frame.center());
    // screenAt gives null when the frame's centre lies on no screen; the window's own screen is
    // used then.
    const QRect room = (on ? on : screen())->geometry();
    // On a screen 1200 high the bottom is 1199; a frame 1190 high that starts at 22 moves up to
    // 10. One taller than the screen starts at its top edge, so the caption stays in reach.
    if (frame.bottom() > room.bottom()) move(x(), std::max(room.top(), room.bottom() + 1 - frame.height()));
}

void Form_AddMonitor::closeEvent(QCloseEvent* event) {
    fullView_.clear();
    // clear alone would keep the 4,194,304 bytes allocated. ОткрытьКартинку allocates them anew.
    fullView_.shrink_to_fit();
    if (links_.Unloaded) links_.Unloaded();
    QDialog::closeEvent(event);
}

}  // namespace imagetools
