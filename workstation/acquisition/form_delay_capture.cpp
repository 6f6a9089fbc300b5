/*
 * Counts half-second timer ticks against the progress bar's maximum and closes the window by
 * itself on the first tick beyond it. The constructor lays the controls out, runs Form_Load to
 * clear the caller's flag and the counter, and starts the timer, so the wait can run out before
 * ShowModal is called. unloaded_ records that end, and both ShowModal and the tick handler return
 * at once when it is set. The window draws its own raised border, because it has no system frame.
 */
#include "workstation/acquisition/form_delay_capture.h"

#include <QPainter>

namespace acquisition {

namespace {

// Sizes are given in twips at 15 to the pixel, so 7290 x 2160 becomes 486 x 144 pixels; the
// integer division drops any remainder.
QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// A red line of width 3 from corner to corner of its own rectangle, drawn over what lies
// beneath it.
class DiagonalLine : public QWidget {
  public:
    DiagonalLine(QWidget* parent, bool fromTopLeft) : QWidget(parent), fromTopLeft_(fromTopLeft) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without a background of its own the widget leaves the picture under the line visible.
        setAttribute(Qt::WA_NoSystemBackground);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.setPen(QPen(Qt::red, 3));
        const QRect r = rect().adjusted(0, 0, -1, -1);
        if (fromTopLeft_)
            g.drawLine(r.topLeft(), r.bottomRight());
        else
            g.drawLine(r.topRight(), r.bottomLeft());
    }

  private:
    bool fromTopLeft_;
};

}  // namespace

// Keeps a reference to frameCaptured, so the caller's variable must outlive the window.
Form_DelayCapture::Form_DelayCapture(std::int32_t delayCameraStart, bool& frameCaptured,
                                     const QPixmap& buttonPicture, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool),
      Image1(new QLabel(this)),
      Line1(new DiagonalLine(this, true)),
      Line2(new DiagonalLine(this, false)),
      Label_ParamXRay(new QLabel(this)),
      ProgressBar_XRay(new QProgressBar(this)),
      Timer_Capture(new QTimer(this)),
      delay_(delayCameraStart),
      frameCaptured_(frameCaptured),
      picture_(buttonPicture) {
    setObjectName("Form_DelayCapture");
    setModal(true);
    setGeometry(Twips(4305, 5805, 7290, 2160));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(p);
    setAutoFillBackground(true);
    Image1->setObjectName("Image1");
    Image1->setGeometry(Twips(120, 120, 1920, 1920));
    Image1->setScaledContents(true);
    for (QWidget* line : {Line1, Line2}) {
        line->setGeometry(Image1->geometry());
        line->raise();
    }
    Line1->setObjectName("Line1");
    Line2->setObjectName("Line2");
    Label_ParamXRay->setObjectName("Label_ParamXRay");
    Label_ParamXRay->setGeometry(Twips(2040, 120, 5055, 375));
    Label_ParamXRay->setAlignment(Qt::AlignCenter);
    Label_ParamXRay->setText("Initialization of X-Ray converter...");
    QFont f("MS Sans Serif");
    f.setPointSizeF(13.5);
    f.setBold(true);
    Label_ParamXRay->setFont(f);
    Label_ParamXRay->setStyleSheet("color: red;");
    ProgressBar_XRay->setObjectName("ProgressBar_XRay");
    ProgressBar_XRay->setGeometry(Twips(2160, 720, 4935, 375));
    ProgressBar_XRay->setTextVisible(false);
    Timer_Capture->setObjectName("Timer_Capture");
    Timer_Capture->setInterval(500);
    connect(Timer_Capture, &QTimer::timeout, this, [this] { Timer_Capture_Timer(); });
    Form_Load();
    Timer_Capture->start();
}

void Form_DelayCapture::Form_Load() {
    frameCaptured_ = false;
    // Two ticks make a second: a delay of 5 gives a maximum of 10.
    ProgressBar_XRay->setRange(0, 2 * delay_);
    ProgressBar_XRay->setValue(0);
    Image1->setPixmap(picture_);
    DelayTicks = 0;
}

void Form_DelayCapture::Timer_Capture_Timer() {
    if (unloaded_) return;
    const std::int32_t d = ++DelayTicks;
    // With a maximum of 10, ticks 1 to 10 fill the bar and tick 11 closes the window, about 5.5 s
    // after the start. A delay of 0 closes on the first tick.
    if (ProgressBar_XRay->maximum() >= d) {
        ProgressBar_XRay->setValue(d);
        return;
    }
    ProgressBar_XRay->setValue(0);
    unloaded_ = true;
    Timer_Capture->stop();
    done(0);
}

void Form_DelayCapture::ShowModal() {
    // Once the timer has stopped nothing else would end the modal loop, so an expired wait is not
    // shown.
    if (unloaded_) return;
    exec();
}

void Form_DelayCapture::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter g(this);
    // A raised frame round the borderless window.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    g.setPen(QPen(Qt::white, 2));
    g.drawLine(r.topLeft(), r.topRight());
    g.drawLine(r.topLeft(), r.bottomLeft());
    g.setPen(QPen(Qt::black, 2));
    g.drawLine(r.topRight(), r.bottomRight());
    g.drawLine(r.bottomLeft(), r.bottomRight());
}

}  // namespace acquisition
