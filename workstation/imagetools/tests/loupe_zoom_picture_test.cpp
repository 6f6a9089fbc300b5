// The zoomed loupe picture: the centre enlarged by repetition, and the codes of sources that
// are no 256 × 256 grey bitmap.
#include "workstation/imagetools/loupe_zoom_picture.h"

#include <gtest/gtest.h>

#include "platform/bitmap/save_image.h"
#include "testkit/temp_dir.h"

namespace imagetools {
namespace {

// Each output pixel is taken from the middle 128 × 128 pixels, columns and rows 64 to 191, and
// each of those fills a 2 × 2 block. Output column 9, row 20 comes from column 68, row 74, so it
// must hold 68 ^ 74 = 14.
TEST(LoupeZoomPicture, CentreEnlargedTwoTimes) {
    testkit::TempDir dir;
    std::vector<std::uint8_t> loupe(256 * 256);
    for (int r = 0; r < 256; ++r)
        for (int c = 0; c < 256; ++c) loupe[std::size_t(r) * 256 + c] = std::uint8_t(c ^ r);
    ASSERT_EQ(platform::SaveImage((dir / "sm.bmp").string(), 256, 256, loupe, 0), 1);
    ASSERT_EQ(BuildZoomedLoupePicture((dir / "sm.bmp").string(), (dir / "smb.bmp").string()), 1);
    // Pixel data of an 8-bit bitmap with a full palette begins at 14 + 40 + 256·4 = 1078. Rows of
    // 256 bytes are a multiple of four and need no padding, hence the plain r·256 below.
    const std::string out = testkit::ReadBytes(dir / "smb.bmp");
    for (int r = 0; r < 256; r += 5)
        for (int c = 0; c < 256; c += 3)
            ASSERT_EQ(std::uint8_t(out.at(1078 + std::size_t(r) * 256 + c)),
                      std::uint8_t((c / 2 + 64) ^ (r / 2 + 64)));
}

// Each case has one defect, so the code returned can be traced to it.
TEST(LoupeZoomPicture, FailureCodes) {
    testkit::TempDir dir;
    std::vector<std::uint8_t> grey(512 * 512, 9), colour(256 * 256 * 3, 9);
    ASSERT_EQ(platform::SaveImage((dir / "big.bmp").string(), 512, 512, grey, 0), 1);
    ASSERT_EQ(platform::SaveImage((dir / "colour.bmp").string(), 256, 256, colour, 1), 1);
    std::vector<std::uint8_t> fine(256 * 256, 9);
    ASSERT_EQ(platform::SaveImage((dir / "fine.bmp").string(), 256, 256, fine, 0), 1);
    // The first 5000 bytes keep the headers and palette of a valid picture but only part of its
    // 65536 pixels; this gets the same code as the colour picture.
    testkit::WriteBytes(dir / "short.bmp", testkit::ReadBytes(dir / "fine.bmp").substr(0, 5000));
    struct Case {
        const char* source;
        std::string target;
        std::int32_t code;
    } cases[] = {
        {"missing.bmp", (dir / "smb.bmp").string(), kLoupeSourceNotOpened},
        {"colour.bmp", (dir / "smb.bmp").string(), kLoupeSourceNotGreyBitmap},
        {"short.bmp", (dir / "smb.bmp").string(), kLoupeSourceNotGreyBitmap},
        {"big.bmp", (dir / "smb.bmp").string(), kLoupeSourceNot256},
        {"fine.bmp", (dir / "no folder" / "smb.bmp").string(), kLoupeTargetNotWritten},
    };
    // The source is a bare name joined to the folder here, while the target is already a full
    // path; the last case points it into a folder that was not created.
    for (const Case& c : cases)
        EXPECT_EQ(BuildZoomedLoupePicture((dir / c.source).string(), c.target), c.code) << c.source;
}

}  // namespace
}  // namespace imagetools
