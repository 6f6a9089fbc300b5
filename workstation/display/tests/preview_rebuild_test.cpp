/*
 * Checks the repair of an image file, which keeps the pixel bytes at its end and puts a usable
 * 1024-byte header before them. The tests write a source file, rebuild it in place with a second
 * path for the intermediate file, then read the source path again. They cover an unreadable
 * header, a readable one, and input that is too short or absent.
 */
#include "workstation/display/preview_rebuild.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ixofile/ixo_format.h"
#include "testkit/temp_dir.h"

namespace display {
namespace {

namespace ixo = platform::ixo;

TEST(PreviewRebuild, TakesTheLastPixelBytesUnderAFreshHeader) {
    testkit::TempDir dir;
    std::string bytes(9000000, '\0');
    // The i / 4096 term shifts the repeating pattern from block to block, so pixels copied from a
    // wrong offset would not compare equal.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7 + i / 4096) & 0xff);
    testkit::WriteBytes(dir / "x.ixo", bytes);
    ASSERT_EQ(RebuildImageFile((dir / "x.ixo").string(), (dir / "Temp" / "repare.ixo").string()),
              RebuildResult::Rebuilt);
    const std::string out = testkit::ReadBytes(dir / "x.ixo");
    ASSERT_EQ(out.size(), 1024 + ixo::kPixelBytes);
    EXPECT_EQ(out.substr(0, 3), "IXO");
    EXPECT_EQ(ixo::GetU32(out, 8), 1024u);
    EXPECT_EQ(ixo::GetU32(out, 16), 2048u);
    EXPECT_EQ(out.substr(32, 1024 - 32), std::string(1024 - 32, '\0'));
    // The pixels are the last 8388608 bytes, so they start at 9000000 - 8388608 = 611392.
    // Comparing to a bool keeps a failure from printing megabytes.
    EXPECT_TRUE(out.compare(1024, std::string::npos, bytes, 611392, std::string::npos) == 0);
    ixo::IxoImage img;
    ixo::Error err;
    EXPECT_TRUE(ixo::ReadIxoFile(dir / "x.ixo", true, img, err)) << err.text;
}

TEST(PreviewRebuild, ShortFileIsLeftAlone) {
    testkit::TempDir dir;
    // One byte under the pixel size is the longest input that must still be refused.
    const std::string bytes(ixo::kPixelBytes - 1, 'a');
    testkit::WriteBytes(dir / "x.ixo", bytes);
    EXPECT_EQ(RebuildImageFile((dir / "x.ixo").string(), (dir / "repare.ixo").string()),
              RebuildResult::TooShort);
    EXPECT_EQ(testkit::ReadBytes(dir / "x.ixo"), bytes);
    EXPECT_EQ(RebuildImageFile((dir / "none.ixo").string(), (dir / "repare.ixo").string()),
              RebuildResult::ReadFailed);
}

TEST(PreviewRebuild, ReadableHeaderValuesAreKept) {
    testkit::TempDir dir;
    std::string header = ixo::NewHeader();
    std::vector<std::uint16_t> pixels(ixo::kPixelCount, 1234);
    ixo::Error err;
    ASSERT_TRUE(ixo::WriteIxoFile(dir / "x.ixo", header, pixels, false, err));
    // A header with values: stored through the library's own writer.
    header[100] = 'Q';
    ASSERT_TRUE(ixo::WriteIxoFile(dir / "x.ixo", header, pixels, false, err));
    ASSERT_EQ(RebuildImageFile((dir / "x.ixo").string(), (dir / "repare.ixo").string()),
              RebuildResult::Rebuilt);
    // A fresh header holds zero at this offset, so finding Q proves the old header was carried
    // over.
    EXPECT_EQ(testkit::ReadBytes(dir / "x.ixo")[100], 'Q');
}

}  // namespace
}  // namespace display
