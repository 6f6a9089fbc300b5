// The folder write test and the volume-label check of the disc-image drives.
#include "archivewriter/common/drive_checks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "archivewriter/common/tests/writer_fixture.h"
#include "platform/sys/volume.h"
#include "testkit/temp_dir.h"

namespace archivewriter::testing {
namespace {

// Name of the file that the write test creates and removes. It has to match the name used there,
// or the tests with a leftover probe would prepare an unrelated file and prove nothing.
constexpr const char* kProbe = "1234567890987654321.321";

using DriveChecks = WriterFolder;

// Both forms of path are accepted, a bare drive and a full folder, and the probe is gone after the
// test.
TEST_F(DriveChecks, AWritableFolderPassesAndKeepsNoProbe) {
    EXPECT_EQ(FolderWritableArchival("F:"), 1);
    EXPECT_EQ(FolderWritableArchival(Work().string()), 1);
    EXPECT_FALSE(fs::exists(Drive("F") / kProbe));
}

// "\tF:" contains a drive that passes on its own, so it is the leading control character that
// makes it fail.
TEST_F(DriveChecks, EmptyAndControlPathsFailWithoutTouchingTheDisk) {
    for (const char* path : {"", "   ", "\tF:", "\x01"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FolderWritableArchival(path), 0);
    }
}

// A read-only probe from an earlier run must not be mistaken for a folder that refuses writing.
// The test has to get past it and still leave nothing behind.
TEST_F(DriveChecks, AReadOnlyProbeLeftBehindDoesNotBlockTheTest) {
    testkit::WriteBytes(Drive("F") / kProbe, "old");
    fs::permissions(Drive("F") / kProbe, fs::perms::owner_read);
    EXPECT_EQ(FolderWritableArchival("F:"), 1);
    EXPECT_FALSE(fs::exists(Drive("F") / kProbe));
}

TEST_F(DriveChecks, AFolderThatTakesNoNewFilesFailsEvenWithAnOldProbeInIt) {
    // Permission bits do not hold root back, so the folder would pass and the check below would
    // fail for no reason in the code.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    // This old probe is itself writable. A test that merely opened it would succeed in the
    // read-only folder, so the expected 0 demands that a new file can be made.
    testkit::WriteBytes(Drive("G") / kProbe, "");
    fs::permissions(Drive("G"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(FolderWritableArchival("G:"), 0);
    // The rights are given back so that the folder can be emptied when the test's files are
    // removed. The check above is an EXPECT, so this line runs even if it fails.
    fs::permissions(Drive("G"), fs::perms::owner_all);
    EXPECT_EQ(FolderWritableArchival("Q:"), 0) << "a drive without its folder";
}

// Fixture for the label check. The drives are put straight into the settings, so the tests do not
// depend on the readers that normally fill them.
class VolumeLabels : public WriterFolder {
  protected:
    VolumeLabels() {
        s.TempDrive = "F:";
        s.SecondaryTempDrive = "G:";
    }
};

// F: carries a label throughout, so any value that switched the check on would end in a refusal.
// "0" and "2" both pass, and "x" counts as 0 and is stored that way.
TEST_F(VolumeLabels, OnlyWriteLabelOneTestsTheDrives) {
    ASSERT_TRUE(platform::SetVolumeLabel("F:\\", "ARC_0001"));
    for (const char* value : {"0", "2"}) {
        Set("Archive", "WriteLabel", value);
        EXPECT_EQ(CheckArchiveVolumeLabels(ctx, s), core::SettingsResult::Continue);
    }
    EXPECT_TRUE(Shown().empty());
    Set("Archive", "WriteLabel", "x");
    EXPECT_EQ(CheckArchiveVolumeLabels(ctx, s), core::SettingsResult::Continue);
    EXPECT_EQ(Get("Archive", "WriteLabel"), "0") << "a non-numeric value is rewritten";
}

// Each row is one state of the two drives. The archive drive is judged first and its refusal ends
// the check, so there is at most one message. The second drive matters only when dual is 1.
TEST_F(VolumeLabels, WithWriteLabelADriveMustCarryNoLabel) {
    struct Case {
        const char* name;
        const char* tempDrive;
        const char* tempLabel;  // nullptr: no label
        int dual;
        const char* secondLabel;
        const char* message;  // nullptr: passes
    };
    // A drive whose label cannot be read is refused too, with "SYS" standing where the label would
    // be. A drive text of one character is refused as bad, without any label being named.
    const Case cases[] = {
        {"unlabelled", "F:", nullptr, 0, nullptr, nullptr},
        {"labelled", "F:", "ARC_0001", 0, nullptr,
         "Label of volume of archive disk is ARC_0001. Check disk and delete label."},
        {"unreadable", "Q:", nullptr, 0, nullptr,
         "Label of volume of archive disk is SYS. Check disk and delete label."},
        {"short", "F", nullptr, 0, nullptr, "Archive disk F is bad. Check disk."},
        {"secondary labelled", "F:", nullptr, 1, "OLD",
         "Label of volume of secondary archive disk is OLD. Check disk and delete label."},
        {"secondary untested after a labelled first", "F:", "ARC", 1, "OLD",
         "Label of volume of archive disk is ARC. Check disk and delete label."},
        {"secondary ignored without two images", "F:", nullptr, 0, "OLD", nullptr},
    };
    Set("Archive", "WriteLabel", "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        // The drive folders here keep their label in this file. Without the removal, the label of
        // one case would carry over into the next.
        fs::remove(Drive("F") / ".volume-label");
        fs::remove(Drive("G") / ".volume-label");
        if (c.tempLabel) {
            ASSERT_TRUE(platform::SetVolumeLabel("F:\\", c.tempLabel));
        }
        if (c.secondLabel) {
            ASSERT_TRUE(platform::SetVolumeLabel("G:\\", c.secondLabel));
        }
        s.TempDrive = c.tempDrive;
        s.UseDualTempDrive = c.dual;
        const auto r = CheckArchiveVolumeLabels(ctx, s);
        if (c.message) {
            EXPECT_EQ(r, core::SettingsResult::EndProgram);
            EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        } else {
            EXPECT_EQ(r, core::SettingsResult::Continue);
            EXPECT_TRUE(Shown().empty());
        }
        // The switch is stored even when a drive is refused.
        EXPECT_EQ(s.WriteVolumeLabel, 1);
    }
}

// The archive drive F: has no label and passes, so the check goes on to the second drive and names
// that one in its message.
TEST_F(VolumeLabels, AShortSecondaryDriveIsReportedAsSecondary) {
    Set("Archive", "WriteLabel", "1");
    s.UseDualTempDrive = 1;
    s.SecondaryTempDrive = "G";
    EXPECT_EQ(CheckArchiveVolumeLabels(ctx, s), core::SettingsResult::EndProgram);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Secondary archive disk G is bad. Check disk."});
}

}  // namespace
}  // namespace archivewriter::testing
