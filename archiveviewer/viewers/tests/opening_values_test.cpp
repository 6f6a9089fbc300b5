// The numbers of an image's opening: the settings number reader, the legacy grey bitmaps
// and where they land, the slider and its band.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "archiveviewer/viewers/legacy_bitmap.h"
#include "archiveviewer/viewers/number_text.h"
#include "archiveviewer/viewers/tests/bmp_bytes.h"
#include "archiveviewer/viewers/view_open.h"
#include "testkit/temp_dir.h"

namespace viewers {
namespace {

using test::BmpBytes;
using test::BmpFields;

// A number needs digits on both sides of at most one separator, so "5." and ".5" are refused while
// "12,05" reads as 12.05. Spaces around the number are accepted; inner spaces, a sign or a
// trailing letter are not.
TEST(NumberText, ReadsDecimalsWithEitherSeparatorAndRefusesTheRest) {
    struct Case {
        const char* text;
        int result;
        double number;
    } cases[] = {{"  5.2 ", 1, 5.2}, {"12,05", 1, 12.05}, {"7", 1, 7},   {"5.", -1, 0},  {".5", -1, 0},
                 {"1.2.3", -1, 0},   {"1,2.3", -1, 0},   {"-5", -1, 0}, {"", -1, 0},    {"   ", -1, 0},
                 {"5a", -1, 0},      {"1 2", -1, 0}};
    for (const Case& c : cases) {
        // A refusal must leave the caller's number alone: with result -1 it is still -99.
        double n = -99;
        EXPECT_EQ(НайтиЧисло(c.text, n), c.result) << c.text;
        EXPECT_DOUBLE_EQ(n, c.result == 1 ? c.number : -99) << c.text;
    }
}

// The starting level is not 0, so a pixel cleared around the picture can be told from one that was
// never touched.
std::vector<std::uint8_t> FilledView() { return std::vector<std::uint8_t>(kViewBytes, 77); }

TEST(LegacyBitmap, CentresThePictureAndClearsTheRest) {
    std::vector<std::uint8_t> view = FilledView();
    ASSERT_EQ(PlaceGreyBitmap(BmpBytes({.width = 1000, .height = 600}), view), GreyBitmapRead::Placed);
    // Column offset 12, row offset 212; stored row i is filled with i + 1.
    EXPECT_EQ(view[212 * kViewSide + 12], 1);
    EXPECT_EQ(view[212 * kViewSide + 11], 0);
    // The last stored row lands on view row 811; its fill of 600 is kept modulo 256, so the pixel
    // is 88.
    EXPECT_EQ(view[(212 + 599) * kViewSide + 1011], std::uint8_t(600));
    EXPECT_EQ(view[(212 + 599) * kViewSide + 1012], 0);
    EXPECT_EQ(view[211 * kViewSide + 500], 0);
}

// Widths 3 and 1023 both take one padding byte to reach a multiple of four. A positive height
// stores the lowest line first and the view keeps that order, so view row 0 is the bottom; a
// negative height stores the highest line first and has to be turned.
TEST(LegacyBitmap, RowsArePaddedToFourBytesAndTopDownPicturesAreTurned) {
    for (int width : {3, 1023}) {
        std::vector<std::uint8_t> view = FilledView();
        ASSERT_EQ(PlaceGreyBitmap(BmpBytes({.width = width, .height = 2}), view), GreyBitmapRead::Placed) << width;
        // Integer division drops the half: width 3 covers columns 510 to 512, width 1023 starts at
        // column 0. Height 2 takes rows 511 and 512.
        const int left = (1024 - width) / 2;
        EXPECT_EQ(view[511 * kViewSide + std::size_t(left)], 1) << width;
        EXPECT_EQ(view[512 * kViewSide + std::size_t(left + width - 1)], 2) << width;
    }
    std::vector<std::uint8_t> view = FilledView();
    ASSERT_EQ(PlaceGreyBitmap(BmpBytes({.width = 4, .height = -2}), view), GreyBitmapRead::Placed);
    EXPECT_EQ(view[512 * kViewSide + 510], 1);  // the first stored row is the highest line
    EXPECT_EQ(view[511 * kViewSide + 510], 2);
}

// A side of 1025 is too big, and a negative height counts by its magnitude. Pixels at 54 would
// follow the 14 and 40 byte headers directly, leaving no room for a palette; 30 bytes end inside
// the second header.
TEST(LegacyBitmap, RefusesWhatIsNotASmallUncompressedGreyBitmapAndKeepsTheView) {
    std::string truncated = BmpBytes({.width = 100, .height = 100});
    truncated.resize(truncated.size() - 1);
    std::string notBm = BmpBytes({});
    notBm[1] = 'X';
    struct Case {
        const char* what;
        std::string bytes;
        GreyBitmapRead result;
    } cases[] = {
        {"1025 x 10", BmpBytes({.width = 1025, .height = 10}), GreyBitmapRead::TooBig},
        {"10 x 1025", BmpBytes({.width = 10, .height = 1025}), GreyBitmapRead::TooBig},
        {"top-down 1025", BmpBytes({.width = 10, .height = -1025}), GreyBitmapRead::TooBig},
        {"4-bit", BmpBytes({.bits = 4}), GreyBitmapRead::WrongType},
        {"RLE", BmpBytes({.compression = 1}), GreyBitmapRead::WrongType},
        {"24-bit offset", BmpBytes({.pixelsAt = 54}), GreyBitmapRead::WrongType},
        {"not BM", notBm, GreyBitmapRead::WrongType},
        {"truncated pixels", truncated, GreyBitmapRead::WrongType},
        {"header only", BmpBytes({}, false).substr(0, 30), GreyBitmapRead::WrongType},
        {"width 0", BmpBytes({.width = 0}), GreyBitmapRead::WrongType},
        {"height 0", BmpBytes({.height = 0}), GreyBitmapRead::WrongType},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> view = FilledView();
        EXPECT_EQ(PlaceGreyBitmap(c.bytes, view), c.result) << c.what;
        // Comparing with a fresh view shows that a refusal neither clears nor partly fills the old
        // one.
        EXPECT_EQ(view, FilledView()) << c.what;
    }
    EXPECT_EQ(GreyBitmapMessage(GreyBitmapRead::WrongType), "File type is not correct");
    EXPECT_EQ(GreyBitmapMessage(GreyBitmapRead::TooBig), "Image is too big!");
}

TEST(LegacyBitmap, ReadsTheFileThroughHandlesAndReportsAMissingOne) {
    testkit::TempDir dir;
    const std::string path = (dir / "g.bmp").string();
    testkit::WriteBytes(path, BmpBytes({.width = 1000, .height = 600}));
    std::vector<std::uint8_t> view = FilledView();
    EXPECT_EQ(ReadGreyBitmapFile(path, view), GreyBitmapRead::Placed);
    EXPECT_EQ(view[212 * kViewSide + 12], 1);
    EXPECT_EQ(ReadGreyBitmapFile((dir / "none.bmp").string(), view), GreyBitmapRead::CannotOpen);
    EXPECT_EQ(GreyBitmapMessage(GreyBitmapRead::CannotOpen), "Image is corrupted");
}

// The high value is divided by 1000, halves go to the even number and 32 is the cap: 30500 gives
// 30, 1500 and 2500 both give 2, and 40000 stops at 32.
TEST(OpeningValues, SliderFollowsTheHighValueUpTo32) {
    for (auto [high, slider] : std::vector<std::pair<int, int>>{
             {31500, 32}, {30500, 30}, {32000, 32}, {40000, 32}, {0, 0}, {1500, 2}, {2500, 2}})
        EXPECT_EQ(SliderValueOf(high), slider) << high;
}

TEST(OpeningValues, BandIsTheLevelOfTheUpperFivePercent) {
    std::vector<std::int32_t> hist(65536, 0);
    EXPECT_EQ(SliderBandOf(hist), 0);  // never reaches 5 %
    // Reaching the limit exactly is enough; the band is then capped at 32.
    hist[65535] = 162000;              // exactly 5 % of 1800²
    EXPECT_EQ(SliderBandOf(hist), 32);
    std::fill(hist.begin(), hist.end(), 0);
    // 4 % at 20000 and 2 % at 12345: the sum passes 5 % at bin 12345.
    hist[20000] = 129600;
    hist[12345] = 64800;
    // This bulk lies below the stopping bin and must not matter: a scan from the dark end would
    // stop at bin 100 and give 0 instead of 12.
    hist[100] = 3000000;
    EXPECT_EQ(SliderBandOf(hist), 12);
}

// The mark UXF needs one more character after it: the digit 3 is the store number, the letter a
// gives store 1, and a caption that ends at the mark is not a legacy one.
TEST(OpeningValues, LegacyCaptionsNameTheirStore) {
    EXPECT_TRUE(IsLegacyCaption("Ivanov |Image UXF3"));
    EXPECT_EQ(LegacyStoreNumber("Ivanov |Image UXF3"), 3);
    EXPECT_TRUE(IsLegacyCaption("x UXFa"));
    EXPECT_EQ(LegacyStoreNumber("x UXFa"), 1);
    EXPECT_FALSE(IsLegacyCaption("Ivanov |Image UXF"));
    EXPECT_FALSE(IsLegacyCaption("UXF"));
}

TEST(DocumentPicture, HalvesTheViewByBlockMeansThroughTheTable) {
    std::vector<std::uint8_t> view(kViewBytes, 0);
    // i is the column and j the row in the 512 x 512 result; v fills the matching two by two
    // pixels of the view, row 2j first, then row 2j + 1.
    auto block = [&](int i, int j, std::array<int, 4> v) {
        view[std::size_t(2 * j) * kViewSide + std::size_t(2 * i)] = std::uint8_t(v[0]);
        view[std::size_t(2 * j) * kViewSide + std::size_t(2 * i + 1)] = std::uint8_t(v[1]);
        view[std::size_t(2 * j + 1) * kViewSide + std::size_t(2 * i)] = std::uint8_t(v[2]);
        view[std::size_t(2 * j + 1) * kViewSide + std::size_t(2 * i + 1)] = std::uint8_t(v[3]);
    };
    // The first three blocks have means of 1.25, 1.75 and 2.5; the expected 1, 1 and 2 show that
    // the fraction is cut off, not rounded.
    block(0, 0, {1, 1, 1, 2});
    block(1, 0, {1, 2, 2, 2});
    block(2, 0, {2, 3, 2, 3});
    block(3, 5, {255, 255, 255, 255});
    const std::vector<std::uint8_t> p = DocumentPicture(view, DisplayTable(1, 0, false));
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[1], 1);
    EXPECT_EQ(p[2], 2);
    EXPECT_EQ(p[5 * 512 + 3], 255);
    // With the last argument true the table turns level 0 into 255, so a zero view gives 255 at
    // each pixel.
    const std::vector<std::uint8_t> negative = DocumentPicture(std::vector<std::uint8_t>(kViewBytes, 0),
                                                               DisplayTable(1, 0, true));
    EXPECT_EQ(std::count(negative.begin(), negative.end(), 255), 512 * 512);
}

}  // namespace
}  // namespace viewers
