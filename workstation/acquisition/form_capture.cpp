#include "workstation/acquisition/form_capture.h"

#include <QApplication>
#include <QPainter>
#include <cstdio>
#include <stdexcept>

#include "core/apply_language.h"
#include "core/event_log.h"
#include "core/settings_access.h"
#include "workstation/exposure/generator_protocol1.h"

namespace acquisition {

namespace {

QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

void CaptureIndicator::SetFilled(bool filled) {
    filled_ = filled;
    update();
}

void CaptureIndicator::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(filled_ ? QBrush(QColor(0, 255, 0)) : Qt::NoBrush);
    g.drawEllipse(rect().adjusted(1, 1, -2, -2));
}

Form_Capture::Form_Capture(const core::AppContext& ctx, const core::StationSettings& s, XRayState& st,
                           platform::grabber::Grava& grava, exposure::ExposureDevices* devices,
                           QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint),
      Image1(new QLabel(this)),
      Label_ParamXRay(new QLabel(this)),
      ProgressBar_XRay(new QProgressBar(this)),
      Shape1(new CaptureIndicator(this)),
      Command_CancelXRay(new QPushButton(QString::fromUtf8("Отмена"), this)),
      Timer_Capture(new QTimer(this)),
      ctx_(ctx),
      s_(s),
      st_(st),
      grava_(grava),
      devices_(devices) {
    setObjectName("Form_Capture");
    setWindowTitle(QString::fromUtf8("CЪЕМКА КАДРА"));
    setModal(true);
    setGeometry(Twips(4305, 5805, 7290, 2160));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(p);
    setAutoFillBackground(true);
    Image1->setObjectName("Image1");
    Image1->setGeometry(Twips(120, 120, 1920, 1920));
    Image1->setScaledContents(true);
    Label_ParamXRay->setObjectName("Label_ParamXRay");
    Label_ParamXRay->setGeometry(Twips(2040, 120, 5055, 375));
    Label_ParamXRay->setIndent(8);  // the text starts where the progress bar does, off the picture
    ProgressBar_XRay->setObjectName("ProgressBar_XRay");
    ProgressBar_XRay->setGeometry(Twips(2160, 720, 4935, 375));
    ProgressBar_XRay->setTextVisible(false);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(Twips(2160, 1320, 615, 615));
    Command_CancelXRay->setObjectName("Command_CancelXRay");
    Command_CancelXRay->setGeometry(Twips(5520, 1560, 1575, 495));
    QFont f("MS Sans Serif");
    f.setPointSizeF(9.75);
    f.setBold(true);
    Command_CancelXRay->setFont(f);
    connect(Command_CancelXRay, &QPushButton::clicked, this, [this] { Command_CancelXRay_Click(); });
    Timer_Capture->setObjectName("Timer_Capture");
    Timer_Capture->setInterval(55);
    connect(Timer_Capture, &QTimer::timeout, this, [this] { Timer_Capture_Timer(); });
    Form_Load();
}

void Form_Capture::SetExam(std::string examId, examstore::ExamRecord* current, std::int32_t curExamIndex) {
    examId_ = std::move(examId);
    current_ = current;
    curExamIndex_ = curExamIndex;
}

void Form_Capture::Form_Load() {
    try {
        core::ApplyLanguage(ctx_, *this);
        ProgressBar_XRay->setRange(0, kCaptureTickLimit);
        Shape1->SetFilled(false);
    } catch (const std::exception&) {
    }
}

void Form_Capture::Form_Activate() {
    const platform::LocalTime t = ctx_.clock->Now();
    char date[32], time[32];
    std::snprintf(date, sizeof date, "%04d.%02d.%02d", t.year, t.month, t.day);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    CaptureLogSection = date;
    const std::string tail = examId_ + " " + time;
    CaptureLogKeyTaken = "IsCap" + tail;
    CaptureLogKeyHasImage = "XRay?" + tail;
    CaptureLogKeyTimeOut = "TOut" + tail;
    st_.FrameCaptured = false;
    CaptureTicks = 0;
    RearmCount = 0;
    ProgressBar_XRay->setValue(0);
    Shape1->SetFilled(false);
    Timer_Capture->start();
}

void Form_Capture::Form_Deactivate() {
    Timer_Capture->stop();
    CaptureTicks = 0;
    RearmCount = 0;
    ProgressBar_XRay->setValue(0);
    Shape1->SetFilled(false);
}

void Form_Capture::Command_CancelXRay_Click() { Выход(); }

void Form_Capture::Выход() {
    Timer_Capture->stop();
    if (isVisible()) done(0);
    CaptureTicks = 0;
    RearmCount = 0;
    ProgressBar_XRay->setValue(0);
    Shape1->SetFilled(false);
}

void Form_Capture::ShowModal(const std::function<void(QDialog&, QTimer&)>& runner) {
    activatedByCall_ = true;
    Form_Activate();
    if (runner)
        runner(*this, *Timer_Capture);
    else
        exec();
    activatedByCall_ = false;
}

void Form_Capture::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!activatedByCall_) Form_Activate();
}

void Form_Capture::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    Form_Deactivate();
}

std::string Form_Capture::Status(std::int64_t n) const {
    return std::to_string(n) + " N_Xray" + std::to_string(curExamIndex_) +
           " TimEnab=" + TrueFalse(Timer_Capture->isActive()) + " Capture=" + TrueFalse(st_.FrameCaptured) +
           " tm=" + std::to_string(CaptureTicks);
}

void Form_Capture::Log(const std::string& key, const std::string& value) const {
    if (s_.WriteLogFile == 1) core::WriteErrorEntry(ctx_, CaptureLogSection, key, value, kCameraLog);
}

void Form_Capture::TakeFrame(std::string_view logValue) {
    Timer_Capture->stop();
    QApplication::beep();
    Shape1->SetFilled(true);
    Shape1->repaint();
    ctx_.clock->Sleep(110);
    st_.FrameCaptured = true;
    Выход();
    Log(CaptureLogKeyTaken, std::string(logValue));
}

void Form_Capture::Timer_Capture_Timer() {
    try {
        Tick();
    } catch (const std::exception&) {
        if (ctx_.messages)
            ctx_.messages->Show(ctx_.ErrorText + "2001" + ctx_.AddressText, "",
                                platform::ui::MsgIcon::Critical);
        st_.FrameCaptured = false;
        Выход();
    }
}

void Form_Capture::Tick() {
    const std::int32_t t = ++CaptureTicks;
    if (st_.FrameCaptured) return;

    if (st_.DemoMode == 1) {
        if (core::IniGetInt(ctx_, "Demo", "UseCom1", 0) == 1) {
            if (t > kCaptureTickLimit) {
                st_.FrameCaptured = false;
                Timer_Capture->stop();
                Log(CaptureLogKeyTaken, "Demo-TOut");
                Выход();
            }
            ProgressBar_XRay->setValue(std::min(CaptureTicks, kCaptureTickLimit));
            st_.FrameCaptured = false;
            const std::int32_t probe = devices_ ? exposure::ProbeCom1(*devices_) : 1;
            if (probe < 1) return;
            TakeFrame("DemoComTrue");
            return;
        }
        st_.FrameCaptured = false;
        ProgressBar_XRay->setValue(std::min(t, kCaptureTickLimit));
        if (t <= 40) return;
        TakeFrame("Demo-Cap_True");
        return;
    }

    if (t > kCaptureTickLimit) {
        st_.FrameCaptured = false;
        Timer_Capture->stop();
        Log(CaptureLogKeyTimeOut, Status(ImageTaken()));
        Выход();
    }
    ProgressBar_XRay->setValue(std::min(CaptureTicks, kCaptureTickLimit));
    st_.FrameCaptured = false;
    std::int32_t g = 0;
    if (ImageTaken() != 0) {
        Log(CaptureLogKeyHasImage, Status(ImageTaken()));
        Выход();
        return;
    }
    g = grava_.GrabIsCaptured();
    if (g <= 0) return;
    if (g > 2) {
        if (current_) current_->imageTaken = 1;
        Timer_Capture->stop();
        st_.FrameCaptured = true;
        Shape1->SetFilled(true);
        Shape1->repaint();
        ctx_.clock->Sleep(110);
        Log(CaptureLogKeyTaken, Status(g) + " s=" + std::to_string(RearmCount));
        Выход();
        return;
    }
    const std::int32_t s = grava_.GrabStartInput();
    ++RearmCount;
    if (s > 0) return;
    Log(CaptureLogKeyTaken + " GSI" + std::to_string(RearmCount) + ":" + std::to_string(s),
        std::to_string(ImageTaken()) + ", N_Xray:" + std::to_string(curExamIndex_));
    Выход();
}

}  // namespace acquisition
