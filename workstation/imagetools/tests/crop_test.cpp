// The crop's burning into the pixel copy and its rewrite of the image file: the strokes
// and the frame byte by byte, the header versions it repairs, and a write that fails for
// real (a file-size limit in a child process) leaving the old file whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "testkit/temp_dir.h"
#include "workstation/imagetools/crop_burn.h"
#include "workstation/imagetools/crop_file.h"

namespace imagetools {
namespace {

std::uint8_t Byte(const std::vector<std::uint8_t>& px, std::size_t column, std::size_t row) {
    return px[row * kIxoRowBytes + column];
}

TEST(CropBurn, CutColourIsAByte) {
    EXPECT_EQ(CutColorByte(300), 255);
    EXPECT_EQ(CutColorByte(-3), 0);
    EXPECT_EQ(CutColorByte(5), 5);
}

TEST(CropBurn, FrameOutsideTheOpenBlindsOnly) {
    std::vector<std::uint8_t> px(kIxoPixelBytes, 0x77);
    FillOutsideBlinds(px, 1, 1, 1023, 1023, 5);
    for (std::size_t row :
         {std::size_t(0), std::size_t(2), std::size_t(1000), std::size_t(2046), std::size_t(2047)})
        for (std::size_t c : {std::size_t(0), std::size_t(4), std::size_t(4092), std::size_t(4095)})
            EXPECT_EQ(Byte(px, c, row), 5) << c << "," << row;
    EXPECT_EQ(Byte(px, 5, 3), 0x77);
    EXPECT_EQ(Byte(px, 4091, 2045), 0x77);
    EXPECT_EQ(Byte(px, 2000, 2), 5);
    EXPECT_EQ(Byte(px, 2000, 3), 0x77);
    std::size_t changed = 0;
    for (std::uint8_t b : px) changed += b == 5;
    EXPECT_EQ(changed, 2048u * 9u + 4087u * 5u);  // 5 + 4 columns of every row, 3 + 2 rows between

    // Blinds 100, 50, 900, 950: columns to 400 and from 3600, rows to 100 and from 1900.
    std::fill(px.begin(), px.end(), 0x77);
    FillOutsideBlinds(px, 100, 50, 900, 950, 9);
    EXPECT_EQ(Byte(px, 400, 500), 9);
    EXPECT_EQ(Byte(px, 401, 500), 0x77);
    EXPECT_EQ(Byte(px, 3599, 500), 0x77);
    EXPECT_EQ(Byte(px, 3600, 500), 9);
    EXPECT_EQ(Byte(px, 2000, 100), 9);
    EXPECT_EQ(Byte(px, 2000, 101), 0x77);
    EXPECT_EQ(Byte(px, 2000, 1899), 0x77);
    EXPECT_EQ(Byte(px, 2000, 1900), 9);
}

TEST(CropBurn, MarkerStrokesAndTheirClipping) {
    std::vector<std::uint8_t> px(kIxoPixelBytes, 0);
    BurnSideMarkers(px, {true, 100, 200}, {false, 0, 0}, 5);
    // L at Left 100, Top 200: stem columns 411 … 431 of rows 424 … 484, foot to column 503.
    EXPECT_EQ(Byte(px, 411, 424), 250);
    EXPECT_EQ(Byte(px, 431, 484), 250);
    EXPECT_EQ(Byte(px, 410, 424), 0);
    EXPECT_EQ(Byte(px, 432, 450), 0);
    EXPECT_EQ(Byte(px, 503, 490), 250);
    EXPECT_EQ(Byte(px, 504, 490), 0);
    EXPECT_EQ(Byte(px, 420, 423), 0);

    // R at Left 1000 reaches past column 4095: cut there, nothing wraps into the next row.
    std::fill(px.begin(), px.end(), 0);
    BurnSideMarkers(px, {false, 0, 0}, {true, 1000, 500}, 0);
    EXPECT_EQ(Byte(px, 4011, 1024), 255);  // stem
    EXPECT_EQ(Byte(px, 4093, 1020), 255);  // top bar's end
    EXPECT_EQ(Byte(px, 4094, 1040), 255);  // bowl side, cut
    EXPECT_EQ(Byte(px, 4095, 1040), 255);
    EXPECT_EQ(Byte(px, 0, 1041), 0);
    EXPECT_EQ(Byte(px, 18, 1041), 0);
}

TEST(CropBurn, LabelFromTheRedOfThePictureWithTheLabel) {
    std::vector<std::uint8_t> px(kIxoPixelBytes, 0x11);
    // White letters (red 255) on black (red 0); outside the picture −1.
    BurnTextLabel(px, 1000, 10, [](std::int32_t x, std::int32_t y) {
        if (x > 1023) return -1;
        return (x + y) % 2 ? 255 : 0;
    });
    EXPECT_EQ(Byte(px, 4000, 20), 255);  // (1000, 10): red 0 burns 255
    EXPECT_EQ(Byte(px, 4003, 21), 255);
    EXPECT_EQ(Byte(px, 4004, 20), 0);  // (1001, 10): red 255 burns 0
    EXPECT_EQ(Byte(px, 4095, 20), 0);  // (1023, 10)
    EXPECT_EQ(Byte(px, 4000, 19), 0x11);
    EXPECT_EQ(Byte(px, 4000, 2 * 103), 0x11);  // below the label's 93 lines
}

TEST(CropFile, HeaderVersions) {
    struct Case {
        std::size_t size;
        std::uint8_t version;
        HeaderVersion verdict;
    } cases[] = {
        {1023, 2, HeaderVersion::Fits},      {1024, 2, HeaderVersion::RepairTo4},
        {1200, 2, HeaderVersion::RepairTo4}, {1535, 2, HeaderVersion::RepairTo4},
        {1536, 2, HeaderVersion::Fits},      {1023, 4, HeaderVersion::RepairTo2},
        {1024, 4, HeaderVersion::Fits},      {600, 7, HeaderVersion::Fits},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckHeaderVersion(c.size, c.version), c.verdict) << c.size << " v" << int(c.version);
}

TEST(CropFile, HeaderReadAndVersionPatch) {
    testkit::TempDir dir;
    const std::string path = (dir / "a.ixo").string();
    std::string header;
    EXPECT_EQ(ReadImageHeader(path, header), HeaderRead::FileMissing);
    testkit::WriteBytes(dir / "a.ixo", std::string(kIxoPixelBytes, 'p'));
    EXPECT_EQ(ReadImageHeader(path, header), HeaderRead::NoHeader);
    std::string h(1200, 'h');
    h[9] = 2;
    testkit::WriteBytes(dir / "a.ixo", h + std::string(kIxoPixelBytes, 'p'));
    ASSERT_EQ(ReadImageHeader(path, header), HeaderRead::Read);
    EXPECT_EQ(header, h);
    ASSERT_TRUE(PatchHeaderVersion(path, 4));
    h[9] = 4;
    EXPECT_EQ(testkit::ReadBytes(dir / "a.ixo"), h + std::string(kIxoPixelBytes, 'p'));
}

TEST(CropFile, FailedRewriteLeavesTheOldFileWhole) {
    testkit::TempDir dir;
    const std::string path = (dir / "a.ixo").string();
    const std::string old = std::string(1024, 'h') + std::string(kIxoPixelBytes, 'o');
    testkit::WriteBytes(dir / "a.ixo", old);
    const std::vector<std::uint8_t> pixels(kIxoPixelBytes, 'n');
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file-size limit holds for root too; the write then fails instead of killing us.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4 * 1024 * 1024, 4 * 1024 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(RewriteImageFile(path, std::string(1024, 'H'), pixels) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the rewrite reported success";
    EXPECT_EQ(testkit::ReadBytes(dir / "a.ixo"), old);
    // Nothing of the attempt is left beside it.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
        1);

    ASSERT_TRUE(RewriteImageFile(path, std::string(1024, 'H'), pixels));
    EXPECT_EQ(testkit::ReadBytes(dir / "a.ixo"), std::string(1024, 'H') + std::string(kIxoPixelBytes, 'n'));
}

}  // namespace
}  // namespace imagetools
