/*
 * Stretches a grey picture onto an image by nearest-pixel lookup and clips on both sides. Both
 * public drawing calls end in Draw, which checks the sizes, works out one source column per
 * destination column, and then either writes converted greys or, for Indexed8, hands over to
 * DrawIndexed to copy the raw values. ForEachRow does the vertical mapping and clipping for both.
 * GuiDrawImg takes its table from the shared palette that GuiSetGrayPal fills, so that call has to
 * come first if anything but the identity is wanted.
 */
#include "platform/helper/gui_draw.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <numeric>
#include <vector>

namespace platform {

namespace {

// The lock guards the table, which GuiSetGrayPal and GuiDrawImg may reach from different threads.
struct GrayPalette {
    std::mutex mutex;
    std::array<std::uint8_t, 256> table;
    GrayPalette() { std::iota(table.begin(), table.end(), 0); }
};

GrayPalette& Palette() {
    static GrayPalette palette;
    return palette;
}

// Each destination row dy … dy + dh − 1 inside the surface with its source row (rows run
// downward there and upward in the picture: the top row shows the rectangle's highest line).
template <class Row>
void ForEachRow(QImage& dc, std::span<const std::uint8_t> pixels, int pw, int ph, int sy, int sh, int dy, int dh,
                Row row) {
    for (int j = 0; j < dh; ++j) {
        const std::int64_t y = std::int64_t(dy) + j;
        if (y < 0 || y >= dc.height()) continue;
        // Stretching sh = 2 to dh = 4 with sy = 0 gives source rows 1, 1, 0, 0 for j = 0 to 3; the
        // 64-bit product keeps large rectangles from overflowing.
        const std::int64_t source = std::int64_t(sy) + sh - 1 - std::int64_t(j) * sh / dh;
        if (source < 0 || source >= ph) continue;
        row(int(y), pixels.data() + std::size_t(source) * std::size_t(pw), dc.scanLine(int(y)));
    }
}

// An 8-bit palette surface, as a palette device context is: the picture's values are the
// indexes and the palette becomes the surface's colour table. Runs of consecutive source
// columns (all of them at 1:1 and near it) are copied whole.
std::int32_t DrawIndexed(QImage& dc, std::span<const std::uint8_t> pixels, int pw, int ph, int sy, int sh, int dx,
                         int dy, int dw, int dh, const std::vector<int>& column, const std::uint8_t* lut) {
    QList<QRgb> colours(256);
    for (int i = 0; i < 256; ++i) colours[i] = qRgb(lut[i], lut[i], lut[i]);
    // Set before the rows are visited, so the new greys take effect even when the source rectangle
    // misses the picture and no index is copied.
    dc.setColorTable(colours);
    struct Run {
        int from, to, source;  // destination columns [from, to) show source columns source …
    };
    std::vector<Run> runs;
    const int width = dc.width();
    for (int i = 0; i < dw;) {
        const std::int64_t x = std::int64_t(dx) + i;
        if (column[std::size_t(i)] < 0 || x < 0 || x >= width) {
            ++i;
            continue;
        }
        // A run ends where the source column repeats, skips or turns -1, or at the right edge.
        // With dx = 0, columns 0, 0, 1, 1 give the runs [0, 1) from 0, [1, 3) from 0 and [3, 4)
        // from 1.
        int j = i + 1;
        while (j < dw && column[std::size_t(j)] == column[std::size_t(j - 1)] + 1 && std::int64_t(dx) + j < width) ++j;
        runs.push_back({int(x), int(x) + (j - i), column[std::size_t(i)]});
        i = j;
    }
    ForEachRow(dc, pixels, pw, ph, sy, sh, dy, dh, [&](int, const std::uint8_t* src, uchar* line) {
        for (const Run& r : runs) std::memcpy(line + r.from, src + r.source, std::size_t(r.to - r.from));
    });
    return 1;
}

std::int32_t Draw(QImage& dc, std::span<const std::uint8_t> pixels, int pw, int ph, int sx, int sy, int sw,
                  int sh, int dx, int dy, int dw, int dh, const std::uint8_t* lut) {
    if (dc.isNull() || pw <= 0 || ph <= 0 || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return 0;
    // Comes after the sign checks, since a negative pw or ph would turn huge as size_t.
    if (pixels.size() < std::size_t(pw) * std::size_t(ph)) return 0;

    // Source column of every destination column, -1 where the source lies outside the picture.
    const int width = dc.width();
    std::vector<int> column(std::size_t(dw), -1);
    // Worked out once, because the mapping is the same for each row.
    for (int i = 0; i < dw; ++i) {
        const std::int64_t c = std::int64_t(sx) + std::int64_t(i) * sw / dw;
        if (c >= 0 && c < pw) column[std::size_t(i)] = int(c);
    }

    const QImage::Format format = dc.format();
    if (format == QImage::Format_Indexed8) return DrawIndexed(dc, pixels, pw, ph, sy, sh, dx, dy, dw, dh, column, lut);
    const bool rgb32 = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                       format == QImage::Format_ARGB32_Premultiplied;
    const bool gray8 = format == QImage::Format_Grayscale8;

    ForEachRow(dc, pixels, pw, ph, sy, sh, dy, dh, [&](int y, const std::uint8_t* src, uchar* line) {
        for (int i = 0; i < dw; ++i) {
            const std::int64_t x = std::int64_t(dx) + i;
            const int c = column[std::size_t(i)];
            if (c < 0 || x < 0 || x >= width) continue;
            const std::uint8_t g = lut[src[c]];
            if (rgb32) {
                // qRgb sets alpha to 255, so the same value fits the plain, straight and
                // premultiplied 32-bit layouts.
                reinterpret_cast<QRgb*>(line)[x] = qRgb(g, g, g);
            } else if (gray8) {
                line[x] = g;
            } else {
                dc.setPixelColor(int(x), y, QColor(g, g, g));
            }
        }
    });
    return 1;
}

}  // namespace

std::int32_t GuiDrawImgWithPal(QImage& dc, std::span<const std::uint8_t> pixels, int srcW, int srcH, int srcX,
                               int srcY, int w, int h, int dstX, int dstY, int dstW, int dstH,
                               std::span<const std::uint8_t, 256> lut) {
    return Draw(dc, pixels, srcW, srcH, srcX, srcY, w, h, dstX, dstY, dstW, dstH, lut.data());
}

std::int32_t GuiSetGrayPal(std::span<const std::uint8_t, 256> table) {
    GrayPalette& p = Palette();
    std::lock_guard lock(p.mutex);
    std::copy(table.begin(), table.end(), p.table.begin());
    return 1;
}

std::int32_t GuiDrawImg(QImage& dc, std::span<const std::uint8_t> pixels, int pictureW, int pictureH,
                        int srcX, int srcY, int srcW, int srcH, int dstX, int dstY, int dstW, int dstH) {
    std::array<std::uint8_t, 256> table;
    {
        GrayPalette& p = Palette();
        std::lock_guard lock(p.mutex);
        // Copied so that the lock is not held while drawing; a palette set meanwhile counts from
        // the next call.
        table = p.table;
    }
    return Draw(dc, pixels, pictureW, pictureH, srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH, table.data());
}

}  // namespace platform
