// The image viewer's window and its load: controls, the opening of an Ixo image or a legacy
// grey picture, the slider's place and the size rule.
#include "archiveviewer/viewers/form1.h"

#include <QIcon>
#include <QPixmap>
#include <QResizeEvent>
#include <algorithm>

#include "archiveviewer/viewers/legacy_bitmap.h"
#include "archiveviewer/viewers/number_text.h"
#include "archiveviewer/viewers/view_open.h"
#include "archiveviewer/viewers/viewer_toolbar.h"
#include "core/file_helpers.h"
#include "platform/sys/numtext.h"
#include "core/settings_access.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/make_control.h"

namespace viewers {

namespace {

constexpr int kToolbarHeight = 28;

}  // namespace

QFont ViewerFont() {
    QFont f("MS Sans Serif");
    f.setPointSize(8);
    return f;
}

Form1::Form1(ViewerScope scope, QWidget* parent) : QWidget(parent), s_(std::move(scope)) {
    setObjectName("Form1");
    setWindowTitle(QString::fromStdString(s_.values.ViewerWindowCaption));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ViewerFont());
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setGeometry(0, 0, 1035, kToolbarHeight);
    AddToolbarEntries(*Toolbar1,
                      {{"Rotate", false, "Rotate"},
                       {nullptr, false, nullptr},
                       {"ZoomIn", false, "Zoom In"},
                       {"ZoomOut", false, "Zoom Out"},
                       {nullptr, false, nullptr},
                       {"Negat", true, "Negative"},
                       {"Trans", true, "Transform to standard"},
                       {"Ench", false, "Edge enhancement"},
                       {"Smooth", false, "Smoothing"},
                       {"Undo", false, "Undo all"},
                       {"Property", false, "Filtration property"},
                       {nullptr, false, nullptr},
                       {"Lin", true, "Distance"},
                       {"Angle", true, "Angle"},
                       {nullptr, false, nullptr},
                       {"Save", false, "Save as..."},
                       {"Print", false, "Print"},
                       {"Copy", false, "Copy to internal  clipboard"}},
                      s_.ctx.AppPath, [this](const std::string& key) { Toolbar1_ButtonClick(key); });
    Picture_Main = new PictureBox(this, QColor(9, 9, 9));
    Picture_Main->setObjectName("Picture_Main");
    Picture_Main->move(0, kToolbarHeight);
    // Zoomed in, the picture may be larger than the window: the window shows part of it.
    Picture_Main->setProperty("pannedView", true);
    Picture_Main->onMouseDown = [this](int b, int sh, float x, float y) { Picture_Main_MouseDown(b, sh, x, y); };
    Picture_Main->onMouseMove = [this](int b, int sh, float x, float y) { Picture_Main_MouseMove(b, sh, x, y); };
    Picture_Main->onMouseUp = [this](int b, int sh, float x, float y) { Picture_Main_MouseUp(b, sh, x, y); };
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        panels_[std::size_t(i)] = new QLabel(StatusBar1);
        panels_[std::size_t(i)]->setObjectName(QString("StatusBar1_Panel%1").arg(i + 1));
        StatusBar1->addWidget(panels_[std::size_t(i)]);
    }
    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName("Slider1");
    Slider1->setRange(0, 32);
    Slider1->setToolTip("Window");
    connect(Slider1, &QSlider::sliderReleased, this, [this] { Slider1_Scroll(); });
    connect(Slider1, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove) QMetaObject::invokeMethod(this, [this] { Slider1_Scroll(); }, Qt::QueuedConnection);
    });
    ViewBuffer.assign(kViewBytes, 0);
    ImagePathBytes.assign(256, 0);
    Form_Load();
}

QAction* Form1::Button(const std::string& key) const { return ToolbarButton(*Toolbar1, key); }

void Form1::SetStatus(int panel, const std::string& text) {
    panels_[std::size_t(panel - 1)]->setText(QString::fromStdString(text));
}

void Form1::StepLog(const std::string& key, const std::string& value) {
    if (s_.values.ViewerLogOn && s_.links.LogViewer) s_.links.LogViewer(key, value);
}

void Form1::Message(const std::string& text, platform::ui::MsgIcon icon) {
    if (s_.ctx.messages) s_.ctx.messages->Show(text, "", icon);
}

std::string Form1::ImagePath() const {
    std::string path;
    core::AnsiBytesToText(s_.ctx, ImagePathBytes, path);
    return path;
}

void Form1::SetPictureSize() {
    const int side = ZoomSizesOf(ZoomMode).pictureSide;
    Picture_Main->resize(side, side);
}

void Form1::Form_Load() {
    ViewerValues& v = s_.values;
    StepLog("Form1:Form_Load1", "Begin");
    // 2, 3.
    ZoomMode = v.view.ZoomDefault;
    SetPictureSize();
    if (ZoomMode == 0) Button("ZoomOut")->setEnabled(false);
    if (ZoomMode == 3) Button("ZoomIn")->setEnabled(false);
    loadSize_ = QSize(v.view.WidthDefault, v.view.HeigthDefault);
    ResizeWindow(*this, loadSize_.width(), loadSize_.height());
    PanLeft = float(v.view.LeftDefault);
    PanTop = -float(v.view.TopDefault);
    StepLog("Form1:Form_Load2", "Begin Create of controls");
    // 5, 6, 7.
    PaletteDragEnabled = true;
    FromWorkingData = v.ImageFromWorkingData;
    StepLog("Form1:Form_Load3", "Begin Create of palette");
    ContrastGain = 1;
    BrightnessShift = 0;
    NegativeOn = v.view.NegativeDefault == 1;
    ПодготовитьПалитру();
    if (NegativeOn) {
        Button("Negat")->setChecked(true);
        ПересчитатьПалитру(ContrastGain, BrightnessShift);
    }
    SetStatus(2, "B=100%, C=100%");
    // 8.
    if (!IsLegacyCaption(v.ViewerWindowCaption)) {
        std::copy_n(v.ViewerImagePathBytes.begin(), std::min<std::size_t>(256, v.ViewerImagePathBytes.size()),
                    ImagePathBytes.begin());
        if (FromWorkingData && s_.links.WaitWhileCaptureMarker) s_.links.WaitWhileCaptureMarker();
        StepLog("Form1:Form_Load4", "Begin IxoOpenFile " + std::to_string(int(ImagePathBytes[0])));
        const std::string path = ImagePath();
        if (platform::IxoOpenFile(path, 0) < 1) {
            Message("Image is not found", platform::ui::MsgIcon::None);
        } else {
            StepLog("Form1:Form_Load5", "Begin IxoGetDword");
            std::int32_t code = 0;
            OpeningRotation = platform::IxoGetDword(path, "Preprocessing", "Rotate", code) > 0 ? code
                                                                                              : v.ViewerRotateDefault;
            if (OpeningRotation > 0) platform::IxoRotate(OpeningRotation);
            StepLog("Form1:Form_Load6", "Begin IxoMakeBmpBits");
            // An empty window: the library renders with the image's stored one and returns it.
            MinHist = MaxHist = MedHist = 0;
            platform::IxoMakeBmpBits(ViewBuffer, 2048, 2048, 2, 1, MinHist, MaxHist, MedHist, ImageResolution);
            v.MinHistRW = MinHist, v.MaxHistRW = MaxHist, v.MedHistRW = MedHist;
            StepLog("Form1:Form_Load61", "End IxoMakeBmpBits");
            StepLog("Form1:Form_Load62", "MinHistRW=" + std::to_string(MinHist));
            StepLog("Form1:Form_Load63", "MaxHistRW=" + std::to_string(MaxHist));
            StepLog("Form1:Form_Load64", "MedHistRW=" + std::to_string(MedHist));
            StepLog("Form1:Form_Load65", "lResolutionPicselPer1000mmCurrentImage=" + std::to_string(ImageResolution));
            if (ImageResolution == 0) ImageResolution = 5400;
            Slider1->setValue(SliderValueOf(MaxHist));
            StepLog("Form1:Form_Load66", "Beg IxoCalcHist");
            Histogram.assign(65536, 0);
            platform::IxoCalcHist(Histogram, 100, 100, 1800, 1800);
            StepLog("Form1:Form_Load67", "Beg CalculateHist");
            SliderBand = SliderBandOf(Histogram);
            Slider1->setToolTip(QString("Window %1 000 (95 %: %2 000)").arg(Slider1->value()).arg(SliderBand));
            StepLog("Form1:Form_Load68", "End CalculateHist");
        }
    } else {
        Slider1->hide();
        Button("Rotate")->setEnabled(false);
        LegacyImagePath = v.LegacyObjectPath;
        StepLog("Form1:Form_Load69", "Beg CreateSerMass");
        ПроверитьФайлЗаполнитьМассивСерый(ViewBuffer, LegacyImagePath);
        StepLog("Form1:Form_Load691", "Beg FindNumeric");
        ReadLegacyResolution();
    }
    StepLog("Form1:Form_Load7", "Begin Picture_Main_Paint");
    Picture_Main_Paint();
    // 12.
    EnhanceAperture = core::IniGetIntSave(s_.ctx, "Processing", "ApertL", 5);
    EnhanceKoefS = core::IniGetIntSave(s_.ctx, "Processing", "KoefSL", 100);
    EnhanceKoefHF = core::IniGetIntSave(s_.ctx, "Processing", "KoefHFL", 100);
    EnhanceShift = core::IniGetIntSave(s_.ctx, "Processing", "ShiftL", 0);
    v.EnhanceSetLetter = "L";
    SmoothAperture = core::IniGetIntSave(s_.ctx, "Processing", "ApertNoiseL", 1);
    v.SmoothSetLetter = "L";
    StepLog("Form1:Form_Load8", "End");
}

void Form1::ReadLegacyResolution() {
    ImageResolution = 5200;
    const int k = LegacyStoreNumber(s_.values.ViewerWindowCaption);
    // A store the settings do not list keeps the default.
    if (k < 1 || std::size_t(k) > s_.values.LegacyStorePaths.size()) return;
    std::string text;
    platform::GetProfileString(s_.values.LegacyStorePaths[std::size_t(k - 1)] + "\\uxf.ini", "image", "Resolution",
                               "5.2", text, s_.ctx.codePage);
    const auto cut = std::find_if(text.begin(), text.end(), [](char c) { return (unsigned char)c < 32; });
    text.erase(cut, text.end());
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    double number = 0;
    if (НайтиЧисло(text, number) == 1) ImageResolution = std::int32_t(platform::RoundHalfEven(number * 1000));
}

std::int32_t Form1::ПроверитьФайлЗаполнитьМассивСерый(std::vector<std::uint8_t>& view, const std::string& path) {
    const GreyBitmapRead r = ReadGreyBitmapFile(path, view);
    if (r == GreyBitmapRead::Placed) return 1;
    Message(std::string(GreyBitmapMessage(r)),
            r == GreyBitmapRead::TooBig ? platform::ui::MsgIcon::Warning : platform::ui::MsgIcon::None);
    return -1;
}

void Form1::Form_Activate() {
    StepLog("Form1:Form_Activate1", "Beg IxoOpenFile " + std::to_string(int(ImagePathBytes[0])));
    StepLog("Form1:Form_Activate2", "End IxoOpenFile");
}

bool Form1::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(e);
}

void Form1::resizeEvent(QResizeEvent* e) {
    StepLog("Form1:Form_Resize1", "Beg");
    const ZoomSizes z = ZoomSizesOf(ZoomMode);
    const QSize now = e->size();
    if (now.width() > z.windowWidth || now.height() > z.windowHeight) {
        // One dimension at a time, as the next resize handles the other.
        if (now.width() <= z.windowWidth)
            ResizeWindow(*this, now.width(), z.windowHeight);
        else
            ResizeWindow(*this, z.windowWidth, now.height());
    }
    const int w = width(), h = height();
    Toolbar1->resize(w, kToolbarHeight);
    StatusBar1->setGeometry(0, h - 22, w, 22);
    const int sliderWidth = w * 55 / 100;
    Slider1->setGeometry(w - sliderWidth - 2, h - 21, sliderWidth, 20);
    Slider1->raise();
    // Panel 3 takes the room left of the slider (all of it without one).
    const QFontMetrics fm(font());
    const int p1 = fm.horizontalAdvance("1000") + 10, p2 = fm.horizontalAdvance("B=150%, C=200%") + 10;
    const int right = Slider1->isVisibleTo(this) || !IsLegacyCaption(Caption()) ? Slider1->x() : w;
    panels_[0]->setFixedWidth(p1);
    panels_[1]->setFixedWidth(p2);
    panels_[2]->setFixedWidth(std::max(40, right - p1 - p2 - 16));
    StepLog("Form1:Form_Resize2", "End");
}

}  // namespace viewers
