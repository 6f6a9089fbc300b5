/*
 * Checks the display views, histograms, rotation and halving of 2048 by 2048 images of 16-bit
 * pixels against plain loops that do the same arithmetic. Curve and Reference give the expected
 * bytes, and ExpectViewsOfTheCurrentPixels applies them to whatever image the library holds at
 * that moment. The RenderTest cases go through the Ixo calls, which share one current image, so
 * the order of opening, turning and asking matters there. The RenderCurve and RenderIsa cases call
 * the pixel routines directly on buffers of their own. Results are compared exactly, with no
 * tolerance, so a change of rounding in the routines has to be made in the reference too.
 */
#include "platform/ixofile/ixo_render.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/phantom.h"
#include "platform/ixofile/tests/failing_reads.h"
#include "platform/ixofile/tests/ixo_test_files.h"

namespace platform::ixo::test {
namespace {

using RenderTest = IxoTest;

// The display curve written out plainly: the factor m = round(255 · 2^s / span) with s as
// large as keeps m below 2^16 (at most 23), then ((v − low) · m + 2^(s − 1)) >> s, clamped.
struct Curve {
    // m / 2^s stands for 255 / span in whole numbers. The fields are 64-bit because (v − low) · m
    // outgrows 32 bits: 60000 · 35652 is already above 2 billion.
    std::int64_t low, high, m;
    int s;
    Curve(std::int64_t lo, std::int64_t hi) : low(lo), high(hi) {
        // The span must be at least 1, since it is the divisor below. A span of 1 still ends the
        // search at s = 8 with m = 65280, so the shift by s − 1 in the call operator never goes
        // negative.
        const std::int64_t span = high - low;
        // For 1000..16000 the span is 15000: s = 23 gives 142606 and s = 22 gives 71303, both too
        // large, and s = 21 gives 35652, which is kept.
        for (s = 23;; --s) {
            m = (255 * (std::int64_t(1) << s) + span / 2) / span;
            if (m < 65536) break;
        }
    }
    // Values at or beyond the ends are settled before the multiplication, so a window wholly above
    // the 16-bit range gives 0 throughout and one wholly below it gives 255. Inside, with
    // 1000..16000 and v = 8500, (7500 · 35652 + 2^20) >> 21 is 128, the exact 127.5 rounded up.
    std::uint8_t operator()(std::int64_t v) const {
        if (v <= low) return 0;
        if (v >= high) return 255;
        return std::uint8_t(std::min<std::int64_t>(255, ((v - low) * m + (std::int64_t(1) << (s - 1))) >> s));
    }
};

// The bounds are signed and wider than a pixel so that a window can begin below 0 or end above
// 65535. Each entry of kWindows keeps low < high, which Curve needs.
struct Window {
    std::int32_t low, high;
};
// Ordinary windows, the narrowest, ones reaching past either end of the 16-bit range, and
// ones that lie wholly outside it.
const Window kWindows[] = {{1000, 16000}, {0, 65535},   {6500, 6501},   {-300, 40000},  {12999, 31000},
                           {40, 140},     {100, 70000}, {-1000, 65000}, {70000, 90000}, {-9000, -10}};

// Block mean (halves up), bottom row first, then the curve.
std::vector<std::uint8_t> Reference(const std::vector<std::uint16_t>& px, int k, std::int64_t low,
                                    std::int64_t high) {
    const Curve curve(low, high);
    const int n = 2048 / k;
    std::vector<std::uint8_t> out(std::size_t(n) * n);
    for (int oy = 0; oy < n; ++oy) {
        for (int ox = 0; ox < n; ++ox) {
            std::int64_t sum = 0;
            // With k = 8 there are 256 view rows, and view row 0 takes image rows 2040 to 2047.
            const int top = (n - 1 - oy) * k;  // bottom row first
            for (int y = top; y < top + k; ++y)
                for (int x = ox * k; x < ox * k + k; ++x) sum += px[std::size_t(y) * 2048 + x];
            // Adding half the block size before the division rounds halves up: for k = 2 a sum of
            // 10 gives (10 + 2) / 4 = 3. For k = 1 the added half is 0 and the pixel passes
            // unchanged.
            out[std::size_t(oy) * n + ox] = curve((sum + k * k / 2) / (k * k));
        }
    }
    return out;
}

TEST_F(RenderTest, MakeBmpBitsEqualsTheReferenceForEveryReductionAndWindow) {
    const auto phantom = MakeChestPhantom(7);
    ASSERT_EQ(IxoOpenFile(WriteImage(dir / "p.ixo", Header(1024), phantom.pixels), 0), 1);
    for (const Window w : kWindows) {
        for (int k : {1, 2, 4, 8}) {
            std::vector<std::uint8_t> view(std::size_t(2048 / k) * (2048 / k));
            // The last four arguments are written back by the call, so they are set anew for each
            // view. The odd starting values 77 and 3 show what the call does with them: mid comes
            // back untouched, while res is overwritten with 0.
            std::int32_t lo = w.low, hi = w.high, mid = 77, res = 3;
            ASSERT_EQ(IxoMakeBmpBits(view, 2048, 2048, k, 1, lo, hi, mid, res), 1);
            EXPECT_TRUE(view == Reference(phantom.pixels, k, w.low, w.high))
                << "k=" << k << " " << w.low << ".." << w.high;
            EXPECT_EQ(lo, w.low);
            EXPECT_EQ(hi, w.high);
            EXPECT_EQ(mid, 77);
            EXPECT_EQ(res, 0) << "no stored view values";
        }
    }
}

TEST_F(RenderTest, AnEmptyWindowMeansTheStoredOneElseTheDefault) {
    const auto px = Pattern();
    const std::string file = WriteImage(dir / "a.ixo", Header(1024), px);
    ASSERT_EQ(IxoOpenFile(file, 0), 1);
    std::vector<std::uint8_t> view(512 * 512);
    // Equal bounds make the window empty. As the header holds no view values yet, the call fills
    // in the default 1000..16000 and reports it through lo and hi.
    std::int32_t lo = 0, hi = 0, mid = 0, res = 0;
    ASSERT_EQ(IxoMakeBmpBits(view, 2048, 2048, 4, 1, lo, hi, mid, res), 1);
    EXPECT_EQ(lo, 1000);
    EXPECT_EQ(hi, 16000);
    EXPECT_TRUE(view == Reference(px, 4, 1000, 16000));

    ASSERT_EQ(IxoSetDword(file, "Grava", "Low", 2000), 1);
    ASSERT_EQ(IxoSetDword(file, "Grava", "High", 9000), 1);
    ASSERT_EQ(IxoSetDword(file, "Grava", "Mid", 4000), 1);
    ASSERT_EQ(IxoSetDword(file, "Grava", "Resolution", 5400), 1);
    // The four values were written to the file, so the image is opened again before the next view
    // is asked for.
    ASSERT_EQ(IxoOpenFile(file, 0), 1);
    // lo and hi still hold the 1000 and 16000 returned above. Left so, they would count as a
    // window given by the caller and the stored one would not be used.
    lo = hi = mid = res = 0;
    ASSERT_EQ(IxoMakeBmpBits(view, 2048, 2048, 4, 1, lo, hi, mid, res), 1);
    EXPECT_EQ(lo, 2000);
    EXPECT_EQ(hi, 9000);
    EXPECT_EQ(mid, 4000);
    EXPECT_EQ(res, 5400);
    EXPECT_TRUE(view == Reference(px, 4, 2000, 9000));
}

TEST_F(RenderTest, RefusesSizesItCannotFill) {
    std::vector<std::uint8_t> small(100);
    std::int32_t lo = 0, hi = 0, mid = 0, res = 0;
    // This has to come before the first opening, while no image is current.
    EXPECT_EQ(IxoMakeBmpBits(small, 2048, 2048, 2, 1, lo, hi, mid, res), 0) << "no image";
    ASSERT_EQ(IxoOpenFile(WriteImage(dir / "a.ixo", Header(1024), Pattern()), 0), 1);
    EXPECT_EQ(IxoMakeBmpBits(small, 2048, 2048, 2, 1, lo, hi, mid, res), 0) << "buffer too small";
    std::vector<std::uint8_t> view(1024 * 1024);
    // A factor of 3 is refused for itself: the view would need only 682 · 682 bytes and the buffer
    // holds over a million.
    EXPECT_EQ(IxoMakeBmpBits(view, 2048, 2048, 3, 1, lo, hi, mid, res), 0);
    // Here the buffer would hold 1024 by 1024 bytes exactly, so the refusal comes from the image
    // size, which has to be given as 2048 by 2048 even when a smaller view is wanted.
    EXPECT_EQ(IxoMakeBmpBits(view, 1024, 1024, 1, 1, lo, hi, mid, res), 0);
    // The buffer needs one counter for each of the 65536 pixel values, however small the rectangle
    // is. A hundred counters are too few even for these 100 pixels.
    std::vector<std::int32_t> counts(100);
    EXPECT_EQ(IxoCalcHist(counts, 0, 0, 10, 10), 0);
}

TEST_F(RenderTest, HistogramCountsExactlyTheRectangle) {
    const auto phantom = MakeChestPhantom(3);
    ASSERT_EQ(IxoOpenFile(WriteImage(dir / "p.ixo", Header(1024), phantom.pixels), 0), 1);
    // Starting from −1 shows that the call sets the counters and does not add to what they held.
    std::vector<std::int32_t> counts(65536, -1);
    ASSERT_EQ(IxoCalcHist(counts, 0, 0, 2048, 2048), 1);
    for (const PhantomBand& b : phantom.bands) {
        std::int64_t inBand = 0;
        // Both ends of a band belong to it, hence the <=.
        for (int v = b.low; v <= b.high; ++v) inBand += counts[std::size_t(v)];
        EXPECT_EQ(inBand, b.pixels) << b.name;
    }
    struct Rect {
        int left, top, width, height;
    };
    // Rectangles are clipped to the image, not refused: {−10, −10, 15, 15} counts the 25 pixels of
    // columns and rows 0 to 4, and {2000, 7, 100, 3} counts 48 columns of 3 rows. An empty one or
    // one wholly outside succeeds with zero counts.
    for (const Rect r : {Rect{100, 100, 1800, 1800}, Rect{20, 20, 2028, 2028}, Rect{2000, 7, 100, 3},
                         Rect{-10, -10, 15, 15}, Rect{5, 5, 0, 10}, Rect{3000, 0, 10, 10},
                         Rect{7, 2040, 3000, 100}, Rect{1, 1, 3, 2}, Rect{2045, 0, 1, 2048}}) {
        std::vector<std::int32_t> expected(65536, 0);
        for (int y = std::max(r.top, 0); y < std::min(r.top + r.height, 2048); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.left + r.width, 2048); ++x)
                ++expected[phantom.pixels[std::size_t(y) * 2048 + x]];
        // The same buffer serves one rectangle after another, so counts left from the previous one
        // would show as a mismatch, most plainly for the empty rectangles.
        ASSERT_EQ(IxoCalcHist(counts, r.left, r.top, r.width, r.height), 1);
        EXPECT_TRUE(counts == expected) << r.left << "," << r.top << " " << r.width << "x" << r.height;
    }
}

TEST_F(RenderTest, RotationTurnsClockwiseAndCopyShowsItTopRowFirst) {
    const auto px = Pattern();
    const std::string file = WriteImage(dir / "a.ixo", Header(1024), px);
    auto at = [](const std::vector<std::uint8_t>& b, int x, int y) {
        // Two bytes for each pixel, low byte first, with row 0 at the top, unlike the views, which
        // begin with the bottom row.
        const std::size_t i = 2 * (std::size_t(y) * 2048 + x);
        return std::uint16_t(b[i] | b[i + 1] << 8);
    };
    auto src = [&](int x, int y) { return px[std::size_t(y) * 2048 + x]; };
    struct Case {
        int code;
        int sx, sy;  // source pixel that lands at (x, y) = (5, 9)
    };
    // One clockwise step fills (x, y) from (y, 2047 − x), so (5, 9) comes from (9, 2042). Code 4
    // is a full turn and leaves the pixel in place, and code 5 acts as code 1.
    for (const Case c : {Case{1, 9, 2047 - 5}, Case{2, 2047 - 5, 2047 - 9}, Case{3, 2047 - 9, 5},
                         Case{4, 5, 9}, Case{5, 9, 2047 - 5}}) {
        // A turn changes the current image in memory and the next one adds to it, so each code
        // starts from a fresh opening.
        ASSERT_EQ(IxoOpenFile(file, 0), 1);
        ASSERT_EQ(IxoRotate(c.code), 1);
        std::vector<std::uint8_t> bits(8388608);
        ASSERT_EQ(IxoCopyIxoBits(bits, 2048, 2048), 1);
        EXPECT_EQ(at(bits, 5, 9), src(c.sx, c.sy)) << "code " << c.code;
    }
    ASSERT_EQ(IxoOpenFile(file, 0), 1);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(IxoRotate(1), 1);
    std::vector<std::uint8_t> bits(8388608);
    ASSERT_EQ(IxoCopyIxoBits(bits, 2048, 2048), 1);
    EXPECT_EQ(std::string(bits.begin(), bits.end()), PixelBytes(px)) << "four steps are a full turn";
    // Zero is refused, although code 4, which also leaves the image as it was, is accepted.
    EXPECT_EQ(IxoRotate(0), 0);
    EXPECT_EQ(PixelPart(testkit::ReadBytes(file)), PixelBytes(px)) << "rotation stays in memory";
}

TEST_F(RenderTest, ReduceReplacesTheFileByItsHalfSizeFormThatStillOpens) {
    const auto px = Pattern();
    std::string header = Header(1024);
    const std::string file = WriteImage(dir / "a.ixo", header, px);
    // A value stored before the reduction, read back further down to show that the header values
    // survive the replacement of the file.
    ASSERT_EQ(IxoSetString(file, "Other", "PatExam", "block"), 1);
    ASSERT_EQ(IxoReduce(file), 1);
    const std::string bytes = testkit::ReadBytes(file);
    // The header keeps its 1024 bytes, and 1024 · 1024 pixels of two bytes follow.
    EXPECT_EQ(bytes.size(), 1024u + 2097152u);
    EXPECT_LE(bytes.size(), 2101248u);
    EXPECT_EQ(GetU32(bytes, 16), 1024u);
    const std::string small = PixelPart(bytes, 2097152);
    // The first and the last pixel and one between them. The last reads source columns and rows
    // 2046 and 2047, so a slip at the far edge would show.
    for (auto [x, y] : {std::pair{0, 0}, {1023, 1023}, {517, 3}}) {
        const std::uint32_t s =
            px[std::size_t(2 * y) * 2048 + 2 * x] + px[std::size_t(2 * y) * 2048 + 2 * x + 1] +
            px[std::size_t(2 * y + 1) * 2048 + 2 * x] + px[std::size_t(2 * y + 1) * 2048 + 2 * x + 1];
        const std::size_t i = 2 * (std::size_t(y) * 1024 + x);
        // The bytes come from a std::string, whose char may be signed. Without the casts a low
        // byte above 127 would be extended with ones and spoil the combined value.
        EXPECT_EQ(std::uint8_t(small[i]) | std::uint8_t(small[i + 1]) << 8, (s + 2) / 4) << x << "," << y;
    }
    char buffer[256];
    std::int32_t length = 256;
    EXPECT_EQ(IxoGetString(file, "Other", "PatExam", buffer, length), 1);
    EXPECT_EQ(std::string(buffer), "block");
    // A value written into a reduced file keeps it reduced, pixels untouched.
    ASSERT_EQ(IxoSetDword(file, "Blinds", "Blind1", 4), 1);
    EXPECT_EQ(PixelPart(testkit::ReadBytes(file), 2097152), small);
    // Reducing a reduced file succeeds and leaves it alone, so a caller can repeat the call
    // without halving the image twice.
    EXPECT_EQ(IxoReduce(file), 1);
    EXPECT_EQ(PixelPart(testkit::ReadBytes(file), 2097152), small) << "reducing again changes nothing";
    ASSERT_EQ(IxoOpenFile(file, 0), 1);
    std::vector<std::uint8_t> view(1024 * 1024);
    std::int32_t lo = 0, hi = 65535, mid = 0, res = 0;
    // The caller still gives 2048 by 2048 for a reduced file, and a factor of 2 yields a view of
    // 1024 by 1024.
    EXPECT_EQ(IxoMakeBmpBits(view, 2048, 2048, 2, 1, lo, hi, mid, res), 1);
}

TEST(RenderCurve, TheTableHoldsTheCurveForEveryValue) {
    for (const Window w : kWindows) {
        WindowLut lut;
        lut.Build(w.low, w.high);
        const Curve curve(w.low, w.high);
        int wrong = 0;
        // Mismatches are summed and checked once for each window, so a wrong table gives one
        // message and not thousands.
        for (int v = 0; v < 65536; ++v) wrong += lut.data()[v] != curve(v);
        EXPECT_EQ(wrong, 0) << w.low << ".." << w.high;
    }
}

// Every value of the 16-bit range, in runs that make the block means differ too.
std::vector<std::uint16_t> Ramp() {
    std::vector<std::uint16_t> px(std::size_t(2048) * 2048);
    // As 7 is odd, 65536 pixels in a row take each 16-bit value once. The image holds 64 such
    // runs, and i >> 16 moves each run on by one, so that the runs differ.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = std::uint16_t(i * 7 + (i >> 16));
    return px;
}

TEST(RenderIsa, EveryInstructionSetRendersAsThePlainLoops) {
    for (const auto& px : {Ramp(), Pattern()}) {
        for (const Window w : kWindows) {
            WindowLut lut;
            lut.Build(w.low, w.high);
            for (int k : {1, 2, 4, 8}) {
                const auto expected = Reference(px, k, w.low, w.high);
                for (PixelIsa isa : SupportedIsas()) {
                    // The fill value makes bytes that the routine fails to write stand out.
                    std::vector<std::uint8_t> view(expected.size(), 0xAB);
                    RenderView(px.data(), k, lut, view.data(), isa);
                    EXPECT_TRUE(view == expected)
                        << "isa " << int(isa) << " k=" << k << " " << w.low << ".." << w.high;
                }
            }
        }
    }
}

TEST(RenderIsa, ABandAtATimeRendersTheWholeViewAndOnlyItsOwnRows) {
    const auto px = Ramp();
    // A window of the vector loops and one of the table alone.
    for (const Window w : {kWindows[0], kWindows[6]}) {
        WindowLut lut;
        lut.Build(w.low, w.high);
        for (int k : {1, 2, 4, 8}) {
            const int side = 2048 / k;
            std::vector<std::uint8_t> whole(std::size_t(side) * side);
            RenderView(px.data(), k, lut, whole.data(), PixelIsa::kPlain);
            for (PixelIsa isa : SupportedIsas()) {
                // The band heights are multiples of 8, so no block of the largest reduction is
                // split between two bands.
                for (int rows : {8, 64, 2048}) {
                    std::vector<std::uint8_t> view(whole.size(), 0xAB);
                    // The pixel pointer moves to the first row of the band, while the view pointer
                    // stays at the start of the whole view. The routine finds its place in the
                    // view from first.
                    for (int first = 0; first < 2048; first += rows)
                        RenderViewBand(px.data() + std::size_t(first) * 2048, first, rows, k, lut, view.data(), isa);
                    EXPECT_TRUE(view == whole) << "isa " << int(isa) << " k=" << k << " rows " << rows;
                }
                // Image rows 64 … 127 alone: view rows counted from the bottom, the rest untouched.
                std::vector<std::uint8_t> view(whole.size(), 0xAB);
                RenderViewBand(px.data() + 64 * 2048, 64, 64, k, lut, view.data(), isa);
                // For k = 8 the side is 256 and image rows 64 to 127 are block rows 8 to 15.
                // Counted from the bottom they become view rows 240 to 247, so bytes from 240 ·
                // 256 up to 248 · 256 may change.
                const std::size_t from = std::size_t(side - 128 / k) * side, to = std::size_t(side - 64 / k) * side;
                for (std::size_t i = 0; i < view.size(); ++i) {
                    if (view[i] != (i >= from && i < to ? whole[i] : 0xAB)) {
                        ADD_FAILURE() << "isa " << int(isa) << " k=" << k << " byte " << i;
                        // Stopping at the first wrong byte keeps one misplaced band from flooding
                        // the output.
                        break;
                    }
                }
            }
        }
    }
}

TEST(RenderIsa, EveryInstructionSetRotatesAndReducesAsThePlainLoops) {
    const auto px = Pattern(2048, 12345);
    auto at = [&](int x, int y) { return px[std::size_t(y) * 2048 + x]; };
    for (int turns : {1, 2, 3}) {
        std::vector<std::uint16_t> expected(px.size());
        // Each output pixel looks up its source, by the same mapping as IxoRotate: one turn takes
        // (y, 2047 − x), two take (2047 − x, 2047 − y), three take (2047 − y, x).
        for (int y = 0; y < 2048; ++y)
            for (int x = 0; x < 2048; ++x)
                expected[std::size_t(y) * 2048 + x] = turns == 1   ? at(y, 2047 - x)
                                                      : turns == 2 ? at(2047 - x, 2047 - y)
                                                                   : at(2047 - y, x);
        for (PixelIsa isa : SupportedIsas()) {
            std::vector<std::uint16_t> out(px.size());
            RotateQuarter(px.data(), turns, out.data(), isa);
            EXPECT_TRUE(out == expected) << "isa " << int(isa) << " turns " << turns;
        }
    }
    std::vector<std::uint16_t> half(1024 * 1024);
    // The four pixels are added as int, where even 4 · 65535 + 2 fits, and narrowed only after the
    // division. The 2 rounds halves up, as in Reference.
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            half[std::size_t(y) * 1024 + x] =
                std::uint16_t((at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                               at(2 * x + 1, 2 * y + 1) + 2) /
                              4);
    for (PixelIsa isa : SupportedIsas()) {
        std::vector<std::uint16_t> out(half.size());
        ReduceHalf(px.data(), out.data(), isa);
        EXPECT_TRUE(out == half) << "isa " << int(isa);
    }
}

// The block means taken a band at a time, on every instruction set, rendered through the
// vector curve and through the table alone, give exactly the views of the pixels.
TEST(RenderIsa, ViewsFromTheBlockMeansAreTheViewsOfThePixels) {
    for (const auto& px : {Ramp(), Pattern()}) {
        std::vector<std::vector<std::uint8_t>> expected;
        // The views are stored window by window and, within a window, by k. The checking loops
        // below walk the list with one iterator, so both nests must keep the same order.
        for (const Window w : kWindows)
            for (int k : {2, 4, 8}) expected.push_back(Reference(px, k, w.low, w.high));
        for (PixelIsa meansIsa : SupportedIsas()) {
            for (int rows : {8, 64, 2048}) {
                // The order is Reserve, then AddRows until the bands cover the 2048 rows, then
                // SetComplete, and only then rendering. Each combination of instruction set and
                // band height fills means of its own.
                ViewMeans means;
                means.Reserve();
                for (int first = 0; first < 2048; first += rows)
                    means.AddRows(px.data() + std::size_t(first) * 2048, first, rows, meansIsa);
                means.SetComplete(true);
                auto want = expected.begin();
                for (const Window w : kWindows) {
                    WindowLut lut;
                    lut.Build(w.low, w.high);
                    for (int k : {2, 4, 8}) {
                        // The set that renders is varied apart from the one that made the means,
                        // so means from any listed set must suit the renderer of any other.
                        for (PixelIsa isa : SupportedIsas()) {
                            std::vector<std::uint8_t> view(want->size(), 0xAB);
                            RenderView(means, k, lut, view.data(), isa);
                            EXPECT_TRUE(view == *want) << "means isa " << int(meansIsa) << " rows " << rows
                                                       << " isa " << int(isa) << " k=" << k << " " << w.low
                                                       << ".." << w.high;
                        }
                        // One step for each k, after the instruction sets have been compared with
                        // the same expected view.
                        ++want;
                    }
                }
            }
        }
    }
}

std::vector<std::uint16_t> CurrentPixels() {
    std::vector<std::uint8_t> bits(8388608);
    // EXPECT and not ASSERT, since an ASSERT can only be used in a function that returns void.
    EXPECT_EQ(IxoCopyIxoBits(bits, 2048, 2048), 1);
    std::vector<std::uint16_t> px(bits.size() / 2);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = std::uint16_t(bits[2 * i] | bits[2 * i + 1] << 8);
    return px;
}

// Every reduced view of the current image, as the pixels it holds now give them.
void ExpectViewsOfTheCurrentPixels(const std::string& when) {
    // The reference is built from the pixels held now, not from a file, so the check also works
    // after a turn or a filter. It shows that views and pixels agree, not that the pixels are the
    // right ones.
    const auto px = CurrentPixels();
    for (int k : {2, 4, 8}) {
        std::vector<std::uint8_t> view(std::size_t(2048 / k) * (2048 / k));
        // A window that is not empty keeps any stored view values out of the comparison, so the
        // same reference fits whichever file is open.
        std::int32_t lo = 1000, hi = 16000, mid = 0, res = 0;
        ASSERT_EQ(IxoMakeBmpBits(view, 2048, 2048, k, 1, lo, hi, mid, res), 1);
        EXPECT_TRUE(view == Reference(px, k, 1000, 16000)) << when << " k=" << k;
    }
}

TEST_F(RenderTest, ReducedViewsFollowEveryChangeOfTheCurrentPixels) {
    const auto phantom = MakeChestPhantom(5);
    const std::string file = WriteImage(dir / "p.ixo", Header(1024), phantom.pixels);
    ASSERT_EQ(IxoOpenFile(file, 0), 1);
    ExpectViewsOfTheCurrentPixels("opened");
    ASSERT_EQ(IxoRotate(1), 1);
    ExpectViewsOfTheCurrentPixels("turned");
    ASSERT_EQ(IxoMakeHff(5, 100, 150, 0), 1);
    ExpectViewsOfTheCurrentPixels("filtered");

    std::string cut = Header(1024) + PixelBytes(Pattern());
    // The header promises a full image but only half of the pixel bytes remain.
    cut.resize(1024 + 8388608 / 2);
    testkit::WriteBytes(dir / "cut.ixo", cut);
    EXPECT_LT(IxoOpenFile((dir / "cut.ixo").string(), 0), 1);
    ExpectViewsOfTheCurrentPixels("after a failed opening");
    // A file whose size is right but whose read fails half-way, after bands have landed.
    const auto shown = CurrentPixels();
    const std::string failing = WriteImage(dir / "failing.ixo", Header(1024), Pattern(2048, 7));
    {
        // The failing reads last only as long as this object, so the block ends before the later
        // openings. The offset lies past the header, in the middle of the pixels.
        const FailingReads halfWay(failing, 1024 + 8388608 / 2);
        EXPECT_LT(IxoOpenFile(failing, 0), 1);
        std::int32_t code = 0;
        std::string text;
        EXPECT_EQ(IxoGetLastErr(code, text), 1);
        EXPECT_EQ(code, kErrTruncated) << text;
    }
    EXPECT_TRUE(CurrentPixels() == shown) << "the previous image stays current";
    ExpectViewsOfTheCurrentPixels("after a read that failed half-way");

    ASSERT_EQ(IxoOpenWritten((dir / "w.ixo").string(), Header(1024), Pattern(2048, 99), 0), 1);
    ExpectViewsOfTheCurrentPixels("written");
    // The current image of a reduced file is also checked through CurrentPixels, which asks for
    // 2048 by 2048 pixels.
    ASSERT_EQ(IxoOpenFile(WriteImage(dir / "r.ixo", Header(1024, 1024), Pattern(1024, 3)), 0), 1);
    ExpectViewsOfTheCurrentPixels("reduced file");
    ASSERT_EQ(IxoOpenFile(file, 0), 1);
    ExpectViewsOfTheCurrentPixels("opened again");
}

// An image made band by band in the library's storage and written by its maker: current,
// with its reduced views, as the written file opened would be, and only when every band was
// made and the file written. Otherwise the previous image stays as it was.
TEST_F(RenderTest, AMadeImageBecomesCurrentOnlyWhenWholeAndWritten) {
    ASSERT_EQ(IxoOpenFile(WriteImage(dir / "p.ixo", Header(1024), MakeChestPhantom(5).pixels), 0), 1);
    const auto shown = CurrentPixels();
    const auto made = Pattern(2048, 11);
    auto store = TagStore::Parse(Header(1024));
    ASSERT_TRUE(store.has_value());
    WriteView(*store, {900, 21000, 8000, 3});
    const std::string header = store->WriteInto(Header(1024));
    const std::string target = (dir / "made.ixo").string();

    // The successful case must stay last: shown was taken before the loop, and once made becomes
    // current the failing cases would be compared with the wrong image.
    const struct {
        const char* what;
        int unmadeRow;  // the band holding this row cannot be made; −1: all can
        bool writes;
        std::int32_t code;  // of the failure; kErrNone: the image is made
    } cases[] = {
        {"a band that cannot be made", 1500, true, kErrOpen},
        {"a write that fails", -1, false, kErrWrite},
        {"made and written", -1, true, kErrNone},
    };
    for (const auto& c : cases) {
        int writes = 0;
        const auto make = [&](int first, int count, std::uint16_t* rows) {
            // The band is refused when row 1500 lies in first .. first + count − 1, whatever band
            // height the library chooses. With −1 the first comparison is false for any band, so
            // none is refused.
            if (first <= c.unmadeRow && c.unmadeRow < first + count) return false;
            // rows points at the storage for this band, so only the source is offset by first.
            std::copy_n(made.data() + std::size_t(first) * 2048, std::size_t(count) * 2048, rows);
            return true;
        };
        const auto write = [&](std::span<const std::uint16_t> px) {
            // The call is counted before its outcome is known, so a failing write counts too. It
            // leaves no file, as nothing is written in that case.
            ++writes;
            if (c.writes) WriteImage(target, header, std::vector<std::uint16_t>(px.begin(), px.end()));
            return c.writes;
        };
        const std::int32_t result = IxoOpenMade(target, header, 1, make, write);
        std::int32_t code = kErrNone;
        std::string text;
        IxoGetLastErr(code, text);
        EXPECT_EQ(code, c.code) << c.what << ": " << text;
        // The calls report success as 1, and a failed making gives 0 with the reason in the last
        // error.
        EXPECT_EQ(result, c.code == kErrNone ? 1 : 0) << c.what;
        EXPECT_EQ(writes, c.unmadeRow < 0 ? 1 : 0) << c.what << ": nothing is written before the image is whole";
        EXPECT_TRUE(CurrentPixels() == (c.code == kErrNone ? made : shown)) << c.what;
        ExpectViewsOfTheCurrentPixels(c.what);
    }
    // The view values of its header, and mode 1 storing a new window in the file written.
    std::int32_t lo = 0, hi = 0, mid = 0, res = 0;
    // These values come from the header passed to IxoOpenMade.
    ASSERT_EQ(IxoGetGravaPrm(lo, hi, mid, res), 1);
    EXPECT_EQ(std::vector<std::int32_t>({lo, hi, mid, res}), std::vector<std::int32_t>({900, 21000, 8000, 3}));
    ASSERT_EQ(IxoSetGravaPrm(1500, 30000, 12000, 5400), 1);
    std::int32_t stored = 0;
    // Read from the file and not from the current image, which shows that the new window reached
    // the disk.
    ASSERT_EQ(IxoGetDword(target, "Grava", "High", stored), 1);
    EXPECT_EQ(stored, 30000);
}

}  // namespace
}  // namespace platform::ixo::test
