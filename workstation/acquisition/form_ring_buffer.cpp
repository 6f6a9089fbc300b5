/*
 * Grabs X-ray frames one after another into a ring of slots on disk and lets the operator look
 * through them, adjust them and keep one. Each timer tick polls the grabber; a frame goes into the
 * slot after the selected one, is shown, gets its thumbnail and the grabber is armed again. The
 * selected row of List_Image is the ring position, so saving, showing and thumbnail code all go by
 * Selected(). ShowSlot opens the slot's image, and the later Ixo calls, which take no file name,
 * depend on that. Pixels stay in BufferView, while gamma, brightness, contrast and negative act
 * through BufferLut.
 */
#include "workstation/acquisition/form_ring_buffer.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <cstring>

#include "core/apply_language.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/bitmap/save_image.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/paths.h"
#include "platform/ui/make_control.h"
#include "workstation/acquisition/ring_buffer_slots.h"
#include "workstation/display/display_lut.h"
#include "workstation/display/window_level.h"
#include "workstation/exposure/generator_protocol1.h"
#include "workstation/exposure/organ_image_params.h"

namespace acquisition {

namespace {

using platform::ui::MsgIcon;

using platform::ui::Make;

// The value is set before the constructor connects valueChanged, so building a slider runs no
// handler.
QScrollBar* Slider(QWidget* parent, const char* name, int x, int min, int max, int value) {
    auto* s = Make<QScrollBar>(parent, name, x, 40, 200, 20);
    s->setOrientation(Qt::Horizontal);
    s->setRange(min, max);
    s->setSingleStep(1);
    s->setPageStep(10);
    s->setValue(value);
    return s;
}

// Rounds halves upwards, also below zero: 2.5 gives 3 and -2.5 gives -2.
int Px(double v) { return int(std::floor(v + 0.5)); }

// A thumbnail raised (the selected one) or flat; one left as it is is not repainted.
void SetRaised(QLabel* thumbnail, bool raised) {
    const int style = raised ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame;
    if (thumbnail->frameStyle() != style) thumbnail->setFrameStyle(style);
    if (thumbnail->lineWidth() != (raised ? 3 : 0)) thumbnail->setLineWidth(raised ? 3 : 0);
}

// The main picture draws the window's 8-bit view when Qt paints it: a grab step changes the
// view several times, but only what is on the screen at the next paint is converted, and
// nothing while the thumbnails cover it.
class ViewLabel final : public QLabel {
  public:
    // Keeps a reference, so changes to the pixels or colour table of the image appear at the next
    // paint; the image must live as long as the label is painted.
    ViewLabel(QWidget* parent, const QImage& view) : QLabel(parent), view_(view) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        // The label is larger than the picture, so the exposed area is cut to the image and the
        // rest keeps the grey background. Source and target share coordinates, which draws the
        // pixels 1:1.
        const QRect exposed = event->rect() & view_.rect();
        if (exposed.isEmpty()) return;
        QPainter painter(this);
        painter.drawImage(exposed.topLeft(), view_, exposed);
    }

  private:
    const QImage& view_;
};

}  // namespace

Form_RingBuffer::Form_RingBuffer(RingBufferScope scope, QWidget* parent)
    : QDialog(parent), x_(std::move(scope)) {
    setObjectName("Form_RingBuffer");
    setWindowTitle("Buffer");
    setModal(true);
    setFixedSize(1596, 1110);

    // The image is indexed: a pixel holds a number from 0 to 255 and the colour table decides its
    // grey. Picture_Main_Paint later replaces this plain ramp with BufferLut.
    shown_.setColorCount(256);
    for (int i = 0; i < 256; ++i) shown_.setColor(i, qRgb(i, i, i));
    shown_.fill(128);
    Picture_Main = new ViewLabel(this, shown_);
    Picture_Main->setObjectName("Picture_Main");
    Picture_Main->setGeometry(4, 4, 1033, 1033);
    Picture_Main->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture_Main->setAutoFillBackground(true);
    QPalette grey = Picture_Main->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    Picture_Main->setPalette(grey);
    for (int i = 0; i < kRingSlots; ++i) {
        const std::string name = "Picture_Buffer(" + std::to_string(i) + ")";
        // Four thumbnails to a row: slot 6 lands in column 2, row 1, at x 512, y 256. They are
        // children of Picture_Main and so cover the view while visible. At 257 pixels each
        // overlaps its neighbour by one.
        QLabel* p = Make<QLabel>(Picture_Main, name.c_str(), (i % 4) * 256, (i / 4) * 256, 257, 257);
        p->setAutoFillBackground(true);
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        p->setPalette(pal);
        p->setAlignment(Qt::AlignCenter);
        // A QLabel has no click signal, so presses on the thumbnails arrive through eventFilter.
        p->installEventFilter(this);
        Picture_Buffer[std::size_t(i)] = p;
    }

    List_Image = Make<QListWidget>(this, "List_Image", 1048, 4, 140, 340);
    for (int i = 0; i < kRingSlots; ++i) List_Image->addItem(QString("Image %1").arg(i, 2, 10, QChar('0')));
    Check_AllOrOne = Make<QPushButton>(this, "Check_AllOrOne", 1204, 4, 64, 64);
    Check_AllOrOne->setCheckable(true);
    Image_XRay = Make<QLabel>(this, "Image_XRay", 1204, 84, 64, 64);
    Image_XRay->setAlignment(Qt::AlignCenter);

    Frame_Palette = Make<QGroupBox>(this, "Frame_Palette", 4, 1040, 1041, 66);
    Picture_Hist = Make<QLabel>(Frame_Palette, "Picture_Hist", 0, 14, 1033, 17);
    Image_Min = Make<QLabel>(Frame_Palette, "Image_Min", 0, 14, 10, 17);
    Image_Max = Make<QLabel>(Frame_Palette, "Image_Max", 1013, 14, 10, 17);
    for (QLabel* m : {Image_Min, Image_Max}) {
        m->installEventFilter(this);
        m->setScaledContents(true);
    }
    Check_Negat = Make<QPushButton>(Frame_Palette, "Check_Negat", 4, 36, 26, 26);
    Check_Negat->setCheckable(true);
    Image_Gamma = Make<QPushButton>(Frame_Palette, "Image_Gamma", 44, 36, 26, 26);
    FlatScrollBar_Gamma = Slider(Frame_Palette, "FlatScrollBar_Gamma", 74, 20, 80, 50);
    Image_Contrast = Make<QPushButton>(Frame_Palette, "Image_Contrast", 294, 36, 26, 26);
    FlatScrollBar_Contrast = Slider(Frame_Palette, "FlatScrollBar_Contrast", 324, 10, 150, 25);
    Image_Brigh = Make<QPushButton>(Frame_Palette, "Image_Brigh", 544, 36, 26, 26);
    FlatScrollBar_Brigh = Slider(Frame_Palette, "FlatScrollBar_Brigh", 574, -51, 51, 0);

    ProgressBar_XRay = Make<QProgressBar>(this, "ProgressBar_XRay", 1048, 352, 540, 22);
    ProgressBar_XRay->setTextVisible(false);
    ProgressBar_XRay->setMinimum(0);
    Cmd_XRayOff = Make<QPushButton>(this, "Cmd_XRayOff", 1048, 388, 180, 34);
    Cmd_XRayOff->setText("XRay Off");
    Cmd_Save = Make<QPushButton>(this, "Cmd_Save", 1048, 430, 180, 34);
    Cmd_Save->setText("Save");
    Cmd_ClearBuffer = Make<QPushButton>(this, "Cmd_ClearBuffer", 1048, 472, 180, 34);
    Cmd_ClearBuffer->setText("Clear Buffer");
    Command_Close = Make<QPushButton>(this, "Command_Close", 1048, 514, 180, 34);
    Command_Close->setText("Close");

    Timer_XRay = new QTimer(this);
    Timer_XRay->setObjectName("Timer_XRay");
    Timer_XRay->setInterval(kRingTickMs);

    // Pictures drawn for the installation; the language file gives the tooltips.
    Check_AllOrOne->setIcon(Picture("RingAllOrOne.bmp"));
    Check_Negat->setIcon(Picture("RingNegative.bmp"));
    Image_Gamma->setIcon(Picture("RingGamma.bmp"));
    Image_Contrast->setIcon(Picture("RingContrast.bmp"));
    Image_Brigh->setIcon(Picture("RingBright.bmp"));
    for (QPushButton* b : {Check_AllOrOne, Check_Negat, Image_Gamma, Image_Contrast, Image_Brigh})
        b->setIconSize(b->size() - QSize(6, 6));
    Image_Min->setPixmap(Picture("RingMarkerMin.bmp"));
    Image_Max->setPixmap(Picture("RingMarkerMax.bmp"));
    core::ApplyLanguage(x_.ctx, *this);
    // Applies only when the language file has left this button without a tooltip, hence after
    // ApplyLanguage.
    if (Check_Negat->toolTip().isEmpty()) Check_Negat->setToolTip("Негатив");

    QObject::connect(Timer_XRay, &QTimer::timeout, this, [this] { Timer_XRay_Timer(); });
    QObject::connect(Cmd_XRayOff, &QPushButton::clicked, this, [this] { Cmd_XRayOff_Click(); });
    QObject::connect(Cmd_Save, &QPushButton::clicked, this, [this] { Cmd_Save_Click(); });
    QObject::connect(Cmd_ClearBuffer, &QPushButton::clicked, this, [this] { Cmd_ClearBuffer_Click(); });
    QObject::connect(Command_Close, &QPushButton::clicked, this, [this] { Command_Close_Click(); });
    // itemClicked comes from the operator's mouse only, not from setCurrentRow. Code that moves
    // the selection must therefore call List_Image_Click itself, as Capture and
    // Picture_Buffer_Click do.
    QObject::connect(List_Image, &QListWidget::itemClicked, this, [this] { List_Image_Click(); });
    QObject::connect(Check_AllOrOne, &QPushButton::clicked, this, [this] { Check_AllOrOne_Click(); });
    // clicked is not emitted by setChecked, so Form_Load can preset the button without running the
    // handler.
    QObject::connect(Check_Negat, &QPushButton::clicked, this, [this] { Check_Negat_Click(); });
    QObject::connect(Image_Gamma, &QPushButton::clicked, this, [this] { Image_Gamma_Click(); });
    QObject::connect(Image_Contrast, &QPushButton::clicked, this, [this] { Image_Contrast_Click(); });
    QObject::connect(Image_Brigh, &QPushButton::clicked, this, [this] { Image_Brigh_Click(); });
    // The change and the scroll while the thumb moves run the same code.
    QObject::connect(FlatScrollBar_Gamma, &QScrollBar::valueChanged, this,
                     [this] { FlatScrollBar_Gamma_Change(); });
    QObject::connect(FlatScrollBar_Contrast, &QScrollBar::valueChanged, this,
                     [this] { FlatScrollBar_Contrast_Change(); });
    QObject::connect(FlatScrollBar_Brigh, &QScrollBar::valueChanged, this,
                     [this] { FlatScrollBar_Brigh_Change(); });
}

QPixmap Form_RingBuffer::Picture(const char* file) const {
    return QPixmap(QString::fromStdString(platform::ResolvePath(x_.ctx.AppPath + "\\ICO\\" + file).string()));
}

// currentRow is -1 when nothing is selected; that counts as slot 0, so the result can index
// Picture_Buffer.
int Form_RingBuffer::Selected() const { return std::max(0, List_Image->currentRow()); }

// Resets the view parameters to the defaults of the current record's organ and projection, starts
// or stops the grabbing and loads the thumbnails left on disk. Without a record there is no
// rotation and no negative.
void Form_RingBuffer::Form_Load() {
    const auto* rec = x_.current;
    const std::int32_t exam = rec ? rec->organNumber : 0, projection = rec ? rec->projectionNumber : 0;
    BufferRotation = rec ? exposure::OrganRotateDefault(x_.ctx, exam, projection) : 0;
    BufferNegative = rec && exposure::OrganNegativeDefault(x_.ctx, exam, projection) != 0;
    Check_Negat->setChecked(BufferNegative);
    BufferGamma = 1.0;
    BufferBrightness = 0;
    BufferContrast = 1.0f;
    // A zero first entry is taken to mean that the shared table has not been filled yet; a filled
    // one is used as it is.
    if (x_.view.LogTable[0] == 0) display::ПодготовитьПалитру(x_.view.LogTable);
    List_Image->setCurrentRow(0);
    // The defaults leave a margin of 50 on every side of a 2048 x 2048 image, since 50 + 1948 + 50
    // = 2048.
    BufferHistRect.Left = core::IniGetInt(x_.ctx, "Rect", "Left", 50);
    BufferHistRect.Top = core::IniGetInt(x_.ctx, "Rect", "Top", 50);
    BufferHistRect.Width = core::IniGetInt(x_.ctx, "Rect", "Width", 1948);
    BufferHistRect.Height = core::IniGetInt(x_.ctx, "Rect", "Height", 1948);
    // The palette controls act on the single view, and the window opens with the thumbnail grid,
    // so they stay disabled until Check_AllOrOne_Click.
    Frame_Palette->setEnabled(false);
    Check_AllOrOne->setChecked(false);
    xrayPicture_ = x_.links.xrayButtonPicture ? x_.links.xrayButtonPicture() : QPixmap();
    if (x_.links.useBuffer && x_.links.useBuffer()) {
        GrabTimeLimit = RingGrabTimeLimit(x_.ctx);
        // The bar's maximum doubles as the time limit in ticks: a limit of 2 gives 241, and
        // Timer_XRay_Timer gives up once the count is above that.
        ProgressBar_XRay->setMaximum(GrabTimeLimit * 120 + 1);
        GrabPreProcFlags = RingGrabPreProcFlags(x_.ctx);
        Timer_XRay->start();
    } else {
        // Without the buffer mode nothing is grabbed, and the window serves to look through the
        // slots already stored.
        Timer_XRay->stop();
    }
    for (int i = 0; i < kRingSlots; ++i) {
        const QPixmap thumb(QString::fromStdString(
            platform::ResolvePath(RingSlotBitmapPath(x_.ctx, RingSlotName(i))).string()));
        // A slot with no readable bitmap gives a null pixmap and leaves its label untouched.
        if (!thumb.isNull()) Picture_Buffer[std::size_t(i)]->setPixmap(thumb);
    }
    // The table has to be ready before ОчиститьКартинку below, whose paint copies BufferLut into
    // the colour table.
    ПересчитатьПалитру();
    PictureBufferAppearance0();
    SetRaised(Picture_Buffer[0], true);
    ОчиститьКартинку();
}

void Form_RingBuffer::ShowModal(const std::function<void(QDialog&, QTimer&)>& runner) {
    Form_Load();
    if (runner)
        runner(*this, *Timer_XRay);
    else
        exec();
    // However the dialog was closed, no further tick may grab into the slots.
    Timer_XRay->stop();
}

void Form_RingBuffer::Timer_XRay_Timer() {
    // The X-ray picture blinks: shown on odd counts, cleared on even ones.
    if (GrabTickCount % 2 == 1)
        Image_XRay->setPixmap(xrayPicture_);
    else
        Image_XRay->clear();
    if (GrabTickCount > ProgressBar_XRay->maximum()) {
        // The limit is reached: the count goes back to 0 for another run, and the timer stops
        // before the message so that no tick arrives while it is open.
        GrabTickCount = 0;
        Timer_XRay->stop();
        done(QDialog::Rejected);
        if (x_.ctx.messages)
            x_.ctx.messages->Show(core::LangText(x_.ctx, "Form_Main", "Messages", "String1034"), "",
                                  MsgIcon::Warning);
        return;
    }
    // The bar is set before Capture, because a failed arming there ends in StopGrabbing, which
    // puts the bar back to its minimum.
    ProgressBar_XRay->setValue(GrabTickCount);
    ++GrabTickCount;
    Capture();
}

// Asks for a frame and returns early when there is none. A new frame is saved into the next slot,
// shown and given a thumbnail. With the real grabber, any answer above 0 ends in Rearm, with or
// without a frame.
void Form_RingBuffer::Capture() {
    const bool demo = x_.st.DemoMode == 1;
    bool frame = false;
    if (demo) {
        if (core::IniGetInt(x_.ctx, "Demo", "UseCom1", 0) == 1) {
            // Without devices the probe is not made and no frame comes.
            frame = x_.devices && exposure::ProbeCom1(*x_.devices) >= 1;
        } else {
            ++DemoTickCount;
            // Gives a frame on every sixth tick: counts 1, 7, 13 and so on.
            frame = DemoTickCount % 6 == 1;
        }
        if (!frame) return;
        QApplication::beep();
    } else {
        // Above 2 a frame is there; 1 and 2 ask for a new arming without a frame.
        const std::int32_t r = x_.grava.GrabIsCaptured();
        // Still waiting: the present arming stays in force and must not be disturbed.
        if (r <= 0) return;
        frame = r > 2;
    }
    if (frame) {
        // The new slot is selected before anything is saved, because ShowSlot and RefreshPreview
        // work on Selected(). A click on another slot thus also moves the place where the next
        // frame goes.
        const int n = NextRingSlot(Selected());
        PictureBufferAppearance0();
        SetRaised(Picture_Buffer[std::size_t(n)], true);
        List_Image->setCurrentRow(n);
        List_Image_Click();
        // In the single view the click handler above has just loaded the slot's old image; it is
        // cleared so that it does not pass for the new frame during the save.
        ОчиститьКартинку();
        const std::string name = RingSlotName(n);
        SlotImagePath = RingSlotImagePath(x_.ctx, name);
        SlotBitmapPath = RingSlotBitmapPath(x_.ctx, name);
        platform::grabber::GrabRect source{120, 30, 250, 250};
        // A slot is not yet anyone's record, and a frame comes every tick: it stays in the
        // page cache. Keeping a slot copies it, checks the copy and flushes it.
        x_.grava.IxoSaveGrabbed(SlotImagePath, SlotBitmapPath, 8, 40, x_.view.ImageHistogram, 5, 1, 1000, 10,
                                x_.st.HistogramRect, 5400, GrabPreProcFlags, 0, source, 2048, 2048,
                                platform::Durability::Cached);
        ShowSlot(x_.grava.LastSaved());
        // Writes the slot's bitmap anew under the same path, now with the slot's display window
        // and, if set, as a negative.
        RefreshPreview();
    }
    // Demonstration frames come without an arming, so there is nothing to re-arm.
    if (demo) return;
    Rearm();
}

// Arms the grabber for the next frame. After a refusal it aborts, waits 55 ms and tries once more;
// a second refusal warns the operator, disables the X-ray button and stops the grabbing, but
// leaves the window open for the stored slots.
void Form_RingBuffer::Rearm() {
    auto& g = x_.grava;
    const bool abort = x_.s.MakeAbort == 1;
    // The first abort depends on the MakeAbort setting; the one before the second attempt is made
    // regardless.
    if (abort) g.GrabAbortInput();
    g.GrabSetBinning(2);
    g.GrabSetFreq(2);
    // Armed means above 0: a negative answer is a refusal too.
    if (g.GrabStartInput() > 0) return;
    g.GrabAbortInput();
    x_.ctx.clock->Sleep(55);
    // Binning and frequency are set again, so that the second start does not depend on what the
    // abort left in place.
    g.GrabSetBinning(2);
    g.GrabSetFreq(2);
    if (g.GrabStartInput() > 0) return;
    if (x_.ctx.messages)
        x_.ctx.messages->Show(core::LangText(x_.ctx, "Form_Main", "Messages", "String1032"), "",
                              MsgIcon::Warning);
    Call(x_.links.setPointer, MousePointer::Default);
    Call(x_.links.enableXRayButton, false);
    StopGrabbing();
}

// Ends the polling without closing the window, so the slots can still be viewed and saved. The
// grabber's input is aborted only when MakeAbort is 1.
void Form_RingBuffer::StopGrabbing() {
    Timer_XRay->stop();
    Image_XRay->clear();
    ProgressBar_XRay->setValue(ProgressBar_XRay->minimum());
    if (x_.s.MakeAbort == 1) x_.grava.GrabAbortInput();
}

void Form_RingBuffer::Cmd_XRayOff_Click() { StopGrabbing(); }

void Form_RingBuffer::Cmd_Save_Click() {
    // Only the slot's name is passed on; the copying is up to the callback, and without one the
    // button does nothing.
    if (x_.saveSlot) x_.saveSlot(RingSlotName(Selected()));
}

void Form_RingBuffer::Cmd_ClearBuffer_Click() {
    using platform::ui::MsgButtons;
    using platform::ui::MsgResult;
    // Deleting needs an explicit Yes: the second button, No, is the default, and without a message
    // service nobody can confirm, so nothing is deleted.
    if (!x_.ctx.messages ||
        x_.ctx.messages->ShowWithDefault("Clear buffer?", "", MsgIcon::Information, MsgButtons::YesNo,
                                          platform::ui::MsgDefault::Second) != MsgResult::Yes)
        return;
    for (int i = 0; i < kRingSlots; ++i) {
        // Both files of a slot go, the bitmap and the image; a remaining bitmap would bring the
        // thumbnail back at the next Form_Load.
        core::DeleteFileForce(RingSlotBitmapPath(x_.ctx, RingSlotName(i)));
        core::DeleteFileForce(RingSlotImagePath(x_.ctx, RingSlotName(i)));
        Picture_Buffer[std::size_t(i)]->clear();
    }
    // The main view is greyed as well, since the image it showed no longer has a file.
    std::fill(BufferView.begin(), BufferView.end(), std::uint8_t(128));
    Picture_Main_Paint();
}

void Form_RingBuffer::Command_Close_Click() {
    Timer_XRay->stop();
    done(QDialog::Accepted);
}

// Raises the selected thumbnail and flattens the others. The image is loaded only in the single
// view; in the grid it would be hidden behind the thumbnails.
void Form_RingBuffer::List_Image_Click() {
    const int n = Selected();
    for (int i = 0; i < kRingSlots; ++i) {
        SetRaised(Picture_Buffer[std::size_t(i)], i == n);
    }
    if (Check_AllOrOne->isChecked()) СоздатьНарисоватьКартинку();
}

void Form_RingBuffer::Picture_Buffer_Click(int index) {
    if (index < 0 || index >= kRingSlots) return;
    // setCurrentRow emits no itemClicked, so the handler is called explicitly afterwards.
    List_Image->setCurrentRow(index);
    List_Image_Click();
}

void Form_RingBuffer::PictureBufferAppearance0() {
    for (QLabel* p : Picture_Buffer) SetRaised(p, false);
}

// Switches between the grid and the single view. The thumbnails lie on top of the main picture, so
// hiding them uncovers it. Going back to the grid needs no new drawing.
void Form_RingBuffer::Check_AllOrOne_Click() {
    const bool one = Check_AllOrOne->isChecked();
    for (QLabel* p : Picture_Buffer) p->setVisible(!one);
    Frame_Palette->setEnabled(one);
    if (!one) return;
    // The table comes first, because showing the slot paints through it.
    ПересчитатьПалитру();
    СоздатьНарисоватьКартинку();
}

// Copies BufferLut into the colour table and BufferView into the image. The adjustments touch only
// the table, so moving a slider needs no new conversion of the 16-bit image. BufferView must hold
// 1024 x 1024 bytes.
void Form_RingBuffer::Picture_Main_Paint() {
    for (int i = 0; i < 256; ++i)
        shown_.setColor(
            i, qRgb(BufferLut[std::size_t(i)], BufferLut[std::size_t(i)], BufferLut[std::size_t(i)]));
    // The view comes bottom row first.
    for (int y = 0; y < 1024; ++y)
        std::memcpy(shown_.scanLine(y), BufferView.data() + std::size_t(1023 - y) * 1024, 1024);
    // The thumbnails of the grid cover the view; the single view shows it.
    if (Check_AllOrOne->isChecked()) Picture_Main->update(0, 0, 1024, 1024);
}

void Form_RingBuffer::СоздатьНарисоватьКартинку() { ShowSlot(nullptr); }

// Shows the selected slot: opens its image, turns it, converts it to 8 bits, paints it and draws
// the histogram strip. A slot without a file gives an empty grey view. A null argument means
// reading from disk.
void Form_RingBuffer::ShowSlot(const platform::grabber::Grava::SavedImage* grabbed) {
    const std::string path = RingSlotImagePath(x_.ctx, RingSlotName(Selected()));
    if (core::FileExists(path) != 1) {
        ОчиститьКартинку();
        return;
    }
    // The frame just saved into this slot is shown from memory: the file holds the same bytes.
    const bool fresh = grabbed && grabbed->file == path;
    if (fresh)
        platform::IxoOpenWritten(path, grabbed->header, grabbed->pixels, 1);
    else
        platform::IxoOpenFile(path, 1);
    // The rotation applies to the opened image, so it has to precede the conversion and the
    // histogram.
    if (BufferRotation > 0) platform::IxoRotate(BufferRotation);
    auto& w = x_.view.window;
    // Reducing 2048 by 2 gives the 1024 x 1024 view that Picture_Main_Paint expects.
    platform::IxoMakeBmpBits(BufferView, 2048, 2048, 2, 1, w.DisplayMin, w.DisplayMax, w.DisplayMid,
                             w.ImageResolution);
    Picture_Main_Paint();
    // The save has just counted the shared histogram over these very pixels; over the same
    // rectangle a second count would give the same counters.
    const auto& r = grabbed ? grabbed->histRect : platform::grabber::GrabRect{};
    const auto& b = BufferHistRect;
    // After a rotation the same rectangle covers other pixels, so the counters of the save can be
    // reused only for an unrotated image.
    const bool counted = fresh && BufferRotation <= 0 && r.left == b.Left && r.top == b.Top &&
                         r.width == b.Width && r.height == b.Height;
    НарисоватьТонкуюГистограмму(counted);
}

// Shows an empty slot: mid-grey view, no strip and no markers. Hidden markers also cannot be
// dragged, so no window can be set for an image that is not there.
void Form_RingBuffer::ОчиститьКартинку() {
    std::fill(BufferView.begin(), BufferView.end(), std::uint8_t(128));
    Picture_Main_Paint();
    Picture_Hist->clear();
    Image_Min->hide();
    Image_Max->hide();
}

// Makes the selected slot's thumbnail from the opened image and stores it as the slot's bitmap.
// ShowSlot must have opened that same slot before. If the conversion fails, the old thumbnail and
// file stay.
void Form_RingBuffer::RefreshPreview() {
    auto& w = x_.view.window;
    // Reducing 2048 by 8 gives the 256 x 256 pixels saved below.
    if (platform::IxoMakeBmpBits(thumbnail_, 2048, 2048, 8, 1, w.DisplayMin, w.DisplayMax, w.DisplayMid,
                                 w.ImageResolution) < 1)
        return;
    // The bitmap is shown without BufferLut, so the negative must be put into its pixels. Gamma,
    // brightness and contrast are not carried into the thumbnail.
    if (BufferNegative) display::TurnToNegative(thumbnail_);  // as the view above shows the slot
    const int n = Selected();
    const std::string file = RingSlotBitmapPath(x_.ctx, RingSlotName(n));
    core::DeleteFileForce(file);
    platform::SaveImage(file, 256, 256, thumbnail_, 0, platform::Durability::Cached);
    Picture_Buffer[std::size_t(n)]->setPixmap(
        QPixmap(QString::fromStdString(platform::ResolvePath(file).string())));
}

// Converts the opened image again with the changed window; despite its name it opens no file. A
// failure is reported and leaves a grey view instead of the previous picture.
void Form_RingBuffer::ПереоткрытьIXO() {
    auto& w = x_.view.window;
    // A maximum of 65400, for example, is cut to 65000 before the conversion.
    if (w.DisplayMax > 65000) w.DisplayMax = 65000;
    if (platform::IxoMakeBmpBits(BufferView, 2048, 2048, 2, 1, w.DisplayMin, w.DisplayMax, w.DisplayMid,
                                 w.ImageResolution) < 1) {
        if (x_.ctx.messages)
            x_.ctx.messages->Show(x_.ctx.ErrorText + "10211" + x_.ctx.AddressText, "", MsgIcon::Warning);
        std::fill(BufferView.begin(), BufferView.end(), std::uint8_t(128));
    }
    Picture_Main_Paint();
}

// Rebuilds only the table; callers paint afterwards to make the change visible.
void Form_RingBuffer::ПересчитатьПалитру() {
    display::ViewParams v{BufferGamma, BufferBrightness, BufferContrast, BufferNegative};
    display::ПересчитатьПалитру(x_.view.LogTable, v, BufferLut);
}

void Form_RingBuffer::НарисоватьТонкуюГистограмму() { НарисоватьТонкуюГистограмму(false); }

// Draws the strip with one column for each of 1024 histogram values and puts the two window
// markers on it. With counted set, the counters in ImageHistogram are taken as already valid for
// BufferHistRect.
void Form_RingBuffer::НарисоватьТонкуюГистограмму(bool counted) {
    const auto& r = BufferHistRect;
    if (!counted) platform::IxoCalcHist(x_.view.ImageHistogram, r.Left, r.Top, r.Width, r.Height);
    display::FineHistogramArray fine{};
    display::ВычислитьГистограммуТонкую(x_.view.ImageHistogram, fine);
    strip_.fill(palette().color(QPalette::Window));
    Image_Min->hide();
    Image_Max->hide();
    for (int c = 0; c < 1024; ++c) {
        const int v = fine[std::size_t(c)];
        // The colour runs from red to green: 0 gives (255, 0, 0), 100 gives (155, 100, 0) and 254
        // gives (1, 254, 0). The value 255 is set apart as a bluish grey.
        const QRgb colour = v == 255 ? qRgb(117, 117, 128) : qRgb(255 - v, v, 0);
        for (int y = 1; y <= 11; ++y) strip_.setPixel(c, y, colour);
    }
    Picture_Hist->setPixmap(QPixmap::fromImage(strip_));
    auto& w = x_.view.window;
    // When the image yields no window of its own, 1000 to 16000 is used, so that the markers
    // always have a place.
    if (platform::IxoGetGravaPrm(w.DisplayMin, w.DisplayMax, w.DisplayMid, w.ImageResolution) < 1) {
        w.DisplayMin = 1000;
        w.DisplayMax = 16000;
    }
    // markers_ keeps the exact positions and only the labels are rounded to whole pixels, so
    // rounding errors do not add up while dragging.
    display::PlaceStripMarkers(w.DisplayMin, w.DisplayMax, markers_);
    Image_Min->move(Px(markers_.minLeft), Image_Min->y());
    Image_Max->move(Px(markers_.maxLeft), Image_Max->y());
    Image_Min->setToolTip(QString::number(w.DisplayMin));
    Image_Max->setToolTip(QString::number(w.DisplayMax));
    for (QLabel* m : {Image_Min, Image_Max}) {
        m->show();
        m->raise();
    }
}

// Turns a slider position into its parameter, shows it as a percentage and repaints through the
// new table. The pixels in BufferView are not touched.
void Form_RingBuffer::SliderChanged(QScrollBar* bar) {
    const double v = bar->value();
    if (bar == FlatScrollBar_Gamma) {
        BufferGamma = display::GammaOfSlider(v);
        bar->setToolTip(QString::fromStdString(PercentTip(BufferGamma * 100)));
    } else if (bar == FlatScrollBar_Contrast) {
        // Position 25 is neutral: 10 gives 0.4, 25 gives 1.0 and 150 gives 6.0.
        BufferContrast = float(v / 25.0);
        bar->setToolTip(QString::fromStdString(PercentTip(BufferContrast * 100.0)));
    } else {
        // Positions -51 to 51 become -255 to 255; the tooltip then runs from 0 to 200 percent,
        // with 100 at the centre.
        BufferBrightness = float(5 * v);
        bar->setToolTip(QString::fromStdString(PercentTip(BufferBrightness / 255.0 * 100 + 100)));
    }
    ПересчитатьПалитру();
    Picture_Main_Paint();
}

void Form_RingBuffer::FlatScrollBar_Gamma_Change() { SliderChanged(FlatScrollBar_Gamma); }
void Form_RingBuffer::FlatScrollBar_Contrast_Change() { SliderChanged(FlatScrollBar_Contrast); }
void Form_RingBuffer::FlatScrollBar_Brigh_Change() { SliderChanged(FlatScrollBar_Brigh); }
// The three buttons return their sliders to the starting position. The repaint follows from
// valueChanged, which Qt emits only when the value really changes.
void Form_RingBuffer::Image_Gamma_Click() { FlatScrollBar_Gamma->setValue(50); }
void Form_RingBuffer::Image_Contrast_Click() { FlatScrollBar_Contrast->setValue(25); }
void Form_RingBuffer::Image_Brigh_Click() { FlatScrollBar_Brigh->setValue(0); }

// Changes the main view alone; the slot's thumbnail takes the negative over at its next
// RefreshPreview.
void Form_RingBuffer::Check_Negat_Click() {
    BufferNegative = Check_Negat->isChecked();
    ПересчитатьПалитру();
    Picture_Main_Paint();
}

void Form_RingBuffer::Image_Min_MouseDown(float x) {
    MinMarkerDrag = true;
    // The grip point is remembered in twips, measured from the marker's own left edge.
    MinMarkerPressX = x;
}

void Form_RingBuffer::Image_Min_MouseMove(float x) {
    if (!MinMarkerDrag) return;
    // The pointer position is relative to the marker, which follows it, so each move yields only
    // the remaining distance: gripped at 75 and now at 120 means (120 - 75) / 15 = 3 pixels. The
    // picture itself waits for the release.
    display::StepMinMarker(markers_, (x - MinMarkerPressX) / 15.0);
    Image_Min->move(Px(markers_.minLeft), Image_Min->y());
}

void Form_RingBuffer::Image_Min_MouseUp() {
    // A release without a preceding press on the marker must not change the window.
    if (!MinMarkerDrag) return;
    MinMarkerDrag = false;
    // The new limit goes into the shared window first, because MarkerReleased stores and shows
    // what it finds there.
    x_.view.window.DisplayMin = display::MinFromMarker(markers_);
    MarkerReleased(Image_Min, x_.view.window.DisplayMin);
}

// The window of a released marker is stored in the shown slot's file, shown and put into
// the slot's thumbnail.
void Form_RingBuffer::MarkerReleased(QLabel* marker, std::int32_t value) {
    const display::DisplayWindow stored = display::StorableWindow(x_.view.window);
    // The window is stored before the image is converted again, so that the view and the thumbnail
    // are made after the file has its new limits.
    platform::IxoSetGravaPrm(stored.DisplayMin, stored.DisplayMax, stored.DisplayMid, stored.ImageResolution);
    ПереоткрытьIXO();
    marker->setToolTip(QString::number(value));
    marker->raise();
    // Comes last and works on the image still open, which is that of the selected slot.
    RefreshPreview();
}

void Form_RingBuffer::Image_Max_MouseDown(float x) {
    MaxMarkerDrag = true;
    MaxMarkerPressX = x;
}

void Form_RingBuffer::Image_Max_MouseMove(float x) {
    if (!MaxMarkerDrag) return;
    display::StepMaxMarker(markers_, (x - MaxMarkerPressX) / 15.0);
    Image_Max->move(Px(markers_.maxLeft), Image_Max->y());
}

// Same course as for the minimum marker, with the upper limit of the window.
void Form_RingBuffer::Image_Max_MouseUp() {
    if (!MaxMarkerDrag) return;
    MaxMarkerDrag = false;
    x_.view.window.DisplayMax = display::MaxFromMarker(markers_);
    MarkerReleased(Image_Max, x_.view.window.DisplayMax);
}

// Routes mouse events of the thumbnails and markers to their handlers; other events and other
// widgets go to the base class. Qt keeps sending moves and the release to the pressed label even
// outside its bounds, so a drag that leaves the marker still ends properly.
bool Form_RingBuffer::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    const auto* me = static_cast<QMouseEvent*>(event);
    // The handlers expect twips, 15 to the pixel, and divide by 15 again.
    const float x = float(me->position().x() * 15.0);
    for (int i = 0; i < kRingSlots; ++i)
        if (watched == Picture_Buffer[std::size_t(i)]) {
            // Selection happens on the press; moves and releases over a thumbnail are consumed
            // without effect.
            if (type == QEvent::MouseButtonPress) Picture_Buffer_Click(i);
            return true;
        }
    if (watched == Image_Min || watched == Image_Max) {
        const bool min = watched == Image_Min;
        if (type == QEvent::MouseButtonPress)
            min ? Image_Min_MouseDown(x) : Image_Max_MouseDown(x);
        else if (type == QEvent::MouseMove)
            min ? Image_Min_MouseMove(x) : Image_Max_MouseMove(x);
        else
            min ? Image_Min_MouseUp() : Image_Max_MouseUp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace acquisition
