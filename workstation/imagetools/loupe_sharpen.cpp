#include "workstation/imagetools/loupe_sharpen.h"

#include <algorithm>

namespace imagetools {

namespace {

struct Factors {
    float t, w;  // the two factors, single precision as the loupe has always kept them
    double shift;
};

Factors FactorsOf(const SharpenFactors& f) {
    const double side = 2.0 * f.radius + 1.0;
    return {float(double(f.signalPercent + f.detailPercent) / 100.0),
            float(double(f.detailPercent) / (side * side * 100.0)), double(f.shift)};
}

std::uint8_t Result(const Factors& k, std::uint8_t p, std::int64_t windowSum) {
    const double v = k.shift + double(p) * double(k.t) - double(k.w) * double(windowSum);
    if (!(v > -0.5)) return 0;
    if (v >= 255.5) return 255;
    // Adding and taking away 1.5 × 2^52 leaves the nearest whole number, halves going to the
    // even one, without a library call in the innermost loop.
    constexpr double kRound = 6755399441055744.0;
    return std::uint8_t((v + kRound) - kRound);
}

// Sharpens columns x0 … x1 of rows y0 … y1 of a side × side source (column + row × side)
// and hands each result to emit(x, y, value). Stops, false, at the first pixel whose window
// leaves the source.
template <class Emit>
bool Sharpen(std::span<const std::uint8_t> src, std::int32_t side, std::int32_t x0, std::int32_t y0,
             std::int32_t x1, std::int32_t y1, const SharpenFactors& f, Emit emit) {
    const std::int32_t R = f.radius;
    if (R < 0 || x1 < x0 || y1 < y0) return true;
    const Factors k = FactorsOf(f);
    auto px = [&](std::int32_t c, std::int32_t r) {
        return src[std::size_t(r) * std::size_t(side) + std::size_t(c)];
    };
    // Column sums over the window's rows, for the columns the rows can reach.
    const std::int32_t first = std::max(0, x0 - R), last = std::min(side - 1, x1 + R);
    std::vector<std::int64_t> col(std::size_t(last - first + 1), 0);
    for (std::int32_t y = y0; y <= y1; ++y) {
        if (y - R < 0 || y + R > side - 1 || x0 - R < 0) return false;
        if (y == y0) {
            for (std::int32_t c = first; c <= last; ++c) {
                std::int64_t s = 0;
                for (std::int32_t r = y - R; r <= y + R; ++r) s += px(c, r);
                col[std::size_t(c - first)] = s;
            }
        } else {
            for (std::int32_t c = first; c <= last; ++c)
                col[std::size_t(c - first)] += std::int64_t(px(c, y + R)) - std::int64_t(px(c, y - R - 1));
        }
        std::int64_t S = 0;
        for (std::int32_t c = x0 - R; c <= x0 + R; ++c) {
            if (c > side - 1) return false;
            S += col[std::size_t(c - first)];
        }
        emit(x0, y, Result(k, px(x0, y), S));
        for (std::int32_t x = x0 + 1; x <= x1; ++x) {
            if (x + R > side - 1) return false;
            S += col[std::size_t(x + R - first)] - col[std::size_t(x - R - 1 - first)];
            emit(x, y, Result(k, px(x, y), S));
        }
    }
    return true;
}

}  // namespace

bool ВычислитьЧетко(std::span<const std::uint8_t> displayPicture, std::int32_t x0, std::int32_t y0,
                    std::int32_t x1, std::int32_t y1, const SharpenFactors& f, ByteGrid& out) {
    if (displayPicture.size() < 1024u * 1024u) return false;
    return Sharpen(displayPicture, 1024, x0, y0, x1, y1, f,
                   [&](std::int32_t x, std::int32_t y, std::uint8_t v) { out.at(x - x0, y - y0) = v; });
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
            [&](std::int32_t x, std::int32_t y, std::uint8_t v) {
                out.at(x, y) = v;
                printCopy.at(x, y) = v;
            });
}

}  // namespace imagetools
