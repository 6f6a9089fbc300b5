// The examination list file of a disc image, checked against bytes built here.
#include "archivewriter/common/exam_list_file.h"

#include <gtest/gtest.h>

#include "archivewriter/common/tests/writer_fixture.h"
#include "testkit/temp_dir.h"

namespace archivewriter::testing {
namespace {

using ExamListFile = WriterFolder;

// Overwrites four bytes in place, lowest first. The string must already reach at + 4, because
// nothing here makes it longer.
void PutLe32(std::string& h, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) h[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The count, the byte sum of the records modulo 29999 and 276 zero bytes.
std::string HeaderOf(std::uint32_t count, std::string_view records = {}) {
    std::string h(284, '\0');
    PutLe32(h, 0, count);
    std::uint64_t sum = 0;
    // The bytes are added as unsigned values. With a signed char, each byte above 127 would lower
    // the sum. After the modulo, a sum of 30000 is stored as 1.
    for (unsigned char c : records) sum += c;
    PutLe32(h, 4, std::uint32_t(sum % 29999));
    return h;
}

// Three records are handed over with a count of 2, so the count decides what is written and the
// third record must not appear.
TEST_F(ExamListFile, HeaderHoldsTheCountAndTheRecordsChecksum) {
    std::vector<examstore::ExamRecord> records(3, examstore::BlankExamRecord());
    records[0].surname = "Ivanov";
    records[1].surname = "Petrova";
    records[2].surname = "not written";
    fs::create_directories(Drive("F") / "Exams");
    // The old file is longer than the new one, which has 284 + 2 * 1116 = 2516 bytes. If the
    // writer did not cut it, the size check would see 5000.
    testkit::WriteBytes(Drive("F") / "Exams" / "exams.dat", std::string(5000, 'o'));

    ASSERT_EQ(WriteExamListFile(ctx, records, 2, "F:\\Exams\\exams.dat"), 1);
    const std::string bytes = testkit::ReadBytes(Drive("F") / "Exams" / "exams.dat");
    ASSERT_EQ(bytes.size(), 284u + 2 * 1116u);
    const std::string body = examstore::ExamRecordToBytes(records[0], ctx.codePage) +
                             examstore::ExamRecordToBytes(records[1], ctx.codePage);
    EXPECT_EQ(bytes.substr(284), body);
    EXPECT_EQ(bytes.substr(0, 284), HeaderOf(2, body));
    EXPECT_NE(bytes.substr(4, 4), std::string(4, '\0')) << "the checksum is filled in";
}

// A clinic's list is encoded on a few threads: every record in its place, and one sum over
// all of them whatever the split.
TEST_F(ExamListFile, ALongListHoldsEveryRecordInOrderAndOneChecksum) {
    std::vector<examstore::ExamRecord> records;
    for (int i = 0; i < 4999; ++i) {
        examstore::ExamRecord r = examstore::BlankExamRecord();
        r.surname = "Surname" + std::to_string(i);
        // Each record gets its own surname and number, so two records in each other's place change
        // the bytes.
        r.ExamId = std::to_string(1000000000000000000LL + i);
        r.analysisResult = std::uint8_t(i % 6);
        records.push_back(r);
    }
    // All three counts are odd, so no split into two equal shares is possible. The last two also
    // use only the front part of the vector.
    for (const std::int32_t count : {4999, 2001, 1999}) {
        SCOPED_TRACE(count);
        // The reference is encoded one record after another on this thread, and the result must
        // equal it byte for byte.
        std::string body;
        for (std::int32_t i = 0; i < count; ++i) body += examstore::ExamRecordToBytes(records[std::size_t(i)], ctx.codePage);
        const std::string bytes = ArchiveExamListBytes(records, count, ctx.codePage);
        ASSERT_EQ(bytes.size(), 284u + body.size());
        EXPECT_EQ(bytes.substr(0, 284), HeaderOf(std::uint32_t(count), body));
        // The checksum is the same in any order, so only this comparison finds swapped records. It
        // is an EXPECT_TRUE because a failed EXPECT_EQ would print several megabytes.
        EXPECT_TRUE(bytes.substr(284) == body) << "records out of place";
    }
}

// With no records, both the count and the sum are 0, which leaves 284 zero bytes.
TEST_F(ExamListFile, AnEmptyListIsTheHeaderAlone) {
    ASSERT_EQ(WriteExamListFile(ctx, {}, 0, "F:\\exams.dat"), 1);
    EXPECT_EQ(testkit::ReadBytes(Drive("F") / "exams.dat"), HeaderOf(0));
}

TEST_F(ExamListFile, FailuresGiveMinusOne) {
    EXPECT_EQ(WriteExamListFile(ctx, {}, 0, "F:\\NoFolder\\exams.dat"), -1);
    testkit::WriteBytes(Drive("F") / "exams.dat", "old list");
    std::vector<examstore::ExamRecord> one(1, examstore::BlankExamRecord());
    // One record is given but two are asked for. The count has to be checked before the file is
    // opened for writing, or the old list would be lost.
    EXPECT_EQ(WriteExamListFile(ctx, one, 2, "F:\\exams.dat"), -1);
    EXPECT_EQ(testkit::ReadBytes(Drive("F") / "exams.dat"), "old list") << "a count the records lack touches nothing";
}

}  // namespace
}  // namespace archivewriter::testing
