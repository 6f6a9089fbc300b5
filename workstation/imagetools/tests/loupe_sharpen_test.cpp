// The loupe's sharpening against the formula computed here window by window, its edge
// cases, the warning case at the picture's edge, and the print picture's border.
#include "workstation/imagetools/loupe_sharpen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/sys/numtext.h"

namespace imagetools {
namespace {

// Slow reference: it sums the whole window of (2R+1)² pixels anew for one pixel. There is no
// bounds check, so x and y must lie at least R pixels from each edge of the picture; the tests
// call it only for such pixels.
std::uint8_t Formula(const std::vector<std::uint8_t>& px, int side, int x, int y, const SharpenFactors& f) {
    const int R = f.radius;
    std::int64_t S = 0;
    for (int b = -R; b <= R; ++b)
        for (int a = -R; a <= R; ++a) S += px[std::size_t(y + b) * std::size_t(side) + std::size_t(x + a)];
    // Both factors are computed in double, narrowed to float and widened again in the sum below.
    // The tests compare bytes exactly, so dropping the narrowing here could move a value across a
    // rounding border.
    const float t = float((f.signalPercent + f.detailPercent) / 100.0);
    const float w = float(f.detailPercent / ((2.0 * R + 1) * (2.0 * R + 1) * 100.0));
    const double v =
        platform::RoundHalfEven(f.shift + px[std::size_t(y) * side + x] * double(t) - double(w) * double(S));
    // Clamping comes after the rounding and before the cast, because converting an out-of-range
    // double to a byte is undefined.
    return std::uint8_t(std::clamp(v, 0.0, 255.0));
}

// A fixed seed gives the same bytes on each run, as the standard prescribes the output of mt19937;
// a failing pixel can be reproduced.
std::vector<std::uint8_t> Noise(int side, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> px(std::size_t(side) * std::size_t(side));
    for (auto& p : px) p = std::uint8_t(rng() & 0xFF);
    return px;
}

TEST(LoupeSharpen, SlidingWindowEqualsTheFormulaAtEveryPixel) {
    // The sharpening call gets no side length; the pictures handed to it here are 1024 pixels
    // wide, matching the side given to Formula.
    const std::vector<std::uint8_t> picture = Noise(1024, 7);
    for (const SharpenFactors f :
         {SharpenFactors{5, 100, 100, 0}, SharpenFactors{35, 0, 100, 128}, SharpenFactors{1, 60, 240, -20}}) {
        // Corner coordinates are inclusive: 400 to 527 makes 128 columns, 300 to 395 makes 96
        // rows. The result's pixel (0, 0) belongs to picture pixel (400, 300).
        ByteGrid out(128, 96);
        ASSERT_TRUE(ВычислитьЧетко(picture, 400, 300, 527, 395, f, out)) << f.radius;
        for (int y = 300; y <= 395; ++y)
            for (int x = 400; x <= 527; ++x)
                ASSERT_EQ(out.at(x - 400, y - 300), Formula(picture, 1024, x, y, f))
                    << f.radius << " at " << x << "," << y;
    }
}

// Worked values: a flat 90 at 100/100 gives 90·2 − 90 = 90. With signal 0 and shift 128 the pixel
// and its mean cancel, which leaves 128. The lone 255 at R 1 gives 510 − 255/9, about 482, clamped
// to 255; its neighbour gives about −28, clamped to 0. The last two pin rounding of halves to the
// even number.
TEST(LoupeSharpen, EdgeCasesOfTheFormula) {
    struct Case {
        const char* name;
        std::uint8_t background, centre;
        SharpenFactors f;
        std::uint8_t atCentre, beside;
    } cases[] = {
        {"flat, small structures", 90, 90, {5, 100, 100, 0}, 90, 90},
        {"flat, middle structures", 90, 90, {35, 0, 100, 128}, 128, 128},
        {"bright pixel, R 1", 0, 255, {1, 100, 100, 0}, 255, 0},
        {"127.5 becomes 128", 255, 255, {1, 50, 0, 0}, 128, 128},
        {"126.5 becomes 126", 253, 253, {1, 50, 0, 0}, 126, 126},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> picture(1024 * 1024, c.background);
        picture[std::size_t(512) * 1024 + 512] = c.centre;
        // Three columns, 511 to 513, so index 1 is the changed pixel and index 0 its left
        // neighbour.
        ByteGrid out(3, 1);
        ASSERT_TRUE(ВычислитьЧетко(picture, 511, 512, 513, 512, c.f, out)) << c.name;
        EXPECT_EQ(out.at(1, 0), c.atCentre) << c.name;
        EXPECT_EQ(out.at(0, 0), c.beside) << c.name;
    }
}

TEST(LoupeSharpen, WindowBeyondThePictureStopsAndKeepsWhatWasDone) {
    const std::vector<std::uint8_t> picture = Noise(1024, 3);
    const SharpenFactors f{5, 100, 100, 0};
    // Starting at column 3 the first window reaches column −2: nothing is computed.
    ByteGrid out(20, 4);
    // The value 7 tells bytes left alone from bytes written as 0.
    std::fill(out.pixels.begin(), out.pixels.end(), 7);
    EXPECT_FALSE(ВычислитьЧетко(picture, 3, 100, 22, 103, f, out));
    EXPECT_TRUE(std::all_of(out.pixels.begin(), out.pixels.end(), [](std::uint8_t v) { return v == 7; }));
    // Rows up to the one whose window leaves the top are done.
    ByteGrid high(10, 10);
    // With R 5, row 1018 reaches row 1023, the last one, and is done; row 1019 would need row
    // 1024. Index 9 keeps the grid's initial 0.
    EXPECT_FALSE(ВычислитьЧетко(picture, 500, 1010, 509, 1019, f, high));
    EXPECT_EQ(high.at(0, 8), Formula(picture, 1024, 500, 1018, f));
    EXPECT_EQ(high.at(0, 9), 0);
    // Along a row, the pixels before the one whose window leaves the right edge.
    ByteGrid right(10, 1);
    // The same limit along a row: column 1018 (index 6) is the last whose window fits.
    EXPECT_FALSE(ВычислитьЧетко(picture, 1012, 500, 1021, 500, f, right));
    EXPECT_EQ(right.at(6, 0), Formula(picture, 1024, 1018, 500, f));
    EXPECT_EQ(right.at(7, 0), 0);
}

TEST(LoupeSharpen, PrintPictureSharpensInPlaceAndKeepsItsBorder) {
    ByteGrid source(708, 708);
    source.pixels = Noise(708, 11);
    const SharpenFactors f{4, 100, 150, 0};
    ByteGrid out, copy;
    ВычислитьЧеткоFurPrint(source, f, out, copy);
    ASSERT_EQ(out.width, 708);
    for (int y = 0; y < 708; y += 3)
        for (int x = 0; x < 708; x += 3) {
            // With R 4 the full window fits for 4 to 703, since 703 + 4 = 707 is the last index.
            // Pixels outside that range must equal the source.
            const bool inner = x >= 4 && y >= 4 && x <= 703 && y <= 703;
            const std::uint8_t want = inner ? Formula(source.pixels, 708, x, y, f) : source.at(x, y);
            ASSERT_EQ(out.at(x, y), want) << x << "," << y;
            ASSERT_EQ(copy.at(x, y), want) << x << "," << y;
        }
    // Steps of 3 end at 705 and skip 703, so the last corner and the last sharpened pixel are
    // checked separately.
    EXPECT_EQ(out.at(707, 707), source.at(707, 707));
    EXPECT_EQ(out.at(703, 703), Formula(source.pixels, 708, 703, 703, f));
}

}  // namespace
}  // namespace imagetools
