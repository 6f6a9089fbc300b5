#include "workstation/acquisition/form_camera_praparation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QPalette>
#include <QStyle>

#include "core/language.h"
#include "platform/sys/numtext.h"
#include "workstation/acquisition/camera_power.h"
#include "workstation/acquisition/collimator_preparation.h"

namespace acquisition {

namespace {

using platform::ui::MsgIcon;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Positions and sizes in twips, 15 to a pixel at 96 dpi.
QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QFont BigBold() {
    QFont f;
    f.setPointSize(18);
    f.setBold(true);
    return f;
}

void Information(const core::AppContext& ctx, std::string_view text) {
    if (ctx.messages) ctx.messages->Show(text, "", MsgIcon::Information);
}

}  // namespace

Form_CameraPraparation::Form_CameraPraparation(const core::AppContext& ctx, core::StationSettings& s,
                                               AcquisitionState& st, QWidget* mainWindow)
    : QDialog(mainWindow),
      Label1(new QLabel(this)),
      Label2(new QLabel(this)),
      Frame1(new QFrame(this)),
      ProgressBar1(new QProgressBar(Frame1)),
      Picture1(new QLabel(this)),
      Image1(new QLabel(this)),
      Timer1(new QTimer(this)),
      ctx_(ctx),
      s_(s),
      st_(st),
      mainWindow_(mainWindow) {
    setObjectName("Form_CameraPraparation");
    setWindowTitle("Camera preparation");
    setFixedSize(Twips(0, 0, 7200, 3000).size());
    Label1->setObjectName("Label1");
    Label2->setObjectName("Label2");
    Frame1->setObjectName("Frame1");
    ProgressBar1->setObjectName("ProgressBar1");
    Picture1->setObjectName("Picture1");
    Image1->setObjectName("Image1");
    Timer1->setObjectName("Timer1");

    Picture1->setGeometry(Twips(240, 240, 720, 720));
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    Image1->setGeometry(Twips(240, 240, 720, 720));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    Image1->hide();

    Label1->setGeometry(Twips(1200, 240, 5760, 600));
    Label1->setFont(BigBold());
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(red);
    Label1->setText("Warning:");
    Label2->setGeometry(Twips(240, 1080, 6720, 600));
    Label2->setFont(BigBold());
    Label2->setAlignment(Qt::AlignCenter);

    Frame1->setGeometry(Twips(240, 1920, 6720, 720));
    Frame1->setFrameShape(QFrame::Box);
    ProgressBar1->setGeometry(Twips(120, 180, 6480, 360));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

Form_CameraPraparation::~Form_CameraPraparation() = default;

void Form_CameraPraparation::Form_Load() {
    Timer1->start();
    ПодготовитьФорму();
    const DarkFrameSettings d = ReadDarkFrameSettings(ctx_, st_.DarkFrameDue);
    WarmUpSeconds = d.WarmUpSeconds;
    DarkCount1 = d.counts[0];
    DarkCount2 = d.counts[1];
    DarkCount3 = d.counts[2];
    DarkCount4 = d.counts[3];
    if (s_.LoadingTest) Information(ctx_, "Form_CameraPraparation loading");
}

void Form_CameraPraparation::ПодготовитьФорму() {
    auto text = [&](std::string_view section, std::string_view key, std::string_view def) {
        return core::LangTextSave(ctx_, kPreparationWindow, section, key, def);
    };
    setWindowTitle(Q(text("Form", "Form_CameraPraparation_C", "X-Ray preparation")));
    Label1->setText(Q(text("Labels", "Label1_C", "Warning:")));
    preparationText_ = text("Dynamic", "Label1_C1", "Tarvix Cam preparation...");
    tuningText_ = text("Dynamic", "Label1_C2", "Tarvix Cam tuning...");
    calibrationText_ = text("Dynamic", "Label1_C3", "Calibration...");
    darkTexts_.organAutomatic = text("Dynamic", "Label1_C4", "Organ-automatic...");
    darkTexts_.phase = text("Dynamic", "CoolBar1_C", "Phase");
    darkTexts_.filter = text("Dynamic", "CoolBar2_C", "Filter");
}

void Form_CameraPraparation::Timer1_Timer() {
    const std::int32_t t = ++WarmUpTick;
    const std::int32_t w = WarmUpSeconds;
    if (t <= 2) {
        SetLabel1(preparationText_);
        SetBar(0);
        SetLabel2("");
        SetPointers(PointerShape::ArrowHourglass);
        Beep();
    } else if (t == 3) {
        SetLabel1(tuningText_);
        SetBar(0);
        SetLabel2("0%");
        SwitchCameraPower(ctx_, st_.grava, true);
    } else if (t <= w + 3) {
        const int percent = static_cast<int>(platform::RoundHalfEven(double(t - 3) / double(w) * 100.0));
        SetBar(percent);
        SetLabel2(std::to_string(percent) + "%");
    } else if (t == w + 4) {
        SetLabel1(calibrationText_);
        SetBar(0);
        SetLabel2("");
    } else if (t == w + 5) {
        Timer1->stop();
        if (st_.DarkFrameDue) {
            ВыполнитьFon1();
        } else {
            MakeCollimatorPrepare();
            Unload();
        }
    }
}

void Form_CameraPraparation::ВыполнитьFon1() {
    DarkFramesTaken |= RunDarkFrameSeries(ctx_, 1, DarkCount1, st_.grava, *this, darkTexts_);
    ВыполнитьFon2();
}

void Form_CameraPraparation::ВыполнитьFon2() {
    DarkFramesTaken |= RunDarkFrameSeries(ctx_, 2, DarkCount2, st_.grava, *this, darkTexts_);
    ВыполнитьFon3();
}

void Form_CameraPraparation::ВыполнитьFon3() {
    DarkFramesTaken |= RunDarkFrameSeries(ctx_, 3, DarkCount3, st_.grava, *this, darkTexts_);
    ВыполнитьFon4();
}

void Form_CameraPraparation::ВыполнитьFon4() {
    DarkFramesTaken |= RunDarkFrameSeries(ctx_, 4, DarkCount4, st_.grava, *this, darkTexts_);
    st_.grava.GrabSetBinning(1);
    st_.grava.GrabSetFreq(4);
    // A day without a single dark frame must not count as done.
    if (DarkFramesTaken) {
        const platform::LocalTime today = ctx_.clock ? ctx_.clock->Now() : platform::SystemClock().Now();
        WriteDarkFrameStamp(ctx_, today);
    }
    Repaint();
    Pause(ctx_, 500);
    MakeCollimatorPrepare();
    Unload();
}

void Form_CameraPraparation::MakeCollimatorPrepare() {
    acquisition::MakeCollimatorPrepare(ctx_, s_, st_, *this);
}

void Form_CameraPraparation::Form_Unload() {
    SwitchCameraPower(ctx_, st_.grava, false);
    SetPointers(PointerShape::Normal);
    if (mainWindow_) mainWindow_->update();
}

void Form_CameraPraparation::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    Timer1->stop();
    Form_Unload();
    QDialog::done(QDialog::Accepted);
}

void Form_CameraPraparation::closeEvent(QCloseEvent* event) {
    Unload();
    event->accept();
}

void Form_CameraPraparation::reject() { Unload(); }

void Form_CameraPraparation::SetLabel1(std::string_view text) { Label1->setText(Q(text)); }
void Form_CameraPraparation::SetLabel2(std::string_view text) { Label2->setText(Q(text)); }
void Form_CameraPraparation::SetBarRange(int maximum) { ProgressBar1->setRange(0, maximum); }
void Form_CameraPraparation::SetBar(int value) { ProgressBar1->setValue(value); }
void Form_CameraPraparation::Repaint() { repaint(); }

void Form_CameraPraparation::SetPointers(PointerShape shape) {
    for (QWidget* w : {static_cast<QWidget*>(this), mainWindow_}) {
        if (!w) continue;
        if (shape == PointerShape::Normal)
            w->unsetCursor();
        else
            w->setCursor(shape == PointerShape::Hourglass ? Qt::WaitCursor : Qt::BusyCursor);
    }
}

void Form_CameraPraparation::Beep() { QApplication::beep(); }

void Form_CameraPraparation::ShowCollimatorPicture() { Picture1->setPixmap(Image1->pixmap()); }

void MakeFon(const core::AppContext& ctx, core::StationSettings& s, AcquisitionState& st, bool archiveShown,
             QTimer* timerMessage, QWidget* mainWindow) {
    if (s.XRayStation == 0 || archiveShown || s.ConsoleCur != 1) return;
    if (timerMessage) timerMessage->stop();
    if (s.LoadingTest) Information(ctx, "begin Load Form_CameraPraparation");
    {
        Form_CameraPraparation form(ctx, s, st, mainWindow);
        form.Form_Load();
        form.exec();
    }
    if (s.LoadingTest) Information(ctx, "end Load Form_CameraPraparation");
    if (timerMessage && s.ConsoleNum > 1) timerMessage->start();
}

}  // namespace acquisition
