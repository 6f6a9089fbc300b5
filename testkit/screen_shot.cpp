/*
 * Lets pending drawing finish, grabs the picture, then checks the visible windows and writes the
 * PNG. Both public shots share the last two steps and differ only in how the pixels are gathered.
 * The checks use EXPECT, so a faulty window fails the test yet its picture is still saved for
 * inspection.
 */
#include "testkit/screen_shot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "testkit/window_check.h"

namespace testkit {

// Five rounds of at least 40 ms each, about 200 ms in all. The local loop keeps handling events
// while it waits, so a repaint that causes further events gets its turn in a later round.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QEventLoop loop;
        QTimer::singleShot(40, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

namespace {

// Every window on the screen as shot, and every child window of an MDI area, must be whole.
void CheckShownWindows(const std::string& name, const std::string& language) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = top->windowType();
        // Hidden windows, popups and tooltips are left out of the check.
        if (!top->isVisible() || type == Qt::Popup || type == Qt::ToolTip) continue;
        EXPECT_TRUE(WindowIsWhole(*top)) << name << "_" << language;
        for (QMdiSubWindow* frame : top->findChildren<QMdiSubWindow*>()) {
            if (!frame->isVisible() || !frame->widget()) continue;
            EXPECT_TRUE(WindowIsWhole(*frame->widget())) << name << "_" << language;
        }
    }
}

bool Save(const QPixmap& picture, const std::string& name, const std::string& language) {
    CheckShownWindows(name, language);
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
    // A new pixmap's content is undefined, and screens of unequal height leave areas that no grab
    // covers.
    desktop.fill(Qt::black);
    QPainter p(&desktop);
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        // Positions are taken relative to the desktop's corner, which may be negative: with
        // screens at x = -1280 and x = 0, the corner is -1280 and they are drawn at 0 and 1280.
        p.drawPixmap(g.topLeft() - whole.topLeft(), s->grabWindow(0, 0, 0, g.width(), g.height()));
    }
    // The painter must let go of the pixmap before it is saved.
    p.end();
    return Save(desktop, name, language);
}

}  // namespace testkit
