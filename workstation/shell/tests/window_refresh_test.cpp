// The refresh and the pauses of the main window's load: the shown window is painted,
// and nothing else runs that a plain pause would hold back.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include "platform/sys/clock.h"
#include "workstation/shell/window_refresh.h"
#include "ws_station.h"

namespace shell_test {
namespace {

class PaintCount : public QWidget {
  public:
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(LoadPause, PaintsTheShownWindowWithoutTickingTimers) {
    EnsureQApplication();
    platform::ManualClock clock;
    PaintCount window;
    window.resize(200, 100);
    window.show();
    int ticks = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();

    window.update();
    const int before = window.paints;
    shell::PauseRefreshing(clock, 100);
    EXPECT_GT(window.paints, before);
    EXPECT_EQ(clock.MonotonicMs(), 100);

    // A refresh paints what changed since, at once.
    window.update();
    const int afterPause = window.paints;
    shell::RefreshWindows();
    EXPECT_GT(window.paints, afterPause);
    EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace shell_test
