#include "workstation/shell/window_refresh.h"

#include <QCoreApplication>
#include <algorithm>

namespace shell {

namespace {

constexpr QEventLoop::ProcessEventsFlags kPaintRequestsOnly =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;

// Short enough that a window exposed during a pause is painted at once.
constexpr int kSliceMs = 2;

}  // namespace

void RefreshWindows() { QCoreApplication::processEvents(kPaintRequestsOnly); }

void PauseRefreshing(platform::Clock& clock, int ms) {
    const std::int64_t end = clock.MonotonicMs() + ms;
    for (;;) {
        RefreshWindows();
        const std::int64_t left = end - clock.MonotonicMs();
        if (left <= 0) return;
        clock.Sleep(int(std::min<std::int64_t>(left, kSliceMs)));
    }
}

}  // namespace shell
