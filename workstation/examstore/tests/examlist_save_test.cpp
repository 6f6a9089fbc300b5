/*
 * Drives the list save, the merge of result files and the safety copy on real files in a station's
 * folders, and compares them byte by byte with fixtures built without the code under test. Most
 * tests write a list, load it into the station's store, change the table in memory, save, and read
 * the files back. The load has to come first, because the table edited and saved is the one it
 * fills. Offsets follow one rule: 284 header bytes, then 1116 bytes per record. Failures and
 * concurrent saves run in child processes, so their limits and crashes stay out of the test
 * process.
 */
#include "workstation/examstore/examlist_save.h"

#include <gtest/gtest.h>

#include <set>

#include "workstation/examstore/examlist_load.h"
#include "workstation/examstore/physdat_merge.h"
#include "workstation/examstore/tests/child_process.h"
#include "workstation/examstore/tests/list_bytes.h"
#include "workstation/examstore/tests/station.h"

namespace examstore_test {
namespace {

using namespace examstore;

// A failed ASSERT leaves this helper but not the calling test, which then goes on with whatever
// the store holds.
void LoadInto(Station& st) {
    auto res = ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store);
    ASSERT_EQ(res.result, 1) << st.Shown();
}

TEST(ExamListSave, WritesTheTableThroughTheTemporaryFile) {
    Station st;
    testkit::WriteBytes(st.List(), BookBytes(3));
    LoadInto(st);
    st.store.ExamList[1].surname = "Ivanova";
    EXPECT_EQ(СохранитьФайлСнимковБыстро(st.ctx, st.settings, st.store), 0);
    std::string expected = BookBytes(3);
    // The surname of record 1 starts at 284 + 1116 + 105 = 1505. PutText fills the field to 30
    // characters with blanks, so the save must pad the seven-letter name from memory in the same
    // way.
    PutText(expected, 284 + 1116 + 105, 30, "Ivanova");
    EXPECT_EQ(testkit::ReadBytes(st.List()), expected);
    EXPECT_EQ(testkit::ReadBytes(st.Tmp()), expected);  // it keeps the last saved list
    EXPECT_EQ(st.Shown(), "");
}

TEST(ExamListSave, EmptyTableGivesA284ByteList) {
    Station st;
    testkit::WriteBytes(st.List(), BookBytes(1));
    LoadInto(st);
    // The table's elements are left in place here. The two counts alone say that nothing is in
    // use, and they are changed together, here and in the other tests.
    st.store.ExamCount = 0;
    st.store.ExamFileHeader.recordCount = 0;
    EXPECT_EQ(СохранитьФайлСнимковБыстро(st.ctx, st.settings, st.store), 0);
    EXPECT_EQ(testkit::ReadBytes(st.List()), HeaderBytes(0));
    EXPECT_EQ(testkit::ReadBytes(st.Tmp()), HeaderBytes(0));
}

TEST(ExamListSave, NothingIsWrittenOnArchiveDataOrPhysicianConsole) {
    for (int variant = 0; variant < 2; ++variant) {
        Station st;
        testkit::WriteBytes(st.List(), BookBytes(2));
        LoadInto(st);
        // The fixture's first kV is 60, so a write that slipped through would show up as 99 in the
        // comparison below.
        st.store.ExamList[0].kv = 99;
        if (variant == 0) st.store.ArchiveMode = true;
        if (variant == 1) st.settings.UserMode = 2;
        EXPECT_EQ(СохранитьФайлСнимковБыстро(st.ctx, st.settings, st.store), 0);
        EXPECT_EQ(ИзменитьФайлСнимковПоPhysDat(st.ctx, st.settings, st.store), 1);
        // This text differs from any list, so a refresh of the safety copy could not go unnoticed.
        testkit::WriteBytes(st.Safety(), "old");
        СохранитьКопиюФайлаСнимков(st.ctx, st.settings, st.store);
        EXPECT_EQ(testkit::ReadBytes(st.List()), BookBytes(2));
        EXPECT_FALSE(fs::exists(st.Tmp()));
        EXPECT_EQ(testkit::ReadBytes(st.Safety()), "old");
    }
}

TEST(ExamListSave, BackupCopyOnlyOutsideTemporaryArchiveData) {
    for (bool tempArchive : {false, true}) {
        Station st;
        // The backup folder exists in both rounds, so a missing copy can come only from the
        // temporary archive setting.
        fs::create_directories(st.base / "backup" / "Exams");
        st.settings.UseBackup = 1;
        st.settings.BackupPath = (st.base / "backup").string();
        testkit::WriteBytes(st.List(), BookBytes(2));
        LoadInto(st);
        st.store.TempArchiveMode = tempArchive;
        EXPECT_EQ(СохранитьФайлСнимковБыстро(st.ctx, st.settings, st.store), 0);
        EXPECT_EQ(fs::exists(st.base / "backup" / "Exams" / "exams.dat"), !tempArchive);
    }
}

TEST(ExamListSave, BadIdentifiersGetDistinctReplacementsAndTheMarker) {
    Station st;
    testkit::WriteBytes(st.List(), BookBytes(3));
    LoadInto(st);
    // An identifier fills 19 characters. This one has 18 digits and a blank, the one below is all
    // blanks, and record 1 between them stays good.
    st.store.ExamList[0].ExamId = "001202403150930000 ";  // 18 digits
    st.store.ExamList[2].ExamId = std::string(19, ' ');
    EXPECT_EQ(СохранитьФайлСнимковБыстро(st.ctx, st.settings, st.store), 0);
    std::string saved = testkit::ReadBytes(st.List());
    EXPECT_EQ(saved.substr(284, 19), "0002025010214050937");
    // The second replacement is one higher than the first, which keeps the two distinct within one
    // save. The good record between them uses up no number.
    EXPECT_EQ(saved.substr(284 + 2 * 1116, 19), "0002025010214050938");
    // Byte 208 of a record is the marker: 1 where the identifier was replaced, 0 where it was
    // good.
    EXPECT_EQ(saved[284 + 208], 1);
    EXPECT_EQ(saved[284 + 1116 + 208], 0);
    EXPECT_TRUE(fs::exists(st.App() / "Error" / "idb.dat"));
    EXPECT_NE(testkit::ReadBytes(st.App() / "Error" / "Restore.Log")
                  .find("Save data. ID is Bad, ID= 001202403150930000"),
              std::string::npos);
}

// Failures injected at each step: the old list stays whole and loadable, and the code is
// shown (and logged).
TEST(ExamListSave, FailuresKeepTheOldListAndReportTheirCode) {
    // One injected failure. The limits apply to the child process, readOnlyFolder is made
    // unwritable before it starts, and code is what the save must return, show and log. An empty
    // readOnlyFolder leaves the permissions alone.
    struct Case {
        std::string name;
        ChildLimits limits;
        std::string readOnlyFolder;  // below the work folder; "." the work folder itself
        std::int32_t code;
        // Expected when the new table was written in full but could not take the old list's place.
        bool rescueCopy;
        std::string logged;
    } cases[] = {
        {"full disk", {false, 2000}, "", 1008371, false, "FfWrite is false '1008371'"},
        {"read-only work folder", {true, 0}, ".", 100836, false, "tmp file is not create"},
        // Both entries of the failed replacement fall in one millisecond of the standing
        // clock, so the log keeps the later one, that of the rescue copy.
        {"rename refused", {true, 0}, "Exams", 10083, true, "exams.dat= (1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Station st;
        testkit::WriteBytes(st.List(), BookBytes(3));
        OpenForEveryone(st.base);
        // A read-only work folder stops the temporary file from being made. A read-only Exams
        // folder lets it be written and refuses the step that replaces exams.dat.
        if (!c.readOnlyFolder.empty()) fs::permissions(st.Work() / c.readOnlyFolder, fs::perms(0555));
        std::string out = RunInChild(c.limits, [&] {
            Station child(st.base);
            if (ЗагрузитьСписокСнимков(child.ctx, child.settings, child.store).result != 1)
                return std::string("load");
            child.store.ExamList[0].kv = 1;
            // Dropping to two records makes the new list 284 + 2 * 1116 = 2516 bytes against 3632
            // for the old one. The sizes tell them apart, and 2516 is also above the 2000 of the
            // full disk case.
            child.store.ExamCount = child.store.ExamFileHeader.recordCount = 2;
            std::int32_t code = СохранитьФайлСнимковБыстро(child.ctx, child.settings, child.store);
            // The code and the shown text travel back as one string, parted by the first bar.
            return std::to_string(code) + "|" + child.Shown();
        });
        // Both folders are opened again whichever case ran, before a new station loads the list at
        // the end of the round.
        fs::permissions(st.Work(), fs::perms::all);
        fs::permissions(st.Work() / "Exams", fs::perms::all);

        std::string code = std::to_string(c.code);
        EXPECT_EQ(out.substr(0, out.find('|')), code) << out;
        // The bar in the search text proves that the message is the first thing shown, with
        // nothing before it.
        EXPECT_NE(out.find("|Error:  " + code + " Reboot the computer now.  ("), std::string::npos) << out;
        EXPECT_EQ(testkit::ReadBytes(st.List()), BookBytes(3));
        EXPECT_NE(testkit::ReadBytes(st.App() / "Error" / "error.log").find(c.logged), std::string::npos);
        bool rescued = false;
        for (const auto& e : fs::directory_iterator(st.App() / "Error"))
            if (e.path().filename().string().ends_with("exams.dat"))
                rescued = testkit::ReadBytes(e.path()).size() == 284 + 2 * 1116;
        // The size check above means the rescue copy must hold the two-record table that could not
        // be saved, not the old list of three.
        EXPECT_EQ(rescued, c.rescueCopy);
        // Nothing half-made is left beside the list either (the list lock lives there).
        std::set<std::string> inExams;
        for (const auto& e : fs::directory_iterator(st.Work() / "Exams")) inExams.insert(e.path().filename());
        // Erasing a name that is not in the set does nothing, so the check holds with or without a
        // lock file.
        inExams.erase("exams.lck");
        EXPECT_EQ(inExams, std::set<std::string>{"exams.dat"});

        Station after(st.base);
        LoadInto(after);
        EXPECT_EQ(after.store.ExamCount, 3);
    }
}

TEST(ExamListSave, LogCodesOnlyWithWriteCodeError) {
    Station st;
    testkit::WriteBytes(st.List(), BookBytes(1));
    LoadInto(st);
    st.settings.WriteCodeError = 0;
    // A directory standing at this path cannot be opened for writing by any user, so the failure
    // does not depend on the account that runs the test.
    fs::create_directory(st.Tmp());  // the temporary file cannot be made
    EXPECT_EQ(СохранитьФайлСнимковБыстро(st.ctx, st.settings, st.store), 100836);
    EXPECT_NE(st.Shown().find("Error:  100836 Reboot"), std::string::npos);
    EXPECT_FALSE(fs::exists(st.App() / "Error" / "error.log"));
    EXPECT_EQ(testkit::ReadBytes(st.List()), BookBytes(1));
}

// One process saves in a loop while another loads in a loop: the loader always finds a
// whole list.
TEST(ExamListSave, ConcurrentSaverNeverLeavesATornOrMissingList) {
    Station st;
    testkit::WriteBytes(st.List(), BookBytes(3));
    constexpr int kRounds = 1000;
    pid_t saver = ::fork();
    // The child leaves through _exit on every path. That skips destructors and the rest of the
    // test run, which would otherwise happen a second time in the forked copy.
    if (saver == 0) {
        Station child(st.base);
        if (ЗагрузитьСписокСнимков(child.ctx, child.settings, child.store).result != 1) ::_exit(2);
        for (int i = 0; i < kRounds; ++i) {
            // The count alternates between 2 and 3, so the file changes size from save to save and
            // a loader may rightly see either count.
            child.store.ExamCount = child.store.ExamFileHeader.recordCount = 2 + i % 2;
            if (СохранитьФайлСнимковБыстро(child.ctx, child.settings, child.store) != 0) ::_exit(3);
        }
        ::_exit(0);
    }
    int bad = 0, rounds = 0, status = 0;
    bool saverDone = false;
    std::string firstBad;
    // Loads go on until the saver has finished, and at least kRounds times.
    for (; rounds < kRounds || !saverDone; ++rounds) {
        // With WNOHANG the call gives 0 while the saver runs and its pid once it has ended. The
        // flag stops further calls, since a child can be collected once and a later call would
        // fail.
        if (!saverDone) saverDone = ::waitpid(saver, &status, WNOHANG) == saver;
        // Cleared each round so that a message counts against the load that caused it.
        st.boxes.Clear();
        auto res = ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store);
        if (res.result != 1 || st.store.ExamCount < 2 || st.store.ExamCount > 3 || !st.Shown().empty()) {
            if (bad++ == 0) firstBad = st.Shown() + " count=" + std::to_string(st.store.ExamCount);
        }
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(bad, 0) << firstBad;
}

// Builds a 38-byte result file: result at byte 0, two codes at 4 and 8, date at 12, time at 20,
// physician at 24, mark at 28, extra text at 32. Bytes not set here stay 0.
std::string ResultFile(int result, std::int32_t referredTo, std::int32_t diag, std::string_view full) {
    std::string b(38, '\0');
    b[0] = char(result);
    PutI32(b, 4, referredTo);
    PutI32(b, 8, diag);
    PutText(b, 12, 8, "07032025");
    PutText(b, 20, 4, "1430");
    PutI32(b, 24, 6);
    PutText(b, 28, 4, full);
    PutText(b, 32, 4, "ex1");
    return b;
}

TEST(PhysdatMerge, TakesWellFormedResultsAndRefusesOthers) {
    Station st;
    testkit::WriteBytes(st.List(), BookBytes(6));
    LoadInto(st);
    // A result file finds its examination by name: the identifier plus .psd.
    auto psd = [&](int n) {
        return st.Work() / "Physdat" / (st.store.ExamList[std::size_t(n)].ExamId + ".psd");
    };
    testkit::WriteBytes(psd(0), ResultFile(2, 4, 9, "Full"));
    testkit::WriteBytes(psd(1), ResultFile(2, 4, 9, "Full").substr(0, 37));  // short
    testkit::WriteBytes(psd(2), ResultFile(9, 4, 9, "Full"));                // result out of range
    testkit::WriteBytes(psd(3), ResultFile(1, -7, 9, "Full"));               // negative code
    testkit::WriteBytes(psd(4), "");                                         // no result
    testkit::WriteBytes(psd(5), ResultFile(3, 1, 2, "F\x01ll"));
    // Gives -1 here, where results were taken over, and 1 in the next test, where there are none.
    EXPECT_EQ(ИзменитьФайлСнимковПоPhysDat(st.ctx, st.settings, st.store), -1);

    // A second station reads the list from disk, so the checks below see what was saved and not
    // what the first station holds in memory.
    Station after(st.base);
    LoadInto(after);
    const auto& a = after.store.ExamList[0];
    EXPECT_EQ(a.analysisResult, 2);
    EXPECT_EQ(a.referredToCode, 4);
    EXPECT_EQ(a.finalDiagCode, 9);
    EXPECT_EQ(a.physicianCode, 6);
    EXPECT_EQ(a.diagDate, "07032025");
    EXPECT_EQ(a.diagTime, "1430");
    EXPECT_EQ(a.fullMark, "Full");
    EXPECT_EQ(a.extraText, "ex1 ");
    EXPECT_EQ(after.store.ExamList[5].fullMark, "F   ");  // cut at the control character
    // Refused results and the empty file leave the record as the fixture wrote it, with result 0
    // and a blank date.
    for (int n : {1, 2, 3, 4}) {
        EXPECT_EQ(after.store.ExamList[std::size_t(n)].analysisResult, 0) << n;
        EXPECT_EQ(after.store.ExamList[std::size_t(n)].diagDate, std::string(8, ' ')) << n;
    }
    // Refused files stay in the folder.
    for (int n : {1, 2, 3}) EXPECT_TRUE(fs::exists(psd(n))) << n;
    std::string log = testkit::ReadBytes(st.App() / "Error" / "error.log");
    EXPECT_NE(log.find("Result file is bad, skipped"), std::string::npos);
    // Unlike the quick save, which keeps its temporary file as the last saved list, the merge
    // leaves none.
    EXPECT_FALSE(fs::exists(st.Tmp()));
}

TEST(PhysdatMerge, SucceedsWithoutResultFilesAndRepairsInRewriteForm) {
    Station st;
    testkit::WriteBytes(st.List(), BookBytes(2));
    LoadInto(st);
    // Three letters padded to the full 19 characters: the width is right but the content is not an
    // identifier.
    st.store.ExamList[1].ExamId = "abc" + std::string(16, ' ');
    st.store.ExamList[1].kv = 88;
    EXPECT_EQ(ИзменитьФайлСнимковПоPhysDat(st.ctx, st.settings, st.store), 1);
    std::string saved = testkit::ReadBytes(st.List());
    EXPECT_EQ(saved.substr(284 + 1116, 19), "0002025010214050937");
    EXPECT_EQ(GetI32(saved, 284 + 1116 + 36), 88);  // no field resets in this form
    EXPECT_TRUE(st.store.IdRepairPending);
    EXPECT_TRUE(fs::exists(st.App() / "Error" / "idb.dat"));
    EXPECT_FALSE(fs::exists(st.Tmp()));
}

TEST(SafetyCopy, RefreshedOnlyFromAWholeList) {
    Station st;
    testkit::WriteBytes(st.List(), BookBytes(2));
    СохранитьКопиюФайлаСнимков(st.ctx, st.settings, st.store);
    EXPECT_EQ(testkit::ReadBytes(st.Safety()), BookBytes(2));

    // The header still promises three records, but byte 2000 falls inside the second one (1400 to
    // 2515). The copy made from the whole two-record list must survive.
    testkit::WriteBytes(st.List(), BookBytes(3).substr(0, 2000));
    СохранитьКопиюФайлаСнимков(st.ctx, st.settings, st.store);
    EXPECT_EQ(testkit::ReadBytes(st.Safety()), BookBytes(2));
}

}  // namespace
}  // namespace examstore_test
