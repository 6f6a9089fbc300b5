#include "workstation/shell/form_tfttest.h"

#include <QPainter>

#include "core/apply_language.h"

namespace shell {

namespace {

QColor Grey(int v) { return QColor(v, v, v); }

}  // namespace

QImage TftTestPicture() {
    QImage img(1600, 1200, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter g(&img);
    // The ramp, from black at the top left to white at the bottom right.
    QLinearGradient ramp(0, 0, 1600, 1200);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    g.fillRect(QRect(200, 220, 1200, 640), ramp);
    // The wedge of grey steps with the dark square on black and the light one on white.
    for (int i = 0; i < 16; ++i) g.fillRect(QRect(40 + 40 * i, 1080, 40, 80), Grey(i * 17));
    g.fillRect(QRect(40, 900, 150, 150), Qt::black);
    g.fillRect(QRect(90, 950, 50, 50), Grey(12));
    g.fillRect(QRect(220, 900, 150, 150), Qt::white);
    g.fillRect(QRect(270, 950, 50, 50), Grey(243));
    // Line gratings and dark low-contrast bars at the top right.
    for (int x = 1300; x < 1560; x += 2) g.fillRect(QRect(x, 20, 1, 100), Qt::white);
    for (int y = 20; y < 120; y += 2) g.fillRect(QRect(1180, y, 100, 1), Qt::white);
    for (int i = 0; i < 6; ++i) g.fillRect(QRect(1180 + 60 * i, 130, 40, 60), Grey(4 + 4 * i));
    // Small patches near the left and right edges.
    for (int side : {8, 1552}) {
        for (int y = 500; y < 540; y += 2) g.fillRect(QRect(side, y, 40, 1), Qt::white);
        for (int i = 0; i < 4; ++i) g.fillRect(QRect(side, 560 + 24 * i, 40, 20), Grey(64 * i + 32));
    }
    return img;
}

Form_TFTTest::Form_TFTTest(const core::AppContext& ctx, QWidget* parent)
    : QDialog(parent), Picture1(new QLabel(this)), Command1(new QPushButton(this)), Timer1(new QTimer(this)) {
    setObjectName("Form_TFTTest");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setGeometry(0, 0, 1600, 1200);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(0, 0, 1600, 1200);
    Picture1->setStyleSheet("background-color: black;");
    Picture1->setPixmap(QPixmap::fromImage(TftTestPicture()));
    Command1->setObjectName("Command1");
    Command1->setGeometry(304, 8, 81, 25);
    Command1->setText(QString::fromUtf8("Закрыть"));
    QFont f("MS Sans Serif");
    f.setPointSizeF(9.75);
    f.setBold(true);
    Command1->setFont(f);
    Command1->setDefault(true);
    Command1->raise();
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    core::ApplyLanguage(ctx, *this);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void Form_TFTTest::showEvent(QShowEvent* e) {
    ticks_ = 0;
    Timer1->start();
    QDialog::showEvent(e);
}

void Form_TFTTest::Timer1_Timer() {
    if (ticks_ > 60) {
        ticks_ = 0;
        Timer1->stop();
        reject();
        return;
    }
    ++ticks_;
}

}  // namespace shell
