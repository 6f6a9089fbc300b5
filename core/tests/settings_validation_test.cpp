/*
 * Checks how LoadSettings treats values it cannot accept: some end the start with a critical
 * message, some bring a warning and switch a feature off, and others are replaced without a word.
 * LoadWith writes the standard file, applies the changes and returns the result of the load, so a
 * test can expect either EndProgram or Continue. After that the tests compare the messages in
 * boxes, the settings in s and the folders in ctx. The rule that two folders must differ rests on
 * SameFolder, which is tested by itself at the end.
 */
#include "core/settings_validation.h"

#include <gtest/gtest.h>

#include "core/main_settings_file.h"
#include "core/tests/settings_fixture.h"

namespace core::testing {
namespace {

using platform::ui::MsgIcon;

struct KeyValue {
    std::string_view section, key, value;
};

// Which of the three message forms applies depends on the check and not on the section: ArcDrive
// and TempDrive stand in [MAIN] too, yet are reported in the form of FileKey.
std::string MainKey(std::string_view key) {
    return "Invalid key values " + std::string(key) + " in section [Main] of \"Lumbra.Ini\".";
}
// Names the file but no section.
std::string FileKey(std::string_view key) {
    return "Invalid value of key \"" + std::string(key) + "\" in initialization file \"Lumbra.Ini\".";
}
// Used for the keys of [Device] and [Archive], where the message gives the section as well.
std::string SectionKey(std::string_view section, std::string_view key) {
    return "Invalid value of key \"" + std::string(key) + "\" in section [" + std::string(section) +
           "] of \"Lumbra.Ini\".";
}

class SettingsValidationTest : public SettingsFixture {
  protected:
    // Returns the result instead of asserting it, because the tests here need failed loads as well
    // as good ones. File, messages, settings and folders are all reset first, so calls can follow
    // one another in a loop.
    SettingsResult LoadWith(std::initializer_list<KeyValue> changes) {
        WriteIni(Golden());
        for (const KeyValue& kv : changes) Set(kv.section, kv.key, kv.value);
        boxes.Clear();
        s = StationSettings{};
        ctx.WorkPath = ctx.AppPath;
        // The load may set this path or leave it alone. Emptied here, it shows which of the two
        // happened.
        ctx.BigExamsPath.clear();
        return LoadSettings(ctx, s);
    }
};

// A row gives the edits and the one message expected. Where a row has several changes, the others
// set the scene, and the message shows which key is blamed.
TEST_F(SettingsValidationTest, BadValuesEndTheStartWithTheMessageNamingTheKey) {
    struct Case {
        std::initializer_list<KeyValue> changes;
        std::string message;
    };
    // ConsoleCur may not exceed ConsoleNum: 4 of 3 is refused. User has to equal ConsoleCur, so
    // station 2 with User=1 fails on User. The number must also be written plainly: "01" and "1.0"
    // are refused for User. Work, backup and reserved backup folders have to differ, and spelling
    // does not help: with work folder "E:\Work", the path "e:\work\..\Work\" is the same place.
    // The [Archive] rows lie just outside their limits, for example 4095 where 4096 passes.
    const Case cases[] = {
        {{{"MAIN", "Preferens", "2"}}, MainKey("Preferens")},
        {{{"MAIN", "ConsoleNum", "1"}, {"MAIN", "User", "3"}}, MainKey("User")},
        {{{"MAIN", "ConsoleNum", "1"}, {"MAIN", "ConsoleCur", "2"}, {"MAIN", "User", "1"}},
         MainKey("ConsoleCur")},
        {{{"MAIN", "ConsoleNum", "3"}, {"MAIN", "ConsoleCur", "4"}}, MainKey("ConsoleCur")},
        {{{"MAIN", "ConsoleNum", "3"}, {"MAIN", "ConsoleCur", "2"}, {"MAIN", "User", "1"}}, MainKey("User")},
        {{{"MAIN", "ConsoleNum", "0"}}, MainKey("ConsoleNum")},
        {{{"MAIN", "ConsoleNum", "two"}}, MainKey("ConsoleNum")},
        {{{"MAIN", "ConsoleNum", ""}}, MainKey("ConsoleNum")},
        {{{"MAIN", "ConsoleNum", "3000000000"}}, MainKey("ConsoleNum")},
        {{{"MAIN", "ConsoleCur", "0"}}, MainKey("ConsoleCur")},
        {{{"MAIN", "ReadOnly", "no"}}, MainKey("ReadOnly")},
        {{{"MAIN", "User", "01"}}, MainKey("User")},
        {{{"MAIN", "User", "1.0"}}, MainKey("User")},
        {{{"MAIN", "User", "0"}}, MainKey("User")},
        {{{"MAIN", "XRay", "2"}}, MainKey("XRay")},
        {{{"Device", "IntID", "1a2"}}, SectionKey("Device", "IntID")},
        {{{"Device", "IntID", "1 2"}}, SectionKey("Device", "IntID")},
        {{{"BACKUP", "UseBackup", "2"}}, FileKey("UseBackup")},
        {{{"BACKUP", "BackupPath", "D:"}}, FileKey("BackupPath")},
        {{{"BACKUP", "BackupPath", "d:\\"}}, FileKey("BackupPath")},
        {{{"MAIN", "WorkPath", "E:\\Work"}, {"BACKUP", "BackupPath", "E:\\WORK"}}, FileKey("BackupPath")},
        {{{"MAIN", "WorkPath", "E:\\Work"}, {"BACKUP", "BackupPath", "e:\\work\\..\\Work\\"}},
         FileKey("BackupPath")},
        {{{"BACKUP", "UseReservedBackup", "2"}}, FileKey("UseReservedBackup")},
        {{{"BACKUP", "UseReservedBackup", "1"}, {"BACKUP", "ReservedBackupPath", "e:"}},
         FileKey("ReservedBackupPath")},
        {{{"BACKUP", "UseReservedBackup", "1"}, {"BACKUP", "ReservedBackupPath", "D:\\"}},
         FileKey("ReservedBackupPath")},
        {{{"MAIN", "ArcDrive", "O"}}, FileKey("ArcDrive")},
        {{{"MAIN", "TempDrive", ""}}, FileKey("TempDrive")},
        {{{"Archive", "MaxSize", "1199999"}}, SectionKey("Archive", "MaxSize")},
        {{{"Archive", "MaxSize", "60147483648"}}, SectionKey("Archive", "MaxSize")},
        {{{"Archive", "MinSize", "1000001"}}, SectionKey("Archive", "MinSize")},
        {{{"Archive", "MinSize", "999"}, {"Archive", "MaxSize", "2000000"}},
         SectionKey("Archive", "MinSize")},
        {{{"Archive", "CriticalSize", "499999999"}}, SectionKey("Archive", "CriticalSize")},
        {{{"Archive", "CriticalSize", "1000000000000"}}, SectionKey("Archive", "CriticalSize")},
        {{{"Archive", "ClusterSize", "1048577"}}, SectionKey("Archive", "ClusterSize")},
        {{{"Archive", "ClusterDataSize", "4095"}}, SectionKey("Archive", "ClusterDataSize")},
        {{{"Archive", "ClusterDataSize", "1048577"}}, SectionKey("Archive", "ClusterDataSize")},
        {{{"Archive", "ClusterDataSize", "big"}}, SectionKey("Archive", "ClusterDataSize")},
    };
    // The work folder of two rows has to exist. With one that cannot be written the load gives a
    // warning and skips the backup settings, and the BackupPath check would not be reached.
    fs::create_directories(Path("drives/E/Work"));
    for (const Case& c : cases) {
        // Several rows expect the same message, so the trace adds the first changed key and its
        // value.
        SCOPED_TRACE(c.message + " after " + std::string(c.changes.begin()->key) + "=" +
                     std::string(c.changes.begin()->value));
        EXPECT_EQ(LoadWith(c.changes), SettingsResult::EndProgram);
        // back() on an empty vector is undefined, so the row loop stops here if no message came.
        ASSERT_FALSE(boxes.shown().empty());
        // The last box is the one that matters, as it belongs to the check that ended the load.
        EXPECT_EQ(boxes.shown().back().text, c.message);
        EXPECT_EQ(boxes.shown().back().icon, MsgIcon::Critical);
        // The program ends at the failing check: nothing after it reads or writes.
        EXPECT_EQ(s.OrigImageLimit, 0);
    }
}

// Counterpart of the table above: values on the permitted side of the limits load without a
// message.
TEST_F(SettingsValidationTest, BoundaryValuesPass) {
    // ConsoleNum=1.5 admits station 2, which ConsoleNum=1 refuses, so the fraction is not simply
    // cut off. ClusterDataSize passes at both ends, 4096 and 1048576. An empty ReservedBackupPath
    // is accepted even with its switch on.
    const std::initializer_list<KeyValue> passing[] = {
        {{"MAIN", "ConsoleNum", "1"}, {"MAIN", "User", "1"}},
        {{"MAIN", "ConsoleNum", "3"}, {"MAIN", "ConsoleCur", "2"}, {"MAIN", "User", "2"}},
        {{"MAIN", "ConsoleNum", "1.5"}, {"MAIN", "ConsoleCur", "2"}, {"MAIN", "User", "2"}},
        {{"Archive", "MaxSize", "1400000"}, {"Archive", "MinSize", "1000000"}},
        {{"Archive", "MaxSize", "60147483647"}, {"Archive", "MinSize", "20147483647"}},
        {{"Archive", "CriticalSize", "999999995904"}},
        {{"Archive", "ClusterDataSize", "4096"}, {"Archive", "ClusterSize", "0"}},
        {{"Archive", "ClusterDataSize", "1048576"}},
        {{"BACKUP", "UseReservedBackup", "1"}, {"BACKUP", "ReservedBackupPath", ""}},
    };
    for (const auto& changes : passing) {
        SCOPED_TRACE(std::string(changes.begin()->key) + "=" + std::string(changes.begin()->value));
        EXPECT_EQ(LoadWith(changes), SettingsResult::Continue);
        // Continue alone would not be enough, since a load that only warns returns it too.
        EXPECT_TRUE(boxes.shown().empty());
    }
}

// A missing key is not treated like a bad one: "big" ends the program, while a missing
// ClusterDataSize becomes 8192 and is written into the file without a message.
TEST_F(SettingsValidationTest, MissingClusterDataSizeIsWrittenAsDefault) {
    WriteIni(GoldenWithout({"ClusterDataSize=8192"}));
    EXPECT_EQ(LoadSettings(ctx, s), SettingsResult::Continue);
    EXPECT_EQ(s.ClusterDataSize, 8192);
    EXPECT_EQ(Get("Archive", "ClusterDataSize"), "8192");
    EXPECT_TRUE(boxes.shown().empty());
}

// Blanks around the value are dropped first, so " 042 " gives "042". Anything shorter than three
// characters becomes "000" and is not padded: "7" does not turn into "007".
TEST_F(SettingsValidationTest, StationCodeIsTheFirstThreeCharactersOrZeros) {
    struct Case {
        std::string_view intId, code;
    };
    // " ab " passes although it holds letters, because with two characters it takes the zeros.
    // "1a2" in the table of bad values ends the program.
    for (const Case& c : {Case{"12345", "123"}, Case{"7", "000"}, Case{" ab ", "000"}, Case{" 042 ", "042"},
                          Case{"", "000"}}) {
        SCOPED_TRACE(c.intId);
        EXPECT_EQ(LoadWith({{"Device", "IntID", c.intId}}), SettingsResult::Continue);
        EXPECT_EQ(s.StationCode, c.code);
    }
    WriteIni(GoldenWithout({"IntID=100"}));
    EXPECT_EQ(LoadSettings(ctx, s), SettingsResult::Continue);
    EXPECT_EQ(s.StationCode, "000");
}

// A work folder that cannot be reached does not stop the start. The backup checks are passed over,
// which is why a BackupPath equal to the work folder is not reported here.
TEST_F(SettingsValidationTest, UnwritableWorkFolderWarnsAndSkipsTheFolderAndBackupSettings) {
    EXPECT_EQ(LoadWith({{"MAIN", "WorkPath", "Q:\\Missing"},
                        {"BACKUP", "BackupPath", "Q:\\Missing"},
                        {"Collimator", "CollimatorType", "1"},
                        {"Authorization", "DiagAuthor", "1"}}),
              SettingsResult::Continue);

    // The size is asserted because the next lines index the first box.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Invalid value of key \"WorkPath\" in initialization file \"Lumbra.Ini\" or network error.");
    EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(s.WorkPathUnavailable);
    // The three settings stay at the zeros of a fresh StationSettings, although the file sets
    // CollimatorType and DiagAuthor to 1.
    EXPECT_EQ(s.UseBackup, 0);
    EXPECT_EQ(s.CollimatorType, 0);
    EXPECT_EQ(s.DiagAuthor, 0);
    // Still empty from LoadWith: the fallback to the work folder is skipped as well.
    EXPECT_EQ(ctx.BigExamsPath, "");
    // The settings reading takes the folder from the key all the same.
    EXPECT_EQ(ctx.WorkPath, "Q:\\Missing");
}

// The Lang key of the same file decides the text, so the language has to be known before the
// backup folder is tried.
TEST_F(SettingsValidationTest, UnwritableBackupFolderWarnsInTheLanguageAndSwitchesBackupOff) {
    struct Case {
        std::string_view lang, warning;
    };
    // Texts are compared in full, including the blank at the start of the English one.
    for (const Case& c : {Case{"Rus",
                               "Резервный жесткий диск не функционирует. Работа возможна, однако архивация и "
                               "резервирование данных не возможны. Обратитесь в сервисную службу"},
                          Case{"Eng", " \"BackupPath\" is not found."}}) {
        SCOPED_TRACE(c.lang);
        EXPECT_EQ(LoadWith({{"MAIN", "Lang", c.lang}, {"BACKUP", "BackupPath", "F:\\Backup"}}),
                  SettingsResult::Continue);
        EXPECT_EQ(Shown(), std::vector<std::string>{std::string(c.warning)});
        EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Warning);
        // The switch goes off after the failed write, for this run's settings, while loading goes
        // on.
        EXPECT_EQ(s.UseBackup, 0);
        // UseBackup was read as 1, so the rest of the backup settings are read.
        EXPECT_EQ(s.BackupPeriod, 7);
    }
}

TEST_F(SettingsValidationTest, BackupSwitchesAndValuesAsRead) {
    EXPECT_EQ(LoadWith({{"BACKUP", "BackupPeriod", "3"}, {"BACKUP", "UXFBackup", "4"}}),
              SettingsResult::Continue);
    // Neither number is kept: BackupPeriod=3 becomes 0, where the unchanged file gives 7, and
    // UXFBackup=4 counts as on.
    EXPECT_EQ(s.BackupPeriod, 0);
    EXPECT_EQ(s.UseUxfBackup, 1);
    EXPECT_EQ(s.BackupPath, "E:");

    // With backup off the keys below it are not read, not even the bad ones.
    EXPECT_EQ(LoadWith({{"BACKUP", "UseBackup", "0"}, {"BACKUP", "UseReservedBackup", "7"}}),
              SettingsResult::Continue);
    EXPECT_EQ(s.UseBackup, 0);
    EXPECT_EQ(s.BackupPath, "");
    EXPECT_EQ(s.BackupPeriod, 0);
}

TEST_F(SettingsValidationTest, FolderJoystickAuthorizationAndArchiveValues) {
    // Made before the load, because a folder that cannot be written is replaced by the work
    // folder, as the second half shows.
    fs::create_directories(Path("drives/D/Big"));
    EXPECT_EQ(LoadWith({{"MAIN", "BigExamsPath", "D:\\Big"},
                        {"Authorization", "UseAuthorization", "1"},
                        {"Authorization", "OrganAuthor", "2"},
                        {"Authorization", "LabAuthor", "x"},
                        {"Joysticks", "Button3", "Zoom"},
                        {"Device", "MakeAbort", "1"},
                        {"Main", "PatientDataCheck", "2"},
                        {"TEST", "IgnoreListError", "0"}}),
              SettingsResult::Continue);
    EXPECT_EQ(ctx.BigExamsPath, "D:\\Big");
    EXPECT_EQ(s.UseAuthorization, 1);
    EXPECT_EQ(s.OrganAuthor, 2);
    // "x" is not a number and leaves the right at 0 without a message.
    EXPECT_EQ(s.LabAuthor, 0);
    // Buttons are numbered from 1 in the file and from 0 in the array, so Button3 lands at index
    // 2.
    EXPECT_EQ(s.JoystickButtonActions[2], "Zoom");
    EXPECT_EQ(s.MakeAbort, 1);
    EXPECT_EQ(s.PatientDataCheckType, 2);
    EXPECT_EQ(s.IgnoreListError, 0);
    // The size is held multiplied by 10000. The product, 5010000000000, does not fit into 32 bits,
    // hence the LL.
    EXPECT_EQ(s.ArchiveCriticalSize, 501000000LL * 10000);
    EXPECT_EQ(s.OrigImageLimit, 600);
    EXPECT_EQ(s.SaveOriginals, 1);

    // A big-examinations folder that cannot be written falls back to the work folder.
    EXPECT_EQ(LoadWith({{"MAIN", "BigExamsPath", "D:\\Nowhere"}}), SettingsResult::Continue);
    // "D:" is the work folder of the unchanged file. No message accompanies the fallback.
    EXPECT_EQ(ctx.BigExamsPath, "D:");
    EXPECT_TRUE(boxes.shown().empty());
}

// The outcome depends on the machine, so the test is skipped where a joystick device exists.
// Without one the load goes on, with one message and the joystick off.
TEST_F(SettingsValidationTest, JoystickThatDoesNotAnswerIsSwitchedOff) {
    if (fs::exists("/dev/input/js0")) GTEST_SKIP() << "a joystick is attached";
    EXPECT_EQ(LoadWith({{"Joysticks", "UseJoysticks", "5"}}), SettingsResult::Continue);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Joystick is not found"});
    EXPECT_EQ(s.UseJoysticks, 0);
}

// Case, a closing backslash and ".." make no difference, while "D:\Data2" is a different folder
// even though "D:\Data" is the start of its name. Two empty paths are equal, but an empty one does
// not match a drive.
TEST(SameFolderTest, ComparesResolvedFoldersNotTexts) {
    testkit::TempDir tmp;
    // Has to stay alive during the comparisons, as it directs the drive letters to the temporary
    // folder. Declared after tmp, it is destroyed before it.
    platform::ScopedDriveMap drives(platform::DriveMap(tmp.path() / "drives"));
    fs::create_directories(tmp.path() / "drives" / "D" / "Data");
    EXPECT_TRUE(SameFolder("D:", "d:\\"));
    EXPECT_TRUE(SameFolder("D:\\Data", "d:\\data\\"));
    EXPECT_TRUE(SameFolder("D:\\Data\\..", "D:"));
    EXPECT_TRUE(SameFolder("", ""));
    EXPECT_FALSE(SameFolder("D:", "E:"));
    EXPECT_FALSE(SameFolder("D:\\Data", "D:\\Data2"));
    EXPECT_FALSE(SameFolder("", "D:"));
}

}  // namespace
}  // namespace core::testing
