/*
 * Tests the calls that work on a buffer of the caller's, chosen by a context number, next to those
 * that work on the current image, and the loupe's zoom. The tests write small patterns whose
 * results can be worked out by hand, run a filter or a tuning step, and read single pixels back. A
 * context has to be loaded before it is tuned, filtered or saved, and an image opened before its
 * bits are copied.
 */
#include <string>
#include <vector>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/tests/ixo_test_files.h"

namespace platform::ixo::test {
namespace {

using ContextTest = IxoTest;

// The index counts 16-bit values, not bytes; the low byte comes first.
std::uint16_t At(const std::vector<std::uint8_t>& b, std::size_t i) {
    return std::uint16_t(b[2 * i] | b[2 * i + 1] << 8);
}

std::vector<std::uint16_t> Flat(std::uint16_t v) { return std::vector<std::uint16_t>(2048 * 2048, v); }

TEST_F(ContextTest, LoadWorkOnTheCallersBufferAndSaveIt) {
    const auto px = Pattern();
    const std::string file = WriteImage(dir / "a.ixo", Header(1024), px);
    ASSERT_EQ(IxoSetString(file, "Other", "PatExam", "kept"), 1);
    const std::string pure = WriteImage(dir / "pure.ixo", Header(1024), Flat(9));
    // A second file becomes the current image, all 9, so that the check further down can tell
    // whether the context calls touched it.
    ASSERT_EQ(IxoOpenFile(pure, 1), 1);

    std::vector<std::uint8_t> work(8388608);
    ASSERT_EQ(IxoLoadFileX(0, work, 8388608, file, 1), 1);
    EXPECT_EQ(std::string(work.begin(), work.end()), PixelBytes(px));
    work[0] = 5;  // the caller paints into the buffer, as the corner fill does
    work[1] = 5;
    // The save is given no buffer: it writes the one handed to the load, with the change made
    // since. That buffer therefore has to stay alive and in place between the two calls.
    ASSERT_EQ(IxoSaveFileX(0, file), 1);
    const std::string bytes = testkit::ReadBytes(file);
    EXPECT_EQ(PixelPart(bytes), std::string(work.begin(), work.end()));
    char buffer[256];
    std::int32_t length = 256;
    EXPECT_EQ(IxoGetString(file, "Other", "PatExam", buffer, length), 1)
        << "the header goes back with the pixels";

    std::vector<std::uint8_t> bits(8388608);
    ASSERT_EQ(IxoCopyIxoBits(bits, 2048, 2048), 1);
    EXPECT_EQ(At(bits, 12345), 9) << "the current image is not disturbed";

    std::vector<std::uint8_t> small(100);
    // The first load has a buffer far shorter than the size it claims, the second claims one byte
    // less than the 2048 × 2048 × 2 = 8388608 needed, and the third names a context that is
    // refused.
    EXPECT_EQ(IxoLoadFileX(0, small, 8388608, file, 0), 0);
    EXPECT_EQ(IxoLoadFileX(0, work, 8388607, file, 0), 0);
    EXPECT_EQ(IxoLoadFileX(2, work, 8388608, file, 0), 0);
    EXPECT_EQ(IxoSaveFileX(1, file), 0) << "nothing loaded in context 1";
}

TEST_F(ContextTest, ContextOneTakesTheSampleWidthAndTheStoredView) {
    const std::string file = WriteImage(dir / "a.ixo", Header(1024), Pattern());
    ASSERT_EQ(IxoOpenFile(file, 1), 1);
    // The file is open in mode 1, so the values go into its header, where the context load below
    // finds them.
    ASSERT_EQ(IxoSetGravaPrm(1500, 30000, 12000, 5400), 1);
    std::int32_t w = 0, h = 0, bits = 0;
    ASSERT_EQ(IxoGetDimFromFile(file, w, h, bits), 1);
    std::vector<std::uint8_t> pixels(std::size_t(h) * 2 * std::size_t(w));
    // For context 1 the third argument is the sample width, 16 here, where context 0 takes the
    // buffer's size in bytes.
    ASSERT_EQ(IxoLoadFileX(1, pixels, bits, file, 0), 1);
    EXPECT_EQ(IxoLoadFileX(1, pixels, 8, file, 0), 0) << "only 16-bit samples";
    std::int32_t lo = 0, hi = 0, mid = 0, res = 0;
    EXPECT_EQ(IxoGetGravaPrmX(1, lo, hi, mid, res), 1);
    EXPECT_EQ(lo, 1500);
    EXPECT_EQ(hi, 30000);
    EXPECT_EQ(mid, 12000);
    EXPECT_EQ(res, 5400);
}

TEST_F(ContextTest, TuneAddsWithUnitContrastAndMultipliesWithoutBrightness) {
    std::vector<std::uint16_t> px(2048 * 2048);
    const std::uint16_t values[] = {0, 1, 3, 5, 1000, 1500, 32768, 40000, 65535};
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = values[i % 9];
    const std::string file = WriteImage(dir / "a.ixo", Header(1024), px);
    std::vector<std::uint8_t> work(8388608);
    struct Case {
        std::int32_t b;
        float c;
        std::uint16_t expected[9];
    };
    // Results stop at 0 and 65535: 5 − 500 gives 0 and 65535 + 700 gives 65535. With contrast 0.5
    // a half goes to the even neighbour: 1 becomes 0.5 and then 0, 3 becomes 1.5 and then 2, 5
    // becomes 2.5 and then 2.
    const Case cases[] = {
        {-500, 1.0f, {0, 0, 0, 0, 500, 1000, 32268, 39500, 65035}},
        {700, 1.0f, {700, 701, 703, 705, 1700, 2200, 33468, 40700, 65535}},
        {0, 0.5f, {0, 0, 2, 2, 500, 750, 16384, 20000, 32768}},  // halves to even
        {0, 4.0f, {0, 4, 12, 20, 4000, 6000, 65535, 65535, 65535}},
    };
    for (const Case& c : cases) {
        // Tuning changes the buffer itself, so each case loads the file afresh; without that the
        // cases would add up. The histogram below sees the result of the last case.
        ASSERT_EQ(IxoLoadFileX(0, work, 8388608, file, 0), 1);
        ASSERT_EQ(IxoTuneBrigContX(0, c.b, c.c), 1);
        for (std::size_t i = 0; i < 9; ++i)
            EXPECT_EQ(At(work, i), c.expected[i]) << c.b << " " << c.c << " #" << i;
    }
    std::vector<std::int32_t> counts(65536);
    ASSERT_EQ(IxoCalcHistX(0, counts, 0, 0, 2048, 2048), 1);
    // After ×4 the values 32768, 40000 and 65535 (pixels #6, #7, #8 of every nine) all clip.
    EXPECT_EQ(counts[65535], 466034 + 466033 + 466033);
}

TEST_F(ContextTest, FiltersLeaveAFlatImageAsTheirDefinitionSays) {
    const std::string file = WriteImage(dir / "flat.ixo", Header(1024), Flat(10000));
    std::vector<std::uint8_t> work(8388608);
    ASSERT_EQ(IxoLoadFileX(0, work, 8388608, file, 0), 1);
    ASSERT_EQ(IxoMakeLffX(0, 100, 40, 3), 1);
    EXPECT_EQ(At(work, 0), 4000);  // no detail: only the large-scale part, scaled by 40 %
    EXPECT_EQ(At(work, 2048 * 1024 + 1024), 4000);

    ASSERT_EQ(IxoOpenFile(file, 1), 1);
    const std::string before = testkit::ReadBytes(file);
    ASSERT_EQ(IxoMakeHff(6, 100, 100, 0), 1);
    std::vector<std::uint8_t> bits(8388608);
    ASSERT_EQ(IxoCopyIxoBits(bits, 2048, 2048), 1);
    EXPECT_EQ(At(bits, 777), 10000);
    // Without detail the result is the share of the value plus the offset: 50 % of 10000 is 5000,
    // and 7 more gives 5007.
    ASSERT_EQ(IxoMakeHff(6, 50, 100, 7), 1);
    ASSERT_EQ(IxoCopyIxoBits(bits, 2048, 2048), 1);
    EXPECT_EQ(At(bits, 777), 5007);
    EXPECT_EQ(testkit::ReadBytes(file), before) << "the structure filter stays in memory";
}

TEST_F(ContextTest, StructureFilterSharpensAnEdge) {
    std::vector<std::uint16_t> px(2048 * 2048, 1000);
    for (int y = 0; y < 2048; ++y)
        for (int x = 1024; x < 2048; ++x) px[std::size_t(y) * 2048 + x] = 2000;
    ASSERT_EQ(IxoOpenFile(WriteImage(dir / "edge.ixo", Header(1024), px), 0), 1);
    ASSERT_EQ(IxoMakeHff(6, 100, 100, 0), 1);
    std::vector<std::uint8_t> bits(8388608);
    ASSERT_EQ(IxoCopyIxoBits(bits, 2048, 2048), 1);
    const std::size_t row = 2048 * 500;
    // Columns 1023 and 1024 are the last dark and the first bright one. The columns tested after
    // them lie far enough from the edge to keep their values.
    EXPECT_LT(At(bits, row + 1023), 1000) << "undershoot on the dark side";
    EXPECT_GT(At(bits, row + 1024), 2000) << "overshoot on the bright side";
    EXPECT_EQ(At(bits, row + 100), 1000);
    EXPECT_EQ(At(bits, row + 1900), 2000);
}

TEST_F(ContextTest, ZoomEnlargesTheCentreInPlace) {
    // The loupe puts a 128 × 128 source into the middle of 256 × 256 and zooms by 2 or 4.
    std::vector<std::uint8_t> source(128 * 128);
    // The row number is added because i * 7 alone, cut to a byte, repeats every second row (2 ×
    // 128 × 7 = 7 × 256), and a zoom that took the wrong row could then pass.
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = std::uint8_t(i * 7 + i / 128);
    for (int factor : {2, 4}) {
        std::vector<std::uint8_t> d(256 * 256, 0);
        for (int j = 0; j < 128; ++j)
            for (int i = 0; i < 128; ++i)
                d[std::size_t(j + 64) * 256 + i + 64] = source[std::size_t(j) * 128 + i];
        ASSERT_EQ(ZoomBmp(d, 256, 256, factor), 1);
        // Factor 4 shows 256 / 4 = 64 source pixels a side, so (128 − 64) / 2 = 32 are cut off at
        // each edge. Column 255 then comes from 32 + 63 = 95.
        const int first = factor == 2 ? 0 : 32;  // factor 4 shows the source's 32 … 95
        // Odd steps fall on each position within an enlarged pixel, for both factors.
        for (int y = 0; y < 256; y += 5)
            for (int x = 0; x < 256; x += 3)
                ASSERT_EQ(d[std::size_t(y) * 256 + x],
                          source[std::size_t(first + y / factor) * 128 + first + x / factor])
                    << factor << ": " << x << "," << y;
    }
    std::vector<std::uint8_t> tiny(10);
    EXPECT_EQ(ZoomBmp(tiny, 256, 256, 2), 0);
}

}  // namespace
}  // namespace platform::ixo::test
