// The viewer's start on an installed program folder: the refusals with their exact texts,
// the values it reads, the keys it writes back and the files it moves.
#include "archiveviewer/shell/viewer_startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "archiveviewer/shell/tests/viewer_station.h"
#include "core/backup_swap.h"
#include "testkit/temp_dir.h"

namespace archiveviewer::testing {
namespace {

using platform::ui::MsgIcon;

// Each test arranges the installed folder through the station's Set, Remove or plain file calls,
// runs Start(), then checks the returned result, the texts of the message boxes, the fields of `v`
// and the disk. Start() replaces the Viewer each time, so `v` always belongs to the latest start,
// while the ini, the folders, `boxes` and `logins` carry over within a test. Tests that start the
// program several times therefore put back whatever an earlier round changed and could disturb the
// next.
class ViewerStartup : public ViewerStation {};

TEST_F(ViewerStartup, AnInstalledFolderStartsAndShowsTheLogin) {
    ASSERT_EQ(Start(), ViewerStartResult::Running) << ::testing::PrintToString(Shown());
    EXPECT_TRUE(Shown().empty());
    // The station's openLogin hook only counts, so no window opens here; 1 means the start reached
    // the login exactly once.
    EXPECT_EQ(logins, 1);
    for (const char* f : {"Error", "Calendar", "Report", "Template", "Temp", "Lang", "ICO"})
        EXPECT_TRUE(fs::is_directory(App() / f)) << f;
    // The program keeps the drive-letter form. Drive("D") gives the real folder the letter is
    // mapped to, which is why the probe file below is looked for there.
    EXPECT_EQ(v->ctx.WorkPath, "D:");
    EXPECT_EQ(v->settings.ArcDrive, "E:");
    EXPECT_EQ(v->settings.TempDrive, "F:");
    EXPECT_TRUE(fs::exists(Drive("D") / "1234567890987654321.321")) << "the probe stays";
    // size() counts bytes, not characters: in UTF-8 six Cyrillic letters take 12 bytes and the two
    // spaces 2, so 14 is expected. Only the length is compared, not the text.
    EXPECT_EQ(v->ctx.ErrorText.size(), std::string("Ошибка  ").size()) << "8 characters of the Russian file";
    EXPECT_EQ(v->ctx.RebootText.substr(0, 1), " ");
    // Keys read with write-back are there after the first start.
    for (auto [section, key] : {std::pair{"MAIN", "ViewerIsReadOnly"}, {"MAIN", "ViewerTresDB"}, {"Network", "UseReadControl"},
                                {"UXF", "UXFNum"}, {"TEST", "ViewerLoadingCDTest"}, {"TEST", "ViewerWriteLog"},
                                {"VIEW", "ViewerSecNameOrID"}, {"MAIN", "UserFont"}})
        EXPECT_NE(Get(section, key), "<missing>") << section << " " << key;
}

// A run killed with the all-archives window open left its copy of every archived patient.
TEST_F(ViewerStartup, TheAllArchivesCopyOfAKilledRunIsRemoved) {
    fs::create_directories(App() / "Temp");
    // The bitmap is the control: a start that simply emptied Temp would pass the two checks for
    // removed files but fail the last one.
    for (const char* f : {"be.mdb", "be.mdb-journal", "tmpf1.bmp"}) testkit::WriteBytes(App() / "Temp" / f, "left");
    ASSERT_EQ(Start(), ViewerStartResult::Running) << ::testing::PrintToString(Shown());
    EXPECT_FALSE(fs::exists(App() / "Temp" / "be.mdb"));
    EXPECT_FALSE(fs::exists(App() / "Temp" / "be.mdb-journal"));
    EXPECT_TRUE(fs::exists(App() / "Temp" / "tmpf1.bmp")) << "the other work files stay";
}

// Every row breaks one thing in an otherwise good folder, so the single message shown can only
// come from that change.
TEST_F(ViewerStartup, EachRefusalShowsItsTextAndNothingFollows) {
    struct Case {
        const char* what;
        // The lambdas capture nothing and get the fixture as an argument, which lets the table be
        // const and built before the loop runs.
        std::function<void(ViewerStartup&)> arrange;
        const char* message;
        MsgIcon icon;
    };
    // Rows keep only the c_str() pointer of this string, so it must be declared before the table,
    // outlive it and stay unchanged.
    const std::string invalidMain = "Invalid section \"Main\" in initialization file \"Lumbra.Ini\".";
    const Case cases[] = {
        {"no settings file", [](ViewerStartup& t) { fs::remove(t.Ini()); },
         "File \"Lumbra.Ini\" is absent or corrupted.", MsgIcon::None},
        {"work folder missing", [](ViewerStartup& t) { t.Set("MAIN", "WorkPath", "D:\\nowhere"); },
         "Invalid value of key \"WorkPath\" in initialization file \"Lumbra.Ini\". Possible \"Lumbra.Ini\" is absent "
         "in folder, defined by \"WorkPath\".",
         MsgIcon::Critical},
        {"ArcDrive x", [](ViewerStartup& t) { t.Set("MAIN", "ArcDrive", "x"); },
         "Invalid value of key \"ArcDrive\" in initialization file \"Lumbra.Ini\".", MsgIcon::Critical},
        {"ArcDrive missing", [](ViewerStartup& t) { t.Remove("MAIN", "ArcDrive"); },
         "Invalid value of key \"ArcDrive\" in initialization file \"Lumbra.Ini\".", MsgIcon::Critical},
        {"TempDrive missing", [](ViewerStartup& t) { t.Remove("MAIN", "TempDrive"); },
         "Invalid value of key \"TempDrive\" in initialization file \"Lumbra.Ini\".", MsgIcon::Critical},
        {"ConsoleNum empty", [](ViewerStartup& t) { t.Set("MAIN", "ConsoleNum", ""); }, invalidMain.c_str(),
         MsgIcon::Critical},
        {"ExtendedArc no number", [](ViewerStartup& t) { t.Set("MAIN", "ExtendedArc", "yes"); }, invalidMain.c_str(),
         MsgIcon::Critical},
        {"archive writer's file missing", [](ViewerStartup& t) { fs::remove(t.App() / "Lang/Form_Arh.Rus"); },
         "File Form_Arh.Rus is not found", MsgIcon::Critical},
        {"login window's file missing", [](ViewerStartup& t) { fs::remove(t.App() / "Lang/Form_UserArhView.Rus"); },
         "File Form_UserArhView.Rus is not found", MsgIcon::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier row may have deleted the ini or a language file, so the folder is laid out
        // again before each row.
        testkit::CopyInstalledProgramFolder(App());
        Set("MAIN", "WorkPath", "D:");
        Set("MAIN", "ArcDrive", "E:");
        Set("MAIN", "TempDrive", "F:");
        Set("MAIN", "Lang", "Rus");
        // Must come after the four Set calls: done earlier, a row such as ArcDrive "x" would be
        // overwritten with "E:" and the start would succeed.
        c.arrange(*this);
        // Start() renews the Viewer but not the boxes or the counter; without this the second row
        // would find two texts instead of one.
        boxes.Clear();
        logins = 0;
        EXPECT_EQ(Start(), ViewerStartResult::Ended);
        // Comparing the whole list proves that exactly one box was shown. It is an ASSERT because
        // the next line reads element 0, which must exist.
        ASSERT_EQ(Shown(), std::vector<std::string>{c.message});
        EXPECT_EQ(boxes.shown()[0].icon, c.icon);
        EXPECT_EQ(logins, 0);
    }
}

TEST_F(ViewerStartup, AMissingLanguageFileEndsTheStartAfterFoldersAndMoves) {
    fs::remove(App() / "Lang/Form_Arh.Rus");
    // A stray language file in the program folder serves as a marker: finding it in Lang
    // afterwards shows the move ran before the refusal.
    testkit::WriteBytes(App() / "Form_Old.Rus", "[Form]\r\n");
    EXPECT_EQ(Start(), ViewerStartResult::Ended);
    EXPECT_TRUE(fs::is_directory(App() / "Template"));
    EXPECT_TRUE(fs::exists(App() / "Lang/Form_Old.Rus"));
}

TEST_F(ViewerStartup, ValuesAsRead) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;  // nullptr: key removed
        std::function<void(const Viewer&)> check;
    };
    // The rows fix how odd values are taken: any case of "rus" becomes "Rus" but "eng" stays as
    // typed, UXFNum is held to 0..3 (-1 gives 0, 5 gives 3), and ViewerSecNameOrID 7 gives 1.
    const Case cases[] = {
        {"Main", "Lang", "rus", [](const Viewer& v) { EXPECT_EQ(v.ctx.LangCode, "Rus"); }},
        {"Main", "Lang", "RUS", [](const Viewer& v) { EXPECT_EQ(v.ctx.LangCode, "Rus"); }},
        {"Main", "Lang", "eng", [](const Viewer& v) { EXPECT_EQ(v.ctx.LangCode, "eng"); }},
        {"MAIN", "ConsoleNum", nullptr, [](const Viewer& v) { EXPECT_EQ(v.settings.ConsoleNum, 1); }},
        {"MAIN", "ArcDrive", "x:", [](const Viewer& v) { EXPECT_EQ(v.settings.ArcDrive, "x:"); }},
        {"UXF", "UXFNum", "-1", [](const Viewer& v) { EXPECT_EQ(v.settings.UxfCount, 0); }},
        {"UXF", "UXFNum", "5", [](const Viewer& v) { EXPECT_EQ(v.settings.UxfCount, 3); }},
        {"VIEW", "ViewerSecNameOrID", "7", [](const Viewer& v) { EXPECT_EQ(v.settings.ViewerSecNameOrID, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + (c.value ? c.value : "<missing>"));
        testkit::CopyInstalledProgramFolder(App());
        Set("MAIN", "WorkPath", "D:");
        Set("MAIN", "ArcDrive", "E:");
        Set("MAIN", "TempDrive", "F:");
        // A null value cannot be passed to Set, which takes a string_view, so it selects removal
        // of the key's line instead.
        if (c.value) Set(c.section, c.key, c.value);
        else Remove(c.section, c.key);
        // Converted to std::string so that the text is compared and not the pointers. The copies
        // are needed where file names are case-sensitive, since code "eng" asks for Form_Arh.eng;
        // skip_existing keeps a later Lang row from failing on copies already made.
        if (std::string(c.key) == "Lang") {
            // The viewer's own and the archive writer's files of that exact code.
            for (const char* form : {"Form_Arh", "Form_UserArhView"})
                fs::copy_file(App() / "Lang" / (std::string(form) + ".Eng"), App() / "Lang" / (std::string(form) + ".eng"),
                              fs::copy_options::skip_existing);
        }
        ASSERT_EQ(Start(), ViewerStartResult::Running) << ::testing::PrintToString(Shown());
        c.check(*v);
    }
}

TEST_F(ViewerStartup, LegacyStorePathsOnlyBelowTheCount) {
    Set("UXF", "UXFNum", "2");
    Set("UXF", "UXFPath0", "G:\\Uxf0");
    Set("UXF", "UXFPath1", "G:\\Uxf1");
    // Paths are numbered from 0, so a count of 2 covers UXFPath0 and UXFPath1; this third one is
    // in the ini but must come out empty.
    Set("UXF", "UXFPath2", "G:\\Uxf2");
    ASSERT_EQ(Start(), ViewerStartResult::Running);
    EXPECT_EQ(v->settings.UxfPaths, (std::array<std::string, 3>{"G:\\Uxf0", "G:\\Uxf1", ""}));
}

TEST_F(ViewerStartup, AnUnwritableBigExamsFolderBecomesTheWorkFolderWithoutAProbe) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::create_directories(Drive("G") / "Big");
    // Read and execute without write: the folder can be entered and listed, but creating a file in
    // it fails for anyone but root.
    fs::permissions(Drive("G") / "Big", fs::perms::owner_read | fs::perms::owner_exec);
    // Unwritable, nonexistent and empty all fall back to the work folder "D:", and none of them
    // shows a message.
    for (const char* big : {"G:\\Big", "G:\\Missing", ""}) {
        SCOPED_TRACE(big);
        Set("MAIN", "BigExamsPath", big);
        ASSERT_EQ(Start(), ViewerStartResult::Running);
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(v->ctx.BigExamsPath, "D:");
    }
    EXPECT_FALSE(fs::exists(Drive("G") / "Big/1234567890987654321.321"));
    fs::permissions(Drive("G") / "Big", fs::perms::owner_all);
}

TEST_F(ViewerStartup, OldLanguageAndShortIconFilesAreMovedIntoPlace) {
    testkit::WriteBytes(App() / "Form_Extra.Rus", "[Form]\r\n");
    testkit::WriteBytes(App() / "ab.ico", "icon");
    // The contrast to ab.ico: a two-letter name moves to ICO, a four-letter one stays where it is.
    testkit::WriteBytes(App() / "abcd.ico", "icon");
    ASSERT_EQ(Start(), ViewerStartResult::Running);
    EXPECT_TRUE(fs::exists(App() / "Lang/Form_Extra.Rus"));
    EXPECT_TRUE(fs::exists(App() / "ICO/ab.ico"));
    EXPECT_TRUE(fs::exists(App() / "abcd.ico"));
}

TEST_F(ViewerStartup, FortyBlockedMovesEndTheLoop) {
    // A file Lang already holds cannot be moved: it stays, and the start goes on.
    for (int i = 0; i < 45; ++i) {
        const std::string name = "Form_Blocked" + std::to_string(i) + ".Rus";
        // Different contents on the two sides let the check below tell a file left alone in Lang
        // from one overwritten by the move.
        testkit::WriteBytes(App() / name, "old");
        testkit::WriteBytes(App() / "Lang" / name, "new");
    }
    // With 45 files that can never be moved, a loop waiting for the folder to run out of them
    // would not return; reaching Running shows it gives up.
    ASSERT_EQ(Start(), ViewerStartResult::Running);
    EXPECT_EQ(testkit::ReadBytes(App() / "Lang/Form_Blocked0.Rus"), "new");
    EXPECT_TRUE(fs::exists(App() / "Form_Blocked0.Rus"));
}

TEST_F(ViewerStartup, ABackupKilledDuringItsSwapIsFinishedBeforeTheStartGoesOn) {
    const fs::path root = Drive("G") / "Backup";
    fs::create_directories(root / "Exams");
    fs::create_directories(root / ".staging/Exams");
    testkit::WriteBytes(root / "Exams/exams.dat", "old list");
    testkit::WriteBytes(root / ".staging/Exams/exams.dat", "checked new list");
    // This context stands in for the backup tool. Its AppPath equals the hooks.appPath given to
    // the viewer, so both look for the journal in the same place.
    core::AppContext tool;
    tool.AppPath = App().string();
    // The journal is written after both folders are filled, matching a run that stopped with its
    // new copy checked but not yet swapped in.
    ASSERT_TRUE(core::WriteSwapJournal(tool, {core::SwapPhase::Checked, {{"G:\\Backup", ".previous"}}}));
    ASSERT_EQ(Start(), ViewerStartResult::Running);
    EXPECT_EQ(testkit::ReadBytes(root / "Exams/exams.dat"), "checked new list");
    // The journal must be gone once the swap is done, or the next start would take the swap as
    // still unfinished.
    EXPECT_FALSE(core::ReadSwapJournal(tool));
}

TEST_F(ViewerStartup, LoadTimingAndTheEmptiedLog) {
    Set("TEST", "ViewerLoadingCDTest", "1");
    fs::create_directories(App() / "Error");
    testkit::WriteBytes(App() / "Error/Vornak.log", "[Log]\r\nold=1\r\n");
    ASSERT_EQ(Start(), ViewerStartResult::Running);
    EXPECT_FALSE(fs::exists(App() / "Error/Vornak.log"));
    const std::string time = testkit::ReadBytes(App() / "time.ini");
    // The station's clock stands still at 14:05:09 and 7 ms, so the begin and end lines carry the
    // same time, with milliseconds padded to three digits.
    EXPECT_NE(time.find("Begin application load=14:05:09.007"), std::string::npos) << time;
    EXPECT_NE(time.find("End application load=14:05:09.007"), std::string::npos) << time;
}

}  // namespace
}  // namespace archiveviewer::testing
