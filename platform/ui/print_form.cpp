/*
 * Keeps a form as a flat list of named elements measured in twips, and draws it through one
 * routine on paper and on screen. Paint goes through the list in order, so a later element covers
 * an earlier one, and takes each element's position and visibility from its chain of parents.
 * PrintFormOn and PrintFormView differ only in the scale they pass. Parents are looked up by name,
 * so one that is not in the form makes the drawing throw.
 */
#include "platform/ui/print_form.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <stdexcept>

namespace platform::ui {

// The place holds a start and a signed extent: from (100, 50) to (40, 50) the width is -60 and the
// height 0, and LineOf gets the end point back from them.
FormElement FormElement::Line(std::string name, int x1, int y1, int x2, int y2, QColor colour) {
    FormElement e;
    e.name = std::move(name);
    e.kind = FormElementKind::Line;
    e.place = QRect(QPoint(x1, y1), QSize(x2 - x1, y2 - y1));
    e.fore = colour;
    return e;
}

// Names are not checked for duplicates: both elements are drawn, but a lookup finds the one added
// first.
FormElement& PrintForm::Add(FormElement element) {
    elements_.push_back(std::move(element));
    return elements_.back();
}

bool PrintForm::Has(const std::string& name) const {
    for (const FormElement& e : elements_)
        if (e.name == name) return true;
    return false;
}

FormElement& PrintForm::operator[](const std::string& name) {
    for (FormElement& e : elements_)
        if (e.name == name) return e;
    throw std::out_of_range("no form element " + name);
}

const FormElement& PrintForm::operator[](const std::string& name) const {
    // The cast lets both versions share one search, which changes nothing; the result goes out
    // const.
    return const_cast<PrintForm&>(*this)[name];
}

// Adds the corner of each ancestor: a place at (10, 20) in a box at (100, 200), itself in one at
// (1000, 0), lands at (1110, 220). The chain has to end in an element with no parent, or the loop
// does not stop.
QRect PrintForm::PlaceOnForm(const FormElement& e) const {
    QRect r = e.place;
    for (const FormElement* p = &e; !p->parent.empty();) {
        p = &(*this)[p->parent];
        r.translate(p->place.topLeft());
    }
    return r;
}

bool PrintForm::Shown(const FormElement& e) const {
    for (const FormElement* p = &e;; p = &(*this)[p->parent]) {
        // Tested before the end of the chain, so the outermost ancestor counts as well.
        if (!p->visible) return false;
        if (p->parent.empty()) return true;
    }
}

namespace {

// A line's end points: a line's place is its start and its extent to the end point.
QLineF LineOf(const QRect& r) {
    // QRect's right() is one less than left + width, so the sum is written out: start 100 and
    // width 60 end at 160, not 159.
    return QLineF(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

QRectF Scaled(const QRectF& r, double k) { return QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k); }

}  // namespace

// `k` is device pixels per twip.
void PrintForm::Paint(QPainter& painter, double k) const {
    painter.save();
    painter.fillRect(Scaled(QRectF(QPointF(0, 0), QSizeF(size_)), k), background_);
    painter.setClipRect(Scaled(QRectF(QPointF(0, 0), QSizeF(size_)), k));
    for (const FormElement& e : elements_) {
        if (!Shown(e)) continue;
        painter.save();
        if (!e.parent.empty()) {
            const FormElement& parent = (*this)[e.parent];
            // Narrows the form's clip to the parent's rectangle; the restore after the switch
            // widens it again for the next element.
            painter.setClipRect(Scaled(QRectF(PlaceOnForm(parent)), k), Qt::IntersectClip);
        }
        const QRect place = PlaceOnForm(e);
        const QRectF box = Scaled(QRectF(place), k);
        switch (e.kind) {
            case FormElementKind::Box:
                painter.fillRect(box, e.back);
                break;
            case FormElementKind::Text: {
                if (!e.transparent) painter.fillRect(box, e.back);
                // Set in pixels, the size follows `k` and not the device's own resolution: 10
                // points at k = 0.1 give 10 * 20 * 0.1 = 20 pixels. The font needs a point size,
                // as one set in pixels reports -1 and ends at the minimum of 1.
                QFont f = e.font;
                // Point sizes are 1/72 inch: 20 twips a point.
                f.setPixelSize(std::max(1, int(std::lround(f.pointSizeF() * 20 * k))));
                painter.setFont(f);
                painter.setPen(e.fore);
                painter.drawText(box, int(e.align) | Qt::TextSingleLine, e.text);
                break;
            }
            case FormElementKind::Line: {
                QPen pen(e.fore);
                // On screen the factors cancel out and the width is `lineWidthPixels`; the minimum
                // keeps thin lines visible at small scales.
                pen.setWidthF(std::max(1.0, e.lineWidthPixels * kScreenTwipsPerPixel * k));
                // Qt's default square cap would run past both end points by half the pen's width.
                pen.setCapStyle(Qt::FlatCap);
                painter.setPen(pen);
                const QLineF line = LineOf(place);
                painter.drawLine(QLineF(line.p1() * k, line.p2() * k));
                break;
            }
            case FormElementKind::Picture: {
                painter.fillRect(box, e.back);
                // Leaves only the switch, so the painter is still restored below.
                if (e.picture.isNull()) break;
                const QRectF target =
                    e.stretch ? box
                              : QRectF(box.topLeft(), QSizeF(e.picture.width() * kScreenTwipsPerPixel * k,
                                                             e.picture.height() * kScreenTwipsPerPixel * k));
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                painter.drawImage(target, e.picture);
                break;
            }
        }
        painter.restore();
    }
    painter.restore();
}

bool PrintFormOn(const PrintForm& form, QPrinter& printer) {
    printer.setCopyCount(1);
    // Puts the origin at the paper's corner instead of the printable area's.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The cast keeps the fraction, which integer division would drop.
    form.Paint(painter, printer.resolution() / double(kTwipsPerInch));
    return painter.end();
}

PrintFormView::PrintFormView(const PrintForm& form, QWidget* parent) : QWidget(parent), form_(form) { FormChanged(); }

void PrintFormView::FormChanged() {
    const QSize twips = form_.SizeTwips();
    setFixedSize(twips.width() / kScreenTwipsPerPixel, twips.height() / kScreenTwipsPerPixel);
    // Repaints even when the size is unchanged, which setFixedSize alone would not do.
    update();
}

void PrintFormView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    form_.Paint(painter, 1.0 / kScreenTwipsPerPixel);
}

void PrintFormView::mouseReleaseEvent(QMouseEvent* event) {
    // Undoes the scale of paintEvent, so the handler gets twips that compare with PlaceOnForm.
    if (clicked) clicked(event->position().toPoint() * kScreenTwipsPerPixel);
}

}  // namespace platform::ui
