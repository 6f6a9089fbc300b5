// The print setup's pictures: the empty slot, the wedge strip of the preview panels and
// the 31 × 31 test patterns of the page's wedge.
#include <QPainter>

#include "workstation/pictures/button_pictures.h"

namespace pictures {

namespace {

QImage EmptySlot() {
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor(224, 224, 224));
    QPainter p(&img);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(0, 0, 31, 31);
    p.drawLine(4, 4, 27, 27);
    p.drawLine(27, 4, 4, 27);
    return img;
}

// Eleven grey steps from white to black, then the four line patches, grey, checkerboard, grey.
QImage WedgeStrip() {
    static const int steps[] = {255, 229, 204, 178, 153, 127, 102, 76, 51, 26, 0};
    QImage img(18 * 4, 4, QImage::Format_RGB32);
    for (int patch = 0; patch < 18; ++patch)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                int v = patch <= 10 ? steps[patch] : patch == 15 ? 128 : patch >= 16 ? 127 : 255;
                if ((patch == 11 && x % 2) || (patch == 12 && y % 2) || (patch == 16 && (x + y) % 2)) v = 0;
                if ((patch == 13 && x % 2) || (patch == 14 && y % 2)) v = 120;
                img.setPixel(patch * 4 + x, y, qRgb(v, v, v));
            }
    return img;
}

}  // namespace

QImage WedgePattern(int patch) {
    QImage img(31, 31, QImage::Format_Grayscale8);
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 31; ++x) {
            int v = 255;
            switch (patch) {
                case 11: v = x % 2 ? 255 : 0; break;
                case 12: v = y % 2 ? 255 : 0; break;
                case 13: v = x % 2 ? 130 : 120; break;
                case 14: v = y % 2 ? 130 : 120; break;
                case 16: v = (x + y) % 2 ? 255 : 0; break;
                default: break;
            }
            img.scanLine(y)[x] = std::uint8_t(v);
        }
    return img;
}

std::vector<ButtonPicture> PrintSetupPictures() {
    std::vector<ButtonPicture> all = {{"PrintEmptySlot.bmp", EmptySlot()}, {"PrintWedge.bmp", WedgeStrip()}};
    for (int patch : {11, 12, 13, 14, 16})
        all.push_back({"PrintPatch" + std::to_string(patch) + ".bmp", WedgePattern(patch)});
    return all;
}

}  // namespace pictures
