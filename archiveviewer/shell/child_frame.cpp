#include "archiveviewer/shell/child_frame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace archiveviewer {

namespace {

// A new frame's step from the one before it, about a caption's height.
constexpr int kCascadeStep = 24;
constexpr int kMargin = 8;

// The area's visible part; none while the area is not on the screen yet (nothing to fit).
QSize Room(const QWidget* area) { return area && area->isVisible() ? area->size() : QSize(); }

// The frame's size less what it draws around its window.
QSize Decoration(const QMdiSubWindow& frame) {
    const QMargins m = frame.contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

// The inner size that shows every control of the window as its layout places them, with the
// margin its first control keeps from the edges (a few pixels at most).
QSize Holding(const QWidget& window) {
    const QRect r = window.childrenRect();
    if (r.isEmpty()) return {};
    const int margin = std::clamp(std::min(r.left(), r.top()), 0, kMargin);
    return {r.right() + 1 + margin, r.bottom() + 1 + margin};
}

void KeepInside(QMdiSubWindow& frame, QSize want, QPoint at) {
    const QSize room = Room(frame.parentWidget());
    if (room.isValid() && !room.isEmpty()) {
        want = want.boundedTo(room);
        at.setX(std::clamp(at.x(), 0, room.width() - want.width()));
        at.setY(std::clamp(at.y(), 0, room.height() - want.height()));
    }
    frame.resize(want);
    frame.move(at);
}

}  // namespace

QMdiSubWindow* OpenChildFrame(QMdiArea& area, QWidget* window, QSize designOuter) {
    if (!window) return nullptr;
    // The viewer's child windows have a caption and a close box, never minimise or maximise.
    QMdiSubWindow* frame = area.addSubWindow(
        window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowCloseButtonHint);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // A window without a layout has no size hint: the frame takes the design size, else the
    // size the window was built at, never the collapsed least a frame can be. Where the
    // window's layout places a control beyond its design size, the frame grows to show it.
    const QSize inner = designOuter.isValid() ? (designOuter - Decoration(*frame)).expandedTo(Holding(*window))
                                              : window->size();
    const QSize want = inner.expandedTo(window->minimumSize()) + Decoration(*frame);
    // Cascade while the frame fits below and beside the one before, else start again at the top.
    const QSize room = Room(area.viewport());
    int step = 0;
    if (room.isValid()) {
        const QSize fitted = want.boundedTo(room);
        const int steps =
            std::max(1, std::min(room.width() - fitted.width(), room.height() - fitted.height()) / kCascadeStep + 1);
        step = (int(area.subWindowList().size()) - 1) % steps * kCascadeStep;
    }
    KeepInside(*frame, want, {step, step});
    frame->show();
    return frame;
}

void ResizeChild(QWidget& window, QSize inner) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    if (!frame) return window.resize(inner);
    KeepInside(*frame, inner + Decoration(*frame), frame->pos());
}

void CloseChild(QWidget& window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
        frame->close();
    else
        window.close();
}

}  // namespace archiveviewer
