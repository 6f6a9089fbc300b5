/*
 * Checks the drawing calls pixel by pixel. Small pictures with hand-worked greys pin down row
 * order and table use; a list of rectangles is then compared with Expected, which maps each
 * destination pixel by itself instead of through precomputed columns. The palette test changes
 * state shared by the whole process and puts the identity back at its end.
 */
#include "platform/helper/gui_draw.h"

#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <numeric>
#include <vector>

namespace platform {
namespace {

// Red, green and blue differ, so no grey from a table can equal it and an untouched pixel can be
// told from a drawn one.
constexpr QRgb kBackground = 0xFF123456;

std::array<std::uint8_t, 256> Inverted() {
    std::array<std::uint8_t, 256> t;
    for (int i = 0; i < 256; ++i) t[std::size_t(i)] = std::uint8_t(255 - i);
    return t;
}

std::array<std::uint8_t, 256> Identity() {
    std::array<std::uint8_t, 256> t;
    std::iota(t.begin(), t.end(), 0);
    return t;
}

QImage Canvas(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kBackground);
    return img;
}

// Picture rows are stored lowest line first: the top left of the destination shows
// the first column of the highest source line.
TEST(GuiDraw, RowsLowestFirstThroughTheTable) {
    const std::vector<std::uint8_t> px = {1, 2,   // lowest line
                                          3, 4};  // highest line
    QImage img = Canvas(2, 2);
    const auto lut = Inverted();
    EXPECT_EQ(GuiDrawImgWithPal(img, px, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2, lut), 1);
    // The top left shows the 3 of the highest line, inverted to 255 - 3 = 252.
    EXPECT_EQ(img.pixel(0, 0), qRgb(252, 252, 252));
    EXPECT_EQ(img.pixel(1, 0), qRgb(251, 251, 251));
    EXPECT_EQ(img.pixel(0, 1), qRgb(254, 254, 254));
    EXPECT_EQ(img.pixel(1, 1), qRgb(253, 253, 253));
}

struct Case {
    const char* name;
    int sx, sy, sw, sh, dx, dy, dw, dh;
};

// The reference: every destination pixel looked up on its own.
QRgb Expected(const std::vector<std::uint8_t>& px, int pw, int ph, const Case& c, int x, int y, QRgb old,
              const std::array<std::uint8_t, 256>& lut) {
    // In the halved case x = 4 gives i = 3 and column 3 * 16 / 8 = 6, while y = 2 gives j = 0 and
    // row 11, the highest line.
    const int i = x - c.dx, j = y - c.dy;
    if (i < 0 || j < 0 || i >= c.dw || j >= c.dh) return old;
    const int col = c.sx + int(std::int64_t(i) * c.sw / c.dw);
    const int row = c.sy + c.sh - 1 - int(std::int64_t(j) * c.sh / c.dh);
    if (col < 0 || col >= pw || row < 0 || row >= ph) return old;
    const int g = lut[px[std::size_t(row * pw + col)]];
    return qRgb(g, g, g);
}

TEST(GuiDraw, ScalesAndClipsLikeThePixelByPixelReference) {
    const int pw = 16, ph = 12;
    std::vector<std::uint8_t> px(std::size_t(pw * ph));
    // 37 is odd, so the 192 values all differ modulo 256 and a wrong row or column shows.
    for (std::size_t k = 0; k < px.size(); ++k) px[k] = std::uint8_t(k * 37 + 11);
    const auto lut = Inverted();
    const Case cases[] = {
        {"one to one", 0, 0, 16, 12, 0, 0, 16, 12},
        {"doubled", 0, 0, 16, 12, 0, 0, 32, 24},
        {"halved", 0, 0, 16, 12, 1, 2, 8, 6},
        {"uneven stretch of the middle", 4, 3, 8, 6, 0, 0, 23, 17},
        {"pan right and up beyond the picture", 10, 7, 16, 12, 0, 0, 16, 12},
        {"pan left and down beyond the picture", -5, -4, 16, 12, 0, 0, 16, 12},
        {"destination partly outside the image", 0, 0, 16, 12, -3, 20, 16, 12},
        {"source entirely outside", 40, 40, 8, 8, 0, 0, 16, 16},
    };
    for (const Case& c : cases) {
        // Narrower than the doubled picture's 32 columns, so that case is also clipped at the
        // right edge.
        QImage img = Canvas(30, 26);
        // 1 is expected even when the source lies entirely outside: nothing to draw is not a
        // failure.
        EXPECT_EQ(GuiDrawImgWithPal(img, px, pw, ph, c.sx, c.sy, c.sw, c.sh, c.dx, c.dy, c.dw, c.dh, lut), 1);
        // Counted, so a bad case gives one failure with its name instead of one per pixel.
        int wrong = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                wrong += img.pixel(x, y) != Expected(px, pw, ph, c, x, y, kBackground, lut);
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(GuiDraw, GrayPaletteServesLaterCallsAndOtherFormats) {
    const std::vector<std::uint8_t> px = {10, 20, 30, 40};
    const auto inverted = Inverted();
    GuiSetGrayPal(inverted);
    QImage grey(2, 2, QImage::Format_Grayscale8);
    grey.fill(0);
    EXPECT_EQ(GuiDrawImg(grey, px, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2), 1);
    // The top left comes from 30 and the bottom right from 20, as the lowest line is stored first.
    EXPECT_EQ(qGray(grey.pixel(0, 0)), 255 - 30);
    EXPECT_EQ(qGray(grey.pixel(1, 1)), 255 - 20);

    // The blanking: a 2 × 2 picture of level 0 stretched over the whole box.
    const std::vector<std::uint8_t> blank(4, 0);
    QImage rgb = Canvas(7, 5);
    EXPECT_EQ(GuiDrawImg(rgb, blank, 2, 2, 0, 0, 2, 2, 0, 0, 7, 5), 1);
    EXPECT_EQ(rgb.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(rgb.pixel(6, 4), qRgb(255, 255, 255));
    GuiSetGrayPal(Identity());
}

TEST(GuiDraw, RefusesBadArgumentsWithoutDrawing) {
    // Eight bytes are enough for 4 × 2 but not for 4 × 4, so just the first call fails on the
    // buffer.
    const std::vector<std::uint8_t> px(8, 9);
    const auto lut = Identity();
    QImage img = Canvas(4, 4);
    QImage none;
    EXPECT_EQ(GuiDrawImgWithPal(img, px, 4, 4, 0, 0, 4, 4, 0, 0, 4, 4, lut), 0);  // buffer too short
    EXPECT_EQ(GuiDrawImgWithPal(img, px, 4, 2, 0, 0, 0, 2, 0, 0, 4, 4, lut), 0);
    EXPECT_EQ(GuiDrawImgWithPal(img, px, 4, 2, 0, 0, 4, 2, 0, 0, 4, -1, lut), 0);
    EXPECT_EQ(GuiDrawImgWithPal(none, px, 4, 2, 0, 0, 4, 2, 0, 0, 4, 4, lut), 0);
    EXPECT_EQ(img.pixel(0, 0), kBackground);
}

}  // namespace
}  // namespace platform
