/*
 * Checks how the main settings file is found, repaired and loaded. EnsureMainSettingsFile takes a
 * file with content as it is, else restores the spare copy from SaveConfig, else shows a message
 * and writes the defaults. LoadSettings goes through the same steps before it fills s and ctx, and
 * returns EndProgram when the file cannot be made. Loading may itself add keys, so tests compare
 * the file's text with Golden() or a literal.
 */
#include "core/main_settings_file.h"

#include <gtest/gtest.h>

#include "core/tests/settings_fixture.h"
#include "platform/sys/files.h"

namespace core::testing {
namespace {

using platform::ui::MsgIcon;

constexpr std::string_view kAbsent =
    "File \"Lumbra.Ini\" is absent or corrupted. The new file will be created.";

class MainSettingsFileTest : public SettingsFixture {};

TEST_F(MainSettingsFileTest, MissingOrEmptyFileWithoutUsableSpareIsCreatedWithTheDefaults) {
    struct Case {
        const char* name;
        bool emptyMain;
        bool emptySpare;
    };
    // A spare of 0 bytes is as useless as none: all three cases end in the defaults and one
    // message.
    for (const Case& c : {Case{"missing, no spare", false, false}, Case{"empty, no spare", true, false},
                          Case{"missing, empty spare", false, true}}) {
        SCOPED_TRACE(c.name);
        fs::remove(IniFile());
        fs::remove(Path("app/SaveConfig/lumbra.ini"));
        if (c.emptyMain) WriteIni("");
        if (c.emptySpare) testkit::WriteBytes(Path("app/SaveConfig/lumbra.ini"), "");
        boxes.Clear();

        EXPECT_EQ(EnsureMainSettingsFile(ctx), SettingsResult::Continue);

        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, kAbsent);
        EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::None);
        EXPECT_EQ(IniText(), Golden());
        EXPECT_FALSE(fs::exists(Path("app/lumbra.ini.new")));
    }
}

TEST_F(MainSettingsFileTest, MissingFileIsRestoredSilentlyFromTheSpareCopy) {
    const std::string spare = "[MAIN]\r\nConsoleNum=1\r\nUser=1\r\n";
    testkit::WriteBytes(Path("app/SaveConfig/lumbra.ini"), spare);
    for (bool emptyMain : {false, true}) {
        // The first pass has restored the file, so it must go before the second pass puts an empty
        // one in its place.
        fs::remove(IniFile());
        if (emptyMain) WriteIni("");
        EXPECT_EQ(EnsureMainSettingsFile(ctx), SettingsResult::Continue);
        EXPECT_EQ(IniText(), spare);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MainSettingsFileTest, FileWithAnyContentIsUsedUnchanged) {
    testkit::WriteBytes(Path("app/SaveConfig/lumbra.ini"), "[MAIN]\r\nUser=1\r\n");
    // One byte is enough for the file to count as present; its content is not judged and the spare
    // is ignored.
    WriteIni("x");
    EXPECT_EQ(EnsureMainSettingsFile(ctx), SettingsResult::Continue);
    EXPECT_EQ(IniText(), "x");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MainSettingsFileTest, FileThatCannotBeCreatedEndsTheProgram) {
    // A folder that does not exist makes the writing fail. The message about the absent file comes
    // first, then the critical one, and the folder is not created on the way.
    ctx.AppPath = Path("no-such-folder").string();
    ctx.MainIniPath = ctx.AppPath + "/lumbra.ini";

    EXPECT_EQ(LoadSettings(ctx, s), SettingsResult::EndProgram);

    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, kAbsent);
    EXPECT_EQ(boxes.shown()[1].text, "Can't create \"Lumbra.Ini\". Contact with developers, please.");
    EXPECT_EQ(boxes.shown()[1].icon, MsgIcon::Critical);
    EXPECT_FALSE(fs::exists(Path("no-such-folder")));
}

TEST_F(MainSettingsFileTest, LoadingTheCreatedFileGoesOnAndChangesNoByte) {
    EXPECT_EQ(LoadSettings(ctx, s), SettingsResult::Continue);

    EXPECT_EQ(Shown(), std::vector<std::string>{std::string(kAbsent)});
    // The default file already holds what the write-back readers look for, so they find nothing to
    // add.
    EXPECT_EQ(IniText(), Golden());
    EXPECT_EQ(s.StationCode, "100");
    EXPECT_EQ(s.ConsoleNum, 2);
    EXPECT_EQ(s.UserMode, 3);
    EXPECT_EQ(s.UseBackup, 1);
    EXPECT_EQ(s.ClusterDataSize, 8192);
    EXPECT_EQ(s.ArchiveWarningSize, 401000000LL * 10000);
    EXPECT_EQ(s.MeasureMaxSizeMm, 390);
    EXPECT_EQ(s.DistanceUnitNameLang, "cm");
    EXPECT_EQ(ctx.WorkPath, "D:");
    EXPECT_EQ(ctx.LangCode, "Rus");
    EXPECT_FALSE(s.GeneratorLinkOn);
    EXPECT_FALSE(s.CollimatorLinkOn);
}

// Only the write-back readers add keys, each with the value it returns; the rest of the
// file stays as it was.
TEST_F(MainSettingsFileTest, OnlyTheWriteBackReadersCompleteASparseFile) {
    const std::string sparse =
        "[Archive]\r\nMaxSize=1400000\r\nMinSize=1000000\r\nCriticalSize=501000000\r\n"
        "[main]\r\nPreferens=1\r\nConsoleNum=2\r\nSaveEditMaxMin=1\r\n";
    WriteIni(sparse);

    EXPECT_EQ(LoadSettings(ctx, s), SettingsResult::Continue);

    // New keys are appended to their section if it exists, as WarningSize under [Archive];
    // otherwise a new section follows at the end. The missing mmPer1000Unit is read as -1 and
    // replaced by 10000, with a message.
    EXPECT_EQ(IniText(),
              "[Archive]\r\nMaxSize=1400000\r\nMinSize=1000000\r\nCriticalSize=501000000\r\n"
              "WarningSize=401000000\r\nClusterDataSize=8192\r\n"
              "[main]\r\nPreferens=1\r\nConsoleNum=2\r\nSaveEditMaxMin=1\r\n"
              "[Collimator]\r\nCollimatorType=0\r\n"
              "[BACKUP]\r\nUseBackup=1\r\n"
              "[VIEW]\r\nViewerSecNameOrID=0\r\nRequestList=0\r\nAddAssOrPhys=0\r\nDD_HHOrMM.dd="
              "0\r\nReportOrList=0\r\n"
              "[Generator]\r\nGeneratorType=0\r\nUseOrganButton=0\r\n"
              "[Measurement]\r\nMaxSize_mm=370\r\nDistanceUnitNameLang=sm\r\nDistanceUnitNameEng=sm\r\n"
              "mmPer1000Unit=10000\r\n");
    EXPECT_EQ(Shown(),
              std::vector<std::string>{
                  "Invalid value of key \"mmPer1000Unit\" in initialization file \"Lumbra.Ini\". Value -1 "
                  "replase to value 10000 (mm per 1000 sm)."});
    // [main] in lower case is the [MAIN] section; the work folder defaults to the program folder.
    EXPECT_EQ(s.SaveEditMaxMin, 1);
    // StationCode gets its default in memory yet does not appear in the file above, as its reader
    // does not write back. 370 is the fallback for a missing MaxSize_mm, while the default file
    // gives 390.
    EXPECT_EQ(s.StationCode, "000");
    EXPECT_EQ(s.MeasureMaxSizeMm, 370);
}

TEST_F(MainSettingsFileTest, ReadOnlySettingsFileBecomesWritable) {
    WriteIni(Golden());
    // The archive attribute is set as well, to show that clearing the read-only one leaves it
    // alone.
    ASSERT_TRUE(platform::SetAttributes(ctx.MainIniPath, platform::kAttrReadOnly | platform::kAttrArchive));

    EXPECT_EQ(LoadSettings(ctx, s), SettingsResult::Continue);

    EXPECT_EQ(platform::GetAttributes(ctx.MainIniPath), platform::kAttrArchive);
}

}  // namespace
}  // namespace core::testing
