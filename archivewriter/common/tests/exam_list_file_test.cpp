// The examination list file of a disc image, checked against bytes built here.
#include "archivewriter/common/exam_list_file.h"

#include <gtest/gtest.h>

#include "archivewriter/common/tests/writer_fixture.h"
#include "testkit/temp_dir.h"

namespace archivewriter::testing {
namespace {

using ExamListFile = WriterFolder;

std::string HeaderOf(std::uint32_t count) {
    std::string h(284, '\0');
    h[0] = char(count & 0xFF);
    h[1] = char((count >> 8) & 0xFF);
    h[2] = char((count >> 16) & 0xFF);
    h[3] = char((count >> 24) & 0xFF);
    return h;
}

TEST_F(ExamListFile, HeaderHoldsOnlyTheCountAndTheRecordsFollow) {
    std::vector<examstore::ExamRecord> records(3, examstore::BlankExamRecord());
    records[0].surname = "Ivanov";
    records[1].surname = "Petrova";
    records[2].surname = "not written";
    fs::create_directories(Drive("F") / "Exams");
    testkit::WriteBytes(Drive("F") / "Exams" / "exams.dat", std::string(5000, 'o'));

    ASSERT_EQ(WriteExamListFile(ctx, records, 2, "F:\\Exams\\exams.dat"), 1);
    const std::string bytes = testkit::ReadBytes(Drive("F") / "Exams" / "exams.dat");
    ASSERT_EQ(bytes.size(), 284u + 2 * 1116u);
    EXPECT_EQ(bytes.substr(0, 284), HeaderOf(2));
    EXPECT_EQ(bytes.substr(284, 1116), examstore::ExamRecordToBytes(records[0], ctx.codePage));
    EXPECT_EQ(bytes.substr(284 + 1116), examstore::ExamRecordToBytes(records[1], ctx.codePage));
}

TEST_F(ExamListFile, AnEmptyListIsTheHeaderAlone) {
    ASSERT_EQ(WriteExamListFile(ctx, {}, 0, "F:\\exams.dat"), 1);
    EXPECT_EQ(testkit::ReadBytes(Drive("F") / "exams.dat"), HeaderOf(0));
}

TEST_F(ExamListFile, FailuresGiveMinusOne) {
    EXPECT_EQ(WriteExamListFile(ctx, {}, 0, "F:\\NoFolder\\exams.dat"), -1);
    testkit::WriteBytes(Drive("F") / "exams.dat", "old list");
    std::vector<examstore::ExamRecord> one(1, examstore::BlankExamRecord());
    EXPECT_EQ(WriteExamListFile(ctx, one, 2, "F:\\exams.dat"), -1);
    EXPECT_EQ(testkit::ReadBytes(Drive("F") / "exams.dat"), "old list") << "a count the records lack touches nothing";
}

}  // namespace
}  // namespace archivewriter::testing
