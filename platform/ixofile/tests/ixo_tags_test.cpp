#include "platform/ixofile/ixo_tags.h"

#include <string>
#include <vector>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/tests/ixo_test_files.h"

namespace platform::ixo::test {
namespace {

using TagTest = IxoTest;

std::string GetText(const std::string& file, const char* section, const char* key, std::int32_t& result) {
    char buffer[256];
    std::int32_t length = 256;
    result = IxoGetString(file, section, key, buffer, length);
    return result > 0 && length > 0 ? std::string(buffer, std::size_t(length)) : std::string();
}

TEST_F(TagTest, ValuesRoundTripByPathWhileAnotherImageIsCurrentAndPixelsStay) {
    const auto px = Pattern();
    const std::string a = WriteImage(dir / "a.ixo", Header(1024), px);
    const std::string pure = WriteImage(dir / "pure.ixo", Header(1024), Pattern(2048, 99));
    ASSERT_EQ(IxoOpenFile(pure, 1), 1);

    const std::string block = "\xC8\xE2\xE0\xED\xEE\xE2 " + std::string(239, 'x');  // 1251 bytes, 246 long
    EXPECT_EQ(IxoSetString(a, "Other", "PatExam", block), 1);
    const std::int32_t blinds[] = {10, 16, 1013, -5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(IxoSetDword(a, "Blinds", "Blind" + std::to_string(i + 1), blinds[i]), 1);
    EXPECT_EQ(IxoSetDword(a, "Preprocessing", "Rotate", 0), 1);
    EXPECT_EQ(IxoSetDword(a, "Blinds", "Blind2", 17), 1) << "rewriting a value replaces it";

    std::int32_t result = 0, v = -1;
    EXPECT_EQ(GetText(a, "Other", "PatExam", result), block);
    EXPECT_EQ(IxoGetDword(a, "blinds", "BLIND1", v), 1) << "names ignore letter case";
    EXPECT_EQ(v, 10);
    EXPECT_EQ(IxoGetDword(a, "Blinds", "Blind2", v), 1);
    EXPECT_EQ(v, 17);
    EXPECT_EQ(IxoGetDword(a, "Blinds", "Blind4", v), 1);
    EXPECT_EQ(v, -5);
    EXPECT_EQ(IxoGetDword(a, "Preprocessing", "Rotate", v), 1);
    EXPECT_EQ(v, 0) << "a stored 0 is found";
    EXPECT_EQ(IxoGetDword(a, "Other", "PatExam", v), 0) << "a text is no number";

    const std::string bytes = testkit::ReadBytes(a);
    EXPECT_EQ(bytes.size(), 1024u + 8388608u);
    EXPECT_EQ(PixelPart(bytes), PixelBytes(px));
    EXPECT_EQ(bytes.compare(0, 32, Header(1024), 0, 32), 0) << "fixed fields unchanged";

    // The parking image is still current and untouched.
    std::vector<std::uint8_t> bits(8388608);
    ASSERT_EQ(IxoCopyIxoBits(bits, 2048, 2048), 1);
    EXPECT_EQ(std::string(bits.begin(), bits.end()), PixelBytes(Pattern(2048, 99)));
}

TEST_F(TagTest, GetStringCutsToTheBufferAndReportsTheLength) {
    const std::string a = WriteImage(dir / "a.ixo", Header(1024), Pattern());
    ASSERT_EQ(IxoSetString(a, "Other", "PatExam", std::string(300, 'z')), 1);
    char buffer[256];
    std::int32_t length = 256;
    EXPECT_EQ(IxoGetString(a, "Other", "PatExam", buffer, length), 1);
    EXPECT_EQ(length, 255);
    EXPECT_EQ(buffer[255], '\0');
    length = 256;
    EXPECT_EQ(IxoGetString(a, "Other", "Missing", buffer, length), 0);
}

TEST_F(TagTest, HeaderGrowsIn512ByteStepsWithItsLengthInBytes8To11) {
    const auto px = Pattern();
    for (std::size_t start : {512u, 1024u}) {
        const std::string a = WriteImage(dir / "g.ixo", Header(start), px);
        std::size_t length = start;
        for (int i = 0; i < 40 && length < 4096; ++i) {
            ASSERT_EQ(
                IxoSetString(a, "Other", "Text" + std::to_string(i), std::string(100, char('a' + i % 26))),
                1);
            const std::string bytes = testkit::ReadBytes(a);
            length = bytes.size() - 8388608;
            EXPECT_EQ(length % 512, 0u);
            EXPECT_EQ(GetU32(bytes, 8), length);
            EXPECT_EQ(PixelPart(bytes), PixelBytes(px));
        }
        EXPECT_GE(length, 4096u);
        std::int32_t result = 0;
        EXPECT_EQ(GetText(a, "Other", "Text0", result), std::string(100, 'a'));
    }
}

TEST_F(TagTest, AHeaderInAnUnknownLayoutIsNeverOverwritten) {
    std::string header = Header(1024);
    header.replace(100, 7, "FOREIGN");
    const std::string a = WriteImage(dir / "f.ixo", header, Pattern());
    const std::string before = testkit::ReadBytes(a);
    EXPECT_EQ(IxoSetDword(a, "Blinds", "Blind1", 3), 0);
    std::int32_t code = 0, v = 0;
    std::string text;
    EXPECT_EQ(IxoGetLastErr(code, text), 1);
    EXPECT_EQ(code, kErrTags);
    EXPECT_EQ(testkit::ReadBytes(a), before);
    EXPECT_EQ(IxoGetDword(a, "Blinds", "Blind1", v), 0);
    EXPECT_EQ(IxoOpenFile(a, 0), 1) << "the image itself still opens";
}

TEST_F(TagTest, CorruptStoreLengthsAreRefusedNotFollowed) {
    for (std::uint32_t n : {0xFFFFFFFFu, 2000u, 7u}) {
        std::string header = Header(1024);
        header.replace(32, 4, "ITAG");
        Put32(header, 36, n);
        header[40] = 1;
        header[41] = char(200);  // a section running past the entries
        EXPECT_FALSE(TagStore::Parse(header).has_value()) << n;
    }
}

TEST_F(TagTest, ViewValuesFollowTheOpenMode) {
    const std::string a = WriteImage(dir / "a.ixo", Header(1024), Pattern());
    std::int32_t lo = 0, hi = 0, mid = 0, res = 0;
    ASSERT_EQ(IxoOpenFile(a, 0), 1);
    EXPECT_EQ(IxoGetGravaPrm(lo, hi, mid, res), 0) << "no stored window";
    const std::string before = testkit::ReadBytes(a);
    EXPECT_EQ(IxoSetGravaPrm(100, 2000, 1500, 5400), 1);
    EXPECT_EQ(IxoGetGravaPrm(lo, hi, mid, res), 1);
    EXPECT_EQ(hi, 2000);
    EXPECT_EQ(testkit::ReadBytes(a), before) << "mode 0 never changes the file";

    ASSERT_EQ(IxoOpenFile(a, 0), 1);
    EXPECT_EQ(IxoGetGravaPrm(lo, hi, mid, res), 0) << "reopening drops what mode 0 kept";
    ASSERT_EQ(IxoOpenFile(a, 1), 1);
    EXPECT_EQ(IxoSetGravaPrm(300, 4000, 2100, 5400), 1);
    EXPECT_EQ(PixelPart(testkit::ReadBytes(a)), PixelBytes(Pattern()));
    ASSERT_EQ(IxoOpenFile(WriteImage(dir / "pure.ixo", Header(1024), Pattern()), 1), 1);
    ASSERT_EQ(IxoOpenFile(a, 0), 1);
    EXPECT_EQ(IxoGetGravaPrm(lo, hi, mid, res), 1);
    EXPECT_EQ(lo, 300);
    EXPECT_EQ(hi, 4000);
    EXPECT_EQ(mid, 2100);
    EXPECT_EQ(res, 5400);

    // A value written by path into the current image's file is seen by the open image.
    EXPECT_EQ(IxoSetDword(a, "Grava", "High", 5000), 1);
    EXPECT_EQ(IxoGetGravaPrm(lo, hi, mid, res), 1);
    EXPECT_EQ(hi, 5000);
}

TEST_F(TagTest, UpdateLogGetsOneLinePerRewriteWithoutTheValue) {
    const std::string a = WriteImage(dir / "a.ixo", Header(1024), Pattern());
    EXPECT_EQ(OpenUpdateLog((dir / "missing" / "x.log").string()), 0);
    ASSERT_EQ(OpenUpdateLog((dir / "IxoUpdate.log").string()), 1);
    ASSERT_EQ(IxoSetString(a, "Other", "PatExam", "Secret Patient"), 1);
    ASSERT_EQ(IxoSetDword(a, "Blinds", "Blind1", 12), 1);
    ASSERT_EQ(IxoSetDword(a, "Blinds", "Blind1", 12), 1);  // same value: no rewrite
    const std::string log = testkit::ReadBytes(dir / "IxoUpdate.log");
    EXPECT_NE(log.find("SetString [Other] PatExam " + a), std::string::npos) << log;
    EXPECT_NE(log.find("SetDword [Blinds] Blind1 " + a), std::string::npos) << log;
    EXPECT_EQ(log.find("Secret"), std::string::npos);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
}

}  // namespace
}  // namespace platform::ixo::test
