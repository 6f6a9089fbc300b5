/*
 * Keeps an 8-bit surface the size of the widget and paints it with the marks on top. Callers fill
 * Surface, report the covered area through Drawn and call Show; only that area is painted, and the
 * back colour fills the rest. Picture composes the same view into an image. Mouse events are
 * converted to plain numbers and passed to whichever callbacks are set.
 */
#include "archiveviewer/viewers/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "archiveviewer/viewers/view_display.h"

namespace viewers {

PictureBox::PictureBox(QWidget* parent, QColor back) : QWidget(parent), back_(back) {
    // Without tracking, move events would arrive only while a button is held.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent must cover the whole rectangle, as its
    // first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage PictureBox::Picture() const {
    QImage out(size(), QImage::Format_RGB32);
    out.fill(back_);
    QPainter p(&out);
    if (!drawn_.isEmpty()) p.drawImage(drawn_.topLeft(), surface_, drawn_);
    p.setPen(QColor(255, 128, 0));
    for (const QLineF& l : marks_) p.drawLine(l);
    return out;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), back_);
    if (!drawn_.isEmpty()) p.drawImage(drawn_.topLeft(), surface_, drawn_);
    p.setPen(QColor(255, 128, 0));
    for (const QLineF& l : marks_) p.drawLine(l);
}

void PictureBox::resizeEvent(QResizeEvent*) { Surface(); }

// Keeps the overlapping top-left pixels and the palette when the size changes, and new pixels get
// index 0. A first surface starts with an all-black palette. Row pointers taken earlier must not
// be used after such a change.
QImage& PictureBox::Surface() {
    if (surface_.size() == size()) return surface_;
    QImage next(size(), QImage::Format_Indexed8);
    next.fill(0);
    if (!surface_.isNull()) {
        next.setColorTable(surface_.colorTable());
        // Copied row by row, because scan lines are padded and their stride can differ between the
        // two images.
        for (int y = 0; y < std::min(next.height(), surface_.height()); ++y)
            std::memcpy(next.scanLine(y), surface_.constScanLine(y), std::size_t(std::min(next.width(), surface_.width())));
    } else {
        next.setColorTable(QList<QRgb>(256, qRgb(0, 0, 0)));
    }
    surface_ = next;
    // Shrinking cuts the drawn area; growing does not extend it, so new space shows the back
    // colour until it is drawn.
    drawn_ &= surface_.rect();
    return surface_;
}

// Left and right held together give 3, and other buttons add nothing.
int ButtonsOf(Qt::MouseButtons b) { return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0); }

namespace {

int ShiftOf(const QMouseEvent* e) { return e->modifiers() & Qt::ShiftModifier ? 1 : 0; }
float Tw(double v) { return float(v * kTwips); }

}  // namespace

void PictureBox::mousePressEvent(QMouseEvent* e) {
    if (onMouseDown) onMouseDown(ButtonsOf(e->button()), ShiftOf(e), Tw(e->position().x()), Tw(e->position().y()));
}
void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    // A move passes all buttons held, while press and release pass only the one that changed.
    if (onMouseMove) onMouseMove(ButtonsOf(e->buttons()), ShiftOf(e), Tw(e->position().x()), Tw(e->position().y()));
}
void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    if (onMouseUp) onMouseUp(ButtonsOf(e->button()), ShiftOf(e), Tw(e->position().x()), Tw(e->position().y()));
}

}  // namespace viewers
