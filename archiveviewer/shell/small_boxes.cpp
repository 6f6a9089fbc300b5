/*
 * Builds three fixed-size dialogs and the wait that uses one of them. The statistics box runs
 * modally until it is closed. The other two hold the wait pointer from constructor to destructor,
 * so their lifetime sets how long it shows. One is drawn at once and returns to its caller; the
 * other runs its own event loop, in which a timer looks for the capture marker.
 */
#include "archiveviewer/shell/small_boxes.h"

#include <QApplication>
#include <QFont>
#include <QShowEvent>

#include "archiveviewer/shell/viewer_helpers.h"
#include "core/language.h"
#include "platform/sys/codepage.h"
#include "platform/ui/make_control.h"

namespace archiveviewer {

namespace {

using platform::ui::Make;
// CustomizeWindowHint drops the default title bar buttons, so a box has a close button only if it
// adds the hint itself.
constexpr Qt::WindowFlags kBoxFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

QFont BoxFont(int points, bool bold) {
    QFont f("MS Sans Serif");
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

}  // namespace

// 4650 × 1035 twips.
Form_Statistics::Form_Statistics(const Viewer& v, QWidget* parent) : QDialog(parent) {
    setObjectName("Form_Statistics");
    setWindowTitle("Statistics");
    setWindowFlags(kBoxFlags | Qt::WindowCloseButtonHint);
    setFixedSize(310, 69);
    Label_String = Make<QLabel>(this, "Label_String", 8, 8, 200, 40);
    Label_String->setWordWrap(true);
    Command_Close = Make<QPushButton>(this, "Command_Close", 216, 14, 86, 28, "Close");
    Command_Close->setDefault(true);
    // Compared in upper case, so "Rus" matches too.
    if (platform::UpperText(v.ctx.LangCode) == "RUS") Command_Close->setText(QString::fromUtf8("Закрыть"));
    connect(Command_Close, &QPushButton::clicked, this, &QDialog::accept);
}

void Form_Statistics::ShowCount(const std::string& ofCaption, long long rows) {
    setWindowTitle(QString::fromStdString("Statistics |" + ofCaption));
    Label_String->setText(QString::fromStdString("Number of strings: " + std::to_string(rows)));
    exec();
}

// 7725 × 870 twips, centred.
Form5::Form5(QWidget* parent) : QDialog(parent) {
    setObjectName("Form5");
    setWindowTitle("Action");
    setWindowFlags(kBoxFlags | Qt::Tool);
    setFixedSize(515, 58);
    Label2 = Make<QLabel>(this, "Label2", 0, 0, 515, 16, "Tarvix Viewer");
    Label2->setAutoFillBackground(true);
    QPalette strip = Label2->palette();
    strip.setColor(QPalette::Window, QColor(0, 0, 128));
    strip.setColor(QPalette::WindowText, Qt::white);
    Label2->setPalette(strip);
    Label2->setFont(BoxFont(8, true));
    Label2->setIndent(6);
    Label1 = Make<QLabel>(this, "Label1", 0, 16, 515, 42, "Data loading. Please wait...");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(BoxFont(18, true));
    // Override cursors form a stack: each push here needs the one pop in the destructor, which
    // also keeps nested boxes in balance.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Form5::~Form5() { QApplication::restoreOverrideCursor(); }

void Form5::ShowNow(const std::string& text) {
    Label1->setText(QString::fromStdString(text));
    // Centres on the top-level window that holds the parent; without a parent the position is left
    // to the system. For this 515 × 58 box rect().center() is (257, 28), so an owner centred at
    // (800, 450) puts the corner at (543, 422).
    if (QWidget* screen = parentWidget() ? parentWidget()->window() : nullptr)
        move(screen->geometry().center() - rect().center());
    show();
    repaint();
    // The caller's step may keep the event loop from running, so pending events are handled now.
    // User input stays queued, so a click cannot start another action from inside this call.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// 5565 × 1020 twips, centred on its owner.
Form_ServerIsBusy::Form_ServerIsBusy(const Viewer& v, QWidget* parent) : QDialog(parent), v_(v) {
    setObjectName("Form_ServerIsBusy");
    setWindowTitle("Server State");
    setWindowFlags(kBoxFlags | Qt::Tool);
    setFixedSize(371, 68);
    Label1 = Make<QLabel>(this, "Label1", 0, 2, 371, 40);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(BoxFont(24, false));
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(red);
    Label1->setText(QString::fromStdString(
        core::LangTextSave(v.ctx, "Form_Main", "Captions", "Caption1010", "Tarvix Server is busy !")));
    ProgressBar1 = Make<QProgressBar>(this, "ProgressBar1", 8, 46, 355, 16);
    ProgressBar1->setRange(0, kBusyTicksAtMost);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    Timer1 = new QTimer(this);
    // The first look at the marker comes one second after construction, and ticks arrive only
    // while an event loop runs, here that of exec().
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Form_ServerIsBusy::~Form_ServerIsBusy() { QApplication::restoreOverrideCursor(); }

void Form_ServerIsBusy::showEvent(QShowEvent* e) {
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        move(owner->geometry().center() - rect().center());
    QDialog::showEvent(e);
}

void Form_ServerIsBusy::Timer1_Timer() {
    // A result of 0 or below counts as gone. This tick is then not counted, so ticks_ holds only
    // the looks that found the marker.
    if (PathExistsByFind(v_.ctx.WorkPath + "\\IsCapture.123") <= 0) {
        Timer1->stop();
        done(QDialog::Accepted);
        return;
    }
    ++ticks_;
    ProgressBar1->setValue(std::min(ticks_, kBusyTicksAtMost));
    // At one tick a second this ends the wait after about 67 seconds, with the bar full. The
    // result is Accepted here as well, so it does not tell a time-out from a marker that went
    // away.
    if (ticks_ >= kBusyTicksAtMost) {
        Timer1->stop();
        done(QDialog::Accepted);
    }
}

void WaitWhileCaptureMarker(const Viewer& v, QWidget* parent) {
    // Asked before the box is built, so nothing flashes up when there is no need to wait. After a
    // time-out the function returns with the marker still in place.
    if (!CaptureMarkerBlocksReading(v)) return;
    Form_ServerIsBusy box(v, parent);
    box.exec();
}

}  // namespace archiveviewer
