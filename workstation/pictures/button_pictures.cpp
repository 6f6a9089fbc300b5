/*
 * Paints button faces, icons, markers and pointers in code and returns them as images, many of
 * them paired with a file name. A glyph is a function that paints into a given rectangle;
 * GlyphPicture and CaptionPicture make the canvas, lay the shaded panel, choose the square and
 * then call it. The public functions gather such pictures into lists or hand out a single face.
 * Toolbar glyphs share one painter with their caller and set their own pens, while pointer strokes
 * draw with the pen they are given. Later namespace blocks reuse glyphs of earlier ones, so the
 * order of the blocks matters.
 */
#include "workstation/pictures/button_pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <tuple>
#include <QPainterPath>
#include <QtMath>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

namespace pictures {

namespace {

// The two ends of the panel's shading. The bottom colour is also the fill of Blank, of the exam
// icon and of the back sheet in CopyFace; the top colour fills the eraser and the viewer's copied
// sheet. A change here shows in those places too.
const QColor kBarTop(58, 82, 140);
const QColor kBarBottom(28, 44, 88);
const QColor kInk(255, 255, 255);
// Marks the telling part of a glyph, such as an arrow or a plus. It is also the whole ground of
// AutoWindowMark, where near-black lines lie on it, so a dark accent would hide them.
const QColor kAccent(255, 200, 40);

using Glyph = std::function<void(QPainter&, const QRectF&)>;

// A new QImage holds undefined pixels, and RGB32 has no transparency to fall back on, so the fill
// comes before a painter is opened on the image.
QImage Blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kBarBottom);
    return img;
}

// The gradient runs between the left corners of r, which makes it purely vertical. The light line
// along the top goes over the fill. The painter keeps that thin pen afterwards, so whatever is
// painted next has to set its own.
void Panel(QPainter& g, const QRectF& r) {
    QLinearGradient grad(r.topLeft(), r.bottomLeft());
    grad.setColorAt(0, kBarTop);
    grad.setColorAt(1, kBarBottom);
    g.fillRect(r, grad);
    g.setPen(QPen(QColor(110, 130, 180), 1));
    g.drawLine(r.topLeft(), r.topRight());
}

// The size is in pixels, not points, so that lettering keeps its proportion to the picture
// whatever the screen's resolution. Qt refuses a size of zero or less, which matters to callers
// that compute it from a height.
QFont Lettering(int pixelSize) {
    QFont f("MS Sans Serif");
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

// Round caps let lines drawn separately from one point, such as the barbs of an arrow, meet
// without a notch. They also reach half the width past each end: a line of width 2 is 1 pixel
// longer at both ends, so glyphs keep their end points inside the square.
QPen Stroke(qreal width = 2.0, QColor c = kInk) {
    QPen p(c, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// Glyphs, each drawn into a square.
void Book(QPainter& g, const QRectF& r) {
    // No brush is set here: drawPath fills with the painter's brush, and the pages stay open
    // because a fresh painter has none.
    g.setPen(Stroke(1.6));
    QPointF c(r.center().x(), r.top() + r.height() * 0.22);
    QPointF b(r.center().x(), r.bottom() - r.height() * 0.1);
    g.drawLine(c, b);
    // One pass per page, −1 for the left and 1 for the right. Each x offset from the spine is
    // multiplied by side, so the two pages remain mirror images when a number is changed.
    for (int side : {-1, 1}) {
        QPainterPath p;
        p.moveTo(c);
        p.quadTo(QPointF(c.x() + side * r.width() * 0.2, r.top() + r.height() * 0.1),
                 QPointF(c.x() + side * r.width() * 0.45, r.top() + r.height() * 0.2));
        p.lineTo(QPointF(c.x() + side * r.width() * 0.45, r.bottom() - r.height() * 0.18));
        p.quadTo(QPointF(c.x() + side * r.width() * 0.2, r.bottom() - r.height() * 0.26), b);
        g.drawPath(p);
        for (int line = 1; line <= 3; ++line) {
            // The three text lines stand at 0.40, 0.55 and 0.70 of the height, between the page's
            // upper and lower curves.
            qreal y = r.top() + r.height() * (0.25 + 0.15 * line);
            g.drawLine(QPointF(c.x() + side * r.width() * 0.1, y), QPointF(c.x() + side * r.width() * 0.36, y));
        }
    }
}

// A dark sheet inset by 12 % on each side, split by a light upright line with three pairs of arcs
// beside it. In a 23-pixel square the sheet is about 17.5 pixels wide; the 3-pixel offsets stay
// the same at other sizes.
void Film(QPainter& g, const QRectF& r) {
    QRectF f = r.adjusted(r.width() * 0.12, r.height() * 0.12, -r.width() * 0.12, -r.height() * 0.12);
    g.setPen(Stroke(1.6));
    g.setBrush(QColor(20, 20, 30));
    g.drawRect(f);
    g.setBrush(Qt::NoBrush);
    g.setPen(Stroke(1.4, QColor(220, 220, 230)));
    g.drawLine(QPointF(f.center().x(), f.top() + 3), QPointF(f.center().x(), f.bottom() - 3));
    for (int i = 0; i < 3; ++i) {
        qreal y = f.top() + f.height() * (0.3 + 0.18 * i);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so a
        // start of 0 and a span of 180 * 16 give the upper half of the ellipse. The other arcs,
        // pies and chords here follow the same rule.
        g.drawArc(QRectF(f.left() + 3, y - 3, f.width() / 2 - 4, 7), 0, 180 * 16);
        g.drawArc(QRectF(f.center().x() + 1, y - 3, f.width() / 2 - 4, 7), 0, 180 * 16);
    }
}

void NewSheet(QPainter& g, const QRectF& r) {
    QRectF s = r.adjusted(r.width() * 0.2, r.height() * 0.1, -r.width() * 0.2, -r.height() * 0.1);
    g.setPen(Stroke(1.6));
    g.drawRect(s);
    g.setPen(Stroke(2.4, kAccent));
    // Both strokes of the plus are measured by the sheet's width, although the sheet is taller
    // than wide; using the height for the upright would make the plus uneven. In a 23-pixel square
    // the sheet is 13.8 wide and each arm about 3.9 long.
    QPointF c = s.center();
    g.drawLine(QPointF(c.x() - s.width() * 0.28, c.y()), QPointF(c.x() + s.width() * 0.28, c.y()));
    g.drawLine(QPointF(c.x(), c.y() - s.width() * 0.28), QPointF(c.x(), c.y() + s.width() * 0.28));
}

void Refresh(QPainter& g, const QRectF& r) {
    QRectF c = r.adjusted(r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18);
    g.setPen(Stroke(2.2));
    // Starts at 40° and runs 280° anticlockwise to 320°, which leaves an 80° gap at the right for
    // the arrow head.
    g.drawArc(c, 40 * 16, 280 * 16);
    // The arc's starting point, found again by cosine and sine so that the head sits on the line.
    // The sine is subtracted because Qt's angles turn upwards while y grows downwards. The 40°
    // here and in the arc have to change together.
    QPointF tip(c.center().x() + c.width() / 2 * qCos(qDegreesToRadians(40.0)),
                c.center().y() - c.height() / 2 * qSin(qDegreesToRadians(40.0)));
    g.drawLine(tip, tip + QPointF(-r.width() * 0.2, -r.height() * 0.02));
    g.drawLine(tip, tip + QPointF(r.width() * 0.02, -r.height() * 0.2));
}

void Card(QPainter& g, const QRectF& r) {
    QRectF s = r.adjusted(r.width() * 0.08, r.height() * 0.18, -r.width() * 0.08, -r.height() * 0.18);
    g.setPen(Stroke(1.6));
    g.drawRoundedRect(s, 2, 2);
    g.setBrush(kInk);
    // The width serves for both sides of the box, so the portrait is a circle although the card is
    // wider than high. The lines beside it begin at 0.45 of the width, clear of the circle, which
    // ends at 0.35.
    g.drawEllipse(QRectF(s.left() + s.width() * 0.1, s.top() + s.height() * 0.18, s.width() * 0.25,
                         s.width() * 0.25));
    g.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        qreal y = s.top() + s.height() * (0.28 + 0.22 * i);
        g.drawLine(QPointF(s.left() + s.width() * 0.45, y), QPointF(s.right() - s.width() * 0.1, y));
    }
}

void ExportArrow(QPainter& g, const QRectF& r) {
    QRectF s = r.adjusted(r.width() * 0.12, r.height() * 0.35, -r.width() * 0.12, -r.height() * 0.1);
    g.setPen(Stroke(1.6));
    // The corners run down the left side, along the bottom and up the right. An open polyline
    // leaves out the top edge, and the arrow passes through that opening.
    g.drawPolyline(QPolygonF({s.topLeft(), s.bottomLeft(), s.bottomRight(), s.topRight()}));
    g.setPen(Stroke(2.2, kAccent));
    // The shaft starts inside the tray, 30 % of its height above the bottom, and ends near the top
    // of the square, well above the tray's rim.
    QPointF base(r.center().x(), s.bottom() - s.height() * 0.3);
    QPointF top(r.center().x(), r.top() + r.height() * 0.08);
    g.drawLine(base, top);
    g.drawLine(top, top + QPointF(-r.width() * 0.16, r.height() * 0.16));
    g.drawLine(top, top + QPointF(r.width() * 0.16, r.height() * 0.16));
}

void Door(QPainter& g, const QRectF& r) {
    // The right margin of 40 % against 15 % on the left makes the door 45 % wide and leaves the
    // rest for the arrow, which runs from the middle of the door to 0.95 of the width.
    QRectF d = r.adjusted(r.width() * 0.15, r.height() * 0.08, -r.width() * 0.4, -r.height() * 0.08);
    g.setPen(Stroke(1.6));
    g.drawRect(d);
    g.setPen(Stroke(2.2, kAccent));
    QPointF from(d.center().x(), r.center().y());
    QPointF to(r.right() - r.width() * 0.05, r.center().y());
    g.drawLine(from, to);
    g.drawLine(to, to + QPointF(-r.width() * 0.16, -r.height() * 0.16));
    g.drawLine(to, to + QPointF(-r.width() * 0.16, r.height() * 0.16));
}

void Ring(QPainter& g, const QRectF& r) {
    QRectF c = r.adjusted(r.width() * 0.15, r.height() * 0.15, -r.width() * 0.15, -r.height() * 0.15);
    g.setPen(Stroke(1.4));
    for (int i = 0; i < 8; ++i) {
        // Eight dots 45° apart. The sine is added below, so the count goes clockwise on the screen
        // from three o'clock, where dot 0 takes the accent colour. In the 24-pixel picture the
        // glyph square is 22 wide, giving a ring radius of 7.7 and dots of radius 1.54.
        qreal a = qDegreesToRadians(45.0 * i);
        QPointF p(c.center().x() + c.width() / 2 * qCos(a), c.center().y() + c.height() / 2 * qSin(a));
        g.setBrush(i == 0 ? kAccent : kInk);
        g.drawEllipse(p, r.width() * 0.07, r.width() * 0.07);
    }
    g.setBrush(Qt::NoBrush);
}

void Crop(QPainter& g, const QRectF& r) {
    g.setPen(Stroke(2.0));
    // These are absolute coordinates, not offsets from r's corner, and serve for x and y alike.
    // The glyph therefore needs a square that starts close to the origin, as GlyphPicture gives
    // it. In the 32-pixel picture the square is 30 wide, so a is 6.6 and b is 23.4.
    qreal a = r.width() * 0.22, b = r.width() * 0.78;
    g.drawPolyline(QPolygonF({QPointF(a, r.top() + 2), QPointF(a, b), QPointF(r.right() - 2, b)}));
    g.drawPolyline(QPolygonF({QPointF(r.left() + 2, a), QPointF(b, a), QPointF(b, r.bottom() - 2)}));
    g.setPen(Stroke(1.0, kAccent));
    g.setBrush(kAccent);
    // The picture kept between the two corner pieces, 3 pixels clear of them: at 32 pixels it
    // starts at 9.6 and is 10.8 wide. A square of about 10 pixels or less would leave it no width.
    g.drawRect(QRectF(a + 3, a + 3, b - a - 6, b - a - 6));
    g.setBrush(Qt::NoBrush);
}

void Server(QPainter& g, const QRectF& r) {
    g.setPen(Stroke(1.4));
    for (int i = 0; i < 3; ++i) {
        // Three slabs at 0.15, 0.40 and 0.65 of the height, each 0.2 high, so 0.05 remains between
        // them. They fill the right half; the arrow ends at 0.38 of the width, just short of their
        // left edge at 0.45.
        QRectF slab(r.left() + r.width() * 0.45, r.top() + r.height() * (0.15 + 0.25 * i), r.width() * 0.45,
                    r.height() * 0.2);
        g.drawRect(slab);
        g.drawPoint(QPointF(slab.right() - 3, slab.center().y()));
    }
    g.setPen(Stroke(2.0, kAccent));
    QPointF from(r.left() + r.width() * 0.08, r.center().y()), to(r.left() + r.width() * 0.38, r.center().y());
    g.drawLine(from, to);
    g.drawLine(to, to + QPointF(-r.width() * 0.1, -r.height() * 0.1));
    g.drawLine(to, to + QPointF(-r.width() * 0.1, r.height() * 0.1));
}

// A framed single letter. The type is 0.7 of the square's height: 22 pixels give 15.4, cut to 15.
// A second function of this name, further down, takes text styles and draws no frame.
void Letter(QPainter& g, const QRectF& r, const QString& letter) {
    g.setPen(Stroke(1.2));
    g.drawRect(r.adjusted(1, 1, -1, -1));
    g.setFont(Lettering(int(r.height() * 0.7)));
    g.setPen(kAccent);
    g.drawText(r, Qt::AlignCenter, letter);
}

void PreviousPatient(QPainter& g, const QRectF& r) {
    g.setPen(Qt::NoPen);
    g.setBrush(kInk);
    g.drawEllipse(QRectF(r.left() + r.width() * 0.42, r.top() + r.height() * 0.12, r.width() * 0.3,
                         r.width() * 0.3));
    // A chord from 0 over 180° is the upper half of the ellipse closed by a flat line, which makes
    // the shoulders. Its box reaches to 1.2 of the height, below the square, but the painted half
    // ends at 0.85.
    g.drawChord(QRectF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.5, r.width() * 0.55,
                       r.height() * 0.7),
                0, 180 * 16);
    g.setBrush(Qt::NoBrush);
    g.setPen(Stroke(1.8, kAccent));
    QPointF tip(r.left() + r.width() * 0.06, r.top() + r.height() * 0.3);
    g.drawLine(tip, tip + QPointF(r.width() * 0.3, 0));
    g.drawLine(tip, tip + QPointF(r.width() * 0.12, -r.height() * 0.12));
    g.drawLine(tip, tip + QPointF(r.width() * 0.12, r.height() * 0.12));
}

void Loupe(QPainter& g, const QRectF& r) {
    const QRectF lens(r.left() + r.width() * 0.12, r.top() + r.height() * 0.12, r.width() * 0.5, r.height() * 0.5);
    g.setPen(Stroke(1.8));
    g.drawEllipse(lens);
    g.setPen(Stroke(2.6, kAccent));
    // The handle starts 0.36 of the lens size from the centre in x and in y. Along the diagonal
    // that is about 0.51 of the diameter, just outside the rim at 0.5, so the handle does not run
    // into the glass.
    g.drawLine(lens.center() + QPointF(lens.width() * 0.36, lens.height() * 0.36),
               QPointF(r.right() - r.width() * 0.1, r.bottom() - r.height() * 0.1));
}

// A patient card with a magnifier over it.
void SearchCard(QPainter& g, const QRectF& r) {
    g.setPen(Stroke(1.4));
    const QRectF card(r.left() + r.width() * 0.08, r.top() + r.height() * 0.18, r.width() * 0.62, r.height() * 0.5);
    g.drawRect(card);
    g.drawLine(QPointF(card.left() + 3, card.top() + card.height() * 0.4),
               QPointF(card.right() - 3, card.top() + card.height() * 0.4));
    // The loupe gets the lower right 70 % of the square and applies its own fractions to that. Its
    // lens has no fill, so the card's lines show through the glass; it is drawn last to lie on top
    // of them.
    Loupe(g, r.adjusted(r.width() * 0.3, r.height() * 0.3, 0, 0));
}

// A glyph alone on the bar's colours.
QImage GlyphPicture(int w, int h, const Glyph& glyph) {
    QImage img = Blank(w, h);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    // The panel has to come before the glyph, since it fills the whole picture.
    Panel(g, QRectF(0, 0, w, h));
    // One pixel is kept free on each side, so a 24-pixel picture gives the glyph a 22-pixel square
    // from (1, 1). The glyph must hold a function: calling an empty std::function throws.
    glyph(g, QRectF(0, 0, w, h).adjusted(1, 1, -1, -1));
    return img;
}

// A glyph on the left and a caption centred in the rest.
QImage CaptionPicture(int w, int h, const Glyph& glyph, const QString& caption) {
    QImage img = Blank(w, h);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    Panel(g, QRectF(0, 0, w, h));
    // The glyph's square leaves 2 pixels above and below. At 168 × 27 it is 23 wide and spans x 6
    // to 29; the caption's space then starts at 33, is 131 wide and ends 4 pixels before the right
    // edge.
    const qreal side = h - 4;
    glyph(g, QRectF(6, 2, side, side));
    QRectF text(side + 10, 0, w - side - 14, h);
    // Pictures of 26 pixels and higher start with 14-pixel type, lower ones with 12. The loop then
    // takes one pixel off at a time and ends at 8, even where the caption is still wider than its
    // space.
    QFont f = Lettering(h >= 26 ? 14 : 12);
    // A long caption is set smaller rather than clipped.
    while (QFontMetrics(f).horizontalAdvance(caption) > text.width() && f.pixelSize() > 8)
        f.setPixelSize(f.pixelSize() - 1);
    g.setFont(f);
    g.setPen(kInk);
    g.drawText(text, Qt::AlignCenter, caption);
    return img;
}

// The ring buffer window's glyphs.
void SlotGrid(QPainter& g, const QRectF& r) {
    g.setPen(Stroke(1.2));
    // Four cells share 80 % of the width. The same step is used downwards, so the grid needs a
    // square. In the 58-pixel face the glyph square is 56, a cell is 11.2 and its box 9.2, with 2
    // pixels between boxes. Cell 6 falls in column 2, row 1, both counted from 0.
    const qreal cell = r.width() * 0.8 / 4;
    for (int i = 0; i < 16; ++i)
        g.drawRect(QRectF(r.left() + r.width() * 0.1 + (i % 4) * cell + 1,
                          r.top() + r.height() * 0.1 + (i / 4) * cell + 1, cell - 2, cell - 2));
}

void HalfDisc(QPainter& g, const QRectF& r) {
    const QRectF d = r.adjusted(r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18);
    g.setPen(Stroke(1.4));
    g.setBrush(Qt::black);
    g.drawEllipse(d);
    g.setBrush(kInk);
    // The whole disc is black first; the pie from 90° over 180° anticlockwise then turns its left
    // half white. Painting the halves in this order leaves one outline round the disc.
    g.drawPie(d, 90 * 16, 180 * 16);
    g.setBrush(Qt::NoBrush);
}

void GammaCurve(QPainter& g, const QRectF& r) {
    const QRectF a = r.adjusted(r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18);
    g.setPen(Stroke(1.2, QColor(150, 170, 210)));
    // The straight diagonal stands for an unchanged scale and gives the curve something to be
    // compared with; it is drawn first and paler so that the curve lies over it.
    g.drawLine(a.bottomLeft(), a.topRight());
    QPainterPath p;
    p.moveTo(a.bottomLeft());
    // Both control points lie towards the upper left corner, which bows the curve above the
    // diagonal while its ends stay on the same two corners.
    p.cubicTo(QPointF(a.left(), a.top() + a.height() * 0.3), QPointF(a.left() + a.width() * 0.3, a.top()),
              a.topRight());
    g.setPen(Stroke(1.8, kAccent));
    g.drawPath(p);
}

void ContrastSteps(QPainter& g, const QRectF& r) {
    const QRectF a = r.adjusted(r.width() * 0.15, r.height() * 0.25, -r.width() * 0.15, -r.height() * 0.25);
    for (int i = 0; i < 4; ++i) {
        // Integer steps from black to white: 0, 85, 170 and 255. Dividing by 3, one less than the
        // number of fields, is what lets the last field reach full white.
        const int v = 255 * i / 3;
        g.fillRect(QRectF(a.left() + a.width() * i / 4, a.top(), a.width() / 4, a.height()), QColor(v, v, v));
    }
    // The frame comes after the fields, which would otherwise paint over its inner half.
    g.setPen(Stroke(1.0));
    g.drawRect(a);
}

void Sun(QPainter& g, const QRectF& r) {
    const QPointF c = r.center();
    const qreal rad = r.width() * 0.16;
    g.setPen(Stroke(1.4, kAccent));
    g.setBrush(kAccent);
    g.drawEllipse(c, rad, rad);
    g.setBrush(Qt::NoBrush);
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * 3.14159265 / 4;
        // Rays run from 1.6 to 2.5 radii, leaving a gap round the disc. With a radius of 0.16 of
        // the width they end at 0.4 from the centre, inside the square. At 20 pixels the radius is
        // 2.88 and the rays lie between about 4.6 and 7.2.
        g.drawLine(c + QPointF(std::cos(a), std::sin(a)) * rad * 1.6,
                   c + QPointF(std::cos(a), std::sin(a)) * rad * 2.5);
    }
}

// The sex boxes' glyphs: a question mark, the circle with a cross (female) and the circle
// with an arrow (male).
void Unknown(QPainter& g, const QRectF& r) {
    g.setFont(Lettering(int(r.height() * 0.8)));
    g.setPen(kInk);
    g.drawText(r, Qt::AlignCenter, "?");
}

void Female(QPainter& g, const QRectF& r) {
    const qreal rad = r.width() * 0.24;
    const QPointF c(r.center().x(), r.top() + r.height() * 0.36);
    g.setPen(Stroke(1.6, QColor(255, 150, 190)));
    g.drawEllipse(c, rad, rad);
    // The stem starts on the circle's lowest point: centre at 0.36 plus radius 0.24 gives 0.60 of
    // the height, and the stem ends at 0.94. The cross bar, 45 % of the way down it, lies at about
    // 0.75.
    const qreal foot = c.y() + rad, bottom = r.bottom() - r.height() * 0.06;
    g.drawLine(QPointF(c.x(), foot), QPointF(c.x(), bottom));
    const qreal bar = foot + (bottom - foot) * 0.45;
    g.drawLine(QPointF(c.x() - rad * 0.7, bar), QPointF(c.x() + rad * 0.7, bar));
}

void Male(QPainter& g, const QRectF& r) {
    const qreal rad = r.width() * 0.24;
    const QPointF c(r.left() + r.width() * 0.4, r.top() + r.height() * 0.6);
    g.setPen(Stroke(1.6, QColor(140, 200, 255)));
    g.drawEllipse(c, rad, rad);
    // The cosine of 45° times the radius gives the point of the circle at its upper right. In a
    // square the centre (0.4, 0.6) and the tip (0.9, 0.1) are also 45° apart, so the shaft leaves
    // the circle at a right angle. Moving one of them alone would skew the arrow.
    const qreal d = rad * 0.7071;
    const QPointF from = c + QPointF(d, -d), tip(r.right() - r.width() * 0.1, r.top() + r.height() * 0.1);
    g.drawLine(from, tip);
    // One barb is level and the other upright, which suits a shaft at 45°.
    g.drawLine(tip, tip + QPointF(-r.width() * 0.28, 0));
    g.drawLine(tip, tip + QPointF(0, r.height() * 0.28));
}

// A window marker: a bar with a pointer at its top, in the marker's colour.
QImage MarkerPicture(QColor colour, bool pointRight) {
    QImage img(10, 17, QImage::Format_RGB32);
    img.fill(QColor(64, 64, 64));
    QPainter g(&img);
    // The 3-pixel bar lies against the picture's left or right edge, so the edge itself is the
    // measuring line. The triangle starts at the same edge and spreads 10 pixels across at the
    // top, narrowing to nothing 7 pixels down. No antialiasing is set, which keeps the bar's edge
    // sharp.
    g.fillRect(pointRight ? QRectF(0, 0, 3, 17) : QRectF(7, 0, 3, 17), colour);
    QPolygonF tip;
    if (pointRight)
        tip << QPointF(0, 0) << QPointF(10, 0) << QPointF(0, 7);
    else
        tip << QPointF(10, 0) << QPointF(0, 0) << QPointF(10, 7);
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawPolygon(tip);
    return img;
}

}  // namespace

std::vector<ButtonPicture> LanguagePictures(const ButtonCaptions& c) {
    // The caption-bar buttons are 173 × 31 and show their pictures 4 pixels smaller.
    constexpr int kBarW = 168, kBarH = 27;
    // Seven pictures carry a caption from c and six are glyphs alone. Letter needs its text as a
    // further argument, which a Glyph has no place for, so a small lambda supplies "L" or "R".
    return {
        {"issled168.bmp", CaptionPicture(kBarW, kBarH, Book, c.book)},
        {"snimok168.bmp", CaptionPicture(kBarW, kBarH, Film, c.image)},
        {"novzap168.bmp", CaptionPicture(kBarW, kBarH, NewSheet, c.newExam)},
        {"refrbook168.bmp", CaptionPicture(kBarW, kBarH, Refresh, c.refresh)},
        {"param168.bmp", CaptionPicture(kBarW, kBarH, Card, c.data)},
        {"export168.bmp", CaptionPicture(kBarW, kBarH, ExportArrow, c.exportData)},
        {"exit.bmp", CaptionPicture(132, 28, Door, c.exit)},
        {"bufer_use.bmp", GlyphPicture(24, 24, Ring)},
        {"cut_save32.bmp", GlyphPicture(32, 32, Crop)},
        {"dicom_store32.bmp", GlyphPicture(32, 32, Server)},
        {"left24.bmp", GlyphPicture(24, 24, [](QPainter& g, const QRectF& r) { Letter(g, r, "L"); })},
        {"right24.bmp", GlyphPicture(24, 24, [](QPainter& g, const QRectF& r) { Letter(g, r, "R"); })},
        {"Previos_pat.bmp", GlyphPicture(24, 24, PreviousPatient)},
    };
}

// Splits a name over two lines: the first two characters in white above, the rest in the accent
// colour below. "ABC1" gives "AB" over "C1" in 11-pixel type. A name of one or two characters
// leaves the lower line empty and uses 14 pixels.
QImage ExamIcon(const QString& name) {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    g.setPen(QPen(QColor(150, 170, 220), 1));
    g.setBrush(kBarBottom);
    // The half-pixel offset puts the 1-pixel outline on the middle of a pixel row, so it stays
    // crisp under antialiasing. Outside the rounded corners the transparent fill remains.
    g.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 4, 4);
    g.setFont(Lettering(name.size() > 2 ? 11 : 14));
    g.setPen(kInk);
    g.drawText(QRectF(0, 0, 32, 20), Qt::AlignHCenter | Qt::AlignBottom, name.left(2));
    g.setPen(kAccent);
    g.drawText(QRectF(0, 18, 32, 14), Qt::AlignHCenter | Qt::AlignTop, name.mid(2));
    return img;
}

QImage XRayButtonFace(int size) {
    QImage img(size, size, QImage::Format_RGB32);
    // The picture has no transparency, so the corners outside the round button carry this grey.
    // IndicatorPicture uses the same grey and should change with it.
    img.fill(QColor(157, 157, 159));
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QRectF r(2, 2, size - 4, size - 4);
    QRadialGradient grad(r.center(), r.width() / 2);
    grad.setColorAt(0, QColor(255, 214, 64));
    grad.setColorAt(1, QColor(220, 160, 0));
    g.setPen(QPen(QColor(60, 40, 0), 2));
    g.setBrush(grad);
    g.drawEllipse(r);
    // The radiation sign: three blades and a hub.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(20, 20, 20));
    const QPointF c = r.center();
    // Measured against the button's diameter: blades reach out to 0.42 and begin at 1.6 × 0.1 =
    // 0.16, the hub ends at 0.1, and the ring between hub and blades stays yellow. At size 64 the
    // diameter is 60, which gives 25.2, 9.6 and 6.
    const qreal outer = r.width() * 0.42, inner = r.width() * 0.1;
    for (int i = 0; i < 3; ++i) {
        QPainterPath blade;
        // The blades start at 60°, 180° and 300° and span 60° each, so the first is centred on
        // 90°, straight up, and the gaps are as wide as the blades.
        qreal start = 90.0 + 120.0 * i - 30.0;
        blade.arcMoveTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), start);
        blade.arcTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), start, 60);
        // Goes back along the inner circle, hence the start at the blade's far side and the span
        // of −60. arcTo joins the two arcs with a straight line, which forms one flank; closing
        // the path forms the other. A positive span would twist the blade.
        blade.arcTo(QRectF(c.x() - inner * 1.6, c.y() - inner * 1.6, 3.2 * inner, 3.2 * inner), start + 60, -60);
        blade.closeSubpath();
        g.drawPath(blade);
    }
    g.drawEllipse(c, inner, inner);
    return img;
}

// No antialiasing here: the light line at the top and the dark one in the last pixel row, height −
// 1, are to fill whole pixels. The width and height are free, so the bar can be made for a
// window's actual size.
QImage CaptionBarPicture(int width, int height) {
    QImage img = Blank(width, height);
    QPainter g(&img);
    Panel(g, QRectF(0, 0, width, height));
    g.setPen(QPen(QColor(10, 20, 40), 1));
    g.drawLine(0, height - 1, width, height - 1);
    return img;
}

QImage CloseFace(int width, int height) {
    QImage img = Blank(width, height);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    Panel(g, QRectF(0, 0, width, height));
    g.setPen(Stroke(2.4));
    // The cross takes 40 % of the width and 44 % of the height, each from its own side, so on a
    // face that is not square it stretches with it.
    QRectF x(width * 0.3, height * 0.28, width * 0.4, height * 0.44);
    g.drawLine(x.topLeft(), x.bottomRight());
    g.drawLine(x.topRight(), x.bottomLeft());
    return img;
}

// The square faces go through GlyphPicture, which takes 1 pixel off each side; the glyph has size
// − 2 to draw in, and a size of 2 or less leaves it no room.
QImage RefreshFace(int size) { return GlyphPicture(size, size, Refresh); }

QImage PreviewFace(int size) { return GlyphPicture(size, size, Film); }

QImage LoupeFace(int size) { return GlyphPicture(size, size, Loupe); }

QImage HistogramFace(int size) {
    return GlyphPicture(size, size, [](QPainter& g, const QRectF& r) {
        const qreal heights[] = {0.2, 0.45, 0.8, 0.6, 0.35, 0.15};
        // Six equal columns; a bar fills 70 % of its column and leaves 15 % free on each side.
        const qreal w = r.width() / 6.0;
        g.setPen(Qt::NoPen);
        g.setBrush(kInk);
        for (int i = 0; i < 6; ++i) {
            const qreal h = r.height() * 0.8 * heights[i];
            g.drawRect(QRectF(r.left() + i * w + w * 0.15, r.bottom() - r.height() * 0.1 - h, w * 0.7, h));
        }
        g.setPen(Stroke(1.4, kAccent));
        g.drawLine(QPointF(r.left(), r.bottom() - r.height() * 0.1), QPointF(r.right(), r.bottom() - r.height() * 0.1));
    });
}

QImage TextToolFace(int size) {
    return GlyphPicture(size, size, [](QPainter& g, const QRectF& r) {
        // A letter and the caret that writes it on the picture.
        g.setFont(Lettering(int(r.height() * 0.7)));
        g.setPen(kInk);
        // The letter is centred in the left three quarters; the caret stands at 0.8 of the width,
        // in the part left free.
        g.drawText(r.adjusted(0, 0, -r.width() * 0.25, 0), Qt::AlignCenter, "A");
        g.setPen(Stroke(1.6, kAccent));
        const qreal x = r.right() - r.width() * 0.2;
        g.drawLine(QPointF(x, r.top() + r.height() * 0.18), QPointF(x, r.bottom() - r.height() * 0.18));
    });
}

QImage CopyFace(int size) {
    return GlyphPicture(size, size, [](QPainter& g, const QRectF& r) {
        // Two sheets: the picture and its copy.
        const qreal w = r.width() * 0.5, h = r.height() * 0.6;
        g.setPen(Stroke(1.4));
        // The sheets are filled so that the front one hides the corner it overlaps. The back sheet
        // spans 0.14 to 0.64 of the width and the front one 0.36 to 0.86, so the order of the two
        // rectangles matters.
        g.setBrush(kBarBottom);
        g.drawRect(QRectF(r.left() + r.width() * 0.14, r.top() + r.height() * 0.12, w, h));
        g.setBrush(QColor(20, 20, 30));
        g.setPen(Stroke(1.4, kAccent));
        g.drawRect(QRectF(r.left() + r.width() * 0.36, r.top() + r.height() * 0.3, w, h));
        g.setBrush(Qt::NoBrush);
    });
}

QImage TextPointerPicture() {
    // A white I-beam with a dark outline, readable on any grey; the rest transparent.
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    // The same three lines are drawn twice, black at width 4 and then white at width 2, which
    // leaves a dark rim of 1 pixel along both sides. In the reverse order the black would cover
    // the white.
    for (const auto& [width, colour] : {std::pair{4.0, QColor(0, 0, 0)}, std::pair{2.0, QColor(255, 255, 255)}}) {
        g.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
        g.drawLine(QPointF(16, 6), QPointF(16, 26));
        g.drawLine(QPointF(11, 6), QPointF(21, 6));
        g.drawLine(QPointF(11, 26), QPointF(21, 26));
    }
    return img;
}

// Four arrows from the middle to the edges. Unlike the I-beam it has slanted strokes, hence the
// antialiasing, and round caps that carry the dark rim round the line ends as well.
QImage LoupeDragPointerPicture() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    for (const auto& [width, colour] : {std::pair{4.0, QColor(0, 0, 0)}, std::pair{2.0, QColor(255, 255, 255)}}) {
        g.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawLine(QPointF(16, 3), QPointF(16, 29));
        g.drawLine(QPointF(3, 16), QPointF(29, 16));
        // Each entry is an arrow's tip and the ends of its two barbs, 5 pixels back from the tip
        // and 4 to either side. The heads are drawn within the colour pass, so the white of the
        // shafts and heads joins without a black seam.
        for (const auto& [tip, a, b] : {std::tuple{QPointF(16, 3), QPointF(12, 8), QPointF(20, 8)},
                                        std::tuple{QPointF(16, 29), QPointF(12, 24), QPointF(20, 24)},
                                        std::tuple{QPointF(3, 16), QPointF(8, 12), QPointF(8, 20)},
                                        std::tuple{QPointF(29, 16), QPointF(24, 12), QPointF(24, 20)}}) {
            g.drawLine(tip, a);
            g.drawLine(tip, b);
        }
    }
    return img;
}

QImage SearchFace(int size) { return GlyphPicture(size, size, SearchCard); }

// The key selects the picture: "lamp_on" or "lamp_off", or a "list_" or "req_" key ending in "_ok"
// or "_none". Another key gives a null image, which a caller can tell by isNull().
QImage IndicatorPicture(const std::string& key, int size) {
    if (key == "lamp_on" || key == "lamp_off") {
        // The new-worklist-items lamp: lit yellow, or dark.
        QImage img(size, size, QImage::Format_RGB32);
        img.fill(QColor(157, 157, 159));
        QPainter g(&img);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(60, 60, 64), 1));
        g.setBrush(key == "lamp_on" ? QColor(250, 210, 40) : QColor(110, 110, 114));
        g.drawEllipse(QRectF(2.5, 2.5, size - 5, size - 5));
        return img;
    }
    // Prefix and suffix are tested separately and may share the underscore, so "list_ok" passes
    // both tests. A name with something between them, such as "list_a_ok", is taken too.
    const bool list = key.starts_with("list_"), ok = key.ends_with("_ok");
    // Refuses the key before an image is made. Past this line ok false means "_none" and list
    // false means "req_", so the code below needs no further checks.
    if ((!list && !key.starts_with("req_")) || (!ok && !key.ends_with("_none"))) return {};
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(QColor(157, 157, 159));
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1.5, 1.5, size - 3, size - 3);
    g.setPen(QPen(QColor(60, 60, 64), 1));
    g.setBrush(ok ? QColor(40, 170, 60) : QColor(128, 128, 132));
    g.drawRoundedRect(r, 3, 3);
    g.setPen(Stroke(1.6, ok ? kInk : QColor(200, 200, 204)));
    if (list) {
        // Lines of a list; an empty list shows only its frame.
        const int lines = ok ? 3 : 0;
        for (int i = 0; i < lines; ++i) {
            const qreal y = r.top() + r.height() * (0.3 + 0.2 * i);
            g.drawLine(QPointF(r.left() + r.width() * 0.22, y), QPointF(r.right() - r.width() * 0.22, y));
        }
        if (!ok) g.drawRect(r.adjusted(r.width() * 0.25, r.height() * 0.2, -r.width() * 0.25, -r.height() * 0.2));
    } else {
        // Two plugs: joined for a working link, apart for none.
        const qreal gap = ok ? 0 : r.width() * 0.16, y = r.center().y();
        // With a gap of 0 the two halves meet in the middle and their end bars fall on one
        // another, giving one line with one bar. At size 20 the open link has a gap of about 2.7
        // pixels to each side of the centre.
        g.drawLine(QPointF(r.left() + r.width() * 0.15, y), QPointF(r.center().x() - gap, y));
        g.drawLine(QPointF(r.center().x() + gap, y), QPointF(r.right() - r.width() * 0.15, y));
        for (int side : {-1, 1})
            g.drawLine(QPointF(r.center().x() + side * gap, y - r.height() * 0.2),
                       QPointF(r.center().x() + side * gap, y + r.height() * 0.2));
    }
    return img;
}

QImage CompanyPicture(int width, int height) {
    QImage img = Blank(width, height);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    Panel(g, QRectF(0, 0, width, height));
    // The type follows the height alone: it has to be above 6 for a valid size, and a narrow width
    // does not make the lettering smaller.
    g.setFont(Lettering(height - 6));
    g.setPen(kInk);
    g.drawText(QRectF(0, 0, width, height), Qt::AlignCenter, "TARVIX");
    return img;
}

}  // namespace pictures

namespace pictures {

// The large face is for the slot grid and the small one for the four glyphs after it. The two
// markers ignore both sizes: they are 10 × 17.
std::vector<ButtonPicture> RingBufferPictures() {
    constexpr int kFace = 58, kSmall = 20;
    // The markers' left edge (minimum) and right edge (maximum) stand at the window's values.
    return {
        {"RingAllOrOne.bmp", GlyphPicture(kFace, kFace, SlotGrid)},
        {"RingNegative.bmp", GlyphPicture(kSmall, kSmall, HalfDisc)},
        {"RingGamma.bmp", GlyphPicture(kSmall, kSmall, GammaCurve)},
        {"RingContrast.bmp", GlyphPicture(kSmall, kSmall, ContrastSteps)},
        {"RingBright.bmp", GlyphPicture(kSmall, kSmall, Sun)},
        {"RingMarkerMin.bmp", MarkerPicture(QColor(60, 120, 255), true)},
        {"RingMarkerMax.bmp", MarkerPicture(QColor(255, 60, 60), false)},
    };
}

}  // namespace pictures

namespace pictures {

namespace {

// Bars of the histogram with an arrow: taller (+1), lower (−1) or back to fit (0).
Glyph HistogramScaleGlyph(int direction) {
    // The direction is captured by value, because the returned glyph is called after this function
    // has ended; a reference would dangle by then.
    return [direction](QPainter& g, const QRectF& r) {
        const qreal heights[] = {0.25, 0.55, 0.9, 0.5};
        const qreal w = r.width() * 0.55 / 4;
        g.setPen(Qt::NoPen);
        g.setBrush(kInk);
        for (int i = 0; i < 4; ++i) {
            // The arrow down also lowers the bars to 60 %: the highest falls from 0.72 of the
            // square to about 0.43. Up and restore share the full heights and differ in the sign
            // beside them.
            const qreal h = r.height() * 0.8 * heights[i] * (direction < 0 ? 0.6 : 1.0);
            g.drawRect(QRectF(r.left() + i * w, r.bottom() - h, w * 0.8, h));
        }
        g.setPen(Stroke(1.6, kAccent));
        const qreal x = r.right() - r.width() * 0.2, top = r.top() + r.height() * 0.15,
                    bottom = r.bottom() - r.height() * 0.15;
        // Back to fit has a stroke between two end bars instead of an arrow, so it leaves before
        // the arrow head is drawn.
        if (direction == 0) {
            g.drawLine(QPointF(x - r.width() * 0.15, top), QPointF(x + r.width() * 0.15, top));
            g.drawLine(QPointF(x - r.width() * 0.15, bottom), QPointF(x + r.width() * 0.15, bottom));
            g.drawLine(QPointF(x, top), QPointF(x, bottom));
            return;
        }
        g.drawLine(QPointF(x, top), QPointF(x, bottom));
        // The same two barbs serve both directions: the tip is the shaft's upper or lower end, and
        // the barbs lie 5 pixels back from it towards the middle.
        const qreal tip = direction > 0 ? top : bottom, back = direction > 0 ? top + 5 : bottom - 5;
        g.drawLine(QPointF(x, tip), QPointF(x - 4, back));
        g.drawLine(QPointF(x, tip), QPointF(x + 4, back));
    };
}

// A 16 × 16 marker on white: a triangle whose tip stands at column 6.
QImage HistMarker(QColor colour) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(20, 20, 20), 1));
    g.setBrush(colour);
    // The base runs from 0.5 to 11.5, so column 6 is the middle of the triangle but not of the
    // picture. The columns from 12 on stay white.
    g.drawPolygon(QPolygonF() << QPointF(6, 0.5) << QPointF(0.5, 14.5) << QPointF(11.5, 14.5));
    return img;
}

// The automatic window's tiny button: two window edges on amber.
QImage AutoWindowMark() {
    QImage img(9, 8, QImage::Format_RGB32);
    img.fill(kAccent);
    QPainter g(&img);
    g.setPen(QColor(20, 20, 20));
    // Qt's outline of a rectangle covers one pixel more than its width and height, so 8 × 7 here
    // frames the full 9 × 8 picture.
    g.drawRect(0, 0, 8, 7);
    g.drawLine(3, 2, 3, 5);
    g.drawLine(5, 2, 5, 5);
    return img;
}

// A ruler for 16-bit values. At 64 values per column, 65536 falls on column 1024, which is why the
// picture is 1025 wide.
QImage HistScale() {
    QImage img(1025, 17, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter g(&img);
    g.setPen(QColor(150, 150, 150));
    for (int v = 0; v <= 65536; v += 1000) {
        // The integer division rounds down: 1000 gives column 15 and 10000 gives 156. Multiples of
        // 10000 get a tick to row 6, the others to row 3. The last step is 65000, at column 1015.
        const int x = v / 64;
        g.drawLine(x, 0, x, v % 10000 == 0 ? 6 : 3);
    }
    return img;
}

}  // namespace

// The window's icon is the "up" glyph again at 32 pixels. The two markers use the same blue and
// red as the ring buffer's minimum and maximum markers, so keep the colours of both sets together.
std::vector<ButtonPicture> HistogramWindowPictures() {
    constexpr int kFace = 22;
    return {
        {"HistUp.bmp", GlyphPicture(kFace, kFace, HistogramScaleGlyph(1))},
        {"HistDown.bmp", GlyphPicture(kFace, kFace, HistogramScaleGlyph(-1))},
        {"HistRestore.bmp", GlyphPicture(kFace, kFace, HistogramScaleGlyph(0))},
        {"HistMin.bmp", HistMarker(QColor(60, 120, 255))},
        {"HistMax.bmp", HistMarker(QColor(255, 60, 60))},
        {"HistScale.bmp", HistScale()},
        {"HistIcon.bmp", GlyphPicture(32, 32, HistogramScaleGlyph(1))},
        {"HistAuto.bmp", AutoWindowMark()},
    };
}

std::vector<ButtonPicture> SexBoxPictures() {
    constexpr int kSide = 20;
    // The order has to match kSexBoxPictureFiles, whose names are taken by the same index below.
    // The glyph list sets the length of the loop, so a glyph added here needs a file name there.
    const std::array<Glyph, 3> glyphs = {Unknown, Female, Male};
    std::vector<ButtonPicture> all;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        all.push_back({kSexBoxPictureFiles[i], GlyphPicture(kSide, kSide, glyphs[i])});
    return all;
}

namespace {

// A pointer of 32 × 32 with its hot spot at the centre: white strokes outlined in black,
// readable on any grey, the rest transparent.
QImage Pointer(const Glyph& strokes) {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    // The strokes are painted in full twice, wide black and then narrow white, which leaves a rim
    // of 1 pixel on both sides. They must therefore leave the pen alone: a pen set inside them
    // would paint both passes alike.
    for (const auto& [width, colour] : {std::pair{3.5, QColor(0, 0, 0)}, std::pair{1.5, QColor(255, 255, 255)}}) {
        g.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Keeps shapes such as the polygon pointer's sign as an outline, with the picture under it
        // visible.
        g.setBrush(Qt::NoBrush);
        strokes(g, QRectF(0, 0, 32, 32));
    }
    return img;
}

// Centred on (16, 16), the hot spot, with arms of 7 pixels. It sets no pen, so it takes the
// outline and white passes of Pointer as they come.
void CrossHair(QPainter& g) {
    g.drawLine(QPointF(16, 9), QPointF(16, 23));
    g.drawLine(QPointF(9, 16), QPointF(23, 16));
}

void RulerGlyph(QPainter& g, const QRectF& r) {
    g.setPen(Stroke(1.6));
    const QPointF a(r.left() + r.width() * 0.12, r.bottom() - r.height() * 0.3);
    const QPointF b(r.right() - r.width() * 0.12, r.top() + r.height() * 0.3);
    g.drawLine(a, b);
    g.setPen(Stroke(1.6, kAccent));
    // The ends are marked with small crosses whose arms are 3 pixels at whatever size the glyph is
    // drawn. Both the measurement tool and the viewer's "Lin" button show this glyph.
    for (const QPointF& p : {a, b}) {
        g.drawLine(p + QPointF(-3, 0), p + QPointF(3, 0));
        g.drawLine(p + QPointF(0, -3), p + QPointF(0, 3));
    }
}

void AngleGlyph(QPainter& g, const QRectF& r) {
    const QPointF apex(r.left() + r.width() * 0.18, r.bottom() - r.height() * 0.2);
    g.setPen(Stroke(1.6));
    g.drawLine(apex, QPointF(r.right() - r.width() * 0.1, r.bottom() - r.height() * 0.2));
    g.drawLine(apex, QPointF(r.right() - r.width() * 0.25, r.top() + r.height() * 0.15));
    g.setPen(Stroke(1.4, kAccent));
    // The arc is centred on the apex with a radius of 0.35 of the square. The upper leg rises 0.65
    // over a run of 0.57, about 49°, so a span of 50° from the level leg ends on it. Moving the
    // leg means changing the span.
    g.drawArc(QRectF(apex.x() - r.width() * 0.35, apex.y() - r.height() * 0.35, r.width() * 0.7, r.height() * 0.7),
              0, 50 * 16);
}

void AreaGlyph(QPainter& g, const QRectF& r) {
    const QPolygonF outline({QPointF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.3),
                             QPointF(r.left() + r.width() * 0.6, r.top() + r.height() * 0.12),
                             QPointF(r.right() - r.width() * 0.1, r.top() + r.height() * 0.55),
                             QPointF(r.left() + r.width() * 0.45, r.bottom() - r.height() * 0.12),
                             QPointF(r.left() + r.width() * 0.2, r.bottom() - r.height() * 0.3)});
    g.setPen(Stroke(1.4, kAccent));
    g.setBrush(QColor(200, 40, 40));
    // The corners are listed in order round the shape; drawPolygon joins the last to the first
    // itself.
    g.drawPolygon(outline);
    g.setBrush(Qt::NoBrush);
}

void ProfileGlyph(QPainter& g, const QRectF& r) {
    g.setPen(Stroke(1.2));
    g.drawLine(QPointF(r.left() + 2, r.top() + 2), QPointF(r.left() + 2, r.bottom() - 2));
    g.drawLine(QPointF(r.left() + 2, r.bottom() - 2), QPointF(r.right() - 2, r.bottom() - 2));
    QPainterPath curve(QPointF(r.left() + 3, r.bottom() - r.height() * 0.3));
    curve.cubicTo(QPointF(r.left() + r.width() * 0.35, r.bottom() - r.height() * 0.3),
                  QPointF(r.left() + r.width() * 0.4, r.top() + r.height() * 0.15),
                  QPointF(r.left() + r.width() * 0.55, r.top() + r.height() * 0.2));
    // The second piece begins where the first ended, and its first control point continues the
    // same direction, 0.15 across and 0.05 down, so the join has no kink. Changing one of these
    // two control points alone would show a corner.
    curve.cubicTo(QPointF(r.left() + r.width() * 0.7, r.top() + r.height() * 0.25),
                  QPointF(r.left() + r.width() * 0.75, r.bottom() - r.height() * 0.4),
                  QPointF(r.right() - 2, r.bottom() - r.height() * 0.45));
    g.setPen(Stroke(1.6, QColor(255, 80, 80)));
    g.drawPath(curve);
}

void SegmentGlyph(QPainter& g, const QRectF& r) {
    // Grey steps with the selected band painted white.
    const qreal w = r.width() / 5.0;
    for (int i = 0; i < 5; ++i) {
        // The steps would be 40, 90, 140, 190 and 240; the third and fourth are replaced by white
        // as the selected band.
        const int v = 40 + 50 * i;
        g.fillRect(QRectF(r.left() + i * w, r.top() + r.height() * 0.2, w, r.height() * 0.6),
                   i == 2 || i == 3 ? QColor(255, 255, 255) : QColor(v, v, v));
    }
    g.setPen(Stroke(1.2, kAccent));
    // Starts after two steps and is two wide, so it encloses the white band. It has to move with
    // the indices tested above.
    g.drawRect(QRectF(r.left() + 2 * w, r.top() + r.height() * 0.15, 2 * w, r.height() * 0.7));
}

void OffGlyph(QPainter& g, const QRectF& r) {
    g.setPen(Stroke(2.0, QColor(255, 90, 90)));
    const QRectF c = r.adjusted(r.width() * 0.22, r.height() * 0.22, -r.width() * 0.22, -r.height() * 0.22);
    // Starts at 120° and runs 300° anticlockwise to 60°, leaving a 60° gap at the top through
    // which the upright stroke passes.
    g.drawArc(c, 120 * 16, 300 * 16);
    g.drawLine(QPointF(c.center().x(), r.top() + r.height() * 0.12), QPointF(c.center().x(), c.center().y()));
}

void EraseGlyph(QPainter& g, const QRectF& r) {
    // An eraser over a red stroke.
    g.setPen(Stroke(1.8, QColor(255, 90, 90)));
    g.drawLine(QPointF(r.left() + r.width() * 0.1, r.bottom() - r.height() * 0.2),
               QPointF(r.right() - r.width() * 0.1, r.bottom() - r.height() * 0.2));
    g.setPen(Stroke(1.2));
    g.setBrush(kBarTop);
    // The body's lowest corner lies at 0.7 of the height and the red stroke at 0.8, so the eraser
    // stands just above the line.
    g.drawPolygon(QPolygonF({QPointF(r.left() + r.width() * 0.25, r.top() + r.height() * 0.55),
                             QPointF(r.left() + r.width() * 0.55, r.top() + r.height() * 0.15),
                             QPointF(r.right() - r.width() * 0.15, r.top() + r.height() * 0.4),
                             QPointF(r.left() + r.width() * 0.5, r.bottom() - r.height() * 0.3)}));
    g.setBrush(Qt::NoBrush);
}

}  // namespace

std::vector<ButtonPicture> MeasurementPictures() {
    constexpr int kFace = 22;
    // Puts the cross hair and a tool's sign into one pointer, so that both get the outline pass
    // and the white pass. The signs use fixed coordinates of the 32-pixel picture, in its lower
    // right part, clear of the cross hair's arms on row and column 16.
    auto pointer = [](const Glyph& extra) {
        return Pointer([extra](QPainter& g, const QRectF& r) {
            CrossHair(g);
            extra(g, r);
        });
    };
    // The faces cover their whole rectangle and are named .bmp. The pointers depend on their
    // transparent ground, which PNG keeps, and are named .png.
    return {
        {"MessDist.bmp", GlyphPicture(kFace, kFace, RulerGlyph)},
        {"MessAngle.bmp", GlyphPicture(kFace, kFace, AngleGlyph)},
        {"MessArea.bmp", GlyphPicture(kFace, kFace, AreaGlyph)},
        {"MessProfile.bmp", GlyphPicture(kFace, kFace, ProfileGlyph)},
        {"MessSegment.bmp", GlyphPicture(kFace, kFace, SegmentGlyph)},
        {"MessOff.bmp", GlyphPicture(kFace, kFace, OffGlyph)},
        {"MessErase.bmp", GlyphPicture(kFace, kFace, EraseGlyph)},
        {"BinRestore.bmp", GlyphPicture(kFace, kFace, Refresh)},
        {"BinClose.bmp", CloseFace(kFace, kFace)},
        {"PointerLin.png", pointer([](QPainter& g, const QRectF&) { g.drawLine(QPointF(20, 28), QPointF(29, 19)); })},
        {"PointerAngle.png", pointer([](QPainter& g, const QRectF&) {
             g.drawLine(QPointF(20, 29), QPointF(30, 29));
             g.drawLine(QPointF(20, 29), QPointF(28, 20));
         })},
        {"PointerProf.png", pointer([](QPainter& g, const QRectF&) {
             g.drawPolyline(QPolygonF({QPointF(19, 29), QPointF(22, 22), QPointF(25, 27), QPointF(30, 20)}));
         })},
        {"PointerPoly.png", pointer([](QPainter& g, const QRectF&) {
             g.drawPolygon(QPolygonF({QPointF(20, 21), QPointF(29, 20), QPointF(30, 29), QPointF(22, 30)}));
         })},
        {"PointerPan.png", LoupeDragPointerPicture()},  // the pan shows the loupe's drag pointer (Image1)
    };
}

}  // namespace pictures

// The report toolbar's glyphs.
namespace pictures {

namespace {

// An upright page in the middle of r, with margins of 20 % at the sides and 8 % above and below.
// Glyphs that share it show pages of the same size.
QRectF Sheet(const QRectF& r) {
    return QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.08, r.width() * 0.6, r.height() * 0.84);
}

// Row i lies at 0.2 + 0.15 × i of the sheet's height, so rows 0 to 5 fall inside it and row 6
// would be below. Starting at a later row leaves room for a heading: from 2 with a count of 3
// gives 0.50, 0.65 and 0.80.
void SheetLines(QPainter& g, const QRectF& s, int from, int count) {
    g.setPen(Stroke(1.2));
    for (int i = from; i < from + count; ++i) {
        const qreal y = s.top() + s.height() * (0.2 + 0.15 * i);
        g.drawLine(QPointF(s.left() + 3, y), QPointF(s.right() - 3, y));
    }
}

Glyph ReportGlyph(const std::string& key) {
    // The key is copied into the glyph and compared when it paints. A key without a branch paints
    // nothing and leaves the bare panel, so a misspelt key shows as an empty button and not as an
    // error.
    return [key](QPainter& g, const QRectF& r) {
        // Many offsets below are whole pixels fitted to the 18-pixel square of a 20-pixel picture.
        // In a larger picture those details keep their size while the sheet grows.
        const QRectF s = Sheet(r);
        const QPointF c = r.center();
        if (key == "Title") {  // a heading over lines
            g.setPen(Stroke(1.4));
            g.drawRect(s);
            g.setPen(Stroke(2.4, kAccent));
            g.drawLine(QPointF(s.left() + 3, s.top() + 4), QPointF(s.right() - 3, s.top() + 4));
            SheetLines(g, s, 2, 3);
        } else if (key == "PatData") {  // a person beside the lines of a card
            g.setPen(Stroke(1.4));
            g.drawRect(r.adjusted(1, r.height() * 0.2, -1, -r.height() * 0.2));
            g.setBrush(kAccent);
            g.setPen(Qt::NoPen);
            g.drawEllipse(QPointF(r.left() + r.width() * 0.28, c.y() - 2), 3, 3);
            g.drawChord(QRectF(r.left() + r.width() * 0.12, c.y() + 1, r.width() * 0.32, 8), 0, 180 * 16);
            g.setPen(Stroke(1.2));
            for (int i = -1; i <= 1; ++i)
                g.drawLine(QPointF(c.x(), c.y() + 4 * i), QPointF(r.right() - 3, c.y() + 4 * i));
        } else if (key == "InsTemp") {  // a sheet with an arrow into it
            g.setPen(Stroke(1.4));
            // The sheet's left edge moves in by 30 % to make way for the arrow, whose tip ends
            // inside the sheet, 2 pixels past the middle.
            g.drawRect(s.adjusted(s.width() * 0.3, 0, 0, 0));
            g.setPen(Stroke(2.0, kAccent));
            g.drawLine(QPointF(r.left() + 1, c.y()), QPointF(c.x() + 2, c.y()));
            g.drawLine(QPointF(c.x() + 2, c.y()), QPointF(c.x() - 2, c.y() - 4));
            g.drawLine(QPointF(c.x() + 2, c.y()), QPointF(c.x() - 2, c.y() + 4));
        } else if (key == "Norm") {  // a tick on a sheet
            g.setPen(Stroke(1.4));
            g.drawRect(s);
            g.setPen(Stroke(2.4, kAccent));
            // The two strokes of the tick share their lowest point, where the round caps close the
            // corner.
            g.drawLine(QPointF(s.left() + 3, c.y()), QPointF(c.x() - 1, s.bottom() - 4));
            g.drawLine(QPointF(c.x() - 1, s.bottom() - 4), QPointF(s.right() - 2, s.top() + 4));
        } else if (key == "InsImage") {  // a framed picture of a hill and the sun
            const QRectF f = r.adjusted(1, r.height() * 0.15, -1, -r.height() * 0.15);
            g.setPen(Stroke(1.4));
            g.drawRect(f);
            g.setBrush(kAccent);
            g.setPen(Qt::NoPen);
            g.drawEllipse(QPointF(f.right() - 5, f.top() + 5), 2.5, 2.5);
            const QPointF hill[] = {{f.left() + 1, f.bottom() - 1}, {f.left() + f.width() * 0.4, f.top() + 5},
                                    {f.right() - 1, f.bottom() - 1}};
            // The pen is still off from the sun above, so the hill is filled without an outline.
            g.setBrush(kInk);
            g.drawPolygon(hill, 3);
        } else if (key == "RecSound") {  // a microphone with the recording dot
            g.setPen(Stroke(1.6));
            g.drawRoundedRect(QRectF(c.x() - 3, r.top() + 2, 6, r.height() * 0.5), 3, 3);
            // A start and a span of 180° give the lower half of the ellipse, the holder under the
            // microphone's body.
            g.drawArc(QRectF(c.x() - 6, r.top() + r.height() * 0.25, 12, r.height() * 0.45), 180 * 16, 180 * 16);
            g.drawLine(QPointF(c.x(), r.bottom() - r.height() * 0.28), QPointF(c.x(), r.bottom() - 2));
            g.setPen(Qt::NoPen);
            g.setBrush(QColor(230, 40, 40));
            g.drawEllipse(QPointF(r.right() - 3, r.top() + 3), 2.5, 2.5);
        } else if (key == "Clear") {  // a sheet crossed out
            g.setPen(Stroke(1.4));
            g.drawRect(s);
            SheetLines(g, s, 0, 4);
            g.setPen(Stroke(2.4, kAccent));
            g.drawLine(s.topLeft() + QPointF(1, 1), s.bottomRight() - QPointF(1, 1));
            g.drawLine(s.topRight() + QPointF(-1, 1), s.bottomLeft() + QPointF(1, -1));
        } else if (key == "Print") {  // a printer with its sheet
            g.setPen(Stroke(1.4));
            g.drawRect(QRectF(r.left() + 1, c.y() - 3, r.width() - 2, r.height() * 0.35));
            g.drawRect(QRectF(c.x() - 5, r.top() + 1, 10, r.height() * 0.3));
            g.setBrush(kInk);
            g.drawRect(QRectF(c.x() - 5, c.y() + r.height() * 0.2, 10, r.height() * 0.25));
            g.setPen(Qt::NoPen);
            g.setBrush(kAccent);
            g.drawEllipse(QPointF(r.right() - 4, c.y()), 1.5, 1.5);
        } else if (key == "Word") {  // a sheet with a pen on it: the report opened for writing
            g.setPen(Stroke(1.4));
            // The page is narrowed by 20 % at the right for the pen. The text lines below get the
            // same narrowed rectangle; with the full one they would stick out past the page.
            g.drawRect(s.adjusted(0, 0, -s.width() * 0.2, 0));
            SheetLines(g, s.adjusted(0, 0, -s.width() * 0.2, 0), 0, 4);
            g.setPen(Stroke(2.6, kAccent));
            g.drawLine(QPointF(r.right() - 2, r.top() + 3), QPointF(c.x() + 1, r.bottom() - 5));
        }
    };
}

}  // namespace

// File names are built from the key: "Title" gives "ReportTitle.bmp". A key added to
// kReportToolbarKeys needs a branch in ReportGlyph as well, or its button stays empty.
std::vector<ButtonPicture> ReportToolbarPictures() {
    std::vector<ButtonPicture> all;
    for (const char* key : kReportToolbarKeys)
        all.push_back({std::string("Report") + key + ".bmp", GlyphPicture(20, 20, ReportGlyph(key))});
    return all;
}

std::vector<ButtonPicture> RequestToolbarPictures() {
    // Taking a request: a request sheet with an arrow down into the list.
    const Glyph take = [](QPainter& g, const QRectF& r) {
        const QRectF s(r.left() + r.width() * 0.1, r.top() + 1, r.width() * 0.5, r.height() * 0.62);
        g.setPen(Stroke(1.4));
        g.drawRect(s);
        // Rows 1 and 2 only, in a rectangle stretched 2 pixels upwards so that they sit higher on
        // this short sheet.
        SheetLines(g, s.adjusted(0, -2, 0, 0), 1, 2);
        g.setPen(Stroke(2.2, kAccent));
        const QPointF top(r.right() - r.width() * 0.22, r.top() + r.height() * 0.2);
        const QPointF tip(top.x(), r.bottom() - 2);
        g.drawLine(top, tip);
        g.drawLine(tip, tip + QPointF(-4, -4));
        g.drawLine(tip, tip + QPointF(4, -4));
    };
    // Deleting a request: the sheet crossed out in red.
    const Glyph remove = [](QPainter& g, const QRectF& r) {
        const QRectF s = Sheet(r);
        g.setPen(Stroke(1.4));
        g.drawRect(s);
        SheetLines(g, s, 1, 3);
        g.setPen(Stroke(2.4, QColor(230, 50, 50)));
        // The cross spans the whole square, 3 pixels in from its corners, and so reaches past the
        // narrower sheet. The report's "Clear" glyph keeps its cross within the page and in the
        // accent colour.
        g.drawLine(QPointF(r.left() + 3, r.top() + 3), QPointF(r.right() - 3, r.bottom() - 3));
        g.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.left() + 3, r.bottom() - 3));
    };
    return {{"task_load.bmp", GlyphPicture(20, 20, take)}, {"task_del.bmp", GlyphPicture(20, 20, remove)}};
}

std::vector<ButtonPicture> TemplateAndRecordPictures() {
    const Glyph record = [](QPainter& g, const QRectF& r) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(200, 30, 30));
        g.drawEllipse(r.center(), r.width() * 0.3, r.width() * 0.3);
    };
    const Glyph stop = [](QPainter& g, const QRectF& r) {
        g.setPen(Qt::NoPen);
        g.setBrush(kInk);
        const qreal d = r.width() * 0.28;
        // Two opposite corners make a square with a side of 2d, 0.56 of the width, close to the
        // recording dot's diameter of 0.6.
        g.drawRect(QRectF(r.center() - QPointF(d, d), r.center() + QPointF(d, d)));
    };
    const Glyph play = [](QPainter& g, const QRectF& r) {
        g.setPen(Qt::NoPen);
        g.setBrush(kAccent);
        const QPointF c = r.center();
        const qreal d = r.width() * 0.3;
        // The upright back edge lies 0.8 d left of the centre and the tip a full d right of it.
        const QPointF tri[] = {{c.x() - d * 0.8, c.y() - d}, {c.x() - d * 0.8, c.y() + d}, {c.x() + d, c.y()}};
        g.drawPolygon(tri, 3);
    };
    const Glyph newSheet = [](QPainter& g, const QRectF& r) {
        const QRectF s = Sheet(r);
        g.setPen(Stroke(1.4));
        g.drawRect(s);
        // The plus has fixed arms of 5 pixels. In the 32-pixel picture the page is 18 wide, which
        // leaves 4 pixels on each side.
        g.setPen(Stroke(2.4, kAccent));
        const QPointF c = s.center();
        g.drawLine(QPointF(c.x() - 5, c.y()), QPointF(c.x() + 5, c.y()));
        g.drawLine(QPointF(c.x(), c.y() - 5), QPointF(c.x(), c.y() + 5));
    };
    // TemplateNorm takes the report toolbar's "Norm" glyph, so the tick looks the same in both
    // places.
    return {{"RecordStart.bmp", GlyphPicture(20, 20, record)},
            {"RecordStop.bmp", GlyphPicture(20, 20, stop)},
            {"RecordPlay.bmp", GlyphPicture(24, 24, play)},
            {"NewTemplate.bmp", GlyphPicture(32, 32, newSheet)},
            {"TemplateNorm.bmp", GlyphPicture(20, 20, ReportGlyph("Norm"))}};
}

}  // namespace pictures

// The archive viewer's windows: the image and bitmap viewers' toolbars and the report
// window's tool row.
namespace pictures {

namespace {

void Magnifier(QPainter& g, const QRectF& r, bool plus) {
    Loupe(g, r);
    const QPointF c(r.left() + r.width() * 0.42, r.top() + r.height() * 0.42);
    g.setPen(Stroke(1.6, kAccent));
    // The level stroke is common to both signs and alone means minus; the upright one turns it
    // into a plus.
    g.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
    if (plus) g.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
}

void Letter(QPainter& g, const QRectF& r, const QString& text, bool bold, bool italic, bool underline) {
    QFont f = Lettering(int(r.height() * 0.8));
    // Lettering returns a bold font, so the weight has to be set here even when bold is false;
    // otherwise "I" and "U" would come out bold as well.
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    g.setFont(f);
    g.setPen(kInk);
    g.drawText(r, Qt::AlignCenter, text);
}

void AlignLines(QPainter& g, const QRectF& r, int side) {
    g.setPen(Stroke(1.4));
    for (int i = 0; i < 4; ++i) {
        const qreal w = r.width() * (i % 2 ? 0.5 : 0.8), y = r.top() + r.height() * (0.2 + 0.2 * i);
        const qreal left = side < 0 ? r.left() + 2 : side > 0 ? r.right() - 2 - w : r.center().x() - w / 2;
        g.drawLine(QPointF(left, y), QPointF(left + w, y));
    }
}

// Works like ReportGlyph: the key is copied, tested at painting time, and an unknown one leaves
// the bare panel. Several branches hand over to glyphs from earlier blocks, so a change to one of
// those alters the viewer's button too.
Glyph ViewerGlyph(const std::string& key) {
    return [key](QPainter& g, const QRectF& r) {
        const QPointF c = r.center();
        if (key == "Rotate") {  // a quarter-turn arrow
            g.setPen(Stroke(1.8));
            const QRectF a = r.adjusted(4, 4, -4, -4);
            // A negative span runs clockwise, here from the top over the right and the bottom to
            // the left side, leaving the upper left quarter open.
            g.drawArc(a, 90 * 16, -270 * 16);
            g.drawLine(QPointF(a.center().x(), a.top()), QPointF(a.center().x() - 3, a.top() - 2.5));
            g.drawLine(QPointF(a.center().x(), a.top()), QPointF(a.center().x() - 3, a.top() + 2.5));
        } else if (key == "ZoomIn" || key == "ZoomOut") {
            Magnifier(g, r, key == "ZoomIn");
        } else if (key == "Negat") {  // half white, half black
            g.fillRect(QRectF(r.left() + 3, r.top() + 3, r.width() / 2 - 3, r.height() - 6), QColor(250, 250, 250));
            g.fillRect(QRectF(c.x(), r.top() + 3, r.width() / 2 - 3, r.height() - 6), QColor(10, 10, 10));
            g.setPen(Stroke(1.0));
            g.drawRect(r.adjusted(3, 3, -3, -3));
        } else if (key == "Trans") {  // a dark and a bright square joined by a rising line
            g.fillRect(QRectF(r.left() + 2, r.bottom() - 7, 5, 5), QColor(60, 60, 60));
            g.fillRect(QRectF(r.right() - 7, r.top() + 2, 5, 5), QColor(240, 240, 240));
            g.setPen(Stroke(1.4, kAccent));
            g.drawLine(QPointF(r.left() + 6, r.bottom() - 6), QPointF(r.right() - 6, r.top() + 6));
        } else if (key == "Ench") {  // a sharp step
            g.setPen(Stroke(1.8));
            // The line climbs to 2 pixels below the top and then settles at 5. This small
            // overshoot is what sharpening does to an edge.
            g.drawPolyline(QPolygonF({QPointF(r.left() + 2, r.bottom() - 4), QPointF(c.x() - 1, r.bottom() - 4),
                                      QPointF(c.x() - 1, r.top() + 2), QPointF(c.x() + 1, r.top() + 5),
                                      QPointF(r.right() - 2, r.top() + 5)}));
        } else if (key == "Smooth") {  // a soft wave
            g.setPen(Stroke(1.8));
            QPainterPath p(QPointF(r.left() + 2, c.y()));
            // One control point at the top and the next at the bottom pull the line first up and
            // then down, while both ends stay at mid-height.
            p.cubicTo(QPointF(r.left() + r.width() * 0.3, r.top()), QPointF(r.left() + r.width() * 0.6, r.bottom()),
                      QPointF(r.right() - 2, c.y()));
            g.drawPath(p);
        } else if (key == "Undo") {
            Refresh(g, r);
        } else if (key == "Property") {  // two sliders
            g.setPen(Stroke(1.4));
            for (qreal y : {r.top() + r.height() * 0.33, r.top() + r.height() * 0.67})
                g.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
            g.setBrush(kAccent);
            // The knobs are 6 pixels high and start 3 above their line, which centres them on it.
            // Their different places along the two lines make them read as settings.
            g.drawRect(QRectF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.33 - 3, 4, 6));
            g.drawRect(QRectF(r.left() + r.width() * 0.6, r.top() + r.height() * 0.67 - 3, 4, 6));
            g.setBrush(Qt::NoBrush);
        } else if (key == "Lin") {
            RulerGlyph(g, r);
        } else if (key == "Angle") {
            AngleGlyph(g, r);
        } else if (key == "Save") {  // a disc
            g.setPen(Stroke(1.4));
            g.drawRect(r.adjusted(3, 3, -3, -3));
            g.fillRect(QRectF(r.left() + 6, r.top() + 3, r.width() - 12, r.height() * 0.3), kInk);
            g.drawRect(QRectF(r.left() + 6, c.y() + 1, r.width() - 12, r.height() * 0.3));
        } else if (key == "Print") {
            // Builds the report toolbar's glyph and calls it at once; the temporary lives until
            // the call has returned.
            ReportGlyph("Print")(g, r);
        } else if (key == "Copy") {  // two sheets
            g.setPen(Stroke(1.3));
            g.drawRect(QRectF(r.left() + 2, r.top() + 2, r.width() * 0.55, r.height() * 0.6));
            // The front sheet is filled to hide the corner of the sheet behind it, so it has to be
            // drawn second.
            g.setBrush(kBarTop);
            g.drawRect(QRectF(r.left() + r.width() * 0.35, r.top() + r.height() * 0.35, r.width() * 0.55,
                              r.height() * 0.6));
            g.setBrush(Qt::NoBrush);
        } else if (key == "Bold" || key == "Italic" || key == "Underline") {
            Letter(g, r, key == "Bold" ? "B" : key == "Italic" ? "I" : "U", key == "Bold", key == "Italic",
                   key == "Underline");
        } else if (key == "AlignLeft" || key == "AlignCentre" || key == "AlignRight") {
            AlignLines(g, r, key == "AlignLeft" ? -1 : key == "AlignRight" ? 1 : 0);
        } else if (key == "Word") {
            ReportGlyph("Word")(g, r);
        } else if (key == "SaveAs") {  // the disc with a pen
            // Calls this function again for the plain disc and adds the pen on top. It goes one
            // level deep, since the "Save" branch calls no other glyph.
            ViewerGlyph("Save")(g, r);
            g.setPen(Stroke(2.0, kAccent));
            g.drawLine(QPointF(r.right() - 2, r.top() + 4), QPointF(c.x() + 1, r.bottom() - 3));
        } else if (key == "Paste") {  // a picture on a sheet
            ReportGlyph("InsImage")(g, r);
        }
    };
}

}  // namespace

// The key "Save" gives "ViewerSave.bmp". The prefix keeps keys shared with the report toolbar,
// such as "Print" and "Word", from producing the same file name.
std::vector<ButtonPicture> ViewerPictures() {
    std::vector<ButtonPicture> all;
    for (const char* key : kViewerPictureKeys)
        all.push_back({std::string("Viewer") + key + ".bmp", GlyphPicture(20, 20, ViewerGlyph(key))});
    return all;
}

}  // namespace pictures
