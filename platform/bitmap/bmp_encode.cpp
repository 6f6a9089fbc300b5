/*
 * Builds whole BMP files in memory: a 14-byte file header, a 40-byte picture header, a 256-entry
 * palette for one byte a pixel, then the padded rows. Head lays out what comes before the rows and
 * Encode appends them, so GreyBmpHead returns exactly the bytes EncodeGreyBmp starts with. Rows
 * are copied without a check, so the caller passes positive sides and at least width × height
 * pixels.
 */
#include "platform/bitmap/bmp_encode.h"

#include <cstring>

namespace platform::bitmap {

namespace {

// Low byte first, whatever the byte order of the machine; the string must already reach past the
// written bytes.
void Put16(std::string& s, std::size_t at, std::uint32_t v) {
    s[at] = char(v & 0xFF);
    s[at + 1] = char((v >> 8) & 0xFF);
}

void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    Put16(s, at, v & 0xFFFF);
    Put16(s, at + 2, v >> 16);
}

// Rounded up to a multiple of 4: 30 grey pixels take 32 bytes, 30 colour pixels take 92 instead of
// 90.
std::size_t RowBytes(int width, int bytesPerPixel) {
    return (std::size_t(width) * bytesPerPixel + 3) & ~std::size_t(3);
}

// The headers and palette: everything before the rows.
std::string Head(int width, int height, int bytesPerPixel) {
    const std::size_t rowOut = RowBytes(width, bytesPerPixel);
    const std::size_t palette = bytesPerPixel == 1 ? 256 * 4 : 0;
    const std::size_t offset = 14 + 40 + palette;
    const std::size_t size = offset + rowOut * std::size_t(height);
    // Fields not set below stay zero, among them the compression field, where zero means plain
    // rows.
    std::string s(offset, '\0');
    s[0] = 'B';
    s[1] = 'M';
    Put32(s, 2, std::uint32_t(size));
    Put32(s, 10, std::uint32_t(offset));
    Put32(s, 14, 40);
    Put32(s, 18, std::uint32_t(width));
    Put32(s, 22, std::uint32_t(height));  // positive: rows bottom-up, as given
    Put16(s, 26, 1);
    Put16(s, 28, std::uint32_t(bytesPerPixel * 8));
    Put32(s, 34, std::uint32_t(rowOut * std::size_t(height)));
    Put32(s, 38, 3780);  // 96 dpi
    Put32(s, 42, 3780);
    if (palette) {
        Put32(s, 46, 256);
        for (std::uint32_t i = 0; i < 256; ++i) Put32(s, 54 + 4 * i, i | i << 8 | i << 16);
    }
    return s;
}

std::string Encode(int width, int height, std::span<const std::uint8_t> pixels, int bytesPerPixel) {
    const std::size_t rowIn = std::size_t(width) * bytesPerPixel;
    const std::size_t rowOut = RowBytes(width, bytesPerPixel);
    std::string s = Head(width, height, bytesPerPixel);
    const std::size_t offset = s.size();
    // The new bytes are zero and only rowIn of each row are overwritten, so the padding is zero.
    s.resize(offset + rowOut * std::size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(s.data() + offset + rowOut * std::size_t(y), pixels.data() + rowIn * std::size_t(y),
                    rowIn);
    return s;
}

}  // namespace

std::string EncodeGreyBmp(int width, int height, std::span<const std::uint8_t> pixels) {
    return Encode(width, height, pixels, 1);
}

std::string EncodeBgrBmp(int width, int height, std::span<const std::uint8_t> pixels) {
    return Encode(width, height, pixels, 3);
}

std::string GreyBmpHead(int width, int height) { return Head(width, height, 1); }

}  // namespace platform::bitmap
