#pragma once
// A drag with the left button held, from the middle of a control by an offset, as a
// person's mouse makes it.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace shell_test {

inline void Drag(QWidget* control, QPoint by) {
    const QPoint from = control->rect().center(), to = from + by;
    QTest::mousePress(control, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), control->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(control, &move);
    QTest::mouseRelease(control, Qt::LeftButton, {}, to);
}

}  // namespace shell_test
