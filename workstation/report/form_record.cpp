#include "workstation/report/form_record.h"

#include <QCloseEvent>
#include <QPixmap>

#include "core/apply_language.h"
#include "core/file_helpers.h"
#include "platform/sys/paths.h"
#include "platform/ui/make_control.h"

namespace report {

using platform::ui::Make;

namespace {
constexpr int kTwips = 15;
QRect At(int x, int y, int w, int h) { return QRect(x / kTwips, y / kTwips, w / kTwips, h / kTwips); }

QIcon Picture(const core::AppContext& ctx, const char* name) {
    return QIcon(QPixmap(QString::fromStdString(platform::ResolvePath(ctx.AppPath + "\\ICO\\" + name).string())));
}
}  // namespace

Form_Record::Form_Record(const core::AppContext& ctx, const std::string& recordingFile, const std::string& voiceNote,
                         int seconds, QWidget* parent)
    : QDialog(parent), ctx_(ctx), voiceNote_(voiceNote) {
    setObjectName("Form_Record");
    setWindowTitle("Record");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(2400 / kTwips, 1230 / kTwips);
    ProgressBar1 = Make<QProgressBar>(this, "ProgressBar1", At(120, 120, 1695, 375));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 10 * seconds);
    Label_Sec = Make<QLabel>(this, "Label_Sec", At(1920, 120, 375, 375), "1");
    Label_Sec->setAlignment(Qt::AlignCenter);
    QFont bold = Label_Sec->font();
    bold.setBold(true);
    Label_Sec->setFont(bold);
    MMControl1 = Make<QWidget>(this, "MMControl1", At(120, 720, 1680, 390));
    Command_Record = Make<QPushButton>(MMControl1, "Command_Record", 0, 0, 56, 26);
    Command_Stop = Make<QPushButton>(MMControl1, "Command_Stop", 56, 0, 56, 26);
    Command_WAV = Make<QPushButton>(this, "Command_WAV", At(1920, 720, 375, 375));
    core::ApplyLanguage(ctx_, *this);
    Command_Record->setIcon(Picture(ctx_, "RecordStart.bmp"));
    Command_Stop->setIcon(Picture(ctx_, "RecordStop.bmp"));
    Command_WAV->setIcon(Picture(ctx_, "RecordPlay.bmp"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(100);
    recorder_.Open(recordingFile);
    startRecording = [this] { return recorder_.Record(); };
    saveRecording = [this] { recorder_.Save(); };
    connect(Command_Record, &QPushButton::clicked, this, [this] { MMControl1_Record(); });
    connect(Command_Stop, &QPushButton::clicked, this, [this] { MMControl1_Stop(); });
    connect(Command_WAV, &QPushButton::clicked, this, [this] { Command_WAV_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

Form_Record::~Form_Record() = default;

void Form_Record::MMControl1_Record() {
    if (started_ || !startRecording()) return;
    started_ = true;
    ticks_ = 0;
    ProgressBar1->setValue(ProgressBar1->minimum());
    Timer1->start();
}

void Form_Record::Timer1_Timer() {
    const int maximum = ProgressBar1->maximum();
    if (maximum <= 0) return;
    ticks_ = (ticks_ + 1) % maximum;
    ProgressBar1->setValue(ticks_);
    Label_Sec->setText(QString::number(ticks_ / 10 + 1));
    if (ticks_ == maximum - 1) close();
}

void Form_Record::Command_WAV_Click() {
    if (core::FileSizeOrMissing(voiceNote_) > 0) platform::ui::PlayWaveBlocking(voiceNote_);
}

void Form_Record::Unload() {
    Timer1->stop();
    if (started_ && !saved_) {
        saved_ = true;
        saveRecording();
    }
}

void Form_Record::closeEvent(QCloseEvent* e) {
    Unload();
    QDialog::closeEvent(e);
}

void Form_Record::done(int r) {
    Unload();
    QDialog::done(r);
}

}  // namespace report
