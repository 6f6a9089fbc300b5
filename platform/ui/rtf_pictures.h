#pragma once
// Picture bytes of RTF \pict groups: the size of a PNG, and device-independent bitmaps of
// older reports turned into PNG so that the document keeps one kind of bitmap.
#include <optional>
#include <string>
#include <string_view>

namespace platform::rtf {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The size in a PNG's header; nothing when the bytes are not a PNG.
std::optional<PixelSize> PngSize(std::string_view png);

// A DIB (BITMAPINFOHEADER, uncompressed 1, 4, 8, 24 or 32 bits) as a PNG; nothing when the
// header is damaged or the pixels it declares are not all there.
std::optional<std::string> DibToPng(std::string_view dib, PixelSize& size);

// RGB pixels, rows top down, as a PNG.
std::string EncodePngRgb(const std::string& rgb, int width, int height);

}  // namespace platform::rtf
