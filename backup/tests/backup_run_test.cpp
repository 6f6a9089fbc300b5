// Backup and restore runs through the backup window, as the program builds it.
#include <gtest/gtest.h>
#include <unistd.h>

#include "backup/folder_tree.h"
#include "backup/tests/backup_fixture.h"
#include "platform/sys/files.h"
#include "platform/sys/instance_lock.h"
#include "testkit/ini_lines.h"

namespace backup::testing {
namespace {

using RunTest = BackupFixture;

// The location starts with an older backup and one foreign file, so the test sees both what a run
// replaces and what it leaves.
TEST_F(RunTest, ABackupBringsEverySetAndKeepsWhatItDoesNotCopy) {
    Set("BACKUP", "UxfBackup", "1");
    WriteWorkData(Basic(), "older");
    testkit::WriteBytes(Basic() / "Exams/notes.txt", "kept");
    ASSERT_TRUE(Start());
    Form_Backup& w = OpenBackupWindow(0);
    EXPECT_EQ(RunToEnd(w), 9);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Success!"});

    // Not const, because the lookups below use operator[], which adds an empty entry for a path
    // that is not there.
    TreeContents work = ReadTree(Work()), basic = ReadTree(Basic());
    for (const auto& [rel, bytes] : work) {
        if (rel == "Exams/exams.tmp") continue;  // no set copies it
        EXPECT_EQ(basic[rel], bytes) << rel;
    }
    // The swap replaces the files of the sets and does not empty the folders: a file that no set
    // copies keeps its older content, and a foreign one stays.
    EXPECT_EQ(basic["Exams/exams.tmp"], "not backed up older");
    EXPECT_EQ(basic["Exams/notes.txt"], "kept");
    EXPECT_EQ(basic["BMPS/199912/0010000000000000003.bmp"], "BM 1999 new");
    // Staging folder, aside folder and journal exist only during a run; one left behind would mean
    // that the swap did not finish.
    EXPECT_FALSE(fs::exists(Basic() / ".staging"));
    EXPECT_FALSE(fs::exists(Basic() / ".previous"));
    EXPECT_FALSE(fs::exists(App() / "backup.journal"));
    // Month and day of the fixture's clock, two digits each. They are written after a complete
    // run; the failing runs below leave the key missing.
    EXPECT_EQ(Get("BACKUP", "CurMonth"), "03");
    EXPECT_EQ(Get("BACKUP", "CurDey"), "05");
    // The location holds the whole folder tree.
    EXPECT_TRUE(fs::is_directory(Basic() / "TXT/202412"));
    // No work file lies in this folder, so it comes from creating the tree and not from copying.
    // ReadTree would not show it, as it records files only.
    EXPECT_TRUE(fs::is_directory(Basic() / "UXF/TEXTGEN"));
}

TEST_F(RunTest, StepCountsAndTheDoubleRunsLog) {
    // Steps are 7 for each location, or 8 with the UXF set, and double with the reserved one: 2 x
    // 7 = 14, 2 x 8 = 16. Ticks do not depend on the UXF set: 8 for each location and one more, so
    // 9 or 17.
    struct Case {
        int reserved, uxf, steps, ticks;
    } cases[] = {{0, 0, 7, 9}, {0, 1, 8, 9}, {1, 0, 14, 17}, {1, 1, 16, 17}};
    testkit::WriteBytes(Reserved() / ".volume-label", "BACKUP");
    // The cases share the same folders, so each run after the first finds the backup of the one
    // before. The double run with UXF must stay last, because the log checks below read its
    // entries.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "reserved " << c.reserved << " uxf " << c.uxf);
        boxes.Clear();
        Set("BACKUP", "UseReservedBackup", std::to_string(c.reserved));
        Set("BACKUP", "ReservedBackupPath", "R:");
        Set("BACKUP", "UxfBackup", std::to_string(c.uxf));
        ASSERT_TRUE(Start());
        Form_Backup& w = OpenBackupWindow(0);
        EXPECT_EQ(RunToEnd(w), c.ticks);
        EXPECT_EQ(w.ProgressBar1->maximum(), c.steps);
        EXPECT_EQ(Shown(), std::vector<std::string>{"Success!"});
        if (c.reserved == 1) {
            EXPECT_EQ(ReadTree(Reserved() / "IXO"), ReadTree(Work() / "IXO"));
        }
    }
    // The last double run's log: sections in the order of their first entry.
    testkit::IniLines log = testkit::ReadIniLines(App() / "Error/backup.log");
    std::vector<std::string> sections;
    for (const auto& s : log.sections) sections.push_back(s.name);
    // The reserved location is filled before the basic one, and the first swap entry comes after
    // copying to both has begun.
    EXPECT_EQ(sections, (std::vector<std::string>{"BACKUP", "CREATE CAT BAC_RES", "CLEAR BAC_RES", "COPY",
                                                  "COPY RES", "CREATE CAT BAC_BAS", "CLEAR BAC_BAS", "COPY BAS",
                                                  "SWAP", "DELETE"}));
    EXPECT_EQ(testkit::IniValue(log, "BACKUP", "Date"), "2024.03.05");
    // The clock does not move during a run, so each time in the log is the set one.
    EXPECT_EQ(testkit::IniValue(log, "COPY RES", "BAC_RES: Copy UXF, end"), "09:05:03.004");
    EXPECT_EQ(testkit::IniValue(log, "COPY", "Copy File Name"), "p.i24");  // the last file copied
}

TEST_F(RunTest, CancelBeforeBeginEndsAtOnceAndDuringARunDropsTheStaging) {
    WriteWorkData(Basic(), "older");
    const TreeContents before = ReadTree(Basic());
    ASSERT_TRUE(Start());
    // Read after Start, so that only what the window itself writes would show as a difference.
    const std::string ini = testkit::ReadBytes(Ini());
    Form_Backup& w = OpenBackupWindow(0);
    w.Check_Cancel->click();
    EXPECT_TRUE(parts->st.ended);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(testkit::ReadBytes(Ini()), ini);
    EXPECT_FALSE(fs::exists(App() / "Error/backup.log"));

    ASSERT_TRUE(Start());
    Form_Backup& w2 = OpenBackupWindow(0);
    w2.Command_Begin_Click();
    w2.Timer1_Timer();
    w2.Timer1_Timer();
    // The click only toggles the box and the run looks at it on its next tick, so two clicks in
    // between cancel each other out.
    w2.Check_Cancel->click();  // twice between two ticks: the run goes on
    w2.Check_Cancel->click();
    w2.Timer1_Timer();
    EXPECT_FALSE(parts->st.ended);
    // Proof that the run is really under way, so that its removal after the cancel means
    // something.
    EXPECT_TRUE(fs::exists(Basic() / ".staging/IXO"));
    w2.Check_Cancel->click();
    w2.Timer1_Timer();
    EXPECT_TRUE(parts->st.ended);
    // The boxes were not cleared after the first part, so this also confirms that the cancel
    // before Begin showed none.
    EXPECT_EQ(Shown(), std::vector<std::string>{"BACKUP is not ending!"});
    EXPECT_EQ(ReadTree(Basic()), before);
    EXPECT_FALSE(fs::exists(Basic() / ".staging"));
    EXPECT_EQ(Get("BACKUP", "CurMonth"), "<missing>");
}

// The same disturbance twice, first with IgnoreCopyError 0 from the constructor, where the run
// stops with a critical error, then with 1, where it goes on to its end and declines to swap.
TEST_F(RunTest, AListHeldOpenFailsTheSetOrKeepsThePreviousBackup) {
    WriteWorkData(Basic(), "older");
    const TreeContents before = ReadTree(Basic());
    // Another program opens the list for writing once the run has begun.
    const std::string list = (Work() / "Exams/exams.dat").string();
    // The work path keeps its own separators and the rest is joined with backslashes, so this is a
    // text to compare and not a path to open.
    const std::string named = Work().string() + "\\Exams\\exams.dat";  // as the run spells it
    ASSERT_TRUE(Start());
    Form_Backup& w = OpenBackupWindow(0);
    w.Command_Begin_Click();
    int writer = platform::OpenFileFd(list, platform::OpenMode::ReadWriteExisting);
    // Stops here on a failed open, as the run would then find the list free and the later close
    // would get an invalid descriptor.
    ASSERT_GE(writer, 0);
    while (!parts->st.ended) w.Timer1_Timer();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Critical backup error: 1003 (Exams, dat) " + Basic().string() +
                                                "\nsource files are missing or held open by another program (" +
                                                named + ")"});
    EXPECT_EQ(ReadTree(Basic()), before);
    EXPECT_FALSE(fs::exists(Basic() / ".staging"));
    EXPECT_EQ(testkit::IniValue(testkit::ReadIniLines(App() / "Error/backup.log"), "COPY_ERROR",
                                "Copy File: exams.dat"),
              "0");

    boxes.Clear();
    // The setting is changed while no run is going on, and the next Start builds a new tool that
    // works with it.
    Set("BACKUP", "IgnoreCopyError", "1");
    ::close(writer);
    ASSERT_TRUE(Start());
    Form_Backup& w2 = OpenBackupWindow(0);
    w2.Command_Begin_Click();
    // As in the first part, the list is free during Start and Begin and is taken only before the
    // first tick.
    writer = platform::OpenFileFd(list, platform::OpenMode::ReadWriteExisting);
    while (!parts->st.ended) w2.Timer1_Timer();
    // The run goes on past the failed set, but a backup without the list is none: the
    // previous one stays whole.
    EXPECT_EQ(Shown(), std::vector<std::string>{"1 files were not copied (see backup.log): source files are missing "
                                                "or held open by another program (" +
                                                named + "). Nothing was replaced; the previous files are kept."});
    EXPECT_EQ(ReadTree(Basic()), before);
    EXPECT_FALSE(fs::exists(Basic() / ".staging"));
    // Neither run completed, so no date of a last backup may appear.
    EXPECT_EQ(Get("BACKUP", "CurMonth"), "<missing>");
    ::close(writer);
}

// Three kinds of damage, one message: the empty marker report is gone, the image folder is gone,
// or the list is one byte longer than its header and 2 records.
TEST_F(RunTest, SourcesWithoutRealDataAreRefused) {
    struct Case {
        const char* remove;
        std::string bytes;  // written in place of the list when not empty
    } cases[] = {{"RTF/backup_t.rtf", ""}, {"IXO", ""}, {nullptr, ExamListBytes(2) + "x"}};
    WriteWorkData(Basic(), "older");
    const TreeContents before = ReadTree(Basic());
    for (const Case& c : cases) {
        // Puts back what the previous case removed and overwrites the list it damaged, so each
        // case has a single fault.
        WriteWorkData(Work(), "new");
        // remove_all takes both the single file and the whole folder.
        if (c.remove) fs::remove_all(Work() / c.remove);
        if (!c.bytes.empty()) testkit::WriteBytes(Work() / "Exams/exams.dat", c.bytes);
        boxes.Clear();
        ASSERT_TRUE(Start());
        RunToEnd(OpenBackupWindow(0));
        EXPECT_EQ(Shown(), std::vector<std::string>{"Backup data are corrupted. Connect with developers"});
        EXPECT_EQ(ReadTree(Basic()), before);
    }
}

// Three starts on the same data: the question answered No, a refusal while the lock is held, and
// the question answered Yes. The first two must leave the work folder usable for the last.
TEST_F(RunTest, ARestoreAsksFirstAndReplacesTheWorkingDataWhole) {
    WriteWorkData(Basic(), "older");
    fs::create_directories(tmp / "big");
    // Splits the work data over two roots, so the restore has to swap in both.
    Set("MAIN", "BigExamsPath", (tmp / "big").string());
    const TreeContents work = ReadTree(Work());

    // No is the default answer and touches nothing.
    ASSERT_TRUE(Start());
    boxes.Answer(platform::ui::MsgResult::No);
    RunToEnd(OpenBackupWindow(1));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].defaultButton, platform::ui::MsgDefault::Second);
    // The older backup's list has 2 records and the work folder's has 3, so the number shows that
    // the question counts the backup's list.
    EXPECT_NE(boxes.shown()[0].text.find("(2 examinations)"), std::string::npos) << boxes.shown()[0].text;
    EXPECT_EQ(ReadTree(Work()), work);

    // Refused while Lumbra runs.
    boxes.Clear();
    platform::InstanceLock lumbra;
    fs::create_directories(App() / "Temp");
    // The same path that Start gives the tool as lumbraLockFile; with another one the tool would
    // not notice the lock. The Temp folder is made first so that the lock file has a place.
    ASSERT_TRUE(lumbra.Acquire((App() / "Temp/LUMBRA.EXE.lock").string(), "Lumbra"));
    ASSERT_TRUE(Start());
    RunToEnd(OpenBackupWindow(1));
    // No answer is scripted here: the refusal comes before the question, so it is the only box.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Close Lumbra before its data are restored."});
    lumbra.Release();

    boxes.Clear();
    ASSERT_TRUE(Start());
    boxes.Answer(platform::ui::MsgResult::Yes);
    Form_Backup& w = OpenBackupWindow(1);
    EXPECT_EQ(w.Label4->text().toStdString(), "RECOVERY DATA FROM BASIC BACKUP");
    RunToEnd(w);
    // Only the last box is compared, since the question comes before it in the list.
    EXPECT_EQ(Shown().back(), "Success!");
    TreeContents restored = ReadTree(Work());
    EXPECT_EQ(restored["IXO/0010000000000000000.ixo"], testkit::ReadBytes(Basic() / "IXO/0010000000000000000.ixo"));
    EXPECT_EQ(restored["Dat/lab.dat"], "lab older");
    // No set holds this file, so the restore leaves the work folder's own version.
    EXPECT_EQ(restored["Exams/exams.tmp"], "not backed up new");
    // The big-examinations sets go to their own folder.
    EXPECT_EQ(testkit::ReadBytes(tmp / "big/BibExams/bigexams.dat"), "index older");
    EXPECT_EQ(testkit::ReadBytes(tmp / "big/TXT/202403/0010000000000000001.txt"), "text older");
    // Both roots took part in the swap, so each is checked for a staging or aside folder left at
    // its top.
    for (const fs::path& root : {Work(), tmp / "big"})
        for (const auto& e : fs::directory_iterator(root))
            EXPECT_TRUE(e.path().filename().string().rfind("Restore", 0) != 0 &&
                        e.path().filename() != ".staging")
                << e.path();
}

// With the fixture's own preview picture the folder holds 30005 + 1 = 30006 files, and each has to
// arrive.
TEST_F(RunTest, NoCapOnTheFilesOfAFolder) {
    for (int i = 0; i < 30005; ++i) testkit::WriteBytes(Work() / "BMP" / ("m" + std::to_string(i) + ".bmp"), "b");
    Set("Backup", "CreateLogFile", "0");
    fs::create_directories(App() / "Error");
    // With the log switched off, the run must neither append to an existing log nor replace it.
    testkit::WriteBytes(App() / "Error/backup.log", "older log");
    ASSERT_TRUE(Start());
    RunToEnd(OpenBackupWindow(0));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Success!"});
    EXPECT_EQ(std::distance(fs::directory_iterator(Basic() / "BMP"), fs::directory_iterator()), 30006);
    EXPECT_EQ(testkit::ReadBytes(App() / "Error/backup.log"), "older log");
}

// Needs no started tool: a BackupState with a clock and the UXF switch is enough for the folder
// tree.
TEST(BackupFolderTree, MonthFoldersOfEveryYearSince2000) {
    testkit::TempDir tmp;
    platform::ManualClock clock({2007, 6, 1});
    BackupState st;
    st.ctx.clock = &clock;
    st.UxfBackup = 0;
    CreateBackupFolders(st, tmp.path().string());
    // The second call meets folders that already exist and must neither fail nor add to them.
    CreateBackupFolders(st, tmp.path().string());
    std::vector<std::string> txt, bmps;
    for (const auto& e : fs::directory_iterator(tmp / "TXT")) txt.push_back(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(tmp / "BMPS")) bmps.push_back(e.path().filename().string());
    // Directory order is unspecified. Names of year and month sort by date as text, so the first
    // and last can be compared.
    std::sort(txt.begin(), txt.end());
    // From 2000 to the clock's 2007 there are 8 years of 12 months, 96 folders. The current year
    // is made whole, up to 200712, although the clock stands in June. An ASSERT, as front and back
    // need a list that is not empty.
    ASSERT_EQ(txt.size(), 96u);
    EXPECT_EQ(bmps.size(), 96u);
    EXPECT_EQ(txt.front(), "200001");
    EXPECT_EQ(txt.back(), "200712");
    EXPECT_FALSE(fs::exists(tmp / "UXF"));
    // A root that does not exist gets nothing.
    CreateBackupFolders(st, (tmp / "missing").string());
    EXPECT_FALSE(fs::exists(tmp / "missing"));
}

}  // namespace
}  // namespace backup::testing
