#include "archiveviewer/viewers/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "archiveviewer/viewers/view_display.h"

namespace viewers {

PictureBox::PictureBox(QWidget* parent, QColor back) : QWidget(parent), back_(back) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, surface_);
}

void PictureBox::resizeEvent(QResizeEvent*) {
    QImage next(size(), QImage::Format_RGB32);
    next.fill(back_);
    if (!surface_.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, surface_);
    }
    surface_ = next;
}

int ButtonsOf(Qt::MouseButtons b) { return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0); }

namespace {

int ShiftOf(const QMouseEvent* e) { return e->modifiers() & Qt::ShiftModifier ? 1 : 0; }
float Tw(double v) { return float(v * kTwips); }

}  // namespace

void PictureBox::mousePressEvent(QMouseEvent* e) {
    if (onMouseDown) onMouseDown(ButtonsOf(e->button()), ShiftOf(e), Tw(e->position().x()), Tw(e->position().y()));
}
void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    if (onMouseMove) onMouseMove(ButtonsOf(e->buttons()), ShiftOf(e), Tw(e->position().x()), Tw(e->position().y()));
}
void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    if (onMouseUp) onMouseUp(ButtonsOf(e->button()), ShiftOf(e), Tw(e->position().x()), Tw(e->position().y()));
}

}  // namespace viewers
