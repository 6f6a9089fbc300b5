/*
 * Runs the program's start, Main, in a temporary program folder and checks how far it gets and
 * what it leaves on disk. The hooks stand in for screen, fonts and windows, so a test sets the
 * screen and then reads the counters to learn whether the login or the main window was opened.
 * Setting prepares the settings file before a start, and Run performs one start with a lock of its
 * own. Other tests call single steps such as LoadGlobalTexts, CheckUserFont and CreateDataFolders
 * directly, after setting the paths those steps use.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/main_settings_file.h"
#include "core/tests/program_folder_fixture.h"

namespace core::testing {
namespace {

TEST(ScreenCheck, HeightDpiAndDepthDecide) {
    struct Case {
        ScreenMetrics m;
        bool accepted;
    };
    // A refused row differs from an accepted one in resolution, depth or height. The fourth row
    // has 120 dpi in one direction only and is refused as well; 16 bits of colour are too few, and
    // 1024 lines are too low at a width of 1600.
    for (Case c : {Case{{96, 96, 1920, 1200, 32}, true}, Case{{96, 96, 1600, 1200, 24}, true},
                   Case{{120, 120, 1600, 1200, 32}, false}, Case{{96, 120, 1600, 1200, 32}, false},
                   Case{{96, 96, 1600, 1200, 16}, false}, Case{{96, 96, 1600, 1024, 32}, false}}) {
        // The two checks are taken together, so the table does not tell which of them refused. The
        // text after << gives the figures of the failing row.
        EXPECT_EQ(ScreenLayoutAccepted(c.m) && ColourDepthAccepted(c.m), c.accepted)
            << c.m.width << "x" << c.m.height << " " << c.m.dpiX << "/" << c.m.dpiY << " dpi " << c.m.depth;
    }
}

// The code serves as the extension of the language files, as in Form_Main.Rus, so its case matters
// where file names are case-sensitive. Codes other than Rus pass unchanged: "ENG" stays "ENG".
TEST(LangCode, RusInAnyCaseBecomesRus) {
    for (auto [in, out] :
         {std::pair{"rus", "Rus"}, {"RUS", "Rus"}, {"Rus", "Rus"}, {"Eng", "Eng"}, {"ENG", "ENG"}}) {
        EXPECT_EQ(NormalizeLangCode(in), out);
    }
}

// The program folder starts out empty, as on a first start. Tests that need settings create them
// through Setting.
class Startup : public ProgramFolder {
  protected:
    Startup() {
        for (auto d : {"D", "E", "F", "O"}) fs::create_directories(tmp_ / "drives" / d);
        // Removed and made again so that nothing from the base fixture remains; the wrong-screen
        // test relies on an empty folder.
        fs::remove_all(App());
        fs::create_directories(App());
        hooks.appPath = App().string();
        // Kept outside the program folder, so the lock does not show up among the files a start
        // creates.
        hooks.instanceLockFile = (tmp_ / "LUMBRA.EXE.lock").string();
        // Reads the member when the hook is called, so a test can change `screen` after the
        // fixture has been built.
        hooks.screenMetrics = [this] { return screen; };
        hooks.fontFamilies = [] { return std::vector<std::string>{"Arial", "MS Sans Serif"}; };
        hooks.openLogin = [this] { ++logins; };
        hooks.openMainWindow = [this] { ++mainWindows; };
    }
    StartupResult Run() {
        // The lock lasts for this one call, so a test can start the program several times in a
        // row. Tests about a running station pass a lock that they hold themselves.
        platform::InstanceLock lock;
        return Main(ctx, s, lock, hooks);
    }
    // A key over the settings file a first start creates.
    void Setting(std::string_view section, std::string_view key, std::string_view value) {
        // The default file is written only when there is none. A second call therefore keeps the
        // keys set before, and the paths must be set first because the file's place comes from
        // ctx.
        if (!fs::exists(App() / "lumbra.ini")) {
            SetProgramPaths(ctx, App().string());
            ASSERT_TRUE(WriteDefaultSettingsFile(ctx));
        }
        WriteIni(App() / "lumbra.ini", section, key, value);
    }

    StartupHooks hooks;
    // Passes both screen checks, so a test has to spoil it on purpose.
    ScreenMetrics screen{96, 96, 1600, 1200, 24};
    int logins = 0;
    int mainWindows = 0;
};

TEST_F(Startup, WrongScreenEndsBeforeAnythingIsWritten) {
    screen = {120, 120, 1600, 1200, 32};
    EXPECT_EQ(Run(), StartupResult::Ended);
    EXPECT_EQ(Shown(), std::vector<std::string>{std::string(kScreenSettingsMessage)});
    // The screen is checked before folders and settings are made, so a refused start leaves no
    // trace.
    EXPECT_TRUE(fs::is_empty(App()));
    EXPECT_EQ(logins + mainWindows, 0);
}

TEST_F(Startup, FreshFolderGetsItsFoldersAndSettingsAndShowsTheLogin) {
    ASSERT_EQ(Run(), StartupResult::Running) << ::testing::PrintToString(Shown());
    // The file of a first start has the login switch on; the test with Define=0 below shows the
    // other way.
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(mainWindows, 0);
    for (auto f : {"Calendar", "Report", "Template", "Sound", "RingBuffer", "Temp", "Organ", "Lang", "ICO",
                   "Error", "Author", "SaveConfig", "TempPrint"}) {
        EXPECT_TRUE(fs::is_directory(App() / f)) << f;
    }
    EXPECT_TRUE(fs::exists(App() / "lumbra.ini"));
    // The path is joined with a backslash in the Windows manner, even though App() is a native
    // path.
    EXPECT_EQ(ctx.MainIniPath, App().string() + "\\lumbra.ini");
    EXPECT_EQ(ctx.LangCode, "Rus");
    EXPECT_EQ(ctx.UserFont, "MS Sans Serif");
    // The missing language files are named, and the start goes on.
    EXPECT_NE(std::find(Shown().begin(), Shown().end(), "File Form_Capture.Rus is not found"), Shown().end());
}

TEST_F(Startup, LanguageCodeFromTheSettings) {
    // An empty key counts as Rus, and the rounds reuse one settings file, so later starts find it
    // already there.
    for (auto [value, code] : {std::pair{"rus", "Rus"}, {"", "Rus"}, {"ENG", "ENG"}}) {
        Setting("MAIN", "Lang", value);
        ASSERT_EQ(Run(), StartupResult::Running) << value;
        EXPECT_EQ(ctx.LangCode, code) << value;
    }
}

TEST_F(Startup, TestSwitchOpensTheMainWindowAndIsLogged) {
    // The leading blank is ignored, as the log entry without it confirms.
    Setting("TEST", "Define", " 0");
    ASSERT_EQ(Run(), StartupResult::Running);
    EXPECT_EQ(mainWindows, 1);
    EXPECT_EQ(logins, 0);
    EXPECT_NE(testkit::ReadBytes(App() / "Error" / "error.log").find("[TEST] Define=0"), std::string::npos);
}

TEST_F(Startup, TheCodePageIsTheInstallationsWhateverTheLanguage) {
    // The code page file the install wrote decides; the language setting chooses only texts.
    struct Case {
        const char* file;  // nullptr: no file (a program folder that never saw the install)
        const char* lang;
        platform::CodePage expected;
    };
    // Section and key are found in any case, and blanks around the number do no harm. The 866 is
    // not adopted: it gives 1251, just like a missing file.
    for (const Case& c : {Case{"[CodePage]\r\nANSI=1251\r\n", "Eng", platform::CodePage::Cp1251},
                          Case{"[codepage]\r\nansi= 1252 \r\n", "Rus", platform::CodePage::Cp1252},
                          Case{"[CodePage]\r\nANSI=866\r\n", "Eng", platform::CodePage::Cp1251},
                          Case{nullptr, "Eng", platform::CodePage::Cp1251}}) {
        // Takes away the file of the previous round; otherwise the last row would not test its
        // absence.
        fs::remove(App() / "codepage.ini");
        if (c.file) testkit::WriteBytes(App() / "codepage.ini", c.file);
        Setting("MAIN", "Lang", c.lang);
        // A new context each round, so the code page found in the round before cannot carry over.
        AppContext run;
        run.messages = &boxes;
        StationSettings settings;
        platform::InstanceLock lock;
        ASSERT_EQ(Main(run, settings, lock, hooks), StartupResult::Running) << (c.file ? c.file : "none");
        EXPECT_EQ(run.LangCode, c.lang);
        EXPECT_EQ(run.codePage, c.expected) << (c.file ? c.file : "none");
    }
}

TEST_F(Startup, SecondInstanceIsRefusedInTheChosenLanguage) {
    Setting("MAIN", "Lang", "Eng");
    // Stays alive to the end of the test and so plays the part of the station already running.
    platform::InstanceLock first;
    ASSERT_EQ(Main(ctx, s, first, hooks), StartupResult::Running);
    boxes.Clear();
    // The second start gets its own context and lock but the same hooks, and with them the same
    // lock file.
    AppContext second;
    second.messages = &boxes;
    StationSettings s2;
    platform::InstanceLock lock2;
    EXPECT_EQ(Main(second, s2, lock2, hooks), StartupResult::Ended);
    // The text follows Lang=Eng, so the settings are read before the lock is tried.
    EXPECT_EQ(Shown().back(), "Tarvix is processed!");
    // A refused start must neither take the lock from the first nor open another login.
    EXPECT_TRUE(first.Held());
    EXPECT_EQ(logins, 1);
}

TEST_F(Startup, TheRunningStationIsSeenByItsLockInTheProgramFolder) {
    // Whoever starts it: the lock lies in the program folder, not in a runtime folder of the user.
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // Copied, because the text getenv points to may change or vanish with the setenv that follows.
    const std::string saved = old ? old : "";
    ::setenv("XDG_RUNTIME_DIR", tmp_.path().c_str(), 1);
    // Without a name from the hooks, Main chooses the place itself: Temp in the program folder.
    hooks.instanceLockFile.clear();
    platform::InstanceLock lock;
    ASSERT_EQ(Main(ctx, s, lock, hooks), StartupResult::Running);
    EXPECT_EQ(platform::ReadHeldLockTitle((App() / "Temp" / "LUMBRA.EXE.lock").string()), "Lumbra");
    lock.Release();
    // The answer depends on the lock being held and not on a file lying there.
    EXPECT_EQ(platform::ReadHeldLockTitle((App() / "Temp" / "LUMBRA.EXE.lock").string()), std::nullopt);
    // A variable that was not set is removed again; an empty one would be a different state for
    // later tests.
    if (old) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1); else ::unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(Startup, GlobalTextsHaveFixedWidths) {
    fs::create_directories(App() / "Lang");
    WriteIni(App() / "Lang" / "Form_Main.Rus", "Global", "Error", "Ошибка");
    WriteIni(App() / "Lang" / "Form_Main.Rus", "Global", "AddressToDevelopers", std::string(40, 'a'));
    SetProgramPaths(ctx, App().string());
    LoadGlobalTexts(ctx);
    // Six letters are filled up with two blanks. The 40 letters of the address are cut to 26
    // behind a leading blank, and the missing reboot text becomes 26 blanks.
    EXPECT_EQ(ctx.ErrorText, "Ошибка  ");
    EXPECT_EQ(ctx.AddressText, " " + std::string(26, 'a'));
    EXPECT_EQ(ctx.RebootText, std::string(26, ' '));
}

TEST_F(Startup, UserFontMustMatchExactly) {
    SetProgramPaths(ctx, App().string());
    Setting("MAIN", "UserFont", "arial");
    CheckUserFont(ctx, {"Arial"});
    // Differing case is enough to miss the font, and the name is then emptied. Blanks around the
    // name, as in the second half, are removed before comparing.
    EXPECT_EQ(ctx.UserFont, "");
    Setting("MAIN", "UserFont", " Arial ");
    CheckUserFont(ctx, {"Arial"});
    EXPECT_EQ(ctx.UserFont, "Arial");
}

// Calls CreateDataFolders without a start, so paths and settings are filled in by hand.
TEST_F(Startup, ExtendedArchiveGetsTwelveMonthFoldersAYear) {
    ctx.WorkPath = (tmp_ / "work").string();
    ctx.BigExamsPath = (tmp_ / "big").string();
    fs::create_directories(tmp_ / "work");
    fs::create_directories(tmp_ / "big");
    s.ExtendedArc = 1;
    s.ConsoleCur = 2;
    CreateDataFolders(ctx, s, ctx.WorkPath);
    auto count = [](const fs::path& p) {
        // Counts direct entries only, so anything inside the month folders would not change the
        // result.
        return std::distance(fs::directory_iterator(p), fs::directory_iterator());
    };
    EXPECT_EQ(count(tmp_ / "big" / "TXT"), 25 * 12);  // 2000 … 2024
    EXPECT_EQ(count(tmp_ / "big" / "BMPS"), 25 * 12);
    EXPECT_TRUE(fs::is_directory(tmp_ / "big" / "BMPS" / "202412"));
    // The station number is written with two digits: ConsoleCur=2 gives Template02.
    EXPECT_TRUE(fs::is_directory(tmp_ / "work" / "Template02"));
    EXPECT_TRUE(fs::is_directory(tmp_ / "big" / "BibExams"));
    EXPECT_FALSE(fs::exists(tmp_ / "work" / "UXF"));
}

// Sets up three obstacles: a month folder with a file in it, one without write permission, and a
// plain file bearing the name of a month.
TEST_F(Startup, MonthFoldersThereAlreadyAreKeptAndOnesInTheWayRepaired) {
    ctx.WorkPath = (tmp_ / "work").string();
    ctx.BigExamsPath = (tmp_ / "big").string();
    s.ExtendedArc = 1;
    fs::create_directories(tmp_ / "work");
    fs::create_directories(tmp_ / "big" / "TXT" / "200001");
    testkit::WriteBytes(tmp_ / "big" / "TXT" / "200001" / "kept.txt", "kept");
    fs::create_directories(tmp_ / "big" / "BMPS" / "200002");
    fs::permissions(tmp_ / "big" / "BMPS" / "200002", fs::perms::owner_write, fs::perm_options::remove);
    testkit::WriteBytes(tmp_ / "big" / "TXT" / "200003", "a file where a month folder belongs");
    CreateDataFolders(ctx, s, ctx.WorkPath);
    // Existing folders are not emptied or made anew, so the file in them survives.
    EXPECT_EQ(testkit::ReadBytes(tmp_ / "big" / "TXT" / "200001" / "kept.txt"), "kept");
    EXPECT_NE(fs::status(tmp_ / "big" / "BMPS" / "200002").permissions() & fs::perms::owner_write, fs::perms::none);
    // The plain file has given way to a folder of the same name.
    EXPECT_TRUE(fs::is_directory(tmp_ / "big" / "TXT" / "200003"));
    EXPECT_TRUE(fs::is_directory(tmp_ / "big" / "BMPS" / "200003"));
}

}  // namespace
}  // namespace core::testing
