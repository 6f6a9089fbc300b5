/*
 * Exercises the marker files by which two consoles sharing a work folder keep one exam from being
 * edited twice. One test drives the locks through whole books, by loading and clicking; the others
 * plant files by hand, call the lock functions directly as station 2, and then look at the folder,
 * the flag handed back and the message shown. Both stations belong to one fixture, so whatever one
 * leaves on disk is what the other meets.
 */
#include "workstation/exambook/exam_locks.h"

#include <gtest/gtest.h>

#include "platform/sys/ini.h"
#include "workstation/exambook/tests/book_station.h"

namespace exambook_test {
namespace {

// Two stations on one work folder, each with the same book of three exams.
struct TwoStations {
    TwoStations() : st1(work.path(), 1, 2), st2(work.path(), 2, 2) {
        MakeWorkFolder(work.path());
        for (int n = 1; n <= 3; ++n) st1.Add(Exam(n, "Patient" + std::to_string(n)));
        // Only st1's table is filled here, so the tests take identifiers from st1.store even when
        // station 2 is the one acting.
        st1.Save();
    }
    // The exam is a zero-based index and the console a number: Lock(2, 1) is the third exam's
    // identifier followed by ".t01". The 0 is literal, so this fits one-digit consoles.
    fs::path Lock(int exam, int console) const {
        return work / (st1.store.ExamList[std::size_t(exam)].ExamId + ".t0" + std::to_string(console));
    }
    // Declared before the stations because members are built in declaration order and both take
    // their path from it.
    testkit::TempDir work;
    BookStation st1, st2;
};

TEST(ExamLocks, HeldExamIsReadOnlyElsewhereWithItsHolderNamedUntilReleased) {
    TwoStations t;
    // The name must be stored before station 2 loads, since the message it shows then carries it.
    platform::WriteProfileString(t.st2.ctx.MainIniPath, "UserName", "Console01", "Ivanova",
                                 t.st2.ctx.codePage);
    t.st1.Load();  // selects the last row: exam 2
    ASSERT_TRUE(fs::exists(t.Lock(2, 1))) << t.st1.Shown();
    EXPECT_FALSE(t.st1.book->ExamLockedElsewhere);
    ASSERT_FALSE(t.st1.display->opened.empty());
    EXPECT_FALSE(t.st1.display->opened.back().readOnly);

    t.st2.Load();
    EXPECT_TRUE(t.st2.book->ExamLockedElsewhere);
    EXPECT_FALSE(fs::exists(t.Lock(2, 2)));
    EXPECT_TRUE(t.st2.display->opened.back().readOnly);
    EXPECT_FALSE(t.st2.display->editing);
    EXPECT_EQ(t.st2.Shown(),
              t.st1.store.ExamList[2].ExamId + " is shown on console #01: Ivanova, read only.");

    // Station 2 leaves it: its report is not written back, as it was read-only there.
    t.st2.Click(0);
    EXPECT_TRUE(t.st2.report->saved.empty());
    EXPECT_TRUE(fs::exists(t.Lock(0, 2)));

    // Station 1 leaves exam 2; station 2 can now take it and edit it.
    t.st1.Click(1);
    EXPECT_FALSE(fs::exists(t.Lock(2, 1)));
    EXPECT_TRUE(fs::exists(t.Lock(1, 1)));
    // The earlier refusal is not remembered: the click looks at the folder afresh, takes exam 2
    // and gives up the lock on exam 0.
    t.st2.Click(2);
    EXPECT_FALSE(t.st2.book->ExamLockedElsewhere);
    EXPECT_TRUE(fs::exists(t.Lock(2, 2)));
    EXPECT_FALSE(fs::exists(t.Lock(0, 2)));
    EXPECT_FALSE(t.st2.display->opened.back().readOnly);
    EXPECT_TRUE(t.st2.display->editing);
}

TEST(ExamLocks, UnnamedHolderIsShownByNumberAndItsKeyWrittenBack) {
    TwoStations t;
    // An empty file is enough to hold the exam, as its name already tells the console.
    testkit::WriteBytes(t.Lock(0, 1), "");
    bool locked = false;
    exambook::ПроверитьЗафиксироватьИсследование(t.st2.ctx, t.st2.s, {}, t.st1.store.ExamList[0].ExamId,
                                                 locked);
    EXPECT_TRUE(locked);
    EXPECT_NE(t.st2.Shown().find("#01: 01,"), std::string::npos) << t.st2.Shown();
    std::string v;
    // The default passed is empty, so the "01" read back comes from the ini file itself.
    platform::GetProfileString(t.st2.ctx.MainIniPath, "UserName", "Console01", "", v, t.st2.ctx.codePage);
    EXPECT_EQ(v, "01");
}

TEST(ExamLocks, LockThatCannotBeCreatedLeavesTheExamReadOnly) {
    TwoStations t;
    fs::create_directories(t.Lock(0, 2));  // a folder where the lock file should go
    bool locked = false;
    exambook::ПроверитьЗафиксироватьИсследование(t.st2.ctx, t.st2.s, {}, t.st1.store.ExamList[0].ExamId,
                                                 locked);
    // The flag is set although no other console holds the exam: without a lock file of its own the
    // station may not edit.
    EXPECT_TRUE(locked);
    EXPECT_EQ(t.st2.Shown(), "Network error!");
}

TEST(ExamLocks, OwnLeftoverLockNeverBlocksAndIsTakenAgain) {
    TwoStations t;
    testkit::WriteBytes(t.Lock(0, 2), "left over");
    // Starts as true, so the check below proves that the call clears it.
    bool locked = true;
    exambook::ПроверитьЗафиксироватьИсследование(t.st2.ctx, t.st2.s, {}, t.st1.store.ExamList[0].ExamId,
                                                 locked);
    EXPECT_FALSE(locked);
    // The nine bytes planted above are gone, so the lock was written anew and not just accepted as
    // found.
    EXPECT_EQ(fs::file_size(t.Lock(0, 2)), 0u);
    EXPECT_EQ(t.st2.Shown(), "");
}

TEST(ExamLocks, SkippedWhereNoLockIsKept) {
    struct Case {
        const char* name;
        int consoles, userMode, readOnly;
        bool archive;
    };
    const Case cases[] = {
        {"single station", 1, 1, 0, false},
        {"assistant", 2, 3, 0, false},
        {"read-only station", 2, 2, 1, false},
        {"archive data", 2, 1, 0, true},
    };
    for (const Case& c : cases) {
        TwoStations t;
        // Station 1's lock would block the exam, so a false flag shows that the check was skipped,
        // not that the exam was free.
        testkit::WriteBytes(t.Lock(0, 1), "");
        t.st2.s.ConsoleNum = c.consoles;
        t.st2.s.UserMode = c.userMode;
        t.st2.s.ReadOnlyMode = c.readOnly;
        core::DataMode mode{c.archive, false};
        bool locked = false;
        const std::string id = t.st1.store.ExamList[0].ExamId;
        exambook::ПроверитьЗафиксироватьИсследование(t.st2.ctx, t.st2.s, mode, id, locked);
        EXPECT_FALSE(locked) << c.name;
        EXPECT_FALSE(fs::exists(t.Lock(0, 2))) << c.name;
        EXPECT_EQ(t.st2.Shown(), "") << c.name;
        testkit::WriteBytes(t.Lock(1, 2), "");
        exambook::УдалитьФиксациюИсследования(t.st2.ctx, t.st2.s, mode, t.st1.store.ExamList[1].ExamId);
        // Removal is skipped on fewer grounds than taking: the planted file stays for a single
        // station or archive data, while an assistant or a read-only station still deletes it.
        EXPECT_EQ(fs::exists(t.Lock(1, 2)), c.consoles == 1 || c.archive) << c.name;
    }
}

TEST(ExamLocks, StaleOwnLocksAreSweptAtStartAndNothingElse) {
    TwoStations t;
    testkit::WriteBytes(t.Lock(0, 2), "");
    testkit::WriteBytes(t.Lock(1, 2), "");
    testkit::WriteBytes(t.Lock(1, 1), "");
    testkit::WriteBytes(t.work / "OnPhys.t02", "");
    testkit::WriteBytes(t.work / "notes.t02", "");
    // A file goes only if it bears both an exam identifier and this console's number. Two of the
    // five match: one has the other console's extension, and "OnPhys" and "notes" are not
    // identifiers.
    EXPECT_EQ(exambook::RemoveOwnStaleLocks(t.st2.ctx, t.st2.s, {}), 2);
    EXPECT_FALSE(fs::exists(t.Lock(0, 2)));
    EXPECT_FALSE(fs::exists(t.Lock(1, 2)));
    EXPECT_TRUE(fs::exists(t.Lock(1, 1)));
    EXPECT_TRUE(fs::exists(t.work / "OnPhys.t02"));
    EXPECT_TRUE(fs::exists(t.work / "notes.t02"));
}

}  // namespace
}  // namespace exambook_test
