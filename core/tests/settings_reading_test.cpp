/*
 * Runs LoadSettings against a real settings file and checks the values that come out of it. The
 * tests share the fixture's ctx, s and boxes: Load writes the file afresh, clears all three of
 * earlier results and reads the settings, and a test then looks at s for values, boxes for
 * messages and Get for what was written back to the file. The last test leaves Load aside and
 * reads a single key with IniGetStr while a forked child keeps rewriting the same file.
 */
#include "core/settings_reading.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "core/main_settings_file.h"
#include "core/settings_access.h"
#include "core/tests/settings_fixture.h"

namespace core::testing {
namespace {

using platform::ui::MsgIcon;

// The views do not own their text. The string literals used in these tests outlive them; a
// temporary std::string would not.
struct KeyValue {
    std::string_view section, key, value;
};

// A test may call Load several times, so a load must not depend on what an earlier one left behind
// in the file or in memory.
class SettingsReadingTest : public SettingsFixture {
  protected:
    // Loads the created file without `removed` lines and with `changes` applied.
    void Load(std::initializer_list<KeyValue> changes, std::vector<std::string_view> removed = {}) {
        // The whole file is written again before the changes go in. Otherwise a key set by one
        // table case would still be there for the next, and a case such as "blind defaults" would
        // see the limits of "blind limits".
        WriteIni(GoldenWithout(std::move(removed)));
        for (const KeyValue& kv : changes) Set(kv.section, kv.key, kv.value);
        // Cleared just before the load, so that boxes.shown() holds the messages of this load
        // alone.
        boxes.Clear();
        // A fresh struct keeps a value read by the previous case from passing as the result of
        // this one.
        s = StationSettings{};
        // LoadSettings puts the folder from the WorkPath key into ctx, and ctx outlives the load,
        // so it is set back to the program folder first.
        ctx.WorkPath = ctx.AppPath;
        // ASSERT_EQ returns from Load and not from the calling test, which is why Load is void.
        // After a failure here the caller still goes on to its own checks.
        ASSERT_EQ(LoadSettings(ctx, s), SettingsResult::Continue);
    }
};

// One row holds one rule: the edits to the file and the check of the resulting settings. All rows
// load with SettingsResult::Continue, so none of these odd values stops the start.
TEST_F(SettingsReadingTest, ValuesWithTheirDefaultsAndRanges) {
    struct Case {
        const char* name;
        // An initializer_list only refers to its elements. They live as long as `cases` because
        // the table is brace-initialised in place; rows copied into a vector from temporaries
        // would be left pointing at dead arrays.
        std::initializer_list<KeyValue> changes;
        std::vector<std::string_view> removed;
        std::function<void(const StationSettings&)> check;
    };
    // DelayCameraStart is held between 1 and 30: 0 becomes 1 and 45 becomes 30. CameraOnOff in
    // [MAIN] does not stand in for a bad value in [Device]: 2 there gives 0 although [MAIN] holds
    // 1. LoadingTest goes by the text after leading blanks, so "  1" is on and "01" is off.
    // LoginFlag is a character, and an empty key gives a blank. RefreshTimer=1 takes effect on
    // station 2 but not on station 1.
    const Case cases[] = {
        {"camera delay missing", {}, {}, [](auto& v) { EXPECT_EQ(v.DelayCameraStart, 10); }},
        {"camera delay 0",
         {{"Device", "DelayCameraStart", "0"}},
         {},
         [](auto& v) { EXPECT_EQ(v.DelayCameraStart, 1); }},
        {"camera delay 45",
         {{"Device", "DelayCameraStart", "45"}},
         {},
         [](auto& v) { EXPECT_EQ(v.DelayCameraStart, 30); }},
        {"camera power from [MAIN]",
         {{"MAIN", "CameraOnOff", "1"}},
         {},
         [](auto& v) { EXPECT_EQ(v.CameraOnOff, 1); }},
        {"camera power 2",
         {{"Device", "CameraOnOff", "2"}, {"MAIN", "CameraOnOff", "1"}},
         {},
         [](auto& v) { EXPECT_EQ(v.CameraOnOff, 0); }},
        {"read-only station",
         {{"MAIN", "ReadOnly", "1"}, {"MAIN", "SaveEditMaxMin", "1"}},
         {},
         [](auto& v) {
             // Read-only mode overrides the other key: SaveEditMaxMin is 1 in the file and still
             // comes out as 0.
             EXPECT_EQ(v.ReadOnlyMode, 1);
             EXPECT_EQ(v.SaveEditMaxMin, 0);
         }},
        {"not a number takes the default",
         {{"MAIN", "SaveEditMaxMin", "yes"}, {"MAIN", "ExtendedArc", "x"}},
         {},
         [](auto& v) {
             // Text that is no number must give the default 1 here. Converting it to 0 would
             // silently switch both settings off.
             EXPECT_EQ(v.SaveEditMaxMin, 1);
             EXPECT_EQ(v.ExtendedArc, 1);
         }},
        {"previews bmp",
         {{"MAIN", "ExtArcImageType", "0"}},
         {},
         [](auto& v) { EXPECT_EQ(v.ExtArcImageType, "bmp"); }},
        {"previews 2",
         {{"MAIN", "ExtArcImageType", "2"}},
         {},
         [](auto& v) { EXPECT_EQ(v.ExtArcImageType, "gif"); }},
        {"previews missing", {}, {}, [](auto& v) { EXPECT_EQ(v.ExtArcImageType, "gif"); }},
        {"loading test empty",
         {{"TEST", "LoadingTest", ""}},
         {},
         [](auto& v) { EXPECT_FALSE(v.LoadingTest); }},
        {"loading test 1", {{"TEST", "LoadingTest", "  1"}}, {}, [](auto& v) { EXPECT_TRUE(v.LoadingTest); }},
        {"loading test 01",
         {{"TEST", "LoadingTest", "01"}},
         {},
         [](auto& v) { EXPECT_FALSE(v.LoadingTest); }},
        {"login switch empty", {{"TEST", "Define", ""}}, {}, [](auto& v) { EXPECT_EQ(v.LoginFlag, ' '); }},
        {"login switch 0", {{"TEST", "Define", " 0"}}, {}, [](auto& v) { EXPECT_EQ(v.LoginFlag, '0'); }},
        {"login switch missing", {}, {}, [](auto& v) { EXPECT_EQ(v.LoginFlag, '1'); }},
        {"refresh timer on station 1",
         {{"Network", "RefreshTimer", "1"}},
         {},
         [](auto& v) { EXPECT_EQ(v.RefreshTimer, '0'); }},
        {"refresh timer on station 2",
         {{"Network", "RefreshTimer", "1"}, {"MAIN", "ConsoleCur", "2"}, {"MAIN", "User", "2"}},
         {},
         [](auto& v) { EXPECT_EQ(v.RefreshTimer, '1'); }},
        {"syng -2",
         {{"Network", "UseSyng", "-2"}, {"Network", "SyngName", "X"}},
         {},
         [](auto& v) {
             // The -2 is kept as it stands, and the name "X" from the file is not taken over with
             // it.
             EXPECT_EQ(v.UseSyng, -2);
             EXPECT_EQ(v.SyngName, "");
         }},
        {"syng with writable folder",
         {{"Network", "UseSyng", "3"}, {"Network", "SyngPath", "D:"}},
         {},
         [](auto& v) {
             // 3 is not kept. With a writable SyngPath it turns into 1, and without the folder
             // into 0, as the next case shows.
             EXPECT_EQ(v.UseSyng, 1);
             EXPECT_EQ(v.SyngName, "ZIV");
         }},
        {"syng without folder", {{"Network", "UseSyng", "3"}}, {}, [](auto& v) { EXPECT_EQ(v.UseSyng, 0); }},
        {"blind limits",
         {{"Blind", "Blind1W", "900"}, {"Blind", "Blind3L", "800"}, {"Blind", "Blind4T", "5"}},
         {},
         [](auto& v) {
             // A minimum may not lie beyond its maximum. Blind1W=900 is pulled down to the 800
             // given by Blind3L. Blind4T=5 is raised to 10, and the top, 16 in the unchanged file,
             // comes down to 10 with it.
             EXPECT_EQ(v.BlindMinLeft, 800);
             EXPECT_EQ(v.BlindMaxBottom, 10);
             EXPECT_EQ(v.BlindMinTop, 10);
             EXPECT_EQ(v.BlindMaxRight, 800);
         }},
        {"blind defaults",
         {},
         {},
         [](auto& v) {
             EXPECT_EQ(v.BlindMinLeft, 10);
             EXPECT_EQ(v.BlindMinTop, 16);
             EXPECT_EQ(v.BlindMaxRight, 1013);
             EXPECT_EQ(v.BlindMaxBottom, 1008);
             EXPECT_EQ(v.BlindFix, 1);
         }},
        {"checksum stays off",
         {{"Security", "UseContSum", "1"}},
         {},
         [](auto& v) { EXPECT_EQ(v.UseContSum, 0); }},
        {"clamped view and number values",
         {{"VIEW", "AddAssOrPhys", "7"},
          {"VIEW", "DD_HHOrMM.dd", "-1"},
          {"MAIN", "NumberSize", "9"},
          {"MAIN", "NumberArcSave", "-3"},
          {"Processing", "CutColor", "300"}},
         {},
         [](auto& v) {
             // Values outside the range go to the nearer bound and not to a default: 7 to 2, -1 to
             // 0, 9 to 4, -3 to 0 and 300 to 255.
             EXPECT_EQ(v.AddAssOrPhys, 2);
             EXPECT_EQ(v.ListDateFormat, 0);
             EXPECT_EQ(v.ExamNumberSize, 4);
             EXPECT_EQ(v.NumberArcSave, 0);
             EXPECT_EQ(v.CutColor, 255);
         }},
        {"flags",
         {{"TEST", "WriteCodeError", "5"},
          {"VIEW", "SekNameOrExam", "-1"},
          {"MAIN", "UseRingBuffer", "2"},
          {"mAs_Ind", "DivBy10", "0"},
          {"Network", "X_RayMessage", "1"},
          {"Network", "UseReadControl", "0"}},
         {},
         [](auto& v) {
             // The flags do not share one rule. WriteCodeError=5 and SekNameOrExam=-1 count as on,
             // while UseRingBuffer=2 counts as off.
             EXPECT_EQ(v.WriteCodeError, 1);
             EXPECT_EQ(v.SekNameOrExam, 1);
             EXPECT_EQ(v.UseRingBuffer, 0);
             EXPECT_FALSE(v.MasDivBy10);
             EXPECT_EQ(v.XRayMessage, 1);
             EXPECT_FALSE(v.UseReadControl);
         }},
        {"flag defaults",
         {},
         {},
         [](auto& v) {
             EXPECT_TRUE(v.MasDivBy10);
             EXPECT_TRUE(v.UseReadControl);
             EXPECT_EQ(v.UseRegistrarRequest, 1);
             EXPECT_EQ(v.RequestType, 2);
             EXPECT_EQ(v.TabAnalyseAssEnabled, 1);
             EXPECT_EQ(v.WriteLogFile, 1);
         }},
    };
    for (const Case& c : cases) {
        // The rows share the same source lines in Load, so a failure there can be told apart only
        // by this name.
        SCOPED_TRACE(c.name);
        Load(c.changes, c.removed);
        c.check(s);
    }
}

// A tab ends the value, so "D:\Work<tab>comment" gives "D:\Work". Drive letters keep their case,
// as "a:" shows, and TempDrive becomes "F:" even though its line has been taken out of the file.
TEST_F(SettingsReadingTest, WorkPathAndDrivesComeFromTheKeys) {
    Load({{"MAIN", "WorkPath", "D:\\Work\tcomment"},
          {"MAIN", "ArcDrive", "a:"},
          {"External", "PathWord", "w.exe"}},
         {"TempDrive=F:"});
    EXPECT_EQ(ctx.WorkPath, "D:\\Work");
    EXPECT_EQ(s.ArcDrive, "a:");
    EXPECT_EQ(s.TempDrive, "F:");
    EXPECT_EQ(s.PathWord, "w.exe");
}

TEST_F(SettingsReadingTest, MeasurementValuesOutOfRangeAreReplacedAndWrittenBack) {
    Load({{"Measurement", "AngleUnitType", "2"}, {"Measurement", "AngleUnitName", "rad"}});
    // The angle unit is corrected without a message, unlike the three values of the second load
    // below.
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(s.AngleUnitType, "0");
    EXPECT_EQ(s.AngleUnitName, "o");
    // Get looks into the file, so this shows that the correction was saved and not just made in
    // memory.
    EXPECT_EQ(Get("Measurement", "AngleUnitType"), "0");
    EXPECT_EQ(Get("Measurement", "AngleUnitName"), "o");

    Load({{"Measurement", "DistanceViewPrecision", "12345"}, {"Measurement", "AngleUnitOffset", "101"}},
         {"mmPer1000Unit=10000"});
    // The removed mmPer1000Unit is reported as -1. The order of the messages and their exact
    // spelling are part of the comparison, so a reworded text or a moved check fails here.
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{
                  "Invalid value of key \"mmPer1000Unit\" in initialization file \"Lumbra.Ini\". Value -1 "
                  "replase to value 10000 (mm per 1000 sm).",
                  "Invalid value of key \"DistanceViewPrecision\" in initialization file \"Lumbra.Ini\". "
                  "Value 12345 replase to value 10.",
                  "Invalid value of key \"AngleUnitOffset\" in initialization file \"Lumbra.Ini\". Value 101 "
                  "replase to value 50."}));
    // These are warnings: the load still ends with Continue, as Load asserts.
    for (const auto& b : boxes.shown()) EXPECT_EQ(b.icon, MsgIcon::Warning);
    EXPECT_EQ(s.MmPer1000Unit, 10000);
    EXPECT_EQ(s.DistanceViewPrecision, "10");
    EXPECT_EQ(s.AngleUnitOffset, 50);
    EXPECT_EQ(Get("Measurement", "mmPer1000Unit"), "10000");
    EXPECT_EQ(Get("Measurement", "DistanceViewPrecision"), "10");
    EXPECT_EQ(Get("Measurement", "AngleUnitOffset"), "50");
}

// The unchanged file gives RequestType 2, and with it the request folder is left as it is. Type 1
// adds Export and Import below it.
TEST_F(SettingsReadingTest, RequestFoldersAreMadeOnlyForTheFolderExchange) {
    // Drive D: of the settings is the folder drives/D of the test. Req itself is made here, so the
    // test covers only its subfolders.
    fs::create_directories(Path("drives/D/Req"));
    Load({{"Network", "RequestPath", "D:\\Req"}});
    EXPECT_FALSE(fs::exists(Path("drives/D/Req/Export")));

    Load({{"Network", "RequestPath", "D:\\Req"}, {"Network", "RequestType", "1"}});
    EXPECT_TRUE(fs::is_directory(Path("drives/D/Req/Export")));
    EXPECT_TRUE(fs::is_directory(Path("drives/D/Req/Import")));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(SettingsReadingTest, UpdateLogIsOpenedWhenHeaderRewritesAreLogged) {
    fs::create_directories(Path("app/Error"));
    // One byte more than the 640000 that the check below lets the log keep.
    testkit::WriteBytes(Path("app/Error/IxoUpdate.log"), std::string(640001, 'x'));
    Load({{"MAIN", "WriteLogFileReplaceHeader", "1"}});
    EXPECT_EQ(s.WriteLogFileReplaceHeader, 1);
    // Both outcomes are accepted: the large log is gone, or a log no larger than 640000 bytes
    // stands in its place.
    EXPECT_FALSE(fs::exists(Path("app/Error/IxoUpdate.log")) &&
                 fs::file_size(Path("app/Error/IxoUpdate.log")) > 640000);
    EXPECT_FALSE(fs::exists(Path("app/Error/IxoUpdate1.log")));
    EXPECT_TRUE(boxes.shown().empty());
}

// Another program rewrites the file while this one reads: every read sees one whole
// value, the old or the new one.
TEST_F(SettingsReadingTest, ReadingWhileAnotherProgramWritesNeverSeesATornValue) {
    WriteIni(Golden());
    // The two values differ in length, 200 against 123 characters, and in their letters, so a
    // mixture or a cut-off piece equals neither of them.
    const std::string a(200, 'a');
    const std::string b = "D:\\" + std::string(120, 'b');
    // The key has to be in the file before the fork. Otherwise an early read could return
    // "<missing>" and be counted as torn.
    Set("External", "PathWord", a);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Even rounds write b and odd ones a, so the value changes with every round; the last one,
        // 299, leaves a.
        for (int i = 0; i < 300; ++i) {
            platform::WriteProfileString(ctx.MainIniPath, "External", "PathWord", i % 2 ? a : b,
                                         ctx.codePage);
            // A new key each round makes the file grow, so the text being replaced also changes in
            // size.
            platform::WriteProfileString(ctx.MainIniPath, "Writer", "Step" + std::to_string(i), "1",
                                         ctx.codePage);
        }
        // _exit skips the exit handlers and destructors the child inherited. A normal return would
        // run the rest of the test and the fixture's cleanup a second time, in files the parent is
        // still using.
        _exit(0);
    }
    int seenA = 0;
    int seenB = 0;
    int status = 0;
    // Reads until the writer has finished, so every write falls among the reads.
    while (waitpid(child, &status, WNOHANG) == 0) {
        const std::string v = IniGetStr(ctx, "External", "PathWord", "<missing>");
        if (v == a) {
            ++seenA;
        } else if (v == b) {
            ++seenB;
        } else {
            // "<missing>" ends up here too, so a moment without the file or the key also counts as
            // a failure.
            ADD_FAILURE() << "torn value of " << v.size() << " characters: " << v.substr(0, 40);
            break;
        }
    }
    // After the break the child may still be writing, so it is waited for before the fixture goes
    // away. When the loop ended by itself, waitpid has already collected the child and filled in
    // status.
    if (::testing::Test::HasFailure()) waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Guards against a run in which the child finished before a single read took place. Seeing
    // both values is not demanded, since that depends on timing.
    EXPECT_GT(seenA + seenB, 0);
    // The key of the last of the 300 rounds shows that the writer got through while the file was
    // being read.
    EXPECT_EQ(Get("Writer", "Step299"), "1");
}

}  // namespace
}  // namespace core::testing
