// The archive writer's logs: their stamps on a set clock and the CreateLogFile switch.
#include "archivewriter/common/writer_logs.h"

#include <gtest/gtest.h>

#include "archivewriter/common/tests/writer_fixture.h"
#include "testkit/temp_dir.h"

namespace archivewriter::testing {
namespace {

// The tests that expect entries leave s.CreateLogFile untouched, so they rely on its default being
// 1.
class WriterLogs : public WriterFolder {
  protected:
    std::string Log(std::string_view name) const { return (App() / "Error" / name).string(); }
    std::string LogText(std::string_view name) const { return testkit::ReadBytes(App() / "Error" / name); }
};

// The section goes down to the minute and the key to the millisecond, with the constant value 1;
// the text of the entry is part of the key.
TEST_F(WriterLogs, HistoryEntriesCarryTheFullDateInSectionAndKey) {
    LogArcHistory(ctx, s, "Create Achiv begin");
    EXPECT_EQ(LogText(kArcHistoryLog), "[2007.03.03 14:05]\r\n2007.03.03 14:05:09.007_Create Achiv begin=1\r\n");
    LogBurning(ctx, s, "Burning_Begin");
    EXPECT_EQ(GetFrom(Log(kBurningLog), "2007.03.03 14:05", "2007.03.03 14:05:09.007_Burning_Begin"), "1");
}

// Section and key carry no stamp here, so the second day's values replace the first day's and the
// file does not grow with each run.
TEST_F(WriterLogs, TheArchiveLogKeepsTheLastValueOfEachKey) {
    LogArchiveDate(ctx, s, "ARCHIVATION", "Date");
    LogArchiveTime(ctx, s, "COPY_IMAGES", "begin");
    clock_.Set({2007, 3, 4, 9, 1, 2, 30});
    LogArchiveDate(ctx, s, "ARCHIVATION", "Date");
    LogArchiveTime(ctx, s, "COPY_IMAGES", "begin");
    LogArchive(ctx, s, "COPY", "Copy File Name", "D:\\Work\\IXO\\0001.ixo");
    EXPECT_EQ(LogText(kArchiveLog),
              "[ARCHIVATION]\r\nDate=2007.03.04\r\n[COPY_IMAGES]\r\nbegin=09:01:02.030\r\n"
              "[COPY]\r\nCopy File Name=D:\\Work\\IXO\\0001.ixo\r\n");
}

TEST_F(WriterLogs, WithoutCreateLogFileOnlyTheStepLogIsWritten) {
    // 2 is tried beside 0 because only exactly 1 switches the logs on; a test for non-zero would
    // wrongly pass 2.
    for (std::int32_t off : {0, 2}) {
        s.CreateLogFile = off;
        LogArcHistory(ctx, s, "Create Achiv begin");
        LogBurning(ctx, s, "Burning_Begin");
        LogArchive(ctx, s, "COPY", "Copy File Name", "x");
        LogArchiveTime(ctx, s, "COPY", "Copy File Time");
        LogArchiveDate(ctx, s, "ARCHIVATION", "Date");
    }
    // The step log takes no settings, so the switch cannot reach it.
    LogArchiveStep(ctx, "LoadBeg");
    for (std::string_view name : {kArcHistoryLog, kBurningLog, kArchiveLog})
        EXPECT_FALSE(fs::exists(App() / "Error" / name)) << name;
    EXPECT_EQ(GetFrom(Log(kArchiveTimeLog), "2007.03.03", "14:05:09.007"), "LoadBeg");
}

// The clock stands still, so both steps ask for the key 14:05:09.007; the second is stored under
// .008 and does not overwrite the first.
TEST_F(WriterLogs, StepsOfOneMillisecondAreAllKept) {
    LogArchiveStep(ctx, "LoadBeg");
    LogArchiveStep(ctx, "LoadBeg1");
    EXPECT_EQ(GetFrom(Log(kArchiveTimeLog), "2007.03.03", "14:05:09.007"), "LoadBeg");
    EXPECT_EQ(GetFrom(Log(kArchiveTimeLog), "2007.03.03", "14:05:09.008"), "LoadBeg1");
}

}  // namespace
}  // namespace archivewriter::testing
