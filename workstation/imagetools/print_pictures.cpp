#include "workstation/imagetools/print_pictures.h"

#include <algorithm>
#include <cmath>

#include "platform/sys/numtext.h"

namespace imagetools {

namespace {

constexpr std::int32_t kSide = 1024;

std::int32_t RoundUpTo4(std::int32_t w) { return (w + 3) / 4 * 4; }

// Clamped to 0 … 255 (not above 0 is 0) and rounded half to even.
std::uint8_t ToByte(double v) {
    if (!(v > 0)) return 0;
    if (v > 255) return 255;
    return std::uint8_t(platform::RoundHalfEven(v));
}

// The screen grey of display pixel (c, r), rows bottom first.
std::uint8_t ScreenGrey(const PictureViews& v, std::int32_t c, std::int32_t r) {
    if (v.SmallPictureShown) return v.DisplayLut[PictureViews::At(v.ViewBuffer512, 512, c / 2, r / 2)];
    if (v.FullResolutionUsable())
        return v.DisplayLut[PictureViews::At(v.ViewBuffer2048, 2048, std::int64_t(v.PanColumn()) + c,
                                             std::int64_t(v.PanRow()) + r)];
    return v.DisplayLut[PictureViews::At(v.ViewBuffer1024, kSide, c, r)];
}

// One interval of the area averaging: picture pixel w covers square positions
// w × s / 705 … (w + 1) × s / 705, the end pixels by their covered parts.
struct Interval {
    std::int32_t i0, i1;
    double w0, w1;  // weights of i0 and i1
    double total;
};

Interval IntervalOf(std::int32_t w, std::int32_t s) {
    const float x0 = float(w) * float(s) / float(kPrintArea);
    const float x1 = float(w + 1) * float(s) / float(kPrintArea);
    const auto i0 = std::int32_t(platform::RoundHalfEven(double(x0) - 0.5));
    const auto i1 = std::int32_t(platform::RoundHalfEven(double(x1) - 0.5));
    const double f0 = double(x0) - i0, f1 = double(x1) - i1;
    return {i0, i1, 1 - f0, f1, (1 - f0) + f1 + double(i1 - i0 - 1)};
}

}  // namespace

std::array<std::uint8_t, 256> PrintCurve(std::int32_t gammaTenths, const std::array<float, 256>& logTable) {
    const float g = float(gammaTenths) / 10.0f;
    std::array<std::uint8_t, 256> curve{};
    for (int i = 0; i < 256; ++i) {
        const double v = std::exp(double(g * logTable[std::size_t(i)])) * 255.0;
        curve[std::size_t(i)] = v > 255 ? 255 : ToByte(v);
    }
    return curve;
}

SharpenFactors PrintSharpenFactors(std::int32_t m, bool fullResolution) {
    SharpenFactors f;
    f.signalPercent = 100;
    f.shift = 0;
    const int band = m <= 300 ? 0 : m <= 500 ? 1 : 2;
    static constexpr std::int32_t kRadius[2][3] = {{6, 4, 2}, {12, 8, 4}};
    static constexpr std::int32_t kDetail[2][3] = {{50, 80, 100}, {40, 50, 80}};
    f.radius = kRadius[fullResolution ? 1 : 0][band];
    f.detailPercent = kDetail[fullResolution ? 1 : 0][band];
    return f;
}

SlotPictureResult MakeSlotPicture(const PictureViews& v, const std::array<float, 256>& logTable,
                                  std::int32_t sharpen, std::int32_t gammaTenths, std::int32_t variant) {
    const std::int32_t L = v.BlindLeftX, T = v.BlindTopY, R = v.BlindRightX, B = v.BlindBottomY;
    // 1. The cut's last indices.
    const std::int32_t hm = (B / 2 - T / 2 - 1) * 2;
    const std::int32_t wm = RoundUpTo4((R / 2 - L / 2) * 2) - 1;
    // 4. The square's side follows the larger one.
    const std::int32_t m = std::max({wm, hm, 0});
    const bool fullRes = v.FullResolutionUsable() && !v.SmallPictureShown;
    // 6. The square, the cut centred across its shorter side; 3. a cut position outside
    // the display (the width's rounding past the right edge) is 0.
    const std::int32_t s = RoundUpTo4(m) + 3, n = s + 1;
    ByteGrid Q(n, n);
    const std::int32_t ox = wm < hm ? (hm - wm) / 2 : 0, oy = wm < hm ? 0 : (wm - hm) / 2;
    for (std::int32_t y = 0; y <= hm; ++y) {
        const std::int32_t r = 1023 - B + y;
        for (std::int32_t x = 0; x <= wm; ++x) {
            const std::int32_t c = L + x;
            if (c < 0 || r < 0 || c >= kSide || r >= kSide) continue;
            Q.at(ox + x, oy + y) = ScreenGrey(v, c, r);
        }
    }
    // 7. The print curve.
    const std::array<std::uint8_t, 256> P = PrintCurve(gammaTenths, logTable);

    SlotPictureResult out;
    out.m = m;
    out.PrintScale = double(s) / double(kPrintArea);
    ByteGrid O(kPrintSide, kPrintSide), copy(kPrintSide, kPrintSide);
    if (s > kPrintArea) {
        // 9. Shrunk by area averaging, first along the rows (through the curve), then along
        // the columns of that result.
        std::vector<Interval> intervals;
        intervals.reserve(kPrintArea);
        for (std::int32_t w = 0; w < kPrintArea; ++w) intervals.push_back(IntervalOf(w, s));
        ByteGrid pass1(kPrintArea, n);
        for (std::int32_t row = 0; row < n; ++row)
            for (std::int32_t w = 0; w < kPrintArea; ++w) {
                const Interval& iv = intervals[std::size_t(w)];
                double sum = iv.w0 * Q.at(iv.i0, row) + iv.w1 * Q.at(iv.i1, row);
                for (std::int32_t k = iv.i0 + 1; k < iv.i1; ++k) sum += Q.at(k, row);
                pass1.at(w, row) = P[ToByte(sum / iv.total)];
            }
        // Along the columns a whole row at a time, so the rows are read in order; each
        // pixel's sum keeps the order of its terms.
        std::vector<double> sums(static_cast<std::size_t>(kPrintArea));
        for (std::int32_t w = 0; w < kPrintArea; ++w) {
            const Interval& iv = intervals[std::size_t(w)];
            const std::uint8_t* first = &pass1.at(0, iv.i0);
            const std::uint8_t* last = &pass1.at(0, iv.i1);
            for (std::int32_t col = 0; col < kPrintArea; ++col)
                sums[std::size_t(col)] = iv.w0 * first[col] + iv.w1 * last[col];
            for (std::int32_t k = iv.i0 + 1; k < iv.i1; ++k) {
                const std::uint8_t* row = &pass1.at(0, k);
                for (std::int32_t col = 0; col < kPrintArea; ++col) sums[std::size_t(col)] += row[col];
            }
            for (std::int32_t col = 0; col < kPrintArea; ++col)
                O.at(col, w) = copy.at(col, w) = ToByte(sums[std::size_t(col)] / iv.total);
        }
    } else {
        // 10. Enlarged bilinearly; column and row 704 stay 0.
        for (std::int32_t k = 0; k < kPrintArea - 1; ++k) {
            const std::int32_t b = k * s / kPrintArea;
            const double fy = double(float(k) * float(s) / float(kPrintArea)) - b;
            for (std::int32_t i = 0; i < kPrintArea - 1; ++i) {
                const std::int32_t a = i * s / kPrintArea;
                const double fx = double(float(i) * float(s) / float(kPrintArea)) - a;
                const double value = (1 - fy) * ((1 - fx) * Q.at(a, b) + fx * Q.at(a + 1, b)) +
                                     fy * ((1 - fx) * Q.at(a, b + 1) + fx * Q.at(a + 1, b + 1));
                O.at(i, k) = copy.at(i, k) = P[ToByte(value)];
            }
        }
    }
    // 11. The 2-up slot loses the left 176 columns.
    if (variant == 1) {
        for (std::int32_t k = 0; k < kPrintArea; ++k)
            for (std::int32_t j = 0; j <= 528; ++j) O.at(j, k) = copy.at(j, k) = O.at(j + 176, k);
    }
    // 12.
    if (sharpen == 1) {
        ByteGrid sharp(kPrintSide, kPrintSide);
        ВычислитьЧеткоFurPrint(O, PrintSharpenFactors(m, fullRes), sharp, copy);
        out.picture = std::move(sharp);
    } else {
        out.picture = std::move(O);
    }
    out.printCopy = std::move(copy);
    return out;
}

std::uint8_t НайтиЦвет(std::span<const std::uint8_t> topDown, std::int32_t width, std::int32_t height,
                       std::int32_t x, std::int32_t y) {
    float sum = 0;
    for (std::int32_t c = x; c <= x + 100; ++c)
        for (std::int32_t l = y; l <= y + 20; ++l) {
            if (c < 0 || l < 0 || c >= width || l >= height) continue;
            sum += float(topDown[std::size_t(l) * std::size_t(width) + std::size_t(c)]);
        }
    const auto mean = std::clamp<std::int64_t>(std::int64_t(platform::RoundHalfEven(sum)) / 2121, 0, 255);
    return mean >= 128 ? 0 : 255;
}

}  // namespace imagetools
