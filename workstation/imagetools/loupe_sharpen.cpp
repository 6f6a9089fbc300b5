#include "workstation/imagetools/loupe_sharpen.h"

#include <algorithm>

#include "workstation/imagetools/sliding_window.h"

namespace imagetools {

namespace {

// Sharpens columns x0 … x1 of rows y0 … y1 of a side × side source and hands each finished
// row to emitRow(y, results of x0 … done, count); false where a window leaves the source.
template <class EmitRow>
bool Sharpen(std::span<const std::uint8_t> src, std::int32_t side, std::int32_t x0, std::int32_t y0,
             std::int32_t x1, std::int32_t y1, const SharpenFactors& f, EmitRow emitRow) {
    const SharpenRowFactors k = SharpenRowFactorsOf(f.radius, f.signalPercent, f.detailPercent, f.shift);
    std::vector<std::uint8_t> results(x1 >= x0 ? std::size_t(x1 - x0 + 1) : 0);
    return SlidingWindowRows(src, side, x0, y0, x1, y1, f.radius,
                             [&](std::int32_t y, const std::uint8_t* p, const std::int32_t* sums, std::int32_t n) {
                                 SharpenRow(p, sums, n, k, results.data());
                                 emitRow(y, results.data(), n);
                             });
}

}  // namespace

bool ВычислитьЧетко(std::span<const std::uint8_t> displayPicture, std::int32_t x0, std::int32_t y0,
                    std::int32_t x1, std::int32_t y1, const SharpenFactors& f, ByteGrid& out) {
    if (displayPicture.size() < 1024u * 1024u) return false;
    return Sharpen(displayPicture, 1024, x0, y0, x1, y1, f,
                   [&](std::int32_t y, const std::uint8_t* values, std::int32_t count) {
                       std::copy(values, values + count, &out.at(0, y - y0));
                   });
}

void ВычислитьЧеткоFurPrint(const ByteGrid& source, const SharpenFactors& f, ByteGrid& out,
                            ByteGrid& printCopy) {
    constexpr std::int32_t kSide = 708;
    if (source.width != kSide || source.height != kSide) return;
    // The border, where no whole window fits, keeps the source; the rest is overwritten.
    out = source;
    printCopy = source;
    const std::int32_t R = std::max(0, f.radius);
    Sharpen(source.pixels, kSide, R, R, kSide - 1 - R, kSide - 1 - R, f,
            [&](std::int32_t y, const std::uint8_t* values, std::int32_t count) {
                std::copy(values, values + count, &out.at(R, y));
                std::copy(values, values + count, &printCopy.at(R, y));
            });
}

}  // namespace imagetools
