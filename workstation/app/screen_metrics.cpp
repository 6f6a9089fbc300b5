#include "workstation/app/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

core::ScreenMetrics PrimaryScreenMetrics() {
    core::ScreenMetrics m{0, 0, 0, 0, 0};
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return m;
    // Device pixels: the windows are laid out in them, whatever scaling the desktop applies.
    double ratio = screen->devicePixelRatio();
    m.dpiX = screen->logicalDotsPerInchX() * ratio;
    m.dpiY = screen->logicalDotsPerInchY() * ratio;
    m.width = int(std::lround(screen->geometry().width() * ratio));
    m.height = int(std::lround(screen->geometry().height() * ratio));
    m.depth = screen->depth();
    return m;
}
