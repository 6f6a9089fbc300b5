/*
 * Draws the control pictures with QPainter. A table pairs each file name with a drawing function
 * that takes no arguments, and both public functions walk that table, one for the whole set and
 * one for a single name. Face paints a shared gradient ground and then lets a glyph function draw
 * on it; the two corner handles paint their own grey ground. No picture is kept between calls, so
 * each call draws anew.
 */
#include "workstation/pictures/output_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cstring>
#include <functional>

namespace pictures {

namespace {

const QColor kTop(58, 82, 140), kBottom(28, 44, 88), kInk(255, 255, 255), kAccent(255, 200, 40);

// The round cap also shapes Printer's lamp: drawPoint with this pen gives a round dot as wide as
// the pen.
QPen Stroke(qreal width, QColor c = kInk) {
    QPen p(c, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// A new QImage has undefined pixels, so the gradient must cover all of it before the glyph runs.
// The glyph gets a painter with antialiasing on and no brush, and a rectangle one pixel in from
// each edge: for 20 × 20 it starts at (1, 1) and is 18 wide and high.
QImage Face(int w, int h, const std::function<void(QPainter&, const QRectF&)>& glyph) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient grad(0, 0, 0, h);
    grad.setColorAt(0, kTop);
    grad.setColorAt(1, kBottom);
    g.fillRect(QRectF(0, 0, w, h), grad);
    glyph(g, QRectF(0, 0, w, h).adjusted(1, 1, -1, -1));
    return img;
}

// A screen on its foot.
void Screen(QPainter& g, const QRectF& r) {
    const QRectF s(r.left() + r.width() * 0.1, r.top() + r.height() * 0.14, r.width() * 0.8, r.height() * 0.56);
    g.setPen(Stroke(1.6));
    g.setBrush(QColor(20, 20, 30));
    g.drawRect(s);
    g.setBrush(Qt::NoBrush);
    g.drawLine(QPointF(r.center().x(), s.bottom()), QPointF(r.center().x(), r.bottom() - r.height() * 0.1));
    g.drawLine(QPointF(r.left() + r.width() * 0.3, r.bottom() - r.height() * 0.1),
               QPointF(r.right() - r.width() * 0.3, r.bottom() - r.height() * 0.1));
}

// The ends must differ, since the direction d is divided by their distance. The head is two
// strokes from the tip, 4 back along d and 3 to either side along the normal n: from (5, 5) to
// (12, 12) they end near (7.05, 11.29) and (11.29, 7.05). The painter keeps the arrow's pen
// afterwards.
void Arrow(QPainter& g, QPointF from, QPointF to, QColor c) {
    g.setPen(Stroke(2.0, c));
    g.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    g.drawLine(to, to - d * 4 + n * 3);
    g.drawLine(to, to - d * 4 - n * 3);
}

void Printer(QPainter& g, const QRectF& r) {
    g.setPen(Stroke(1.4));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRectF(r.left() + r.width() * 0.28, r.top() + r.height() * 0.08, r.width() * 0.44, r.height() * 0.3));
    g.setBrush(QColor(20, 20, 30));
    g.drawRect(QRectF(r.left() + r.width() * 0.08, r.top() + r.height() * 0.38, r.width() * 0.84, r.height() * 0.34));
    g.setBrush(kInk);
    // Drawn after the body so that the white sheet covers its lower edge: the body ends at 0.72 of
    // the height, the sheet starts at 0.62.
    g.drawRect(QRectF(r.left() + r.width() * 0.28, r.top() + r.height() * 0.62, r.width() * 0.44, r.height() * 0.3));
    g.setPen(Stroke(1.2, kAccent));
    g.drawPoint(QPointF(r.right() - r.width() * 0.2, r.top() + r.height() * 0.5));
}

void ExportGlyph(QPainter& g, const QRectF& r) {
    g.setPen(Stroke(1.4));
    g.setBrush(QColor(20, 20, 30));
    g.drawRect(QRectF(r.left() + r.width() * 0.1, r.top() + r.height() * 0.3, r.width() * 0.5, r.height() * 0.6));
    g.setBrush(Qt::NoBrush);
    // The arrow starts at the middle of the box and ends outside it, so it has to be drawn after
    // the box.
    Arrow(g, QPointF(r.left() + r.width() * 0.35, r.top() + r.height() * 0.6),
          QPointF(r.right() - r.width() * 0.08, r.top() + r.height() * 0.15), kAccent);
}

void Gamma(QPainter& g, const QRectF& r) {
    g.setPen(Stroke(1.6));
    QPainterPath p(QPointF(r.left() + 2, r.bottom() - 2));
    // Both control points lie at the middle x, which makes the curve leave and arrive level. On a
    // 16 × 16 face it rises from (3, 13) to (13, 3).
    p.cubicTo(QPointF(r.center().x(), r.bottom() - 2), QPointF(r.center().x(), r.top() + 2), QPointF(r.right() - 2, r.top() + 2));
    g.drawPath(p);
}

void Contrast(QPainter& g, const QRectF& r) {
    const QRectF c = r.adjusted(2, 2, -2, -2);
    g.setPen(Stroke(1.4));
    g.setBrush(kInk);
    // Qt counts pie angles in sixteenths of a degree, counter-clockwise from three o'clock, so
    // this is the left half and the next pie the right.
    g.drawPie(c, 90 * 16, 180 * 16);
    g.setBrush(QColor(20, 20, 30));
    g.drawPie(c, -90 * 16, 180 * 16);
}

void Brightness(QPainter& g, const QRectF& r) {
    const QPointF c = r.center();
    g.setPen(Stroke(1.4, kAccent));
    g.setBrush(kAccent);
    g.drawEllipse(c, r.width() * 0.18, r.height() * 0.18);
    for (int i = 0; i < 8; ++i) {
        // Eight rays, 45 degrees apart. On a 16 × 16 face the glyph is 14 wide, so they run from
        // 4.2 to 6.3 pixels off the centre, clear of the disc's radius of 2.52.
        const double a = i * M_PI / 4;
        const QPointF d(std::cos(a), std::sin(a));
        g.drawLine(c + d * r.width() * 0.3, c + d * r.width() * 0.45);
    }
}

void Negative(QPainter& g, const QRectF& r) {
    g.setPen(Qt::NoPen);
    g.setBrush(kInk);
    g.drawRect(QRectF(r.left() + 2, r.top() + 2, r.width() / 2 - 2, r.height() - 4));
    g.setBrush(QColor(20, 20, 30));
    g.drawRect(QRectF(r.center().x(), r.top() + 2, r.width() / 2 - 2, r.height() - 4));
    g.setPen(Stroke(1.0, kAccent));
    g.setBrush(Qt::NoBrush);
    g.drawRect(r.adjusted(2, 2, -2, -2));
}

void FullResolution(QPainter& g, const QRectF& r) {
    g.setPen(Stroke(1.4));
    g.drawRect(r.adjusted(2, 2, -2, -2));
    g.setPen(Stroke(1.0, kAccent));
    for (int i = 1; i < 4; ++i) {
        // Three inner lines each way cut the frame into quarters: on a 24 × 24 face x is 7.5, 12
        // and 16.5.
        const qreal x = r.left() + 2 + i * (r.width() - 4) / 4, y = r.top() + 2 + i * (r.height() - 4) / 4;
        g.drawLine(QPointF(x, r.top() + 2), QPointF(x, r.bottom() - 2));
        g.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

// A corner of two strips, the way the handle pulls them.
QImage Handle(bool topLeft) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(200, 200, 200));
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 40, 40), 1));
    g.drawRect(0, 0, 15, 15);
    g.setPen(Stroke(2.0, QColor(30, 60, 150)));
    if (topLeft) {
        g.drawLine(QPointF(4, 12), QPointF(4, 4));
        g.drawLine(QPointF(4, 4), QPointF(12, 4));
        Arrow(g, QPointF(5, 5), QPointF(12, 12), QColor(30, 60, 150));
    } else {
        g.drawLine(QPointF(12, 4), QPointF(12, 12));
        g.drawLine(QPointF(12, 12), QPointF(4, 12));
        Arrow(g, QPointF(11, 11), QPointF(4, 4), QColor(30, 60, 150));
    }
    return img;
}

// Each picture with the drawing that makes it, so that one can be drawn alone.
struct PictureMaker {
    const char* file;
    // A plain function pointer, so the lambdas in the table must capture nothing; each one holds
    // its own picture size.
    QImage (*draw)();
};

const PictureMaker kMakers[] = {
    {kPrintPicture, [] { return Face(20, 20, Printer); }},
    {kExportPicture, [] { return Face(20, 20, ExportGlyph); }},
    {kMonitorShowPicture, [] { return Face(32, 32, Screen); }},
    {kMonitorCopyPicture,
     [] {
         return Face(32, 32, [](QPainter& g, const QRectF& r) {
             Screen(g, r);
             Arrow(g, QPointF(r.left() + r.width() * 0.22, r.center().y() - 2),
                   QPointF(r.right() - r.width() * 0.22, r.center().y() - 2), kAccent);
         });
     }},
    {kGammaResetPicture, [] { return Face(16, 16, Gamma); }},
    {kContrastResetPicture, [] { return Face(16, 16, Contrast); }},
    {kBrightnessResetPicture, [] { return Face(16, 16, Brightness); }},
    {kNegativePicture, [] { return Face(24, 24, Negative); }},
    {kFullResolutionPicture, [] { return Face(24, 24, FullResolution); }},
    {kShutterTopLeftPicture, [] { return Handle(true); }},
    {kShutterBottomRightPicture, [] { return Handle(false); }},
};

}  // namespace

std::vector<ButtonPicture> OutputPictures() {
    std::vector<ButtonPicture> all;
    for (const PictureMaker& m : kMakers) all.push_back({m.file, m.draw()});
    return all;
}

// The name must match the table exactly, case included, and must not be null because strcmp reads
// it. An unknown name gives a null image.
QImage OutputPicture(const char* file) {
    for (const PictureMaker& m : kMakers)
        if (std::strcmp(m.file, file) == 0) return m.draw();
    return {};
}

}  // namespace pictures
