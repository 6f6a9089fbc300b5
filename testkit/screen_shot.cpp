#include "testkit/screen_shot.h"

#include <QApplication>
#include <QEventLoop>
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

bool ShootScreen(const std::string& name, const std::string& language) {
    Settle();
    const char* dir = std::getenv("XR_SCREENSHOT_DIR");
    const std::filesystem::path file = std::filesystem::path(dir ? dir : "/tmp") / (name + "_" + language + ".png");
    const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(file.string()));
    std::printf("%s\n", file.c_str());
    return saved;
}

}  // namespace testkit
