/*
 * Re-reads an exam list into a table that already holds one and checks what is left in memory.
 * Each case loads two records, alters or removes the file, then reads again: a whole file replaces
 * the table, while a damaged or missing one leaves it alone. A second test holds the file open for
 * writing during the read.
 */
#include "workstation/examstore/examlist_reread.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "platform/sys/files.h"
#include "workstation/examstore/tests/list_bytes.h"
#include "workstation/examstore/tests/station.h"

namespace examstore_test {
namespace {

using examstore::ListReread;

// A table of two examinations, then the file as the message finds it.
TEST(ExamListReread, TheTableBecomesAWholeFileAndStaysForAnyOther) {
    const struct {
        const char* what;
        std::function<void(Station&)> file;
        ListReread result;
        std::int32_t count;
    } cases[] = {
        {"exact", [](Station& st) { testkit::WriteBytes(st.List(), BookBytes(3)); }, ListReread::Read, 3},
        {"one byte short",
         [](Station& st) {
             const std::string b = BookBytes(3);
             testkit::WriteBytes(st.List(), b.substr(0, b.size() - 1));
         },
         ListReread::KeptTable, 2},
        {"count 10,001",
         [](Station& st) {
             testkit::WriteBytes(st.List(), HeaderBytes(10001));
             // Stretches the file to 11,161,400 bytes, the size a count of 10001 calls for, so a
             // length mismatch cannot be why it is refused.
             fs::resize_file(st.List(), 284 + std::uintmax_t(1116) * 10001);
         },
         ListReread::KeptTable, 2},
        {"missing", [](Station& st) { fs::remove(st.List()); }, ListReread::Missing, 2},
    };
    for (const auto& c : cases) {
        Station st;
        testkit::WriteBytes(st.List(), BookBytes(2));
        ASSERT_EQ(examstore::ReReadExamList(st.ctx, st.store), ListReread::Read) << c.what;
        ASSERT_EQ(st.store.ExamCount, 2);
        c.file(st);
        EXPECT_EQ(examstore::ReReadExamList(st.ctx, st.store), c.result) << c.what;
        EXPECT_EQ(st.store.ExamCount, c.count) << c.what;
        EXPECT_EQ(st.store.ExamFileHeader.recordCount, c.count) << c.what;
        // Slot 1 has the same identifier in the two- and three-record lists, so this holds whether
        // the table was replaced or kept.
        EXPECT_EQ(st.store.ExamList[1].ExamId, "0012024031509300001") << c.what;
        if (c.count == 3) {
            EXPECT_EQ(st.store.ExamList[2].ExamId, "0012024031509300002");
        }
        EXPECT_TRUE(st.boxes.shown().empty()) << c.what;
    }
}

TEST(ExamListReread, AFileAnotherStationWritesIsWaitedForThenLeft) {
    Station st;
    testkit::WriteBytes(st.List(), BookBytes(2));
    const int writer = platform::OpenFileFd(st.List().string(), platform::OpenMode::ReadWriteExisting);
    ASSERT_GE(writer, 0);
    testkit::WriteBytes(st.List(), BookBytes(3));  // what the writer is putting there
    EXPECT_EQ(examstore::ReReadExamList(st.ctx, st.store), ListReread::KeptTable);
    // Still zero because no earlier read filled this station's table.
    EXPECT_EQ(st.store.ExamCount, 0);
    ::close(writer);
    // The bytes are unchanged since the refusal; only the writer's descriptor has gone.
    EXPECT_EQ(examstore::ReReadExamList(st.ctx, st.store), ListReread::Read);
    EXPECT_EQ(st.store.ExamCount, 3);
}

}  // namespace
}  // namespace examstore_test
