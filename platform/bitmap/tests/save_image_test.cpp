/*
 * Saves generated pictures into a temporary folder and checks them in two ways: the raw header
 * bytes at fixed offsets, and the pixels as Qt's own image readers decode them. Grey makes the
 * test pattern, and ExpectSameGrey compares it with a decoded picture while turning the row order
 * round. The cases cover both formats, both modes, padded and unpadded rows, and refused calls.
 */
#include "platform/bitmap/save_image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <random>
#include <string>
#include <vector>

#include "platform/bitmap/bmp_encode.h"
#include "platform/bitmap/gif_encode.h"
#include "testkit/temp_dir.h"

namespace platform {
namespace {

// Each char goes through uint8_t first: where char is signed, a byte such as 0xC8 would otherwise
// spread its sign over the higher bytes.
std::uint32_t U32(const std::string& s, std::size_t at) {
    return std::uint8_t(s[at]) | std::uint8_t(s[at + 1]) << 8 | std::uint8_t(s[at + 2]) << 16 |
           std::uint32_t(std::uint8_t(s[at + 3])) << 24;
}

// The i / 7 term keeps rows apart: with i * 37 alone, every row of a 256-wide picture would be
// equal and a wrong row order would pass. With it, row 1 starts at 36 and row 0 at 0.
std::vector<std::uint8_t> Grey(int w, int h) {
    std::vector<std::uint8_t> px(std::size_t(w) * h);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = std::uint8_t(i * 37 + i / 7);
    return px;
}

// Picture rows come bottom row first; QImage counts rows from the top.
void ExpectSameGrey(const QImage& img, const std::vector<std::uint8_t>& px, int w, int h, const char* what) {
    // A failed ASSERT leaves only this helper, so the calling test goes on to its next check.
    ASSERT_FALSE(img.isNull()) << what;
    ASSERT_EQ(img.width(), w) << what;
    ASSERT_EQ(img.height(), h) << what;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(qRed(img.pixel(x, y)), px[std::size_t(h - 1 - y) * w + x])
                << what << " " << x << "," << y;
}

// The two widths take the two ways of writing a grey BMP: 512 sends the pixels from where they
// lie, 30 goes through the encoder.
TEST(SaveImage, GreyBitmapHasItsRowsAtByte1078BottomRowFirst) {
    testkit::TempDir dir;
    for (int w : {512, 30}) {  // 30: rows padded to 32 bytes in the file
        const int h = 7;
        const auto px = Grey(w, h);
        const std::string file = (dir / "m.bmp").string();
        ASSERT_EQ(SaveImage(file, w, h, px, 0), 1);
        const std::string bytes = testkit::ReadBytes(file);
        const std::size_t row = (std::size_t(w) + 3) / 4 * 4;
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(U32(bytes, 2), bytes.size());
        EXPECT_EQ(U32(bytes, 10), 1078u);
        EXPECT_EQ(U32(bytes, 14), 40u);
        EXPECT_EQ(U32(bytes, 18), std::uint32_t(w));
        EXPECT_EQ(U32(bytes, 22), std::uint32_t(h));
        EXPECT_EQ(bytes[28], 8);
        EXPECT_EQ(bytes.size(), 1078 + row * h);
        // Palette entry 200 lies at byte 854 and holds blue, green and red 200 with a zero fourth
        // byte.
        EXPECT_EQ(U32(bytes, 54 + 4 * 200), 0x00C8C8C8u) << "grey palette";
        // File row y is compared with input row y: neither is turned round, and the padding after
        // the first w bytes is left out.
        for (int y = 0; y < h; ++y)
            EXPECT_EQ(
                bytes.substr(1078 + row * y, std::size_t(w)),
                std::string(px.begin() + std::ptrdiff_t(y) * w, px.begin() + std::ptrdiff_t(y + 1) * w));
        ExpectSameGrey(QImage(QString::fromStdString(file)), px, w, h, "bmp");
        // Written from where the pixels lie or encoded whole: the same file.
        EXPECT_EQ(bytes, bitmap::EncodeGreyBmp(w, h, px)) << w;
    }
}

// The signature is read from the raw bytes, so a BMP under a GIF name would fail; the second name
// checks that upper case counts too.
TEST(SaveImage, GifNameGivesARealGifWithTheSamePixels) {
    testkit::TempDir dir;
    const int w = 256, h = 200;
    const auto px = Grey(w, h);
    for (const char* name : {"s.gif", "T.GIF"}) {
        const std::string file = (dir / name).string();
        ASSERT_EQ(SaveImage(file, w, h, px, 0), 1);
        EXPECT_EQ(testkit::ReadBytes(file).substr(0, 6), "GIF89a") << name;
        QImageReader reader(QString::fromStdString(file));
        EXPECT_EQ(reader.format(), "gif");
        ExpectSameGrey(reader.read(), px, w, h, name);
    }
}

// The compressed stream read back by an independent decoder for the contents that drive
// the dictionary differently: noise fills it again and again, a flat picture grows long
// strings, single rows and columns end a string at every row.
TEST(SaveImage, GifPixelsSurviveEveryKindOfContent) {
    testkit::TempDir dir;
    // The fixed seed gives the same noise on every run.
    std::mt19937 rng(3);
    struct Case {
        const char* what;
        int w, h;
        std::function<std::uint8_t(int, int)> pixel;
    };
    // Sides that are not multiples of 4, such as 513 and 1, also show that GIF rows carry no
    // padding.
    const Case cases[] = {
        {"noise", 700, 600, [&](int, int) { return std::uint8_t(rng()); }},
        {"flat", 1024, 1024, [](int, int) { return std::uint8_t(77); }},
        {"stripes", 513, 300, [](int x, int) { return std::uint8_t(x / 3); }},
        {"one pixel", 1, 1, [](int, int) { return std::uint8_t(200); }},
        {"one column", 1, 333, [](int, int y) { return std::uint8_t(y); }},
        {"few levels", 640, 480, [&](int, int) { return std::uint8_t(rng() % 3); }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> px(std::size_t(c.w) * c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) px[std::size_t(y) * c.w + x] = c.pixel(x, y);
        // Every case uses the same name, so from the second on an existing file is replaced.
        const std::string file = (dir / "c.gif").string();
        ASSERT_EQ(SaveImage(file, c.w, c.h, px, 0), 1) << c.what;
        ExpectSameGrey(QImage(QString::fromStdString(file)), px, c.w, c.h, c.what);
    }
}

// Only two colours occur, so the GIF keeps them exactly and both formats can be held to the same
// pixel values.
TEST(SaveImage, ColourPicturesAsBitmapAndGif) {
    testkit::TempDir dir;
    const int w = 512, h = 200;
    std::vector<std::uint8_t> bgr(std::size_t(w) * h * 3, 255);
    for (int x = 0; x < w; ++x) {  // a red line on row 10 (counted from the bottom)
        // The picture starts white; clearing blue and green leaves red at 255. Swapped channels
        // would show as a blue line.
        bgr[(std::size_t(10) * w + x) * 3 + 0] = 0;
        bgr[(std::size_t(10) * w + x) * 3 + 1] = 0;
    }
    for (const char* name : {"Profile.bmp", "p.gif"}) {
        const std::string file = (dir / name).string();
        ASSERT_EQ(SaveImage(file, w, h, bgr, 1), 1);
        const QImage img(QString::fromStdString(file));
        ASSERT_EQ(img.width(), w) << name;
        // Row 10 from the bottom is row 200 - 1 - 10 = 189 from the top.
        EXPECT_EQ(img.pixel(3, h - 1 - 10), qRgb(255, 0, 0)) << name;
        EXPECT_EQ(img.pixel(3, 0), qRgb(255, 255, 255)) << name;
    }
    const std::string bytes = testkit::ReadBytes(dir / "Profile.bmp");
    // Without a palette the rows follow the 14 + 40 header bytes directly.
    EXPECT_EQ(U32(bytes, 10), 54u);
    EXPECT_EQ(bytes[28], 24);
}

TEST(SaveImage, RefusesBadArgumentsAndUnwritableTargets) {
    testkit::TempDir dir;
    const auto px = Grey(16, 16);
    const std::string file = (dir / "a.bmp").string();
    // 16 × 17 needs 272 bytes and only 256 are there.
    EXPECT_EQ(SaveImage(file, 16, 17, px, 0), 0) << "fewer pixels than the size";
    EXPECT_EQ(SaveImage(file, 0, 16, px, 0), 0);
    EXPECT_EQ(SaveImage(file, 16, 16, px, 2), 0);
    // Three bytes a pixel need 4 × 4 × 3 = 48 bytes; the surplus of the 256 given is no error.
    EXPECT_EQ(SaveImage(file, 4, 4, px, 1), 1);
    // The folder "no" was never made: the arguments are good, so the 0 comes from the failed
    // write.
    EXPECT_EQ(SaveImage((dir / "no" / "a.bmp").string(), 16, 16, px, 0), 0);
}

}  // namespace
}  // namespace platform
