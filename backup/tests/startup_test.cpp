// Start-up of the backup tool: its refusals, what it writes back and what it prepares.
#include <gtest/gtest.h>

#include <functional>

#include "backup/tests/backup_fixture.h"
#include "core/backup_swap.h"

namespace backup::testing {
namespace {

using StartTest = BackupFixture;

// Runs start-up against changed settings, drive labels and program folders and checks whether it
// goes on, which message it shows and what it writes. These tests share the fixture's settings
// file and recorded boxes, so the loops clear the boxes before a case and call Start() only after
// its settings are written. The swap tests at the end need no running program: one parses journal
// text, the other builds a folder tree, lets SwapInStaging bring the staged files in and SwapBack
// return the replaced ones.
TEST_F(StartTest, RefusalsAndWriteBacks) {
    const std::string work = Work().string();
    // The folder has to exist, so that the case with "\\sub" is refused for lying inside the work
    // folder and not for being absent; both would show the same message.
    fs::create_directories(Work() / "sub");
    // An empty message means that Start() must return true and show no box. A null writtenKey
    // skips the look into the file afterwards. For example, a removed BackupPeriod starts silently
    // and is read back as 7, while a removed UseBackup is refused and still written as 0.
    struct Case {
        const char* section;
        const char* key;
        std::string value;  // "<remove>" removes the key
        std::string message;  // "" when the start goes on
        const char* writtenKey;
        const char* written;
    } cases[] = {
        {"BACKUP", "UseBackup", "<remove>",
         "Invalid value of key \"UseBackup\" in section [BACKUP] of \"Lumbra.Ini\".", "UseBackup", "0"},
        {"BACKUP", "UseBackup", "0", "UseBackup=0", "UseBackup", "0"},
        {"BACKUP", "UseBackup", "2", "Invalid value of key \"UseBackup\" in section [BACKUP] of \"Lumbra.Ini\".",
         nullptr, nullptr},
        {"BACKUP", "BackupPath", (tmp / "WORK").string(),
         "Invalid value of key \"BackupPath\" in initialization file \"Lumbra.Ini\".", nullptr, nullptr},
        {"BACKUP", "BackupPath", work + "/", "Invalid value of key \"BackupPath\" in initialization file \"Lumbra.Ini\".",
         nullptr, nullptr},
        {"BACKUP", "BackupPath", work + "\\sub",
         "Invalid value of key \"BackupPath\" in initialization file \"Lumbra.Ini\".", nullptr, nullptr},
        {"BACKUP", "BackupPath", (tmp / "nowhere").string(),
         "Invalid value of key \"BackupPath\" in initialization file \"Lumbra.Ini\".", nullptr, nullptr},
        {"BACKUP", "UseReservedBackup", "2",
         "Invalid value of key \"UseReservedBackup\" in initialization file \"Lumbra.Ini\".", nullptr, nullptr},
        {"BACKUP", "UseReservedBackup", "-1", "", "UseReservedBackup", "-1"},
        {"BACKUP", "UseReservedBackup", "<remove>", "", "UseReservedBackup", "0"},
        {"BACKUP", "BackupPeriod", "3", "", "BackupPeriod", "3"},
        {"BACKUP", "BackupPeriod", "<remove>", "", "BackupPeriod", "7"},
        {"BACKUP", "UxfBackup", "5", "", "UxfBackup", "5"},
        {"MAIN", "User", "", "Invalid section \"Main\" in initialization file \"Lumbra.Ini\".", nullptr, nullptr},
        {"MAIN", "ExtArcImageType", "x", "Invalid section \"Main\" in initialization file \"Lumbra.Ini\".", nullptr,
         nullptr},
        {"MAIN", "ConsoleCur", "2", "ConsoleCur=2", nullptr, nullptr},
        {"MAIN", "ConsoleCur", "x", "Invalid key values in section [Main] of \"Lumbra.Ini\".", nullptr, nullptr},
        {"MAIN", "WorkPath", (tmp / "gone").string(),
         "Invalid value of key \"WorkPath\" in initialization file \"Lumbra.Ini\" or network error.", nullptr,
         nullptr},
    };
    // Taken before a case changes anything. The loop writes the whole file back each time, so a
    // key removed or a default written by one case cannot reach the next.
    const std::string pristine = testkit::ReadBytes(Ini());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        testkit::WriteBytes(Ini(), pristine);
        boxes.Clear();
        // The marker keeps a missing key apart from an empty value, which is a case of its own:
        // User is set to "" and refused.
        if (c.value == "<remove>")
            Remove(c.section, c.key);
        else
            Set(c.section, c.key, c.value);
        EXPECT_EQ(Start(), c.message.empty());
        EXPECT_EQ(Shown(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        if (!boxes.shown().empty()) {
            // Only the unreachable work folder is a warning: a network may come back.
            EXPECT_EQ(boxes.shown()[0].icon, std::string(c.key) == "WorkPath" ? platform::ui::MsgIcon::Warning
                                                                              : platform::ui::MsgIcon::Critical);
        }
        if (c.writtenKey) {
            EXPECT_EQ(Get(c.section, c.writtenKey), c.written);
        }
    }
    // The held values of those that passed.
    testkit::WriteBytes(Ini(), pristine);
    // Three values that start-up accepts without a message but holds as 0. The file keeps what was
    // written, as the table shows for BackupPeriod: 3 in the file, 0 in the program.
    Set("BACKUP", "BackupPeriod", "3");
    Set("BACKUP", "UxfBackup", "-2");
    Set("BACKUP", "UseReservedBackup", "-1");
    ASSERT_TRUE(Start());
    EXPECT_EQ(parts->st.BackupPeriod, 0);
    EXPECT_EQ(parts->st.UxfBackup, 0);
    EXPECT_EQ(parts->st.UseReservedBackup, 0);
    EXPECT_EQ(parts->st.ExtArcImageType, "bmp");
    EXPECT_TRUE(parts->windows->login());

    // The settings file missing.
    boxes.Clear();
    fs::remove(Ini());
    EXPECT_FALSE(Start());
    EXPECT_EQ(Shown(), std::vector<std::string>{"File \"Lumbra.Ini\" is absent or corrupted."});
    EXPECT_EQ(boxes.shown()[0].icon, platform::ui::MsgIcon::None);
}

// Letter case counts in the label and surrounding spaces do not: "backup" is refused on R:, while
// " BACKUP " passes on R:\. The work folder is refused as reserved location even with the right
// label.
TEST_F(StartTest, TheReservedDrivesLabel) {
    Set("BACKUP", "UseReservedBackup", "1");
    fs::create_directories(Reserved() / "sub");
    struct Case {
        std::string path, label;
        bool starts;
    } cases[] = {
        {"R:", "backup", false},
        {"R:\\", " BACKUP ", true},
        {"R:\\sub", "backup", true},  // below a root: no label to check
        {(tmp / "work").string(), "BACKUP", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.label);
        boxes.Clear();
        Set("BACKUP", "ReservedBackupPath", c.path);
        testkit::WriteBytes(Reserved() / ".volume-label", c.label);
        EXPECT_EQ(Start(), c.starts);
        // The text is compared only for the label refusal; for the work folder only the refusal
        // itself is checked.
        if (!c.starts && c.path == "R:") {
            EXPECT_EQ(Shown(), std::vector<std::string>{
                                   "Label of volume of backup drive is not \"BACKUP\". Replace backup drive."});
        }
    }
    boxes.Clear();
    Set("BACKUP", "ReservedBackupPath", "Q:");
    EXPECT_FALSE(Start());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Disk Q: is not found."});
}

TEST_F(StartTest, LanguageFilesMoveIntoLangAndTheCopyLibraryIsNeeded) {
    // One start moves 30 files: of these 31, a single one is still in the program folder at the
    // end.
    for (int i = 0; i < 31; ++i) testkit::WriteBytes(App() / ("Form_X" + std::to_string(i) + ".Eng"), "[a]\r\n");
    fs::remove_all(App() / "Error");
    hooks.copyLibraryPresent = false;
    // The refusal comes after the preparing steps. Start() returns false and opens no login
    // window, yet the files have been moved and the Error folder made again.
    EXPECT_FALSE(Start());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Vemrix.dll not found!"});
    EXPECT_FALSE(parts->windows->login());
    int left = 0;
    for (const auto& e : fs::directory_iterator(App()))
        if (e.path().extension() == ".Eng") ++left;
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(fs::exists(App() / "Lang/Form_X0.Eng"));
    EXPECT_TRUE(fs::is_directory(App() / "Error"));
    EXPECT_EQ(Get("Main", "Lang"), "Eng");
}

// A journal must come back from its text unchanged, with a path holding a backslash and with both
// kinds of aside name: the fixed .previous and Restore followed by fourteen digits.
TEST(SwapJournal, ReadsOnlyJournalsOfItsOwn) {
    core::SwapJournal j{core::SwapPhase::Checked, {{"/srv/basic", ".previous"}, {"E:\\work", "Restore20240305090503"}}};
    auto back = core::ParseSwapJournal(core::SwapJournalText(j));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->phase, core::SwapPhase::Checked);
    ASSERT_EQ(back->roots.size(), 2u);
    EXPECT_EQ(back->roots[1].root, "E:\\work");
    EXPECT_EQ(back->roots[1].aside, "Restore20240305090503");
    // Refused here are an unknown phase, the aside name "..", which would lead out of the root, a
    // Restore name with 4 digits instead of 14, an empty path, a root count larger than the
    // sections that follow (Roots=2 with only Root1), and an empty text.
    const char* refused[] = {
        "[Swap]\r\nPhase=done\r\nRoots=1\r\n[Root1]\r\nPath=/a\r\nAside=.previous\r\n",
        "[Swap]\r\nPhase=checked\r\nRoots=1\r\n[Root1]\r\nPath=/a\r\nAside=..\r\n",
        "[Swap]\r\nPhase=checked\r\nRoots=1\r\n[Root1]\r\nPath=/a\r\nAside=Restore2024\r\n",
        "[Swap]\r\nPhase=checked\r\nRoots=1\r\n[Root1]\r\nPath=\r\nAside=.previous\r\n",
        "[Swap]\r\nPhase=checked\r\nRoots=2\r\n[Root1]\r\nPath=/a\r\nAside=.previous\r\n",
        "[Swap]\r\nPhase=checked\r\nRoots=9\r\n",
        "",
    };
    for (const char* text : refused) EXPECT_FALSE(core::ParseSwapJournal(text)) << text;
}

// A swap taken up again from each point a killed run can leave it at ends the same way:
// the new files in, the files they replaced aside, every other file where it was; and a
// roll-back from there puts the replaced files back.
TEST(SwapInStaging, EveryInterruptedStepEndsWithTheNewFilesAndTheOthersInPlace) {
    // The before functions make by hand the moves a run had finished when it was killed: old files
    // go aside first, and only then do new ones come in from .staging.
    struct Case {
        const char* name;
        std::function<void(const fs::path& root)> before;  // the steps the killed run got through
    } cases[] = {
        {"nothing moved", [](const fs::path&) {}},
        {"old folder aside",
         [](const fs::path& r) {
             // The whole folder goes aside and takes keep.txt with it, although only a.bmp has a
             // replacement. The swap has to bring keep.txt back.
             fs::create_directories(r / ".previous");
             fs::rename(r / "BMP", r / ".previous/BMP");
         }},
        {"new folder in, others still aside",
         [](const fs::path& r) {
             // With the new BMP already in, .staging no longer tells which of its files were new.
             // keep.txt must still return, while the old a.bmp must stay aside.
             fs::create_directories(r / ".previous");
             fs::rename(r / "BMP", r / ".previous/BMP");
             fs::rename(r / ".staging/BMP", r / "BMP");
         }},
        {"one old file aside",
         [](const fs::path& r) {
             // Here only the single file has moved, so y.gif is still in its place beside the gap.
             fs::create_directories(r / ".previous/BMPS/202401");
             fs::rename(r / "BMPS/202401/x.gif", r / ".previous/BMPS/202401/x.gif");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir tmp;
        const fs::path root = tmp / "basic";
        // Only BMP/a.bmp and BMPS/202401/x.gif also occur among the staged files, so these two
        // alone may end up in .previous.
        const TreeContents old = {{"BMP/a.bmp", "old a"},         {"BMP/keep.txt", "other"},
                                  {"BMPS/202401/x.gif", "old x"}, {"BMPS/202401/y.gif", "other y"},
                                  {"Exams/notes.txt", "kept"}};
        const TreeContents staged = {{"BMP/a.bmp", "new a"}, {"BMP/b.bmp", "new b"}, {"BMPS/202401/x.gif", "new x"},
                                     {"IXO/1.ixo", "new 1"}, {"TXT/202401/t.txt", "new t"}};
        auto write = [](const fs::path& p, const std::string& bytes) {
            fs::create_directories(p.parent_path());
            testkit::WriteBytes(p, bytes);
        };
        for (const auto& [rel, bytes] : old) write(root / rel, bytes);
        for (const auto& [rel, bytes] : staged) write(root / ".staging" / rel, bytes);
        // An empty IXO folder already stands in the root, so 1.ixo must go into an existing
        // folder, while TXT is new altogether.
        fs::create_directories(root / "IXO");
        c.before(root);

        const core::SwapRoot r{root.string(), std::string(core::kPreviousFolder)};
        EXPECT_TRUE(core::SwapInStaging(r));
        // Old files overlaid with the staged ones: 5 + 5 with 2 paths in common makes 8. What lies
        // aside is compared separately and is not part of this set.
        TreeContents expected = old;
        for (const auto& [rel, bytes] : staged) expected[rel] = bytes;
        EXPECT_EQ(ReadTree(root / ".previous"), (TreeContents{{"BMP/a.bmp", "old a"}, {"BMPS/202401/x.gif", "old x"}}));
        EXPECT_EQ(ReadTree(root / ".staging"), TreeContents{});
        EXPECT_EQ(ReadTree(root), expected);

        EXPECT_TRUE(core::SwapBack(r));
        // The roll-back returns the two replaced files only. Files that replaced nothing, such as
        // BMP/b.bmp and IXO/1.ixo, stay in the root.
        expected["BMP/a.bmp"] = "old a";
        expected["BMPS/202401/x.gif"] = "old x";
        EXPECT_EQ(ReadTree(root), expected);
    }
}

}  // namespace
}  // namespace backup::testing
