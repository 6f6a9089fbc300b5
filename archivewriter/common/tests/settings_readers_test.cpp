// The start-up reading of the settings file: every refusal with its exact text, nothing
// read or written after it, and the values taken when the file passes.
#include "archivewriter/common/settings_readers.h"

#include <gtest/gtest.h>

#include <functional>

#include "archivewriter/common/tests/writer_fixture.h"
#include "testkit/temp_dir.h"

namespace archivewriter::testing {
namespace {

using core::SettingsResult;

// Fixture that starts from a settings file that passes every check. A test changes only the keys
// it is about, so a refusal can be traced to that change.
class SettingsReaders : public WriterFolder {
  protected:
    SettingsReaders() { WriteValidSettings(); }
};

// One way to spoil the valid file, with the full text of the single message it must lead to.
struct Refusal {
    const char* name;
    std::function<void(SettingsReaders&)> change;
    const char* message;
};

// Returns the change for later; nothing is written until the loop calls it. The three pointers are
// copied, not the texts, so the arguments must outlive the table, as literals do.
std::function<void(SettingsReaders&)> SetKey(const char* section, const char* key, const char* value) {
    return [=](SettingsReaders& f) { f.Set(section, key, value); };
}

// These four texts are shared because several cases break the same key in different ways.
const char* const kMaxSize = "Invalid value of key \"MaxSize\" in section [Archive] of \"Lumbra.Ini\".";
const char* const kMinSize = "Invalid value of key \"MinSize\" in section [Archive] of \"Lumbra.Ini\".";
const char* const kClusterSize = "Invalid value of key \"ClusterSize\" in section [Archive] of \"Lumbra.Ini\".";
const char* const kSecondary = "Invalid value of key \"SecondaryTempDrive\" in initialization file \"Lumbra.Ini\".";

// Runs the whole chain once per broken key. The cases follow the order of the readers, and the
// message shows which check stopped the start.
TEST_F(SettingsReaders, EachRefusalShowsItsMessageAndLeavesTheFileAsItWas) {
    const Refusal cases[] = {
        {"Preferens01", SetKey("MAIN", "Preferens", "01"),
         "Invalid key values Preferens in section [Main] of \"Lumbra.Ini\"."},
        {"ConsoleCur2", SetKey("MAIN", "ConsoleCur", "2"), "ConsoleCur=2"},
        {"User2", SetKey("MAIN", "User", "2"), "Invalid key values User in section [Main] of \"Lumbra.Ini\"."},
        {"WorkPathMissing", SetKey("MAIN", "WorkPath", "Q:\\Nowhere"),
         "Invalid value of key \"WorkPath\" in initialization file \"Lumbra.Ini\". Possible \"Lumbra.Ini\" is absent "
         "in folder, defined by \"WorkPath\"."},
        {"ArcDriveShort", SetKey("MAIN", "ArcDrive", "G"),
         "Invalid value of key \"ArcDrive\" in initialization file \"Lumbra.Ini\"."},
        {"TempDriveShort", SetKey("MAIN", "TempDrive", "F"),
         "Invalid value of key \"TempDrive\" in initialization file \"Lumbra.Ini\"."},
        {"TempDriveMissing", SetKey("MAIN", "TempDrive", "Q:"), "Disk Q: is not found."},
        {"UseDualTempDrive2", SetKey("MAIN", "UseDualTempDrive", "2"),
         "Invalid value of key \"UseDualTempDrive\" in initialization file \"Lumbra.Ini\"."},
        {"SecondaryEqualsTemp",
         [](SettingsReaders& f) {
             // The second image needs a drive of its own, so naming the archive's temporary drive
             // again is refused.
             f.Set("MAIN", "UseDualTempDrive", "1");
             f.Set("MAIN", "SecondaryTempDrive", "F:");
         },
         kSecondary},
        {"SecondaryShort",
         [](SettingsReaders& f) { f.Set("MAIN", "UseDualTempDrive", "1"); }, kSecondary},
        {"SecondaryMissing",
         [](SettingsReaders& f) {
             // "Q:" is long enough to be a drive but has no folder here, so the message is the one
             // about a missing disk and not the one about an invalid value.
             f.Set("MAIN", "UseDualTempDrive", "1");
             f.Set("MAIN", "SecondaryTempDrive", "Q:");
         },
         "Disk Q: is not found."},
        {"MaxSizeMissing", [](SettingsReaders& f) { f.Set("Archive", "MaxSize", ""); }, kMaxSize},
        {"MaxSizeAboveRange", SetKey("Archive", "MaxSize", "60147483648"), kMaxSize},
        {"MaxSizeBelowRange", SetKey("Archive", "MaxSize", "1199999"), kMaxSize},
        {"MaxSizeText", SetKey("Archive", "MaxSize", "4.7GB"), kMaxSize},
        {"MinSizeLeavesTooLittle",
         [](SettingsReaders& f) {
             // 1200000 - 800001 leaves 399999 and is refused. The limit test below uses 800000,
             // which leaves 400000 and passes.
             f.Set("Archive", "MaxSize", "1200000");
             f.Set("Archive", "MinSize", "800001");
         },
         kMinSize},
        {"MinSizeNegative", SetKey("Archive", "MinSize", "-1"), kMinSize},
        {"CriticalSizeMissing", SetKey("Archive", "CriticalSize", ""),
         "Invalid value of key \"CriticalSize\" in section [Archive] of \"Lumbra.Ini\"."},
        {"ClusterSizeAbove", SetKey("Archive", "ClusterSize", "1048577"), kClusterSize},
        {"ClusterSizeNegative", SetKey("Archive", "ClusterSize", "-1"), kClusterSize},
        {"BackupPathIsWorkPath",
         [](SettingsReaders& f) {
             // A backup into the work folder itself is refused, although that folder has already
             // passed the write test as WorkPath.
             f.Set("BACKUP", "UseBackup", "1");
             f.Set("BACKUP", "BackupPath", f.Work().string());
         },
         "Invalid value of key \"BackupPath\" in initialization file \"Lumbra.Ini\"."},
        {"BigExamsPathNotWritable", SetKey("MAIN", "BigExamsPath", "Q:\\Big"),
         "Invalid value of key \"BigExamsPath\" in initialization file \"Lumbra.Ini\"."},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        WriteValidSettings();
        c.change(*this);
        // Taken after the change, so any difference found later was written by the readers and not
        // by the test.
        const std::string before = testkit::ReadBytes(Ini());
        boxes.Clear();
        EXPECT_EQ(CheckIniAndLoadSettings(ctx, s), SettingsResult::EndProgram);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        // The check before this does not stop the test, so without this condition a case that
        // shows no message would read past the end of an empty list.
        if (!boxes.shown().empty()) {
            EXPECT_EQ(boxes.shown()[0].icon, platform::ui::MsgIcon::Critical);
        }
        // The refusing check is the last one: the empty keys read later stay empty. The two
        // refusals of the last reader come after its NumberSize and the ArcDiskCheck before it.
        const std::string_view name = c.name;
        if (name.starts_with("BackupPath") || name.starts_with("BigExamsPath")) {
            EXPECT_EQ(Get("Archive", "ArcDiskCheck"), "1");
            EXPECT_EQ(Get("MAIN", "NumberSize"), "4");
        } else {
            EXPECT_EQ(testkit::ReadBytes(Ini()), before);
        }
        fs::remove(Ini());
        // LoadMainSettings sets ctx.WorkPath, and a late refusal can leave it changed. Each case
        // has to start from the program folder, as the first one did.
        ctx.WorkPath = ctx.AppPath;
    }
}

// This is the one refusal without an icon. The file must still be absent afterwards: a reader that
// wrote a default back would have created it.
TEST_F(SettingsReaders, AFileThatCannotBeReadEndsBeforeAnyKey) {
    fs::remove(Ini());
    EXPECT_EQ(CheckIniAndLoadSettings(ctx, s), SettingsResult::EndProgram);
    EXPECT_EQ(Shown(), std::vector<std::string>{"File \"Lumbra.Ini\" is absent or corrupted."});
    EXPECT_EQ(boxes.shown()[0].icon, platform::ui::MsgIcon::None);
    EXPECT_FALSE(fs::exists(Ini()));
}

// Both ends of the ranges count as valid: 1200000 is the lowest MaxSize, where 1199999 is refused,
// and 1048576 the highest ClusterSize, where 1048577 is refused.
TEST_F(SettingsReaders, LimitValuesPassAndTheValuesAreKept) {
    Set("Archive", "MaxSize", "1200000");
    Set("Archive", "MinSize", "800000");
    Set("Archive", "ClusterSize", "1048576");
    Set("MAIN", "UseDualTempDrive", "1");
    Set("MAIN", "TempDrive", "F:");
    Set("MAIN", "SecondaryTempDrive", "f:");  // another text for the same drive
    Set("Archive", "CriticalCount", "250");
    // The viewer's size is the length of this file in the program folder, so the 900000 bytes
    // written here must come back as ViewerFileSize.
    testkit::WriteBytes(App() / "IxoView.exe", std::string(900000, 'x'));

    // An ASSERT, since the values below mean nothing if the start was refused; the printed
    // messages then name the key at fault.
    ASSERT_EQ(CheckIniAndLoadSettings(ctx, s), SettingsResult::Continue) << ::testing::PrintToString(Shown());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(s.MaxSize, 1200000);
    EXPECT_EQ(s.MinSize, 800000);
    EXPECT_EQ(s.ClusterSize, 1048576);
    EXPECT_EQ(s.UseDualTempDrive, 1);
    EXPECT_EQ(s.SecondaryTempDrive, "f:");
    EXPECT_EQ(s.CriticalCount, 250);
    EXPECT_EQ(s.ViewerFileSize, 900000);
    EXPECT_EQ(s.ArcDrive, "G:");
    EXPECT_EQ(ctx.WorkPath, Work().string());
    EXPECT_EQ(ctx.BigExamsPath, Work().string()) << "an empty BigExamsPath is the work folder";
    // Empty keys read with a written-back default now hold it.
    EXPECT_EQ(Get("MAIN", "NumberSize"), "4");
    EXPECT_EQ(Get("Archive", "ArcDiskCheck"), "1");
    EXPECT_EQ(s.ArcDiskCheck, 1);
}

// 60147483647 is the highest accepted MaxSize; one more is refused in the table above. It does not
// fit into 32 bits, so the value must stay 64 bits wide all the way. CriticalSize passes with a
// larger number, so that limit is not applied to it.
TEST_F(SettingsReaders, HighestMaxSizePassesAndMissingStationKeysDefault) {
    Set("Archive", "MaxSize", "60147483647");
    Set("Archive", "CriticalSize", "100000000000");
    // Emptying the keys first gives each one a known line, "Key=" and the line end, which the next
    // step can find and cut out.
    for (const char* key : {"ConsoleCur", "User", "Preferens", "ConsoleNum"}) Set("MAIN", key, "");
    // The argument is worked out before WriteBytes starts, so the old text is read in full before
    // the file is overwritten.
    testkit::WriteBytes(Ini(), [&] {
        std::string t = testkit::ReadBytes(Ini());
        // Every line must be present: a failed find gives npos, and erase then throws
        // std::out_of_range.
        for (const char* line : {"ConsoleCur=\r\n", "User=\r\n", "Preferens=\r\n", "ConsoleNum=\r\n"})
            t.erase(t.find(line), std::string(line).size());
        return t;
    }());
    ASSERT_EQ(CheckIniAndLoadSettings(ctx, s), SettingsResult::Continue) << ::testing::PrintToString(Shown());
    EXPECT_EQ(s.MaxSize, 60147483647);
    // Absent station keys count as "1", the value that the station checks accept, so the start
    // goes on.
    EXPECT_EQ(s.ConsoleNum, 1);
    EXPECT_EQ(s.UserMode, 1);
}

// NumberSize is held between 3 and 4 in memory only: 7 gives 4 and 1 gives 3, while the file keeps
// what it had. The empty UseDualTempDrive is different, as its default 0 is written back.
TEST_F(SettingsReaders, SwitchesAreHeldInRangeAndAnEmptyDualSwitchIsRewritten) {
    struct Case {
        const char* numberSize;
        std::int32_t expected;
    };
    for (const Case c : {Case{"7", 4}, Case{"1", 3}, Case{"4", 4}}) {
        SCOPED_TRACE(c.numberSize);
        Set("MAIN", "NumberSize", c.numberSize);
        // Emptied again in every round, because the round before has written "0" into it.
        Set("MAIN", "UseDualTempDrive", "");
        ASSERT_EQ(CheckIniAndLoadSettings(ctx, s), SettingsResult::Continue);
        EXPECT_EQ(s.ExamNumberSize, c.expected);
        EXPECT_EQ(Get("MAIN", "NumberSize"), c.numberSize) << "the file keeps its value";
        EXPECT_EQ(Get("MAIN", "UseDualTempDrive"), "0");
        EXPECT_EQ(s.UseDualTempDrive, 0);
        // With the second image switched off, its drive stays empty.
        EXPECT_TRUE(s.SecondaryTempDrive.empty());
    }
}

TEST_F(SettingsReaders, AWritableBigExamsPathIsKept) {
    // The folder has to exist beforehand, since a path that fails the write test ends the start,
    // as "Q:\\Big" does above.
    fs::create_directories(Drive("G") / "Big");
    Set("MAIN", "BigExamsPath", "G:\\Big");
    ASSERT_EQ(CheckIniAndLoadSettings(ctx, s), SettingsResult::Continue);
    EXPECT_EQ(ctx.BigExamsPath, "G:\\Big");
}

// The key is read at each call and not kept from the start: the first call gives the default, and
// the same ctx gives "E:" as soon as the file says so.
TEST_F(SettingsReaders, TheBurnerDriveIsNeverTheImageDriveByDefault) {
    EXPECT_EQ(CdWriteDrive(ctx), "L:");
    Set("MAIN", "CDWriteDrive", "E:");
    EXPECT_EQ(CdWriteDrive(ctx), "E:");
}

}  // namespace
}  // namespace archivewriter::testing
