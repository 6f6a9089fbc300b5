// The main window as the login opens it: its toolbar, drop-downs, left panel and the
// list windows it opens once per kind.
#include "archiveviewer/shell/mdi_form1.h"

#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QTest>

#include "archiveviewer/shell/archive_locations.h"
#include "archiveviewer/shell/tests/viewer_station.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "platform/sys/volume.h"

namespace archiveviewer::testing {
namespace {

// The windows of later folders as a stand-in: each Create makes a plain window and
// records which pending flag it found.
class RecordingWindows final : public ViewerWindows {
  public:
    // Keeps a reference to the fixture's pointer and not to the viewer itself, because the tests
    // build this object before Load, and it is Start inside Load that provides the viewer.
    explicit RecordingWindows(std::unique_ptr<Viewer>& v, bool available = true) : v_(v), available_(available) {}
    bool Available(ViewerWindowKind) const override { return available_; }
    QWidget* CreateImageWindow() override { return Made("image"); }
    // The main window asks for each exam list with the same call and tells them apart by the
    // pending flag it has raised. The name recorded here shows which flag was up; an empty name
    // would mean none.
    QWidget* CreateExamListWindow() override {
        std::string kind = v_->CurrentListPending ? "current" : v_->TemporaryListPending ? "temporary" : "";
        // The loop ends at the first raised flag, so location 7 is recorded as "archive7".
        for (int i = 0; i < kArchiveLocations && kind.empty(); ++i)
            if (v_->ArchiveListPending[std::size_t(i)]) kind = "archive" + std::to_string(i);
        return Made(kind);
    }
    QWidget* CreateAllArchivesWindow() override { return Made("all"); }
    // CurrentUxfStore counts from 1: the second menu entry, index 1, is recorded as "uxf2".
    QWidget* CreateLegacyStoreWindow() override { return Made("uxf" + std::to_string(v_->CurrentUxfStore)); }
    void ShowCalendar() override { made.push_back("calendar"); }

    std::vector<std::string> made;

  private:
    // The widget is made without a parent, so whoever asked for it has to take it over.
    QWidget* Made(const std::string& what) {
        made.push_back(what);
        return new QWidget;
    }
    std::unique_ptr<Viewer>& v_;
    bool available_;
};

// Fixture for the main window, loaded without showing it. A test passes either a RecordingWindows
// or nullptr when it opens no child windows.
class MainWindow : public ViewerStation {
  public:
    // The order matters: Start provides the viewer, the windows object is attached to it, the
    // settings are read, and only then is the form loaded, which sets up buttons and menus from
    // both.
    std::unique_ptr<MDIForm1> Load(ViewerWindows* windows) {
        EXPECT_EQ(Start(), ViewerStartResult::Running) << ::testing::PrintToString(Shown());
        v->windows = windows;
        LoadSettingsAfterLogin(*v, nullptr);
        auto w = std::make_unique<MDIForm1>(*v);
        w->MDIForm_Load();
        return w;
    }
    // Gives each visible entry of a drop-down as "caption|key". Hidden entries are left out, so
    // the size of the result is what the user can choose from.
    static std::vector<std::string> Offered(const MDIForm1& w, const std::string& button) {
        std::vector<std::string> out;
        for (QAction* a : w.Entries(button))
            if (a->isVisible()) out.push_back(a->text().toStdString() + "|" + a->data().toString().toStdString());
        return out;
    }
};

TEST_F(MainWindow, EveryButtonHasItsPictureAndCaptionInEitherLanguage) {
    struct Case {
        const char* lang;
        const char* title;
        const char* arc;
    };
    for (const Case c : {Case{"Rus", "Просмотр данных Tarvix", "Все архивы"}, Case{"Eng", "Data analysis", "All archives"}}) {
        SCOPED_TRACE(c.lang);
        Set("Main", "Lang", c.lang);
        auto w = Load(nullptr);
        EXPECT_EQ(w->windowTitle().toStdString(), c.title);
        EXPECT_EQ(w->Button("Arc")->text().toStdString(), c.arc);
        for (const char* key : {"Arc", "Cur", "Tmp", "ArcData", "Uxf", "Cal", "App", "Help", "Exit"}) {
            QToolButton* b = w->Button(key);
            ASSERT_TRUE(b) << key;
            EXPECT_FALSE(b->text().isEmpty()) << key;
            // An icon without a picture gives a null image at 32 by 32, so this catches a missing
            // picture as well as a missing icon.
            EXPECT_FALSE(b->icon().pixmap(32, 32).toImage().isNull()) << key;
        }
    }
}

TEST_F(MainWindow, CommandsWhoseWindowIsNotBuiltStayDisabledAndSaySo) {
    RecordingWindows none(v, false);
    auto w = Load(&none);
    // These six depend on a window that can be made. The three checked after them do not, so they
    // stay enabled in any case.
    for (const char* key : {"Arc", "Cur", "Tmp", "ArcData", "Uxf", "Cal"}) {
        EXPECT_FALSE(w->Button(key)->isEnabled()) << key;
        EXPECT_EQ(w->Button(key)->toolTip().toStdString(), kNotAvailableTooltip) << key;
    }
    for (const char* key : {"App", "Help", "Exit"}) EXPECT_TRUE(w->Button(key)->isEnabled()) << key;
}

TEST_F(MainWindow, TheTemporaryButtonIsOffWhenBothDrivesAreOne) {
    struct Case {
        const char* arc;
        const char* temp;
        const char* equal;
        bool enabled;
    };
    // The two drives are compared without outer blanks but with regard to case: " E:" equals "E:"
    // and turns the button off, while "e:" does not. The third case turns it off by the setting
    // alone, whatever the names are.
    for (const Case c : {Case{" E:", "E:", "0", false}, Case{"e:", "E:", "0", true}, Case{"e:", "E:", "1", false}}) {
        Set("MAIN", "ArcDrive", c.arc);
        Set("MAIN", "TempDrive", c.temp);
        Set("MAIN", "ArcDriveEqualTempDrive", c.equal);
        RecordingWindows all(v);
        auto w = Load(&all);
        EXPECT_EQ(w->Button("Tmp")->isEnabled(), c.enabled) << c.arc << " " << c.temp << " " << c.equal;
    }
}

TEST_F(MainWindow, ApplicationEntries) {
    struct Case {
        const char* appNum;
        std::size_t entries;
    };
    // The number of entries is held between 0 and 9: 12 gives nine and -1 gives none.
    for (const Case c : {Case{"12", 9}, Case{"2", 2}, Case{"0", 0}, Case{"-1", 0}}) {
        Set("Applications", "AppNum", c.appNum);
        auto w = Load(nullptr);
        EXPECT_EQ(Offered(*w, "App").size(), c.entries) << c.appNum;
    }
    EXPECT_NE(Get("Applications", "AppName0"), "<missing>") << "the names are written back";
}

TEST_F(MainWindow, TheSecondApplicationEntryStartsAppPath1) {
    const fs::path log = Drive("D") / "started.log";
    // Makes a small script on drive G that appends its name and its arguments to the log, and
    // returns its path in the drive-letter form that the settings use.
    auto program = [&](const char* name) {
        const fs::path p = Drive("G") / name;
        testkit::WriteBytes(p, "#!/bin/sh\necho " + std::string(name) + " \"$@\" >> " + log.string() + "\n");
        fs::permissions(p, fs::perms::owner_all);
        return "G:\\" + std::string(name);
    };
    Set("Applications", "AppNum", "3");
    Set("Applications", "AppPath0", program("first"));
    Set("Applications", "AppPath1", program("second"));
    Set("Applications", "AppPath2", program("third"));
    auto w = Load(nullptr);
    // Entries count from 0, like the AppPath keys, so index 1 has to start AppPath1 and neither
    // neighbour.
    w->Toolbar1_ButtonMenuClick(w->Entries("App")[1]);
    // The program runs on its own, so the test waits up to 100 times 20 ms for the log to appear.
    // The shell creates the log before echo writes to it, hence the further 100 ms.
    for (int i = 0; i < 100 && !fs::exists(log); ++i) QTest::qWait(20);
    QTest::qWait(100);
    // The bare name shows that the program was started once and without arguments.
    EXPECT_EQ(testkit::ReadBytes(log), "second\n");
    w->Toolbar1_ButtonClick("App");  // the button itself does nothing
    QTest::qWait(100);
    EXPECT_EQ(testkit::ReadBytes(log), "second\n");
}

TEST_F(MainWindow, ArchiveLocationsWithTheirLabels) {
    // The label belongs to the drive, so both locations on E: show it, the folder Disc07 included.
    // G: has data but no label and shows empty brackets.
    ASSERT_TRUE(platform::SetVolumeLabel("E:", "ARC_0007"));
    fs::create_directories(Drive("E") / "Exams");
    // The content does not matter: what makes a location count as holding data is that
    // Exams/exams.dat exists. O: and Q: lack it, yet they stay in the list with a remark.
    testkit::WriteBytes(Drive("E") / "Exams/exams.dat", "x");
    fs::create_directories(Drive("E") / "Arc/Disc07/Exams");
    testkit::WriteBytes(Drive("E") / "Arc/Disc07/Exams/exams.dat", "x");
    fs::create_directories(Drive("G") / "Exams");
    testkit::WriteBytes(Drive("G") / "Exams/exams.dat", "x");
    Set("MAIN", "ArcDrive", "E:");
    Set("MAIN", "ArcDrive01", "E:\\Arc\\Disc07");
    Set("MAIN", "ArcDrive02", "O:");
    Set("MAIN", "ArcDrive03", "G:");
    Set("MAIN", "ArcDrive04", "Q:");
    Set("MAIN", "ArcDrive06", "G:");  // after a gap: never read
    RecordingWindows all(v);
    auto w = Load(&all);
    EXPECT_EQ(Offered(*w, "ArcData"), (std::vector<std::string>{
                                          "E: (ARC_0007)|Arc00E:",
                                          "E:\\Arc\\Disc07 (ARC_0007)|Arc01E:\\Arc\\Disc07",
                                          "O: (Data is not found)|Arc02O:",
                                          "G: ()|Arc03G:",
                                          "Q: (Data is not found)|Arc04Q:",
                                      }));
    EXPECT_EQ(v->ArchivePaths[4], "Q:");
    // Number 05 is not set, so the list ends there, and the G: under 06 does not move up into its
    // place.
    EXPECT_EQ(v->ArchivePaths[5], "");
}

TEST_F(MainWindow, AHundredLocationsFillEveryEntry) {
    // The keys take two digits up to 99 and then "100". ArcDrive itself fills entry 0, so 01 to 99
    // fill the remaining places and the one numbered 100 finds no entry.
    for (int i = 1; i <= 100; ++i) Set("MAIN", "ArcDrive" + std::string(i < 10 ? "0" : "") + std::to_string(i), "G:");
    RecordingWindows all(v);
    auto w = Load(&all);
    EXPECT_EQ(Offered(*w, "ArcData").size(), 100u);
    EXPECT_EQ(v->ArchivePaths[99], "G:");
}

TEST_F(MainWindow, EachListOpensOnceUntilItCloses) {
    ASSERT_TRUE(platform::SetVolumeLabel("E:", "ARC_0007"));
    Set("MAIN", "ArcDrive01", "G:");
    RecordingWindows all(v);
    auto w = Load(&all);
    w->Toolbar1_ButtonClick("Cur");
    w->Toolbar1_ButtonClick("Cur");
    w->Toolbar1_ButtonClick("Tmp");
    w->Toolbar1_ButtonClick("Arc");
    w->Toolbar1_ButtonClick("Arc");
    w->Toolbar1_ButtonMenuClick(w->Entries("ArcData")[0]);
    w->Toolbar1_ButtonMenuClick(w->Entries("ArcData")[0]);
    w->Toolbar1_ButtonMenuClick(w->Entries("ArcData")[1]);
    w->Toolbar1_ButtonClick("ArcData");  // ArcDrive01 is set: nothing but the wait box
    // Each name appears once although three of the requests came twice, and the two archive
    // locations count as separate lists.
    EXPECT_EQ(all.made, (std::vector<std::string>{"current", "temporary", "all", "archive0", "archive1"}));
    // The flag is raised only while the window is being made. Left standing, it would make the
    // next exam list pass for the current one.
    EXPECT_FALSE(v->CurrentListPending);
    std::vector<std::string> captions;
    // The windows come in the order they were opened, so the captions can be compared with the
    // clicks. An archive list carries its drive, label and two-digit number in the caption.
    for (QMdiSubWindow* s : w->mdiArea->subWindowList()) captions.push_back(s->widget()->windowTitle().toStdString());
    EXPECT_EQ(captions, (std::vector<std::string>{"Current Examinations", "Temporary Examinations", "All archives",
                                                  "Archive Examinations|E:(ARC_0007)|00",
                                                  "Archive Examinations|G:()|01"}));
    // The location follows the list opened last, here the archive on G:.
    EXPECT_EQ(v->CurrentLocation, "G:");
    // The list window clears its flag as it closes; the next request opens a new one.
    v->CurrentListOpen = false;
    w->Toolbar1_ButtonClick("Cur");
    EXPECT_EQ(all.made.back(), "current");
    // Opening the current list again moves the location back to its own drive.
    EXPECT_EQ(v->CurrentLocation, "D:");
}

TEST_F(MainWindow, ChildFramesOfferCloseButNeitherMinimiseNorMaximise) {
    RecordingWindows all(v);
    auto w = Load(&all);
    w->Toolbar1_ButtonClick("Cur");
    // An ASSERT, because taking the front of an empty list is undefined.
    ASSERT_EQ(w->mdiArea->subWindowList().size(), 1);
    QMdiSubWindow* frame = w->mdiArea->subWindowList().front();
    EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Its window menu offers move, size, stay on top and close; no restore, minimise or maximise.
    int offered = 0;
    for (QAction* a : frame->systemMenu()->actions()) offered += a->isVisible() && !a->isSeparator();
    EXPECT_EQ(offered, 4);
}

TEST_F(MainWindow, TheArchiveButtonOpensTheFirstLocationWhenItIsTheOnlyOne) {
    // With no second location the button has just one list to open, so it opens entry 0 directly.
    // In the test before this one ArcDrive01 was set, and the same click opened nothing.
    Remove("MAIN", "ArcDrive01");
    RecordingWindows all(v);
    auto w = Load(&all);
    w->Toolbar1_ButtonClick("ArcData");
    EXPECT_EQ(all.made, std::vector<std::string>{"archive0"});
    EXPECT_EQ(v->CurrentLocation, "E:");
}

TEST_F(MainWindow, LegacyStores) {
    Set("UXF", "UXFNum", "2");
    Set("UXF", "UXFPath0", "G:\\Uxf1");
    Set("UXF", "UXFPath1", "G:\\Uxf2");
    RecordingWindows all(v);
    auto w = Load(&all);
    // Caption and key are both the last part of the store's path, so "G:\Uxf1" is offered as
    // "Uxf1".
    EXPECT_EQ(Offered(*w, "Uxf"), (std::vector<std::string>{"Uxf1|Uxf1", "Uxf2|Uxf2"}));
    w->Toolbar1_ButtonClick("Uxf");  // two stores: the button itself does nothing
    w->Toolbar1_ButtonMenuClick(w->Entries("Uxf")[1]);
    v->UxfStoreOpen[1] = true;  // as the store window holds it while open
    w->Toolbar1_ButtonMenuClick(w->Entries("Uxf")[1]);
    // The second request for the store finds it open, so only one window was made.
    EXPECT_EQ(all.made, std::vector<std::string>{"uxf2"});
}

TEST_F(MainWindow, ThePanelStateLastsAcrossStarts) {
    // The setting is worded the other way round from the menu entry: "1" means that the panel is
    // hidden and the entry is not checked.
    Set("VIEW", "ViewerTreeViewVisibleFalse", "1");
    {
        // The first window lives only in this block, so the one loaded afterwards can know the
        // panel's state from the settings file alone.
        auto w = Load(nullptr);
        EXPECT_FALSE(w->Menu_ShowImageList->isChecked());
        w->show();
        // Asks whether the panel would be visible within its window, which depends on the panel's
        // own state and not on what happens to the window on the screen.
        EXPECT_FALSE(w->Picture2->isVisibleTo(w.get()));
        w->Menu_ShowImageList_Click();
        EXPECT_EQ(Get("VIEW", "ViewerTreeViewVisibleFalse"), "0");
        w->Menu_ShowImageList_Click();
        EXPECT_EQ(Get("VIEW", "ViewerTreeViewVisibleFalse"), "1");
        // Each click writes the new state at once. The third one leaves "0", the opposite of the
        // value the test began with, so the last check cannot pass by the initial setting.
        w->Menu_ShowImageList_Click();
    }
    auto again = Load(nullptr);
    EXPECT_TRUE(again->Menu_ShowImageList->isChecked());
}

TEST_F(MainWindow, ExitEndsAtOnce) {
    auto w = Load(nullptr);
    w->Toolbar1_ButtonClick("Exit");
    // The end of the program is counted instead of carried out, so the test process goes on after
    // the click.
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace archiveviewer::testing
