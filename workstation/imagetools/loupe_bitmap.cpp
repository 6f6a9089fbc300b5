/*
 * Checks a loupe bitmap held in memory and copies out its pixels, testing the size before each
 * group of bytes is read.
 */
#include "workstation/imagetools/loupe_bitmap.h"

#include "workstation/imagetools/loupe_zoom_picture.h"

namespace imagetools {

namespace {

std::uint32_t Le32(std::string_view b, std::size_t at) {
    auto u = [&](std::size_t i) { return std::uint32_t(std::uint8_t(b[at + i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

}  // namespace

std::int32_t ParseLoupeBitmap(std::string_view bytes, std::vector<std::uint8_t>& pixels) {
    pixels.clear();
    // 26 bytes just cover the height field at 22. 1078 is 14 + 40 header bytes plus 256 palette
    // entries of 4.
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M' || Le32(bytes, 10) != 1078)
        return kLoupeSourceNotGreyBitmap;
    // A top-down bitmap stores its height as −256, which reads here as a huge unsigned number and
    // is refused.
    if (Le32(bytes, 18) != 256 || Le32(bytes, 22) != 256) return kLoupeSourceNot256;
    if (bytes.size() < kLoupeBitmapBytes) return kLoupeSourceNotGreyBitmap;
    pixels.assign(bytes.begin() + 1078, bytes.begin() + kLoupeBitmapBytes);
    return kLoupeZoomWritten;
}

}  // namespace imagetools
