// The drag icons: their bytes against an icon put together here, the eight grey levels at
// their edges, the refused names, the missing head or mask, and the loupe's miniature.
#include "workstation/imagetools/drag_icons.h"

#include <gtest/gtest.h>

#include "platform/bitmap/save_image.h"
#include "testkit/temp_dir.h"
#include "workstation/pictures/drag_icon_files.h"

namespace imagetools {
namespace {

namespace fs = std::filesystem;

struct IconFolder {
    IconFolder() {
        fs::create_directories(dir / "Temp");
        head = pictures::IconHeadBytes();
        mask = std::string(128, '\x5A');  // a mask of our own, to see it copied as it is
        testkit::WriteBytes(dir / "ico32.beg", head + "bytes beyond the head are not copied");
        testkit::WriteBytes(dir / "ico32.end", mask + "nor beyond the mask");
    }
    std::string App() const { return dir.path().string(); }
    std::string Target(const char* name) const { return (dir / "Temp" / name).string(); }
    testkit::TempDir dir;
    std::string head, mask;
};

TEST(DragIcons, EightGreyLevelsAtTheirEdges) {
    struct Case {
        int grey, level;
    } cases[] = {{0, 0},     {35, 0},    {36, 36},   {67, 36},   {68, 73},   {131, 109},
                 {132, 146}, {195, 182}, {196, 219}, {227, 219}, {228, 255}, {255, 255}};
    for (const Case& c : cases) EXPECT_EQ(IconGreyLevel(std::uint8_t(c.grey)), c.level) << c.grey;
}

TEST(DragIcons, IconOfTheViewIsHeadPixelsAndMask) {
    IconFolder f;
    // Each 32 × 32 block of the view holds one value; the lookup is the identity, so the
    // block greys 35, 36, 227 and 228 fall on the edges of the levels.
    std::vector<std::uint8_t> view(1024 * 1024);
    const std::uint8_t greys[] = {35, 36, 227, 228};
    auto blockGrey = [&](int X, int Y) { return greys[std::size_t((X + 3 * Y) % 4)]; };
    for (int r = 0; r < 1024; ++r)
        for (int c = 0; c < 1024; ++c) view[std::size_t(r) * 1024 + c] = blockGrey(c / 32, r / 32);
    PictureViews v;
    v.ViewBuffer1024 = view;
    for (int i = 0; i < 256; ++i) v.DisplayLut[std::size_t(i)] = std::uint8_t(i);

    ASSERT_EQ(СоздатьИконку(v, f.App(), f.Target("ico.ico")), 1);
    std::string want = f.head;
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X) {
            const std::uint8_t g = blockGrey(X, Y);
            want.push_back(char(g == 35 ? 0 : g == 36 ? 36 : g == 227 ? 219 : 255));
        }
    want += f.mask;
    const std::string got = testkit::ReadBytes(f.dir / "Temp" / "ico.ico");
    EXPECT_EQ(got.size(), 2238u);
    EXPECT_EQ(got, want);

    // A bitmap keeps the full greys.
    ASSERT_EQ(СоздатьИконку(v, f.App(), f.Target("ico.bmp")), 1);
    const std::string bmp = testkit::ReadBytes(f.dir / "Temp" / "ico.bmp");
    ASSERT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(std::uint8_t(bmp[1078]), 35);
    EXPECT_EQ(std::uint8_t(bmp[1078 + 1]), 36);
}

TEST(DragIcons, FullResolutionWindowAndPreviewBlocks) {
    IconFolder f;
    std::vector<std::uint8_t> full(2048 * 2048, 0), preview(512 * 512, 0);
    // Only columns 100 … 131 of rows 0 … 31 are bright: icon pixel (0, 0) at PanX 100.
    for (int r = 0; r < 32; ++r)
        for (int c = 100; c < 132; ++c) full[std::size_t(r) * 2048 + c] = 255;
    for (int r = 0; r < 16; ++r)
        for (int c = 16; c < 32; ++c) preview[std::size_t(r) * 512 + c] = 200;
    PictureViews v;
    v.ViewBuffer2048 = full;
    v.ViewBuffer512 = preview;
    v.FullResolutionOn = true;
    v.PanLeft = 100;
    for (int i = 0; i < 256; ++i) v.DisplayLut[std::size_t(i)] = std::uint8_t(i);
    ASSERT_EQ(СоздатьИконку(v, f.App(), f.Target("ico.ico")), 1);
    std::string icon = testkit::ReadBytes(f.dir / "Temp" / "ico.ico");
    EXPECT_EQ(std::uint8_t(icon[1086]), 255);
    EXPECT_EQ(std::uint8_t(icon[1086 + 1]), 0);
    ASSERT_EQ(СоздатьИконкуДляМаленькойКартинки(v, f.App(), f.Target("ico.ico")), 1);
    icon = testkit::ReadBytes(f.dir / "Temp" / "ico.ico");
    EXPECT_EQ(std::uint8_t(icon[1086]), 0);
    EXPECT_EQ(std::uint8_t(icon[1086 + 1]), 219);  // 200 lies on the level of 219
}

TEST(DragIcons, RefusalsAndMissingPartsGiveZero) {
    std::vector<std::uint8_t> view(1024 * 1024, 128);
    PictureViews v;
    v.ViewBuffer1024 = view;
    {
        // Upper-case ICO is no icon name: refused, and the old file of that name is gone.
        IconFolder f;
        testkit::WriteBytes(f.dir / "Temp" / "ico.ICO", "old");
        EXPECT_EQ(СоздатьИконку(v, f.App(), f.Target("ico.ICO")), 0);
        EXPECT_FALSE(fs::exists(f.dir / "Temp" / "ico.ICO"));
    }
    {
        IconFolder f;
        fs::remove(f.dir / "ico32.end");
        EXPECT_EQ(СоздатьИконку(v, f.App(), f.Target("ico.ico")), 0);
    }
    {
        IconFolder f;
        fs::remove(f.dir / "ico32.beg");
        EXPECT_EQ(СоздатьИконку(v, f.App(), f.Target("ico.ico")), 0);
        EXPECT_FALSE(fs::exists(f.dir / "Temp" / "ico.ico"));
    }
    {
        // No loupe picture.
        IconFolder f;
        testkit::WriteBytes(f.dir / "Temp" / "ico.ico", "old");
        EXPECT_EQ(СоздатьИконкуЛупы(f.App(), f.Target("ico.ico")), 0);
        EXPECT_FALSE(fs::exists(f.dir / "Temp" / "ico.ico"));
    }
}

TEST(DragIcons, LoupeIconAveragesEightByEightBlocksWithoutLookup) {
    IconFolder f;
    std::vector<std::uint8_t> loupe(256 * 256, 0);
    // The bottom-left 8 × 8 block at 100, the next one to the right half of it at 101.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 16; ++c)
            loupe[std::size_t(r) * 256 + c] = c < 8 ? 100 : ((c + r) % 2 ? 101 : 102);
    ASSERT_EQ(platform::SaveImage(f.Target("sm.bmp"), 256, 256, loupe, 0), 1);
    ASSERT_EQ(СоздатьИконкуЛупы(f.App(), f.Target("ico.bmp")), 1);
    const std::string bmp = testkit::ReadBytes(f.dir / "Temp" / "ico.bmp");
    EXPECT_EQ(std::uint8_t(bmp[1078]), 100);
    EXPECT_EQ(std::uint8_t(bmp[1078 + 1]), 102);  // 101.5 → 102, halves to the even neighbour
}

}  // namespace
}  // namespace imagetools
