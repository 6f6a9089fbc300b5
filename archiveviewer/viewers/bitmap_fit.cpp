#include "archiveviewer/viewers/bitmap_fit.h"

#include <cstdint>

#include "platform/sys/numtext.h"

namespace viewers {

std::optional<PictureSize> BitmapHeaderSize(std::string_view b) {
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    auto i32 = [&](std::size_t at) {
        return std::int32_t(std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
                            std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24);
    };
    const std::int32_t w = i32(18), h = i32(22);
    if (w <= 0 || h <= 0) return std::nullopt;  // a top-down picture has no place to fit
    return PictureSize{w, h};
}

PictureRect FitAtZoom1(PictureSize size) {
    const double f = double(size.width) / double(size.height);
    auto r = [](double v) { return platform::RoundHalfEven(v); };
    if (f >= 1) return {0, r((512 - 512 / f) / 2), 512, r(512 / f)};
    return {r((512 - 512 * f) / 2), 0, r(512 * f), 512};
}

PictureRect PlaceAtZoom(const PictureRect& fit, int zoomMode) {
    if (zoomMode == 0) return {fit.left / 2, fit.top / 2 + 20, fit.width / 2, fit.height / 2};
    if (zoomMode == 2) return {2 * fit.left, 2 * fit.top, 2 * fit.width, 2 * fit.height};
    return fit;
}

TwipSize BitmapWindowSize(int zoomMode) {
    if (zoomMode == 0) return {3960, 5020};
    if (zoomMode == 2) return {15530, 16600};
    return {7800, 8880};
}

}  // namespace viewers
