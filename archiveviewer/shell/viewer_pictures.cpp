/*
 * Paints small pictures with QPainter, picked by a text key. ViewerPicture prepares a transparent
 * pixmap and a painter, and Draw runs the branch for the key, using the helpers for shapes that
 * several pictures share. The helpers leave their own pen and brush set in the painter, so a
 * branch sets its own again after calling one. Shapes are painted back to front, later ones
 * covering earlier ones.
 */
#include "archiveviewer/shell/viewer_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace archiveviewer {

namespace {

const QColor kNavy(0, 0, 128), kDark(64, 64, 64), kYellow(240, 200, 60), kBlue(60, 120, 220);

void Disc(QPainter& p, QRectF r, QColor fill) {
    p.setBrush(fill);
    p.setPen(QPen(kDark, 1));
    p.drawEllipse(r);
    p.setBrush(Qt::white);
    // The hub's radii are an eighth of the disc's size: a disc 20 wide gets a hub 5 wide.
    const QPointF c = r.center();
    p.drawEllipse(c, r.width() / 8, r.height() / 8);
}

void Folder(QPainter& p, QColor fill) {
    p.setPen(QPen(kDark, 1));
    // The tab comes first in a darker shade, since the body starts at 10 and covers the tab's
    // lower edge at 12.
    p.setBrush(fill.darker(115));
    p.drawRect(QRectF(3, 7, 11, 5));
    p.setBrush(fill);
    p.drawRect(QRectF(3, 10, 26, 17));
}

void Sheet(QPainter& p, QRectF r) {
    p.setPen(QPen(kDark, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    // Text lines every 4 pixels, kept clear of the lower edge: a sheet from 3 to 29 gets lines at
    // 8, 12, 16, 20 and 24.
    for (double y = r.top() + 5; y < r.bottom() - 3; y += 4) p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void Arrow(QPainter& p, QPointF from, QPointF to, QColor colour) {
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // The unit vector along the arrow. The lower limit of 1 avoids a division by zero when both
    // points are the same.
    const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
    const QPointF n(-d.y(), d.x());
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    // The tip lies 4 beyond the end point and the base 5 before it, 5 to each side. For "lt",
    // ending at x = 8, the tip is at x = 4 and the base at x = 13, from y = 11 to 21. Callers must
    // leave room for those 4 pixels.
    p.drawPolygon(QPolygonF({to + d * 4, to - d * 5 + n * 5, to - d * 5 - n * 5}));
}

void Draw(QPainter& p, std::string_view key) {
    // Keys are compared exactly, letter case included; an unknown key falls through all branches
    // and paints nothing.
    if (key == "Arc") {
        // Counts down so that the disc at 2 lies in front of those at 6 and 10; the rear ones have
        // less blue (170, 200, 230).
        for (int i = 2; i >= 0; --i) Disc(p, QRectF(2 + 4 * i, 2 + 4 * i, 20, 20), QColor(200, 200, 230 - 30 * i));
    } else if (key == "Cur") {
        Folder(p, kYellow);
        p.setPen(QPen(kNavy, 2));
        p.drawLine(QPointF(8, 20), QPointF(24, 20));
    } else if (key == "Temp") {
        Folder(p, QColor(200, 220, 255));
        p.setBrush(Qt::white);
        p.setPen(QPen(kDark, 1));
        p.drawEllipse(QRectF(14, 13, 13, 13));
        p.drawLine(QPointF(20.5, 19.5), QPointF(20.5, 15));
        p.drawLine(QPointF(20.5, 19.5), QPointF(24, 19.5));
    } else if (key == "ArcData") {
        Disc(p, QRectF(3, 3, 26, 26), QColor(190, 210, 240));
    } else if (key == "Uxf") {
        p.setPen(QPen(kDark, 1));
        p.setBrush(QColor(180, 160, 120));
        p.drawRect(QRectF(5, 3, 22, 26));
        // Three drawers with their tops at 6, 14 and 22, each with a handle 3 below its top; the
        // last ends at 28, inside the cabinet's 29.
        for (int i = 0; i < 3; ++i) {
            p.drawRect(QRectF(8, 6 + 8 * i, 16, 6));
            p.drawLine(QPointF(14, 9 + 8 * i), QPointF(18, 9 + 8 * i));
        }
    } else if (key == "Cal") {
        p.setPen(QPen(kDark, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 5, 26, 24));
        p.setBrush(QColor(200, 40, 40));
        p.drawRect(QRectF(3, 5, 26, 6));
        // Three rows of four day marks, still filled with the red of the heading.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) p.drawRect(QRectF(6 + 6 * c, 14 + 5 * r, 3, 2));
    } else if (key == "App") {
        p.setPen(QPen(kDark, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 5, 26, 22));
        p.setBrush(kNavy);
        p.drawRect(QRectF(3, 5, 26, 5));
        p.setBrush(QColor(120, 180, 120));
        p.drawRect(QRectF(7, 14, 7, 9));
        p.drawRect(QRectF(18, 14, 7, 9));
    } else if (key == "Help") {
        p.setPen(QPen(kDark, 1));
        p.setBrush(QColor(255, 255, 200));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        QFont f("Liberation Sans");
        // Sized in pixels, not points, so that the sign fits the circle at any screen resolution.
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kNavy);
        p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, "?");
    } else if (key == "Exit") {
        p.setPen(QPen(kDark, 1));
        p.setBrush(QColor(150, 100, 60));
        p.drawRect(QRectF(4, 3, 14, 26));
        Arrow(p, QPointF(13, 16), QPointF(26, 16), QColor(200, 30, 30));
    } else if (key == "lt") {
        Arrow(p, QPointF(26, 16), QPointF(8, 16), kNavy);
    } else if (key == "double") {
        p.setPen(QPen(kDark, 1));
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(QRectF(4, 4, 18, 18));
        // Drawn second, this square hides the lower right corner of the first.
        p.drawRect(QRectF(10, 10, 18, 18));
    } else if (key == "Doc") {
        Sheet(p, QRectF(6, 3, 20, 26));
    } else if (key == "BW" || key == "Color") {
        // The gradient runs from corner to corner; the key chooses only its two end colours.
        QLinearGradient g(0, 0, 32, 32);
        g.setColorAt(0, key == "BW" ? Qt::black : QColor(220, 40, 40));
        g.setColorAt(1, key == "BW" ? Qt::white : QColor(40, 80, 220));
        p.setPen(QPen(kDark, 1));
        p.setBrush(g);
        p.drawRect(QRectF(3, 3, 26, 26));
    } else if (key == "Combo") {
        p.setBrush(kDark);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(8, 12), QPointF(24, 12), QPointF(16, 22)}));
    } else if (key == "Move") {
        // Four arrows from the centre. Their end points at 4 and 28 put the tips at 0 and 32,
        // right at the picture's edge.
        for (auto [from, to] : {std::pair{QPointF(16, 16), QPointF(16, 4)}, {QPointF(16, 16), QPointF(16, 28)},
                                {QPointF(16, 16), QPointF(4, 16)}, {QPointF(16, 16), QPointF(28, 16)}})
            Arrow(p, from, to, Qt::black);
    } else if (key == "TaskAdd" || key == "TaskDelete") {
        Sheet(p, QRectF(3, 3, 18, 24));
        p.setPen(QPen(key == "TaskAdd" ? QColor(20, 140, 40) : QColor(200, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17, 22), QPointF(29, 22));
        // The upright stroke turns the minus of "TaskDelete" into a plus centred at (23, 22).
        if (key == "TaskAdd") p.drawLine(QPointF(23, 16), QPointF(23, 28));
    } else if (key == "NPR") {
        // A row without an examination icon: an empty film, crossed.
        p.setPen(QPen(kDark, 2));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(5, 5, 22, 22));
        p.setPen(QPen(QColor(170, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 23), QPointF(23, 9));
    } else if (key == "BlackRep" || key == "WeitRep") {
        // The key chooses only the colour of the slanting line; the cross hair over it is the same
        // for both.
        p.setPen(QPen(key == "BlackRep" ? Qt::black : Qt::white, 3));
        p.drawLine(QPointF(4, 28), QPointF(24, 8));
        p.setPen(QPen(kDark, 1));
        p.drawLine(QPointF(16, 4), QPointF(16, 28));
        p.drawLine(QPointF(4, 16), QPointF(28, 16));
    }
}

}  // namespace

// Needs a running Qt application, as any QPixmap does.
QPixmap ViewerPicture(std::string_view key) {
    QPixmap pixmap(32, 32);
    // A new pixmap's content is undefined; without the fill, unpainted parts and unknown keys
    // would show leftovers.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    Draw(p, key);
    return pixmap;
}

}  // namespace archiveviewer
