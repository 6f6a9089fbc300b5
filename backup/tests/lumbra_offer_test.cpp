// The workstation's exit offers a backup when one is due; the day stamps of a completed run
// end the offers for that day, and a failed run leaves them as they were.
#include <gtest/gtest.h>

#include "backup/tests/backup_fixture.h"
#include "workstation/shell/day_schedule.h"

namespace backup::testing {
namespace {

using LumbraOfferTest = BackupFixture;

TEST_F(LumbraOfferTest, ACompletedRunEndsTheDaysOffers) {
    Set("BACKUP", "BackupPeriod", "0");  // every day
    core::AppContext lumbra;
    lumbra.AppPath = App().string();
    lumbra.MainIniPath = Ini().string();
    lumbra.clock = &clock;
    EXPECT_TRUE(shell::BackupDueToday(lumbra));

    fs::remove(Work() / "RTF/backup_t.rtf");  // a refused run stamps nothing
    ASSERT_TRUE(Start());
    RunToEnd(OpenBackupWindow(0));
    EXPECT_TRUE(shell::BackupDueToday(lumbra));

    testkit::WriteBytes(Work() / "RTF/backup_t.rtf", "");
    boxes.Clear();
    ASSERT_TRUE(Start());
    RunToEnd(OpenBackupWindow(0));
    ASSERT_EQ(Shown(), std::vector<std::string>{"Success!"});
    EXPECT_FALSE(shell::BackupDueToday(lumbra));
    clock.AdvanceMs(24 * 3600 * 1000);
    EXPECT_TRUE(shell::BackupDueToday(lumbra));
}

}  // namespace
}  // namespace backup::testing
