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

// A result is clamped first (as selects, not branches: the results of a noisy picture fall
// on both sides), then rounded by adding and taking away 1.5 × 2^52, which leaves the
// nearest whole number with halves going to the even one.
constexpr double kRound = 6755399441055744.0;

// Sharpens columns x0 … x1 of rows y0 … y1 of a side × side source (column + row × side)
// and hands each finished row to emitRow(y, results of x0 … done, count). Stops, false, at
// the first pixel whose window leaves the source; the pixels before it are handed over.
template <class EmitRow>
bool Sharpen(std::span<const std::uint8_t> src, std::int32_t side, std::int32_t x0, std::int32_t y0,
             std::int32_t x1, std::int32_t y1, const SharpenFactors& f, EmitRow emitRow) {
    const std::int32_t R = f.radius;
    if (R < 0 || x1 < x0 || y1 < y0) return true;
    const Factors k = FactorsOf(f);
    const std::uint8_t* const pixels = src.data();
    auto row = [&](std::int32_t r) { return pixels + std::size_t(r) * std::size_t(side); };
    // Column sums over the window's rows, for the columns the rows can reach.
    const std::int32_t first = std::max(0, x0 - R), last = std::min(side - 1, x1 + R);
    std::vector<std::int32_t> columnSums(std::size_t(last - first + 1), 0);
    std::int32_t* const col = columnSums.data() - first;  // indexed by column
    std::vector<std::uint8_t> results(std::size_t(x1 - x0 + 1));
    std::vector<std::int32_t> windowSums(results.size());
    // Where a row stops: the last column whose window still lies inside.
    const std::int32_t end = std::min(x1, side - 1 - R);
    for (std::int32_t y = y0; y <= y1; ++y) {
        if (y - R < 0 || y + R > side - 1 || x0 - R < 0 || x0 + R > side - 1) return false;
        if (y == y0) {
            for (std::int32_t c = first; c <= last; ++c) {
                std::int32_t s = 0;
                for (std::int32_t r = y - R; r <= y + R; ++r) s += row(r)[c];
                col[c] = s;
            }
        } else {
            const std::uint8_t* in = row(y + R);
            const std::uint8_t* out = row(y - R - 1);
            for (std::int32_t c = first; c <= last; ++c) col[c] += std::int32_t(in[c]) - std::int32_t(out[c]);
        }
        // The window sums of the row first (a chain of integer additions), then the results
        // over them in a loop without a carried value, which the compiler vectorises.
        std::int64_t S = 0;
        for (std::int32_t c = x0 - R; c <= x0 + R; ++c) S += col[c];
        std::int32_t* w = windowSums.data() - x0;
        w[x0] = std::int32_t(S);  // at most 1023² × 255: the window lies inside the picture
        for (std::int32_t x = x0 + 1; x <= end; ++x) w[x] = std::int32_t(S += col[x + R] - col[x - R - 1]);
        const std::uint8_t* p = row(y) + x0;
        const std::int32_t* sums = windowSums.data();
        std::uint8_t* r = results.data();
        const std::int32_t n = end - x0 + 1;
        const double t = double(k.t), wk = double(k.w);
        for (std::int32_t i = 0; i < n; ++i) {
            double v = k.shift + double(p[i]) * t - wk * double(sums[i]);
            v = v < 0.0 ? 0.0 : v;
            v = v > 255.0 ? 255.0 : v;
            r[i] = std::uint8_t(std::int32_t((v + kRound) - kRound));
        }
        emitRow(y, results.data(), n);
        if (end < x1) return false;
    }
    return true;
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
