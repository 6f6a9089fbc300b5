#pragma once
// Drawing of 8-bit grey pictures into a QImage, the stand-in of a device context.
// Pictures are stored lowest line first and source y counts upward from the lowest line;
// destination coordinates are the image's own (y downward). The source rectangle is
// stretched onto the destination rectangle (nearest pixel). Source pixels outside the
// picture and destination pixels outside the image are skipped, so a panned rectangle
// leaves the uncovered part of the image as it was. On an 8-bit palette image (Indexed8) the
// picture's values become the indexes and the table its colour table, as on a palette device
// context: changing the table alone then recolours what was drawn.
#include <cstdint>
#include <span>

class QImage;

namespace platform {

// Through the given 256-entry table of screen greys. 1 when drawn; 0 for a null image,
// empty rectangles or a pixel buffer shorter than srcW × srcH.
std::int32_t GuiDrawImgWithPal(QImage& dc, std::span<const std::uint8_t> pixels, int srcW, int srcH, int srcX,
                               int srcY, int w, int h, int dstX, int dstY, int dstW, int dstH,
                               std::span<const std::uint8_t, 256> lut);

// The grey palette of the following GuiDrawImg calls, one for the whole program (identity
// until first set). Always 1.
std::int32_t GuiSetGrayPal(std::span<const std::uint8_t, 256> table);

// As GuiDrawImgWithPal, through the palette set last.
std::int32_t GuiDrawImg(QImage& dc, std::span<const std::uint8_t> pixels, int pictureW, int pictureH,
                        int srcX, int srcY, int srcW, int srcH, int dstX, int dstY, int dstW, int dstH);

}  // namespace platform
