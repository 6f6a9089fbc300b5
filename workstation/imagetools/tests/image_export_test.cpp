// The export's cut of a rendered picture between the blinds, at full and half scale, its
// width raised past the view's edge, and which names make DICOM files.
#include "workstation/imagetools/image_export.h"

#include <gtest/gtest.h>

namespace imagetools {
namespace {

// 0 becomes 255, so a pixel left black past the edge cannot be mistaken for a looked-up 0.
std::array<std::uint8_t, 256> Lut() {
    std::array<std::uint8_t, 256> lut{};
    for (int i = 0; i < 256; ++i) lut[std::size_t(i)] = std::uint8_t(255 - i);
    return lut;
}

std::vector<std::uint8_t> Pattern(int side) {
    std::vector<std::uint8_t> p(std::size_t(side) * std::size_t(side));
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) p[std::size_t(r) * std::size_t(side) + std::size_t(c)] = std::uint8_t((c * 3 + r * 7) & 0xFF);
    return p;
}

TEST(ExportCut, SizesAndFirstPixelFollowTheBlinds) {
    // Worked for blinds 10, 16, 1013, 1013. At scale 1 the width 1003 is raised to 1004, the
    // height is 1013 − 16 = 997 and the first row 1023 − 1013 = 10. Scale 2 doubles the blinds
    // first: 2006 is raised to 2008, the height is 1994 and the first row 2047 − 2026 = 21.
    struct Case {
        int side, scale;
        int width, height;
        int firstColumn, firstRow;  // of the rendered picture, bottom-up
    } cases[] = {
        {2048, 2, 2008, 1994, 20, 21},
        {1024, 1, 1004, 997, 10, 10},
    };
    const auto lut = Lut();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const std::vector<std::uint8_t> rendered = Pattern(c.side);
        const GreyPicture p = ExportCut(rendered, c.side, c.scale, lut, 10, 16, 1013, 1013);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        const auto at = [&](int col, int row) { return lut[rendered[std::size_t(row) * std::size_t(c.side) + std::size_t(col)]]; };
        EXPECT_EQ(p.pixels[0], at(c.firstColumn, c.firstRow));
        // At scale 1 this is column 1013 of row 1006.
        EXPECT_EQ(p.pixels.back(), at(c.firstColumn + c.width - 1, c.firstRow + c.height - 1));
    }
}

TEST(ExportCut, TheRaisedWidthPastTheRightEdgeIsBlack) {
    // 1023 − 1 = 1022 raised to 1024 reaches column 1024 of the 1024 view.
    const std::vector<std::uint8_t> rendered(1024 * 1024, 0);  // lut: 255
    const GreyPicture p = ExportCut(rendered, 1024, 1, Lut(), 1, 1, 1023, 1023);
    ASSERT_EQ(p.width, 1024);
    // Output column 1022 is view column 1023, the last one there is; output column 1023 would need
    // column 1024.
    for (int row = 0; row < p.height; ++row) {
        ASSERT_EQ(p.pixels[std::size_t(row) * 1024 + 1022], 255);
        ASSERT_EQ(p.pixels[std::size_t(row) * 1024 + 1023], 0);
    }
}

TEST(ExportCut, NoOpenAreaNoPicture) {
    const std::vector<std::uint8_t> rendered(1024 * 1024, 0);
    // Left equal to right gives width 0, which is not raised and tells the caller there is no
    // picture.
    EXPECT_EQ(ExportCut(rendered, 1024, 1, Lut(), 500, 10, 500, 900).width, 0);
    EXPECT_EQ(ExportCut({}, 1024, 1, Lut(), 1, 1, 1023, 1023).width, 0);  // nothing rendered
}

TEST(ExportNames, DcmInAnyCaseMakesADicomFile) {
    // The bare name dcm counts, so no dot is needed. Below, dcm at the start of a name does not
    // count, and names shorter than three letters are refused.
    for (const char* name : {"/x/a.dcm", "/x/A.DCM", "b.Dcm", "dcm"}) EXPECT_TRUE(NamesDicomFile(name)) << name;
    for (const char* name : {"/x/a.gif", "/x/a.bmp", "/x/dcm.bmp", "cm", ""}) EXPECT_FALSE(NamesDicomFile(name)) << name;
}

}  // namespace
}  // namespace imagetools
