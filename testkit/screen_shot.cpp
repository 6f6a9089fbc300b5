#include "testkit/screen_shot.h"

#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace testkit {

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QEventLoop loop;
        QTimer::singleShot(40, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

namespace {

bool Save(const QPixmap& picture, const std::string& name, const std::string& language) {
    const char* dir = std::getenv("XR_SCREENSHOT_DIR");
    const std::filesystem::path file = std::filesystem::path(dir ? dir : "/tmp") / (name + "_" + language + ".png");
    const bool saved = picture.save(QString::fromStdString(file.string()));
    std::printf("%s\n", file.c_str());
    return saved;
}

}  // namespace

bool ShootScreen(const std::string& name, const std::string& language) {
    Settle();
    return Save(QGuiApplication::primaryScreen()->grabWindow(0), name, language);
}

bool ShootDesktop(const std::string& name, const std::string& language) {
    Settle();
    const QRect whole = QGuiApplication::primaryScreen()->virtualGeometry();
    QPixmap desktop(whole.size());
    desktop.fill(Qt::black);
    QPainter p(&desktop);
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        p.drawPixmap(g.topLeft() - whole.topLeft(), s->grabWindow(0, 0, 0, g.width(), g.height()));
    }
    p.end();
    return Save(desktop, name, language);
}

}  // namespace testkit
