#include "workstation/pictures/body_figure.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace pictures {
namespace {

// One side of the figure, drawn for the left half of the picture; the right half is its
// mirror around the figure's axis.
constexpr double kAxis = 112.5;

QPolygonF Mirror(const QPolygonF& p) {
    QPolygonF m;
    for (const QPointF& q : p) m << QPointF(2 * kAxis - q.x(), q.y());
    return m;
}

QPainterPath Side() {
    QPainterPath path;
    // Neck, shoulder, arm down to the wrist and back up the inside of the arm, flank, leg
    // down to the foot and up the inside of the leg to the crotch.
    path.addPolygon(QPolygonF({{kAxis, 70},  {103, 72},  {102, 92},  {72, 100},  {52, 108},  {44, 130},
                               {40, 170},   {38, 205},  {34, 240},  {28, 285},  {26, 300},  {44, 302},
                               {48, 285},   {56, 240},  {62, 205},  {66, 170},  {70, 150},  {74, 200},
                               {72, 240},   {68, 268},  {68, 300},  {74, 340},  {78, 380},  {80, 420},
                               {84, 470},   {86, 510},  {82, 538},  {74, 556},  {76, 566},  {108, 566},
                               {108, 540},  {106, 510}, {106, 470}, {108, 420}, {110, 380}, {111, 330},
                               {kAxis, 300}}));
    path.closeSubpath();
    return path;
}

}  // namespace

QImage BodyFigurePicture() {
    QImage img(kBodyFigureWidth, kBodyFigureHeight, QImage::Format_RGB888);
    img.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor skin(0xF2, 0xCF, 0xB0), outline(0x5A, 0x40, 0x30);
    p.setPen(QPen(outline, 1.5));
    p.setBrush(skin);
    QPainterPath body = Side();
    QPainterPath other;
    for (const QPolygonF& poly : body.toFillPolygons()) other.addPolygon(Mirror(poly));
    body = body.united(other).simplified();
    p.drawPath(body);
    // The head and the hands.
    p.drawEllipse(QPointF(kAxis, 44), 21, 27);
    p.drawEllipse(QPointF(34, 316), 11, 18);
    p.drawEllipse(QPointF(2 * kAxis - 34, 316), 11, 18);
    // Collar bones, ribs' edge, navel and knees, thinly.
    p.setPen(QPen(outline.lighter(140), 1));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(kAxis - 8, 96), QPointF(76, 104));
    p.drawLine(QPointF(kAxis + 8, 96), QPointF(2 * kAxis - 76, 104));
    p.drawArc(QRectF(kAxis - 36, 150, 72, 60), 20 * 16, 140 * 16);
    p.drawEllipse(QPointF(kAxis, 236), 2, 2);
    p.drawArc(QRectF(82, 392, 22, 14), 0, 180 * 16);
    p.drawArc(QRectF(2 * kAxis - 104, 392, 22, 14), 0, 180 * 16);
    p.end();
    return img;
}

QImage MarkerStar(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x20, 0x80), 1.4));
    const QPointF c(size / 2.0, size / 2.0);
    const double r = size / 2.0 - 0.5;
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.drawLine(QPointF(c.x() - r * 0.87, c.y() - r / 2), QPointF(c.x() + r * 0.87, c.y() + r / 2));
    p.drawLine(QPointF(c.x() - r * 0.87, c.y() + r / 2), QPointF(c.x() + r * 0.87, c.y() - r / 2));
    p.end();
    return img;
}

}  // namespace pictures
