/*
 * Turns mouse events on the main picture into measurements. The event filter passes presses,
 * moves, releases and double clicks to handlers, and the checked mode option decides what a click
 * means: two clicks make a length or a profile, four an angle, and a polygon grows until a double
 * click closes it. Line and angle marks are burned into the view buffers that the display paints
 * from, while rubber lines and polygons are drawn on image copies. The display's ToolViewReset
 * flag restarts a half-finished line or angle. The same class swaps the two tool groups and links
 * the threshold bars.
 */
#include "workstation/imagetools/measurements.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <cmath>

#include "core/language.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "workstation/display/wait_cursor.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/imagetools/binarisation_link.h"
#include "workstation/imagetools/burn_line.h"
#include "workstation/imagetools/measure_marks.h"
#include "workstation/pictures/button_pictures.h"

namespace imagetools {

namespace {

constexpr std::int32_t kPolygonCoords = 1000;  // 499 clicked vertices and the closing copy

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int32_t Whole(double v) { return std::int32_t(platform::RoundHalfEven(v)); }

// The button code of a mouse event: 1 left, 2 right.
int Code(Qt::MouseButtons b) { return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0); }

// Bits: 1 Shift, 2 Ctrl, 4 Alt. Handlers rely on the difference between `shift == 1`, Shift alone,
// and `shift & 1`, Shift with or without others.
int ShiftCode(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// The midpoint of a half line: the sum rounded, then halved with the remainder dropped.
float Mid(float a, float b) { return float(Whole(double(a) + b) / 2); }

// The same order as for the button pictures: the file in the ICO folder first, then the drawn
// picture of that name. With neither, the pixmap is null.
QPixmap PointerPicture(const core::AppContext& ctx, const char* file) {
    QImage img(QString::fromStdString(platform::ResolvePath(ctx.AppPath + "\\ICO\\" + file).string()));
    if (img.isNull())
        for (const pictures::ButtonPicture& p : pictures::MeasurementPictures())
            if (p.file == file) img = p.image;
    return QPixmap::fromImage(img);
}

}  // namespace

// The measurement frame, its close button and the report box in `widgets` are dereferenced here
// and must not be null. place_ keeps the frame's geometry from this moment; both groups are later
// opened at it, whatever size they were collapsed to.
Measurements::Measurements(core::AppContext& ctx, const core::StationSettings& settings,
                           display::MainDisplay& display, ImageTools& tools, MeasurementWidgets widgets,
                           MeasurementLinks links)
    : ctx_(ctx),
      settings_(settings),
      display_(display),
      s_(display.state()),
      c_(display.controls()),
      tools_(tools),
      w_(widgets),
      links_(std::move(links)),
      m_(LayOutMeasurementGroups(ctx, *widgets.Frame_XRayMess, display.controls(), *widgets.Command_CloseBin)),
      report_(*widgets.RichTextBox_Report),
      place_(widgets.Frame_XRayMess->geometry()) {
    // The next line or angle click sees the flag, starts from its first step and clears it.
    s_.ToolViewReset = true;  // the window's variables are prepared
    // toggled also fires for the option being switched off, so the handler runs just for the one
    // going on. Clicking an option that is already on runs nothing. The connections come after the
    // layout, which therefore triggers no handler.
    auto onSelect = [this](QRadioButton* option, void (Measurements::*click)()) {
        connect(option, &QRadioButton::toggled, this, [this, click](bool on) {
            if (on) (this->*click)();
        });
    };
    onSelect(m_.Option_OffXRayMess, &Measurements::Option_OffXRayMess_Click);
    onSelect(m_.Option_MessDist, &Measurements::Option_MessDist_Click);
    onSelect(m_.Option_MessAngle, &Measurements::Option_MessAngle_Click);
    onSelect(m_.Option_MessColor, &Measurements::Option_MessColor_Click);
    onSelect(m_.Option_MessPlatz, &Measurements::Option_MessPlatz_Click);
    onSelect(m_.Option_Binarization, &Measurements::Option_Binarization_Click);
    // Both colours share one handler, which reads from the options which of them is on.
    onSelect(m_.Option_BC_Binarization, &Measurements::Option_BinarizationColour_Click);
    onSelect(m_.Option_WC_Binarization, &Measurements::Option_BinarizationColour_Click);
    connect(m_.HScroll_Binarization, &QScrollBar::valueChanged, this, [this] { HScroll_Binarization_Change(); });
    connect(m_.HScroll_Binarization1, &QScrollBar::valueChanged, this, [this] { HScroll_Binarization1_Change(); });
    connect(m_.Command_CloseBin, &QPushButton::clicked, this, [this] { Command_CloseBin_Click(); });
    // Without tracking, Qt reports moves only while a button is held, and the rubber line and the
    // coordinate readout need them between clicks. Click focus brings the key presses to the
    // picture.
    c_.Picture_Main->setMouseTracking(true);
    c_.Picture_Main->setFocusPolicy(Qt::ClickFocus);
    c_.Picture_Main->installEventFilter(this);
}

// The tools tab is the one at index 1; without a tab widget it counts as not shown.
bool Measurements::ToolsTabShown() const { return c_.SSTab1 && c_.SSTab1->currentIndex() == 1; }

// The button's tooltip carries the loupe's state: changing that text elsewhere without LoupeTipOff
// changes the answer here, and with it whether the right button pans.
bool Measurements::LoupeOff() const {
    return w_.Command_OvLup->toolTip().toStdString() == links_.LoupeTipOff();
}

// ---- The groups -------------------------------------------------------------------------

void Measurements::ГруппуРентгенометрияВИсходноеСостояние() {
    links_.FrameXRayMessEnabled(true);
    m_.Frame_XRayMess->setGeometry(place_);
    m_.Frame_XRayMess->show();
    // setChecked on an option that is already on emits no toggled signal, so its handler has to be
    // called directly in that case.
    if (m_.Option_OffXRayMess->isChecked())
        Option_OffXRayMess_Click();
    else
        m_.Option_OffXRayMess->setChecked(true);  // runs its click
}

void Measurements::ГруппуРентгенометрияДеАктивировать() {
    links_.FrameXRayMessEnabled(false);
    Collapse(*m_.Frame_XRayMess);
    // Qt refuses to uncheck the chosen button of an exclusive group. Exclusivity is lifted for a
    // moment so that no mode at all remains chosen.
    m_.Option_OffXRayMess->setAutoExclusive(false);
    m_.Option_OffXRayMess->setChecked(false);
    m_.Option_OffXRayMess->setAutoExclusive(true);
}

// A group out of its place: no size, and hidden, so nothing of it takes a click or shows.
void Measurements::Collapse(QWidget& group) {
    group.setGeometry(place_.x(), place_.y(), 0, 0);
    group.hide();
}

// Closes just the object selection; the measurement frame is left as it is.
void Measurements::ГруппыРентгенометрииДеАктивировать() { ГруппуБинаризацияДеАктивировать(); }

void Measurements::ГруппуБинаризацияАктивировать() {
    // The measurement frame gives up the place before the other group takes it, and raise() then
    // puts the group above its siblings.
    Collapse(*m_.Frame_XRayMess);
    links_.FrameXRayMessEnabled(false);
    m_.Frame_Binarization->setEnabled(true);
    m_.Frame_Binarization->setGeometry(place_);
    m_.Frame_Binarization->show();
    m_.Frame_Binarization->raise();
}

void Measurements::ГруппуБинаризацияДеАктивировать() {
    m_.Frame_Binarization->setEnabled(false);
    Collapse(*m_.Frame_Binarization);
}

void Measurements::Command_CloseBin_Click() {
    ГруппуБинаризацияДеАктивировать();
    // Going back also selects the off option, which unchecks the binarisation mode; choosing that
    // mode again then fires toggled and reopens the group.
    ГруппуРентгенометрияВИсходноеСостояние();
}

// ---- Mode buttons -------------------------------------------------------------------------

void Measurements::Option_OffXRayMess_Click() {
    // Undoes what the area mode did: picture controls shown, loupe frame enabled, pointer back to
    // normal. The line modes and the object selection start by passing through here.
    display_.ПоказатьЭлементыУправленияКартинкой();
    links_.FrameOvLupEnabled(true);
    c_.Picture_Main->unsetCursor();
    display_.Picture_Main_Paint();
}

// The off handler clears the pointer, so the mode's own one must be set after it.
void Measurements::LineModeClick(QRadioButton* option, const char* pointer) {
    Option_OffXRayMess_Click();
    if (option->isChecked())
        SetPointer(pointer);
    else
        c_.Picture_Main->unsetCursor();
}

// The hot spot is at (16, 16), so a pointer picture needs its aiming point there.
void Measurements::SetPointer(const char* file) { c_.Picture_Main->setCursor(QCursor(PointerPicture(ctx_, file), 16, 16)); }

void Measurements::Option_MessPlatz_Click() {
    // Area mode works on a still picture: the controls that could change it are hidden and the
    // loupe frame is disabled before the marked picture is taken.
    display_.СкрытьЭлементыУправленияКартинкой();
    links_.FrameOvLupEnabled(false);
    {
        display::WaitCursor wait;
        ShowMarkedPicture();
    }
    // A zero anchor tells the area calculation that no vertex has been placed yet.
    markAnchor_ = {};
    if (m_.Option_MessPlatz->isChecked())
        SetPointer("PointerPoly.png");
    else
        c_.Picture_Main->unsetCursor();
}

void Measurements::Option_Binarization_Click() {
    Option_OffXRayMess_Click();
    ГруппуБинаризацияАктивировать();
}

void Measurements::Option_BinarizationColour_Click() {
    // The palette is recomputed before the thresholds are applied, so they act on a fresh one and
    // do not add up from click to click. Bar values are divided by 4 with the remainder dropped:
    // 402 gives 100.
    display_.ПересчитатьПалитру();
    display_.ИзменитьПалитруПоБинаризации(m_.HScroll_Binarization->value() / 4, m_.HScroll_Binarization1->value() / 4,
                                          m_.Option_WC_Binarization->isChecked() ? 1 : 0);
    display_.Picture_Main_Paint();
}

bool Measurements::ThresholdLinked() const { return m_.Check_Zusamm->isChecked(); }

// Moving one bar may move the other. LinkedThreshold gives the partner's new value, or nothing
// when it should stay, and the display is told to apply the thresholds in both cases.
void Measurements::HScroll_Binarization_Change() {
    const std::int32_t low = m_.HScroll_Binarization->value();
    m_.Label_Binarization1->setText(QString::number(low));
    if (const auto high = LinkedThreshold(low, s_.ThresholdGap, true, ThresholdLinked())) {
        m_.HScroll_Binarization1->setValue(*high);  // its own handling finds the lower one in place
        // Read back from the bar and not from `*high`, because a scroll bar clamps the value to
        // its range.
        m_.Label_Binarization2->setText(QString::number(m_.HScroll_Binarization1->value()));
    }
    display_.Command_OnBinarization_Click();
}

void Measurements::HScroll_Binarization1_Change() {
    const std::int32_t high = m_.HScroll_Binarization1->value();
    m_.Label_Binarization2->setText(QString::number(high));
    // The mirror of the lower bar's handler: `false` says that the upper value was moved. setValue
    // with an unchanged value emits nothing, which ends the calls back and forth.
    if (const auto low = LinkedThreshold(high, s_.ThresholdGap, false, ThresholdLinked())) {
        m_.HScroll_Binarization->setValue(*low);
        m_.Label_Binarization1->setText(QString::number(m_.HScroll_Binarization->value()));
    }
    display_.Command_OnBinarization_Click();
}

// ---- The picture box ----------------------------------------------------------------------

void Measurements::Show(const QImage& picture) { c_.Picture_Main->setPixmap(QPixmap::fromImage(picture)); }

// Takes a new still picture as the base for rubber lines and polygons. persistent_ restarts from
// it and loses earlier drawings; a null result leaves both images as they were.
void Measurements::ShowMarkedPicture() {
    QImage marked = tools_.MarkedPicture();
    if (marked.isNull()) return;
    picture_ = std::move(marked);
    persistent_ = picture_;
    Show(picture_);
}

// A null image is started from the still picture, or from the display's current one if there is
// none. QImage copies share pixels until one is painted on, so picture_ itself stays unmarked.
void Measurements::DrawOnPicture(QImage& on, QPointF a, QPointF b, QColor colour) const {
    if (on.isNull()) on = picture_.isNull() ? s_.picture.copy() : picture_;
    QPainter g(&on);
    g.setPen(QPen(colour, 1));
    if (a == b)
        g.drawPoint(a);
    else
        g.drawLine(a, b);
}

std::uint8_t Measurements::MarkValueAt(float cx, float cy) const {
    std::size_t at = 0;
    const std::vector<std::uint8_t>* buffer = &s_.ViewBuffer1024;
    long col = Whole(cx), row = 1023 - Whole(cy), side = 1024;
    if (s_.FullResolutionOn) {
        buffer = &s_.ViewBuffer2048;
        col = Whole(double(s_.PanLeft) + cx);
        row = Whole(double(s_.PanTop) + 1023 - cy);
        side = 2048;
    }
    // A point outside the image, or a buffer not yet filled, gives 255 and no read.
    if (col < 0 || row < 0 || col >= side || row >= side || buffer->size() < std::size_t(side * side)) return 255;
    at = std::size_t(row) * std::size_t(side) + std::size_t(col);
    return MarkValue(s_.DisplayLut[(*buffer)[at]]);
}

Measurements::Point Measurements::ImagePoint(float cx, float cy) const {
    if (!s_.FullResolutionOn) return {cx, cy};
    return {s_.PanLeft + cx, 1024 - s_.PanTop + cy};
}

// ---- The press ----------------------------------------------------------------------------

bool Measurements::Picture_Main_MouseDown(int button, int shift, float& x, float& y) {
    // The right button starts a pan, in full resolution and with the loupe off. Pointer and pan
    // are both remembered, since moves are worked out from the start and not from the previous
    // move.
    if (LoupeOff() && button == 2 && s_.FullResolutionOn && x >= 0 && x <= 1023 && y >= 0 && y <= 1023) {
        panStart_ = {x, y};
        panOrigin_ = {s_.PanLeft, s_.PanTop};
        panning_ = true;
        SetPointer("PointerPan.png");
    }
    // Does not end the press: the same click can go on to place a measuring point.
    if (settings_.ProfileTest == 1 && !(shift & 1)) {
        if (button == 1) links_.НарисоватьТестПрофиль(Whole(y));
        if (button == 2) links_.НарисоватьТестВертЛинию(Whole(x));
    }
    // Shift alone starts dragging the image to the report. Measuring clicks need no modifier at
    // all, so one press cannot do both.
    if (button == 1 && shift == 1 && settings_.UserMode != 3) {
        if (report_.SelLength() > 0) report_.SetSelLength(0);
        imageDragging_ = true;  // the image tools show the miniature as the pointer
    }
    // The margin keeps points away from the border: x = 4 becomes 2 after the shift below, and x =
    // 1019 becomes 1017.
    const bool lineClick = x > 3 && x < 1020 && y > 3 && y < 1020 && ToolsTabShown() && button == 1 && shift == 0;
    if (lineClick && m_.Option_MessAngle->isChecked()) {
        // x and y are references, so the caller's coordinates move as well.
        x -= 2;
        y -= 2;
        AngleClick(x, y);
        return true;
    }
    if (lineClick && (m_.Option_MessDist->isChecked() || m_.Option_MessColor->isChecked())) {
        x -= 2;
        y -= 2;
        LineClick(x, y);
    }
    // Polygon vertices are taken up to the very edge and without the shift by 2, so this does not
    // use lineClick.
    if (ToolsTabShown() && button == 1 && shift == 0 && m_.Option_MessPlatz->isChecked()) PolygonClick(x, y);
    return false;
}

// The line of two points burned in two halves: up to the middle in the first point's mark
// value, from there in the second's.
void Measurements::BurnHalfLines(Point a, Point b, std::uint8_t v) {
    const bool full = s_.FullResolutionOn;
    // Mid drops the half: ends at 10 and 15 meet at 12. Both halves use the same middle, so they
    // join without a gap.
    const float mx = Mid(a.x, b.x), my = Mid(a.y, b.y);
    std::vector<std::uint8_t>& buffer = full ? s_.ViewBuffer2048 : s_.ViewBuffer1024;
    // The highest valid row and column of the chosen buffer; it has to match that buffer's side.
    const std::int32_t last = full ? 2047 : 1023;
    НарисоватьЛинию(a.x, a.y, mx, my, markColour_, buffer, last);
    НарисоватьЛинию(mx, my, b.x, b.y, v, buffer, last);
}

// Four clicks make an angle: steps 0 and 1 place the first line, 2 and 3 the second. angleStep_ is
// the step the next click will perform.
void Measurements::AngleClick(float cx, float cy) {
    // Read before the cross is burned; afterwards the buffer would give back the mark's own value.
    const std::uint8_t v = MarkValueAt(cx, cy);
    if (s_.ToolViewReset) {
        angleStep_ = 0;
        s_.ToolViewReset = false;
    }
    const bool full = s_.FullResolutionOn;
    const Point p = ImagePoint(cx, cy);
    // The zoomed cross takes the pan and the view point separately, so it gets cx and cy and not
    // the image point.
    auto cross = [&] {
        if (full)
            НарисоватьКрестПриУвеличении(s_.ViewBuffer2048, s_.PanLeft, s_.PanTop, cx, cy, v);
        else
            НарисоватьКрест(s_.ViewBuffer1024, cx, cy, v);
    };
    switch (angleStep_) {
        case 0:
        case 2:
            anglePoints_[std::size_t(angleStep_)] = p;
            markColour_ = v;
            cross();
            display_.Picture_Main_Paint();
            // The anchor stays in view coordinates, because the rubber line is drawn on the
            // picture shown, while anglePoints_ holds image coordinates.
            markAnchor_ = {cx, cy};
            ShowMarkedPicture();
            ++angleStep_;
            break;
        case 1:
            anglePoints_[1] = p;
            cross();
            BurnHalfLines(anglePoints_[0], p, v);
            display_.Picture_Main_Paint();
            // Between the two lines no rubber line follows the pointer: it is drawn at steps 1 and
            // 3.
            angleStep_ = 2;
            break;
        default:
            // Step 3: the second line is complete, so the angle is worked out from all four
            // points, and the next click begins a new one.
            anglePoints_[3] = p;
            cross();
            BurnHalfLines(anglePoints_[2], p, v);
            display_.Picture_Main_Paint();
            ВычислитьВписатьУгол(anglePoints_[0].x, anglePoints_[0].y, anglePoints_[1].x, anglePoints_[1].y,
                                 anglePoints_[2].x, anglePoints_[2].y, p.x, p.y);
            angleStep_ = 0;
            break;
    }
}

// The first click stores an end, the second completes a length or a profile, whichever option is
// checked.
void Measurements::LineClick(float cx, float cy) {
    const std::uint8_t v = MarkValueAt(cx, cy);
    const bool distance = m_.Option_MessDist->isChecked();
    const bool full = s_.FullResolutionOn;
    // In full resolution both ends of a length get their cross here, so the branches below burn
    // none for this view. A profile is refused in it and leaves no mark.
    if (full && distance) НарисоватьКрестПриУвеличении(s_.ViewBuffer2048, s_.PanLeft, s_.PanTop, cx, cy, v);
    if (s_.ToolViewReset) {
        measureStep_ = 0;
        s_.ToolViewReset = false;
    }
    if (measureStep_ == 0) {
        measureStep_ = 1;
        firstPoint_ = ImagePoint(cx, cy);
        markColour_ = v;
        if (!full) {
            // Profile ends are kept in view coordinates, as the chart samples the 1024 buffer.
            profileEnds_[0] = {cx, cy};
            НарисоватьКрест(s_.ViewBuffer1024, cx, cy, v);
        }
        markAnchor_ = {cx, cy};
        ShowMarkedPicture();
        display_.Picture_Main_Paint();
        return;
    }
    // Reset before the result is worked out, so that a refusal or an error message still leaves
    // the tool ready for a new first click.
    measureStep_ = 0;
    const Point p = ImagePoint(cx, cy);
    if (full) {
        if (distance) {
            BurnHalfLines(firstPoint_, p, v);
            РасчитатьВписатьДлину(firstPoint_.x, p.x, firstPoint_.y, p.y);
        } else {
            ВставитьПрофильВПротокол();  // refuses in this view
        }
    } else {
        profileEnds_[1] = {cx, cy};
        if (distance) {
            НарисоватьКрест(s_.ViewBuffer1024, cx, cy, v);
            BurnHalfLines(firstPoint_, p, v);
            РасчитатьВписатьДлину(firstPoint_.x, cx, firstPoint_.y, cy);
        } else {
            // The far end of a profile gets a square, its start a cross, so the chart's direction
            // can be read from the picture.
            НарисоватьКвадрат(s_.ViewBuffer1024, cx, cy, v);
            ВставитьПрофильВПротокол();  // samples the view before the line is burned
            BurnHalfLines(firstPoint_, p, v);
        }
    }
    display_.Picture_Main_Paint();
}

// Vertices are stored flat as x, y pairs in whole view pixels, and PolygonCoordCount counts
// numbers, not points. The sides are drawn on persistent_ and not burned into the buffer, so the
// density is later taken from unmarked pixels.
void Measurements::PolygonClick(float x, float y) {
    const QColor yellow(255, 255, 0);
    if (polygonOpen_) {
        // Two places stay reserved for the closing copy. With 996 numbers stored one more vertex
        // fits (998); the next would make 1000 and is refused, leaving places 998 and 999 for the
        // closing point.
        if (polygon_.PolygonCoordCount + 2 > kPolygonCoords - 2) {
            Message("PolygonVertexLimit", platform::ui::MsgIcon::Warning);
            return;
        }
        DrawOnPicture(persistent_, QPointF(polygonLast_.x, polygonLast_.y), QPointF(x, y), yellow);
        polygonLast_ = {x, y};
        polygon_.PolygonPoints[std::size_t(polygon_.PolygonCoordCount)] = std::int16_t(Whole(x));
        polygon_.PolygonPoints[std::size_t(polygon_.PolygonCoordCount + 1)] = std::int16_t(Whole(y));
        polygon_.PolygonCoordCount += 2;
    } else {
        polygonOpen_ = true;
        markAnchor_ = polygonLast_ = {x, y};
        persistent_ = picture_;  // the box cleared back to its picture
        polygon_.PolygonPoints.fill(0);
        polygon_.PolygonCoordCount = 2;
        polygon_.PolygonPoints[0] = std::int16_t(Whole(x));
        polygon_.PolygonPoints[1] = std::int16_t(Whole(y));
        // The first vertex gets a cross reaching 3 pixels each way; closer than that to the left
        // or top edge it is a single dot.
        if (x - 3 >= 0 && y - 3 >= 0) {
            DrawOnPicture(persistent_, QPointF(x - 3, y), QPointF(x + 3, y), yellow);
            DrawOnPicture(persistent_, QPointF(x, y - 3), QPointF(x, y + 3), yellow);
        } else {
            DrawOnPicture(persistent_, QPointF(x, y), QPointF(x, y), yellow);
        }
    }
    Show(persistent_);
}

// ---- Moves, release, double click, keys ---------------------------------------------------

void Measurements::Picture_Main_MouseMove(int buttons, int shift, float x, float y) {
    if (LoupeOff() && (buttons & 2) && s_.FullResolutionOn && panning_) {
        // The image follows the pointer: pan 500, press at x 300, pointer at 250 gives 550. The
        // vertical sign is opposite because PanTop counts from the bottom.
        const float nx = panOrigin_.x + panStart_.x - x, ny = panOrigin_.y + y - panStart_.y;
        // 1024 is the furthest pan of a 1024 view on a 2048 image. An axis that would leave the
        // range keeps its last value, while the other still moves.
        const bool inX = nx >= 0 && nx <= 1024, inY = ny >= 0 && ny <= 1024;
        if (inX) s_.PanLeft = nx;
        if (inY) s_.PanTop = ny;
        if (inX || inY) display_.Picture_Main_Paint();
    }
    if ((buttons & 1) && imageDragging_ && settings_.UserMode != 3) {
        // Coordinates are relative to the picture box, and Qt keeps sending moves outside it while
        // the button is held. These limits describe where the report lies and must agree with
        // those in the release handler.
        const bool overReport = x > 1066 && x < 1555 && y > 425 && y < 1000;
        const bool overPicture = x > 16 && x < 1008 && y > 16 && y < 1008;
        if (overReport || overPicture) {
            if (c_.Picture_Main->cursor().shape() == Qt::ForbiddenCursor) c_.Picture_Main->setCursor(dragPointer_);
            w_.RichTextBox_Report->setFocus(Qt::OtherFocusReason);
        } else if (c_.Picture_Main->cursor().shape() != Qt::ForbiddenCursor) {
            // Saved just on the change to the forbidden pointer, so that pointer never overwrites
            // the one to be restored.
            dragPointer_ = c_.Picture_Main->cursor();
            c_.Picture_Main->setCursor(Qt::ForbiddenCursor);
        }
    }
    if (m_.Option_MessColor->isChecked()) GreyReadout(x, y);
    // A rubber line needs its first end placed, and it is not drawn while Shift is held.
    const bool lineRubber = (m_.Option_MessColor->isChecked() || m_.Option_MessDist->isChecked()) && measureStep_ == 1;
    const bool angleRubber = m_.Option_MessAngle->isChecked() && (angleStep_ == 1 || angleStep_ == 3);
    if ((lineRubber || angleRubber) && !(shift & 1)) RubberLine(x, y);
    if (c_.StatusPanel[5])
        c_.StatusPanel[5]->setText(QString::fromStdString("  X=" + platform::FormatSingle(x) +
                                                          "      Y=" + platform::FormatSingle(y)));
}

// Shows a local mean of grey around the pointer on a scale up to 1000; near or outside the border
// it shows 0.
void Measurements::GreyReadout(float x, float y) {
    double g = 0;
    if (x > 5 && x < 1018 && y > 5 && y < 1018) {
        const long bx = Whole(double(x) - 2), by = 1023 - Whole(double(y) - 2);
        auto at = [](const std::vector<std::uint8_t>& b, long side, long col, long row) -> double {
            // Neighbours outside the image, or a buffer too small, count as 0.
            if (col < 0 || row < 0 || col >= side || row >= side || b.size() < std::size_t(side * side)) return 0;
            return b[std::size_t(row) * std::size_t(side) + std::size_t(col)];
        };
        if (!s_.FullResolutionOn) {
            const auto& v = s_.ViewBuffer1024;
            // The pixel and its four direct neighbours: five of 255 sum to 1275, and times 0.78431
            // that rounds to 1000.
            g = (at(v, 1024, bx, by) + at(v, 1024, bx - 1, by) + at(v, 1024, bx + 1, by) + at(v, 1024, bx, by - 1) +
                 at(v, 1024, bx, by + 1)) *
                0.78431;
        } else {
            const long cx = Whole(double(s_.PanLeft) + bx), cy = Whole(double(s_.PanTop) + by);
            double sum = 0;
            for (long r = cy - 1; r <= cy + 1; ++r)
                for (long k = cx - 1; k <= cx + 1; ++k) sum += at(s_.ViewBuffer2048, 2048, k, r);
            // Nine pixels this time, so another factor reaches the same top: 9 × 255 = 2295, times
            // 0.43573, rounds to 1000.
            g = sum * 0.43573;
        }
    }
    if (c_.StatusPanel[4]) c_.StatusPanel[4]->setText(QString::fromStdString("  Gray=" + std::to_string(Whole(g))));
}

void Measurements::RubberLine(float x, float y) {
    // A fresh copy for each move, so the previous line disappears without being erased.
    QImage shown = picture_.isNull() ? s_.picture.copy() : picture_.copy();
    QPainter g(&shown);
    // XOR keeps the line visible on light and dark: black turns to (255, 255, 127), white to (0,
    // 0, 128).
    g.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    g.setPen(QPen(QColor(255, 255, 127), 1));  // the fore colour &H7FFFFF
    g.drawLine(QPointF(markAnchor_.x, markAnchor_.y), QPointF(x, y));
    // The painter has to finish before the image is turned into a pixmap.
    g.end();
    Show(shown);
}

void Measurements::Picture_Main_MouseUp(int button, int, float x, float y) {
    if (button == 1 && imageDragging_ && settings_.UserMode != 3 && x > 1066 && x < 1555 && y > 425 && y < 1000)
        DropIntoReport();
    // Both drags end with the release of either button, whether or not something was dropped.
    imageDragging_ = false;
    panning_ = false;
    if (button == 2) c_.Picture_Main->unsetCursor();
}

void Measurements::DropIntoReport() {
    const std::string file = ctx_.AppPath + "\\Temp\\temp.bmp";
    // The picture made for the report comes from the miniature when that is shown, otherwise from
    // the main picture; both write to the same temporary file.
    const bool made = s_.SmallPictureShown ? tools_.СоздатьКартинкуДляДокументаИзМаленькой(file)
                                           : tools_.СоздатьКартинкуДляДокумента(file);
    if (!made) return;  // the drop ends silently
    if (report_.SelLength() > 0) report_.SetSelStart(report_.SelStart() + 1);
    if (!report_.InsertPictureFile(file)) return;
    report_.SetSelText(report_.SelText() + "\r\n");
    c_.Picture_Main->unsetCursor();
}

void Measurements::Picture_Main_DblClick() {
    // Qt delivers the first press of a double click as an ordinary press, so its vertex is already
    // stored; the second arrives as the double click alone and adds none.
    if (!(ToolsTabShown() && polygonOpen_ && m_.Option_MessPlatz->isChecked())) return;
    DrawOnPicture(persistent_, QPointF(markAnchor_.x, markAnchor_.y), QPointF(polygonLast_.x, polygonLast_.y),
                  QColor(255, 255, 0));
    Show(persistent_);
    polygonOpen_ = false;
    // The first vertex is repeated at the end to close the outline: three vertices fill places 0
    // to 5, the copy goes to 6 and 7, and the count becomes 8.
    polygon_.PolygonPoints[std::size_t(polygon_.PolygonCoordCount)] = std::int16_t(Whole(markAnchor_.x));
    polygon_.PolygonPoints[std::size_t(polygon_.PolygonCoordCount + 1)] = std::int16_t(Whole(markAnchor_.y));
    polygon_.PolygonCoordCount += 2;
    // Vertices the strips cannot use are never counted: they could lie beyond the picture.
    if (display::РасчитатьМассивПарТочек(polygon_) < 0)
        examstore::ShowBox(ctx_, "Error polygon 10011", platform::ui::MsgIcon::Warning);
    else
        РасчитатьВписатьПлощадь();
    c_.Picture_Main->unsetCursor();
    if (m_.Option_MessPlatz->isChecked()) SetPointer("PointerPoly.png");
}

void Measurements::Picture_Main_KeyPress(int key) {
    // 17 is the control character of Ctrl+Q, as the event filter passes it.
    if (key == 17) links_.НайтиСледующегоНеОписанного();
}

bool Measurements::eventFilter(QObject* watched, QEvent* event) {
    // Objects other than the main picture go straight to the base class.
    if (watched != c_.Picture_Main) return QObject::eventFilter(watched, event);
    const auto type = event->type();
    if (type == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Q && (ke->modifiers() & Qt::ControlModifier)) Picture_Main_KeyPress(17);
        return QObject::eventFilter(watched, event);
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    const auto* me = static_cast<QMouseEvent*>(event);
    // Local copies, which the press handler may shift by reference without touching the event.
    float x = float(me->position().x()), y = float(me->position().y());
    const int shift = ShiftCode(me->modifiers());
    // An angle click ends the press: no label is placed with it.
    if (type == QEvent::MouseButtonPress) return Picture_Main_MouseDown(Code(me->button()), shift, x, y);
    if (type == QEvent::MouseMove) Picture_Main_MouseMove(Code(me->buttons()), shift, x, y);
    if (type == QEvent::MouseButtonRelease) Picture_Main_MouseUp(Code(me->button()), shift, x, y);
    if (type == QEvent::MouseButtonDblClick) Picture_Main_DblClick();
    // Moves, releases and double clicks are not consumed: after their handler the base filter's
    // answer lets the picture box process them too.
    return QObject::eventFilter(watched, event);
}

}  // namespace imagetools
