// The exam list as the archive viewer opens it: the main window's toolbar opens the current
// and an archive list through the program's windows, the preview and the quick view are
// the viewer windows themselves, a double-click fills the patient panel, whose node opens the
// examination's image; no visible control lacks its text.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "archiveviewer/shell/form_arh_data.h"
#include "archiveviewer/shell/tests/exam_list_station.h"
#include "archiveviewer/viewers/form1.h"
#include "archiveviewer/viewers/form_quikview.h"
#include "archiveviewer/viewers/shell_windows.h"
#include "core/language.h"
#include "platform/bitmap/bmp_encode.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/phantom.h"
#include "platform/ui/wave_file.h"
#include "testkit/screen_shot.h"
#include "testkit/window_check.h"

namespace viewers {
namespace {

namespace fs = std::filesystem;
using archiveviewer::Form_ArhData;
using archiveviewer::ViewerWindowKind;
using archiveviewer::testing::Exam;

// The digits from index 3 to 8, 200403, are the folder Data uses under BMPS. The tests vary only
// index 10, so all their ids share that folder. This id is also the first record's.
constexpr const char* kId = "0012004030510101010";

// The program's windows as archiveviewer/app builds them, for the lists and the image.
class ProgramLikeWindows final : public archiveviewer::ViewerWindows {
  public:
    // The main window is taken as a reference to a pointer, so this object can be built while no
    // main window exists yet; LoadProgram fills the pointer in afterwards.
    ProgramLikeWindows(archiveviewer::Viewer& v, archiveviewer::MDIForm1*& main) : shell(v, main) {}
    // Only the image and the exam list are reported as available. The archive overview and the
    // legacy store are stubs that return null, and the calendar does nothing, while the remaining
    // calls go straight to the real shell windows.
    bool Available(ViewerWindowKind kind) const override {
        return kind == ViewerWindowKind::Image || kind == ViewerWindowKind::ExamList;
    }
    QWidget* CreateImageWindow() override { return shell.CreateImageWindow(); }
    QWidget* CreateExamListWindow() override { return shell.CreateExamListWindow(); }
    QWidget* CreateAllArchivesWindow() override { return nullptr; }
    QWidget* CreateLegacyStoreWindow() override { return nullptr; }
    void ShowCalendar() override {}
    QWidget* CreatePreviewWindow() override { return shell.CreatePreviewWindow(); }
    void ShowPreviewPicture(QWidget* p, const std::string& path) override { shell.ShowPreviewPicture(p, path); }
    QWidget* CreateQuickViewWindow(const std::string& id) override { return shell.CreateQuickViewWindow(id); }
    QWidget* CreateReportWindow(const std::string& path) override { return shell.CreateReportWindow(path); }
    ShellViewerWindows shell;
};

// Runs the whole program on a prepared station, once for each language code given as the
// parameter. A test writes its files with Data, starts the program with LoadProgram and then finds
// the opened windows with Last.
class VornakExamList : public archiveviewer::testing::ExamListStation,
                       public ::testing::WithParamInterface<const char*> {
  public:
    // The order matters: the language and the drive entry are set before Start, so the program
    // starts with them; the windows are attached before the main window exists; and mainPtr is set
    // before MDIForm_Load, so the shell windows can already reach the main window while it loads.
    // The caller owns the returned window.
    std::unique_ptr<archiveviewer::MDIForm1> LoadProgram() {
        Set("Main", "Lang", GetParam());
        Remove("MAIN", "ArcDrive01");  // one archive location: the button opens it
        EXPECT_EQ(Start(), archiveviewer::ViewerStartResult::Running);
        program = std::make_unique<ProgramLikeWindows>(*v, mainPtr);
        v->windows = program.get();
        archiveviewer::LoadSettingsAfterLogin(*v, nullptr);
        auto w = std::make_unique<archiveviewer::MDIForm1>(*v);
        mainPtr = w.get();
        w->MDIForm_Load();
        return w;
    }
    template <class W>
    static W* Last(archiveviewer::MDIForm1& w) {
        // Walks the subwindows from the newest to the oldest, so with two exam lists open the one
        // opened later is found. Creation order does not change when another window is activated,
        // as a stacking order would. The result is null when no window of the type is open.
        const QList<QMdiSubWindow*> subs = w.mdiArea->subWindowList(QMdiArea::CreationOrder);
        for (auto it = subs.rbegin(); it != subs.rend(); ++it)
            if (auto* f = dynamic_cast<W*>((*it)->widget())) return f;
        return nullptr;
    }
    // Writes the same four examinations to the lists on D and E, but the pictures only to D.
    // Records 0 and 3 are both IVANOVA ANNA with the same sex, which gives the two nodes the
    // patient panel is later expected to show. Record 1 is the only PAVEL and the only one with
    // sex 2.
    void Data() {
        std::vector<examstore::ExamRecord> exams;
        const char* names[] = {"IVANOVA", "PETROV", "SIDOROVA", "IVANOVA"};
        for (int i = 0; i < 4; ++i) {
            std::string id = kId;
            // Index 10 of kId is already '5', so record 0 keeps kId itself and the others get '6',
            // '7' and '8' there.
            id[10] = char('5' + i);
            exams.push_back(Exam(id, names[i], i == 1 ? "PAVEL" : "ANNA"));
            exams.back().sex = i == 1 ? 2 : 1;
            exams.back().organNumber = 1 + i;
        }
        WriteList("D", exams);
        WriteList("E", exams);
        fs::create_directories(Drive("D") / "BMP");
        fs::create_directories(Drive("D") / "IXO");
        fs::create_directories(Drive("D") / "BMPS" / "200403");
        const auto phantom = platform::ixo::MakeChestPhantom(5).pixels;
        // The previews are thinned out of the 2048-pixel-wide phantom, taking every fourth pixel
        // for 512 x 512 and then every second of those for 256 x 256. Entry 513 of preview is row
        // 1, column 1, so it reads phantom index 1 * 4 * 2048 + 4 = 8196. The shift by 8 keeps the
        // high byte of each 16-bit value.
        std::vector<std::uint8_t> preview(512u * 512u), small(256u * 256u);
        for (std::size_t i = 0; i < preview.size(); ++i) preview[i] = std::uint8_t(phantom[(i / 512) * 4 * 2048 + (i % 512) * 4] >> 8);
        for (std::size_t i = 0; i < small.size(); ++i) small[i] = preview[(i / 256) * 2 * 512 + (i % 256) * 2];
        for (const auto& e : exams) {
            testkit::WriteBytes(Drive("D") / "BMP" / ("m" + e.ExamId + ".bmp"), platform::bitmap::EncodeGreyBmp(512, 512, preview));
            testkit::WriteBytes(Drive("D") / "BMPS" / "200403" / ("s" + e.ExamId + ".bmp"),
                                platform::bitmap::EncodeGreyBmp(256, 256, small));
            platform::ixo::Error err;
            platform::ixo::WriteIxoFile((Drive("D") / "IXO" / (e.ExamId + ".ixo")).string(), platform::ixo::NewHeader(),
                                        phantom, false, err);
        }
    }
    std::unique_ptr<ProgramLikeWindows> program;
};

TEST_P(VornakExamList, TheToolbarOpensTheListsAndTheirWindowsOpenTheViewers) {
    Data();
    auto w = LoadProgram();
    w->show();
    ASSERT_TRUE(w->Button("Cur")->isEnabled());
    ASSERT_TRUE(w->Button("ArcData")->isEnabled());
    w->Toolbar1_ButtonClick("Cur");
    Form_ArhData* list = Last<Form_ArhData>(*w);
    ASSERT_NE(list, nullptr) << ::testing::PrintToString(Shown());
    EXPECT_EQ(list->RowCount(), 4);
    // The caption is compared with the same English words under both language parameters, and so
    // are the viewers' captions below.
    EXPECT_EQ(list->parentWidget()->windowTitle().toStdString(), "Current Examinations");
    const auto faults = testkit::WindowFaults(*list, [&](const std::string& s, const std::string& k) {
        return core::LangTextNoFallback(v->ctx, "Form_ArhData", s, k);
    });
    EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);

    // The preview box opens the preview window beside the list with the row's picture.
    list->Check_Preview->click();
    Form6* preview = Last<Form6>(*w);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(v->PreviewShown);
    EXPECT_FALSE(preview->Image1->pixmap().isNull());
    list->Check_Zoom->click();
    EXPECT_FALSE(preview->Image1->pixmap().isNull());
    // The form sits inside an MDI subwindow, so it is the parent that has to be closed, as its
    // close box would do.
    preview->parentWidget()->close();
    EXPECT_FALSE(v->PreviewShown);
    // The list's timer handler is called directly, so the test need not wait for the timer before
    // the box is seen to follow the closed preview.
    list->Timer1_Timer();
    EXPECT_FALSE(list->Check_Preview->isChecked());

    // The quick view of the selected row.
    v->settings.ExtendedArc = 1;
    // The quick view is opened for the selected row, so a row is selected first. Row 0 also
    // decides which patient the double-click below puts into the panel.
    list->SelectRow(0);
    list->ShowQuickView();
    Form_QuikView* quick = Last<Form_QuikView>(*w);
    ASSERT_NE(quick, nullptr);
    EXPECT_NE(quick->windowTitle().toStdString().find(std::string(" |Quick view")), std::string::npos);
    EXPECT_FALSE(quick->Image_BMPS->pixmap().isNull());

    // The double-click fills the panel; its node opens the image.
    list->ListView1_DblClick();
    ASSERT_EQ(w->TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* root = w->TreeView1->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 2) << "the two examinations of IVANOVA ANNA";
    w->TreeView1->setCurrentItem(root->child(0));
    w->TreeView1_DblClick();
    Form1* image = Last<Form1>(*w);
    ASSERT_NE(image, nullptr) << ::testing::PrintToString(Shown());
    EXPECT_NE(image->Caption().find(" |Image"), std::string::npos);

    // An archive beside it; closing the current list frees it for another opening.
    w->Toolbar1_ButtonClick("ArcData");
    Form_ArhData* archive = Last<Form_ArhData>(*w);
    // Last would return the current list again if no second one had opened, so the pointers must
    // differ before the kind and the rows are checked.
    ASSERT_NE(archive, list);
    EXPECT_EQ(archive->Kind(), archiveviewer::ExamListKind::Archive);
    EXPECT_EQ(archive->RowCount(), 4);
    list->Command_Close_Click();
    // Lets events queued by the close run before its results are checked. The list pointer is not
    // used after this point.
    QApplication::processEvents();
    EXPECT_FALSE(v->CurrentListOpen);
    EXPECT_TRUE(fs::exists(App() / "Kwl.dat"));
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
}

// The list's own menu entries as the program connects them: Sound plays the row's voice note
// while the windows stay live (with or without an audio device), Quick view opens the
// row's small preview.
TEST_P(VornakExamList, TheMenusSoundKeepsTheProgramLiveAndQuickViewShowsThePreview) {
    Data();
    // Here the setting is written before the program loads its settings, while the test above
    // changes it in the running program.
    Set("MAIN", "ExtendedArc", "1");
    fs::create_directories(Drive("D") / "WAV");
    testkit::WriteBytes(Drive("D") / "WAV" / (std::string(kId) + ".wav"),
                        platform::ui::PcmWave(std::vector<std::int16_t>(2400, 0)));  // 0.3 s at 8 kHz
    auto w = LoadProgram();
    w->show();
    w->Toolbar1_ButtonClick("Cur");
    Form_ArhData* list = Last<Form_ArhData>(*w);
    ASSERT_NE(list, nullptr) << ::testing::PrintToString(Shown());
    // Column 20 is compared with the examination id, so the helper does not depend on how the rows
    // are sorted. An unknown id leaves the selection as it was, and the check after the loop
    // reports it. That check leaves only the lambda, not the test.
    const auto select = [&](const std::string& id) {
        for (int r = 0; r < list->RowCount(); ++r)
            if (list->SubItem(r, 20) == id) list->SelectRow(r);
        ASSERT_EQ(list->SelectedExamId(), id);
    };
    select(kId);
    ASSERT_TRUE(list->Menu_Sound->isEnabled());
    // The counter shows whether events are handled during the sound: the timer fires only if an
    // event loop runs inside trigger(). A 20 ms timer can fire about 15 times in the 0.3 s note,
    // so asking for more than 3 leaves room for a slow machine.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    QElapsedTimer clock;
    clock.start();
    list->Menu_Sound->trigger();
    // The limit lies 50 ms below the note's 300 ms to allow for timing differences. A call that
    // returned at once would fail here.
    EXPECT_GE(clock.elapsed(), 250) << "the note is played to its end";
    EXPECT_GT(ticks, 3) << "the program's timers run while it plays";
    // A row without a voice note only beeps.
    std::string other = kId;
    // This is the id of the second record, PETROV, for which no file was written to WAV.
    other[10] = '6';
    select(other);
    list->Menu_Sound->trigger();
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());

    select(kId);
    ASSERT_TRUE(list->Menu_QuickView->isEnabled());
    list->Menu_QuickView->trigger();
    Form_QuikView* quick = Last<Form_QuikView>(*w);
    ASSERT_NE(quick, nullptr) << ::testing::PrintToString(Shown());
    EXPECT_NE(quick->windowTitle().toStdString().find(std::string(kId) + " |Quick view"), std::string::npos)
        << quick->windowTitle().toStdString();
    EXPECT_FALSE(quick->Image_BMPS->pixmap().isNull());
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
}

// Not a test: the current and an archive list and the patient panel, for a person to look at
// (Xvfb, xcb).
TEST_P(VornakExamList, DISABLED_Screenshot) {
    Data();
    auto w = LoadProgram();
    w->ShowMaximized();
    // The archive is opened first so that the current list is the newest window, which is the one
    // Last returns below.
    w->Toolbar1_ButtonClick("ArcData");
    w->Toolbar1_ButtonClick("Cur");
    Form_ArhData* list = Last<Form_ArhData>(*w);
    ASSERT_NE(list, nullptr);
    list->SelectRow(0);
    list->ListView1_DblClick();
    list->Check_Preview->click();
    EXPECT_TRUE(testkit::ShootScreen("vornak_exam_lists", GetParam()));
}

// The parameter becomes the program's language setting in LoadProgram and is also passed on to the
// screenshot.
INSTANTIATE_TEST_SUITE_P(Languages, VornakExamList, ::testing::Values("Eng", "Rus"));

}  // namespace
}  // namespace viewers
