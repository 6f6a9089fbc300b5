/*
 * Checks the stored form of an analysis result against a fixed byte string, in both directions.
 * GoldenResult and GoldenBytes describe the same result, so a change to one needs the same change
 * in the other. Each test works in its own temporary folder, where Context creates the Physdat
 * folder that the files are written to and read from.
 */
#include "workstation/datacard/analysis_result_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testkit/temp_dir.h"

namespace datacard_test {
namespace {

using namespace datacard;
namespace fs = std::filesystem;

// Nineteen digits, used as the stem of the .psd file in Physdat.
const char kId[] = "0012025030509073012";

// Result 2, referred to 1, final diagnosis 2, 05.03.2025 09:07, physician 2, no mark, "ab12".
std::string GoldenBytes() {
    // Three 4-byte codes, low byte first, fill bytes 0 to 11; the date takes 12 to 19, the time 20
    // to 23, the physician 24 to 27, the mark 28 to 31 and the text 32 to 35, with two zero bytes
    // at the end.
    const unsigned char bytes[38] = {2,   0,   0,   0,   1,   0,   0,   0,   2,   0,   0,   0, '0',
                                     '5', '0', '3', '2', '0', '2', '5', '0', '9', '0', '7', 2, 0,
                                     0,   0,   ' ', ' ', ' ', ' ', 'a', 'b', '1', '2', 0,   0};
    // The length is passed because the first zero byte would otherwise end the string.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

examstore::AnalysisResult GoldenResult() {
    examstore::AnalysisResult r;
    r.result = 2;
    r.referredToCode = 1;
    r.finalDiagCode = 2;
    r.diagDate = "05032025";
    r.diagTime = "0907";
    r.physicianCode = 2;
    r.fullMark = "    ";
    r.extraText = "ab12";
    return r;
}

core::AppContext Context(const testkit::TempDir& dir) {
    core::AppContext ctx;
    ctx.WorkPath = dir.path().string();
    fs::create_directories(dir.path() / "Physdat");
    return ctx;
}

TEST(AnalysisResultFile, WrittenAsTheGoldenBytesAndReadBack) {
    testkit::TempDir dir;
    core::AppContext ctx = Context(dir);
    EXPECT_EQ(AnalysisResultToBytes(GoldenResult(), ctx.codePage), GoldenBytes());
    ASSERT_TRUE(WriteAnalysisResultFile(ctx, kId, GoldenResult()));
    EXPECT_EQ(testkit::ReadBytes(dir.path() / "Physdat" / (std::string(kId) + ".psd")), GoldenBytes());
    auto back = ReadAnalysisResultFile(ctx, kId);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->result, 2);
    EXPECT_EQ(back->physicianCode, 2);
    EXPECT_EQ(back->diagDate, "05032025");
    EXPECT_EQ(back->extraText, "ab12");
}

TEST(AnalysisResultFile, ShortFileReadsZeroFilledAndMissingFileIsNone) {
    testkit::TempDir dir;
    core::AppContext ctx = Context(dir);
    EXPECT_FALSE(ReadAnalysisResultFile(ctx, kId));
    // Fourteen bytes hold the three codes and the first two characters of the date.
    testkit::WriteBytes(dir.path() / "Physdat" / (std::string(kId) + ".psd"), GoldenBytes().substr(0, 14));
    auto r = ReadAnalysisResultFile(ctx, kId);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, 2);
    EXPECT_EQ(r->finalDiagCode, 2);
    EXPECT_EQ(r->diagDate, "05");  // the rest of the date is missing, not control characters
    EXPECT_EQ(r->diagTime, "");
    EXPECT_EQ(r->physicianCode, 0);
    EXPECT_EQ(r->fullMark, "");
}

TEST(AnalysisResultFile, RefusesBadIdentifiersAndAMissingFolderKeepsTheOldFile) {
    testkit::TempDir dir;
    core::AppContext ctx = Context(dir);
    EXPECT_FALSE(WriteAnalysisResultFile(ctx, "../../../etc/passwd", GoldenResult()));
    EXPECT_FALSE(WriteAnalysisResultFile(ctx, "001202503050907301", GoldenResult()));  // 18 characters
    EXPECT_FALSE(ReadAnalysisResultFile(ctx, "..%2F2025030509073"));
    // The writer does not create the folder itself, so it has to report failure.
    fs::remove_all(dir.path() / "Physdat");
    EXPECT_FALSE(WriteAnalysisResultFile(ctx, kId, GoldenResult()));

    fs::create_directories(dir.path() / "Physdat");
    fs::path file = dir.path() / "Physdat" / (std::string(kId) + ".psd");
    testkit::WriteBytes(file, GoldenBytes());
    // For an ordinary user, opening this file in place for writing would be denied, so the write
    // has to succeed another way, such as by replacing the file.
    fs::permissions(file, fs::perms::owner_read);  // left read-only by another station
    examstore::AnalysisResult changed = GoldenResult();
    changed.result = 5;
    ASSERT_TRUE(WriteAnalysisResultFile(ctx, kId, changed));
    EXPECT_EQ(testkit::ReadBytes(file)[0], 5);
}

}  // namespace
}  // namespace datacard_test
