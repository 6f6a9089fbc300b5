/*
 * Holds its own copy of the picture, which XorRect changes in place and paintEvent draws at the
 * widget's corner; until SetPicture has run only the grey shows.
 */
#include "workstation/datacard/body_map_picture.h"

#include <QPainter>

namespace datacard {

BodyMapPicture::BodyMapPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture3");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
}

void BodyMapPicture::SetPicture(const QImage& picture) {
    // XorRect reads the rows as QRgb, so the copy needs four bytes a pixel.
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    update();
}

void BodyMapPicture::XorRect(const QRect& r, const QColor& colour) {
    const QRect area = r.intersected(picture_.rect());
    // The alpha byte stays out of the mask: white over 0xC0 gives 0x3F, and a second call 0xC0
    // again.
    const QRgb mask = colour.rgb() & 0x00FFFFFF;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) row[x] ^= mask;
    }
    update();
}

void BodyMapPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!picture_.isNull()) p.drawImage(0, 0, picture_);
}

}  // namespace datacard
