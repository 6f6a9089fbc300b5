// The display and report pictures against a lookup made here from synthetic views, the
// blind cases of the half-scale rule, the full-resolution window and the files' fate.
#include "workstation/imagetools/display_pictures.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/bitmap/bmp_encode.h"
#include "testkit/temp_dir.h"

namespace imagetools {
namespace {

// Views whose every value tells where it lies, and a lookup that is no identity.
struct Synthetic {
    // Fills the buffers from their indices, so a pixel taken from a neighbouring column or row has
    // another value. The views are set here, yet HalfScaleMeanIsRoundedDown changes v1024
    // afterwards and counts on the views showing it. ViewBuffer2048 stays unset; a test that needs
    // full resolution sets it itself.
    Synthetic() {
        for (int r = 0; r < 1024; ++r)
            for (int c = 0; c < 1024; ++c)
                v1024[std::size_t(r) * 1024 + c] = std::uint8_t((c * 7 + r * 3) & 0xFF);
        for (int r = 0; r < 2048; ++r)
            for (int c = 0; c < 2048; ++c)
                v2048[std::size_t(r) * 2048 + c] = std::uint8_t((c * 5 + r * 11) & 0xFF);
        for (int r = 0; r < 512; ++r)
            for (int c = 0; c < 512; ++c) v512[std::size_t(r) * 512 + c] = std::uint8_t((c + r * 13) & 0xFF);
        views.ViewBuffer1024 = v1024;
        views.ViewBuffer512 = v512;
        // Falls from 255 for 0 to 128 for 255. No entry is 0, so a 0 in a picture marks a pixel
        // that had no source.
        for (int i = 0; i < 256; ++i) views.DisplayLut[std::size_t(i)] = std::uint8_t(255 - i / 2);
    }
    // The same formula worked out afresh, so expected values do not pass through the table. The
    // halving is integer: Lut(14) and Lut(15) are both 248.
    std::uint8_t Lut(int value) const { return std::uint8_t(255 - value / 2); }
    std::vector<std::uint8_t> v1024 = std::vector<std::uint8_t>(1024 * 1024);
    std::vector<std::uint8_t> v2048 = std::vector<std::uint8_t>(2048 * 2048);
    std::vector<std::uint8_t> v512 = std::vector<std::uint8_t>(512 * 512);
    PictureViews views;
};

// The pixels of an 8-bit bitmap file as our writer lays them out.
std::vector<std::uint8_t> BitmapPixels(const std::filesystem::path& file, int width, int height) {
    const std::string bytes = testkit::ReadBytes(file);
    std::vector<std::uint8_t> px;
    // Bitmap rows are filled up to a multiple of four bytes: a width of 350 takes 352. The filler
    // is skipped, so the result is indexed by r * width + c, in the file's row order.
    const int stride = (width + 3) / 4 * 4;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            px.push_back(
                std::uint8_t(bytes.at(platform::bitmap::kGreyPixelsAt + std::size_t(r * stride + c))));
    return px;
}

TEST(DisplayPictures, DisplayPictureIsTheViewThroughTheLookupInMemoryAndInItsFile) {
    testkit::TempDir dir;
    Synthetic s;
    DisplayPictures p;
    ASSERT_TRUE(p.СоздатьКартинку1024(s.views, (dir / "MyPictE.bmp").string()));
    const std::vector<std::uint8_t> file = BitmapPixels(dir / "MyPictE.bmp", 1024, 1024);
    for (int r = 0; r < 1024; r += 37)
        for (int c = 0; c < 1024; c += 41) {
            const std::uint8_t want = s.Lut(s.v1024[std::size_t(r) * 1024 + c]);
            ASSERT_EQ(p.DisplayPicture()[std::size_t(r) * 1024 + c], want) << c << "," << r;
            ASSERT_EQ(file[std::size_t(r) * 1024 + c], want) << c << "," << r;
        }

    // Full resolution at PanX 512: pixel (0, 0) is FullResPixels(512, 0).
    s.views.ViewBuffer2048 = s.v2048;
    s.views.FullResolutionOn = true;
    s.views.PanLeft = 512;
    s.views.PanTop = 0;
    ASSERT_TRUE(p.СоздатьКартинку1024(s.views, (dir / "MyPictE.bmp").string()));
    EXPECT_EQ(p.DisplayPicture()[0], s.Lut(s.v2048[512]));
    // The window's far corner: column 512 + 1023 = 1535 of row 1023. A row step of 1024 instead of
    // 2048 would still pass at pixel 0, but not here.
    EXPECT_EQ(p.DisplayPicture()[std::size_t(1023) * 1024 + 1023],
              s.Lut(s.v2048[std::size_t(1023) * 2048 + 1535]));

    // The preview repeats every pixel on 2 × 2: preview (10, 20) fills (20, 40) … (21, 41).
    ASSERT_TRUE(p.СоздатьКартинку512(s.views, (dir / "MyPictE.bmp").string()));
    // 10 + 20 · 13 = 270 is stored as 14, which the lookup turns into 248. FullResolutionOn is
    // still true here, so the preview is expected to come from ViewBuffer512 in spite of it.
    const std::uint8_t want = s.Lut(s.v512[std::size_t(20) * 512 + 10]);
    for (auto [c, r] : {std::pair{20, 40}, {21, 40}, {20, 41}, {21, 41}})
        EXPECT_EQ(p.DisplayPicture()[std::size_t(r) * 1024 + std::size_t(c)], want);
}

TEST(DisplayPictures, ReportPictureOfTheBlindCases) {
    // Half the width decides the scale: (700 − 2) / 2 = 349 stays at full scale, (700 − 0) / 2 =
    // 350 goes to half. The width is then raised to a multiple of four, 322 to 324 and 350 to 352.
    // The height is not raised: B − T − 1 at full scale, (B − T) / 2 at half.
    struct Case {
        const char* name;
        int L, T, R, B;
        int width, height;
        bool halfScale;
    } cases[] = {
        {"all open", 1, 1, 1023, 1023, 512, 511, true},
        {"blinds 300 200 900 800", 300, 200, 900, 800, 600, 599, false},
        {"right part", 701, 1, 1023, 1023, 324, 1021, false},
        {"w 349", 2, 1, 700, 1023, 700, 1021, false},
        {"w 350", 0, 1, 700, 1023, 352, 511, true},
    };
    for (const Case& c : cases) {
        Synthetic s;
        s.views.BlindLeftX = c.L;
        s.views.BlindTopY = c.T;
        s.views.BlindRightX = c.R;
        s.views.BlindBottomY = c.B;
        const GreyPicture p = ReportPicture(s.views);
        ASSERT_EQ(p.width, c.width) << c.name;
        ASSERT_EQ(p.height, c.height) << c.name;
        for (int y = 0; y < p.height; y += 7)
            for (int x = 0; x < p.width; x += 5) {
                // Stays 0 where the raised width runs off the view. That 0 is not looked up, as
                // Lut(0) would be 255.
                int want = 0;
                if (c.halfScale) {
                    // Blinds count lines from the top while the view is stored from the bottom
                    // line up, hence 1023 − B for the first row.
                    const int col = c.L / 2 + x, row = (1023 - c.B) / 2 + y;
                    if (col < 512 && row < 512) {
                        // The four view values are averaged first and the mean is looked up;
                        // averaging looked-up values could give another grey.
                        int sum = 0;
                        for (int b = 0; b < 2; ++b)
                            for (int a = 0; a < 2; ++a)
                                sum += s.v1024[std::size_t(2 * row + b) * 1024 + 2 * col + a];
                        want = s.Lut(sum / 4);
                    }
                } else {
                    const int col = c.L + x, row = 1023 - c.B + y;
                    if (col < 1024 && row < 1024)
                        want = s.Lut(s.v1024[std::size_t(row) * 1024 + std::size_t(col)]);
                }
                ASSERT_EQ(p.pixels[std::size_t(y) * std::size_t(p.width) + std::size_t(x)], want)
                    << c.name << " at " << x << "," << y;
            }
    }
    // The column past the picture's edge is 0; out(0, 0) of 300 … 800 is column 300 of line 800.
    Synthetic s;
    s.views.BlindLeftX = 701;
    s.views.BlindRightX = 1023;
    // 701 + 323 = 1024 lies one past the last column. The loop above steps by 5 and ends at 320,
    // so this column needs its own check.
    EXPECT_EQ(ReportPicture(s.views).pixels[323], 0);
    s.views.BlindLeftX = 300;
    s.views.BlindTopY = 200;
    s.views.BlindRightX = 900;
    s.views.BlindBottomY = 800;
    EXPECT_EQ(ReportPicture(s.views).pixels[0], s.Lut(s.v1024[std::size_t(1023 - 800) * 1024 + 300]));
}

TEST(DisplayPictures, HalfScaleMeanIsRoundedDown) {
    Synthetic s;
    // 1 + 2 + 2 + 2 = 7, and 7 / 4 is cut to 1 where rounding would give 2.
    s.v1024[0] = 1;
    s.v1024[1] = 2;
    s.v1024[1024] = 2;
    s.v1024[1025] = 2;
    // The identity is needed here: the usual table gives 255 for both 0 and 1.
    for (int i = 0; i < 256; ++i) s.views.DisplayLut[std::size_t(i)] = std::uint8_t(i);
    EXPECT_EQ(ReportPicture(s.views).pixels[0], 1);
}

TEST(DisplayPictures, FilesAreReplacedOrGoneNeverStale) {
    testkit::TempDir dir;
    Synthetic s;
    DisplayPictures p;
    const std::string temp = (dir / "temp.bmp").string();
    testkit::WriteBytes(temp, "an earlier examination's picture");

    // Archive data: no preview report picture, and no old one left for the insertion.
    s.views.ArchiveMode = true;
    EXPECT_FALSE(p.СоздатьКартинкуДляДокументаИзМаленькой(s.views, temp));
    EXPECT_FALSE(std::filesystem::exists(temp));

    s.views.ArchiveMode = false;
    ASSERT_TRUE(p.СоздатьКартинкуДляДокументаИзМаленькой(s.views, temp));
    // This file also serves as the old one that the refusal below has to remove.
    const std::vector<std::uint8_t> px = BitmapPixels(temp, 512, 511);
    EXPECT_EQ(px[0], s.Lut(s.v512[0]));

    // Blinds that leave no area: no picture, the old file gone.
    s.views.BlindLeftX = 600;
    s.views.BlindRightX = 500;
    EXPECT_FALSE(p.СоздатьКартинкуДляДокумента(s.views, temp));
    EXPECT_FALSE(std::filesystem::exists(temp));

    // A picture that cannot be written says so.
    EXPECT_FALSE(p.СоздатьКартинку1024(s.views, (dir / "no such folder" / "MyPictE.bmp").string()));
}

}  // namespace
}  // namespace imagetools
