/*
 * Runs the archive choice window against a temporary work folder and checks the flags, the chosen
 * location and the enabled options it leaves. The locations come from numbered keys in the main
 * ini file, so each test writes its keys and folders first, then builds the form and calls
 * Form_Load itself. Clicks and index changes on the widgets act at once on the form's public
 * fields, which are read back directly.
 */
#include "workstation/exambook/form_archive.h"

#include <gtest/gtest.h>

#include "platform/sys/ini.h"
#include "workstation/exambook/tests/book_station.h"

namespace exambook_test {
namespace {

struct ArchiveChoice {
    ArchiveChoice() : st(work.path(), 1, 1) {
        MakeWorkFolder(work.path());
        arc1 = (work / "arc1").string();
        arc2 = (work / "arc2").string();
        fs::create_directories(work / "arc1" / "Exams");
        testkit::WriteBytes(work / "arc1" / "Exams" / "exams.dat", "");
        fs::create_directories(work / "arc2");
        Set("ArcDrive", arc1);
        Set("ArcDrive01", arc2);
        // ArcDrive02 is left out, so a list that went on past the gap would show arc3 as a third
        // entry.
        Set("ArcDrive03", (work / "arc3").string());
    }
    void Set(const char* key, const std::string& v) {
        platform::WriteProfileString(st.ctx.MainIniPath, "MAIN", key, v, st.ctx.codePage);
    }
    // Declared before st, whose constructor takes its path: members are built in this order.
    testkit::TempDir work;
    BookStation st;
    std::string arc1, arc2;
};

TEST(FormArchive, LocationsStopAtTheFirstEmptyNumberAndCarryTheirNotes) {
    ArchiveChoice a;
    std::vector<exambook::ArcDriveEntry> e = exambook::ArcDriveEntries(a.st.ctx);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].location, a.arc1);
    EXPECT_EQ(e[0].text, a.arc1 + " (Not found)");
    EXPECT_EQ(e[1].text, a.arc2 + " (Data is not found)");
}

TEST(FormArchive, OptionsSetTheFlagsAndTheLastChosenLocationStays) {
    ArchiveChoice a;
    exambook::Form_Archive f(a.st.ctx, a.st.s);
    f.Form_Load();
    EXPECT_TRUE(f.Option_CurData->isChecked());
    EXPECT_FALSE(f.Combo_ArcData->isEnabled());
    f.Option_ArcData->click();
    EXPECT_TRUE(f.ArchiveMode);
    EXPECT_EQ(f.ArcDrive, a.arc1);
    f.Combo_ArcData->setCurrentIndex(1);
    EXPECT_EQ(f.ArcDrive, a.arc2);
    f.Option_CurData->click();
    EXPECT_FALSE(f.ArchiveMode);
    EXPECT_FALSE(f.TempArchiveMode);
    // Going back to the current data clears the flags but keeps the location; it does not fall
    // back to arc1.
    EXPECT_EQ(f.ArcDrive, a.arc2);
    f.Option_DataTempArc->click();
    EXPECT_TRUE(f.TempArchiveMode);
    f.Command_OK_Click();
    std::string v;
    // The default x tells a missing key from one written as 0.
    platform::GetProfileString(a.st.ctx.MainIniPath, "Preprocessing", "MakeDistortion", "x", v,
                               a.st.ctx.codePage);
    EXPECT_EQ(v, "0") << "the key is created when the window closes";
}

TEST(FormArchive, UnavailableWorkFolderLeavesTheArchiveChoice) {
    struct Case {
        const char* name;
        bool sameDrives, tempData, hideTemp;
        bool tempEnabled;
        const char* warning;
    };
    const Case cases[] = {
        {"temporary data present", false, true, false, true, ""},
        {"temporary data missing", false, false, false, false, "Tempary data is not found"},
        {"same drives", true, false, false, false, ""},
    };
    for (const Case& c : cases) {
        ArchiveChoice a;
        a.st.s.WorkPathUnavailable = true;
        // With the same drives TempDrive is arc1 itself, and the temporary choice goes off without
        // a message. Otherwise the folder is created only for the case that asks for data.
        std::string temp = c.sameDrives ? a.arc1 : (a.work / "temp").string();
        a.Set("TempDrive", temp);
        a.st.s.TempDrive = temp;
        if (c.tempData) {
            fs::create_directories(fs::path(temp) / "Dat");
            testkit::WriteBytes(fs::path(temp) / "Dat" / "depin.dat", "");
        }
        exambook::Form_Archive f(a.st.ctx, a.st.s);
        f.Form_Load();
        EXPECT_TRUE(f.Option_ArcData->isChecked()) << c.name;
        EXPECT_TRUE(f.ArchiveMode) << c.name;
        EXPECT_FALSE(f.Option_CurData->isEnabled()) << c.name;
        EXPECT_EQ(f.Option_DataTempArc->isEnabled(), c.tempEnabled) << c.name;
        EXPECT_EQ(a.st.Shown(), c.warning) << c.name;
    }
}

TEST(FormArchive, SameDrivesSettingHidesTheTemporaryChoice) {
    ArchiveChoice a;
    a.Set("ArcDriveEqualTempDrive", "1");
    a.st.s.WorkPathUnavailable = true;
    exambook::Form_Archive f(a.st.ctx, a.st.s);
    // A child of a window that is not shown is never visible, so without this call the check would
    // pass whatever the setting did.
    f.show();
    f.Form_Load();
    EXPECT_FALSE(f.Option_DataTempArc->isVisible());
}

}  // namespace
}  // namespace exambook_test
