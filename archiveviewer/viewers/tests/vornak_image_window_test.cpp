// The image viewer as the archive viewer opens it: the main window of a program folder laid
// out by the installation opens an examination's image from its patient panel through the
// program's windows, turned as stored; the toolbar's keys work in the main window's frame,
// Print reaches a PDF printer, and no visible control lacks its text or picture.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/tests/viewer_station.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "archiveviewer/viewers/form1.h"
#include "archiveviewer/viewers/legacy_bitmap.h"
#include "archiveviewer/viewers/shell_windows.h"
#include "archiveviewer/viewers/tests/viewer_fixture.h"
#include "platform/ui/printers.h"
#include "platform/ixofile/phantom.h"
#include "testkit/screen_shot.h"
#include "testkit/window_check.h"

namespace viewers {
namespace {

namespace fs = std::filesystem;
using archiveviewer::ViewerWindowKind;

// The program's windows as archiveviewer/app builds them, for the image viewer.
class ImageWindows final : public archiveviewer::ViewerWindows {
  public:
    ImageWindows(archiveviewer::Viewer& v, archiveviewer::MDIForm1*& main, platform::ui::FileDialogs* d)
        : shell(v, main, d) {}
    bool Available(ViewerWindowKind kind) const override { return kind == ViewerWindowKind::Image; }
    QWidget* CreateImageWindow() override { return shell.CreateImageWindow(); }
    QWidget* CreateExamListWindow() override { return nullptr; }
    QWidget* CreateAllArchivesWindow() override { return nullptr; }
    QWidget* CreateLegacyStoreWindow() override { return nullptr; }
    void ShowCalendar() override {}
    ShellViewerWindows shell;
};

class VornakImage : public archiveviewer::testing::ViewerStation, public ::testing::WithParamInterface<const char*> {
  public:
    std::unique_ptr<archiveviewer::MDIForm1> Load() {
        Set("Main", "Lang", GetParam());
        EXPECT_EQ(Start(), archiveviewer::ViewerStartResult::Running);
        windows = std::make_unique<ImageWindows>(*v, mainPtr, &dialogs);
        v->windows = windows.get();
        archiveviewer::LoadSettingsAfterLogin(*v, nullptr);
        auto w = std::make_unique<archiveviewer::MDIForm1>(*v);
        mainPtr = w.get();
        w->MDIForm_Load();
        return w;
    }
    Form1* OpenedImage(archiveviewer::MDIForm1& w) {
        const QList<QMdiSubWindow*> subs = w.mdiArea->subWindowList();
        return subs.isEmpty() ? nullptr : dynamic_cast<Form1*>(subs.back()->widget());
    }
    archiveviewer::MDIForm1* mainPtr = nullptr;
    std::unique_ptr<ImageWindows> windows;
    platform::ui::ScriptedFileDialogs dialogs;
};

TEST_P(VornakImage, ThePanelOpensTheImageTurnedAndEveryKeyWorks) {
    const std::string id = "0012023011509300001";
    fs::create_directories(Drive("D") / "IXO");
    std::ofstream(App() / "printers.ini") << "[PdfPrinters]\r\nName0=Paper PDF\r\nFile0="
                                          << (tmp_.path() / "paper.pdf").string() << "\r\n";
    const std::string image = (Drive("D") / "IXO" / (id + ".ixo")).string();
    platform::ixo::Error err;
    platform::ixo::WriteIxoFile(image, platform::ixo::NewHeader(), test::QuarterImage(16000, 1000), false, err);
    platform::IxoSetDword(image, "Preprocessing", "Rotate", 1);
    auto w = Load();
    const int queues = int(platform::ui::InstalledPrinters(App().string(), v->ctx.codePage).size()) - 1;
    Set("Report", "Printer", std::to_string(queues));
    w->resize(1600, 1200);  // the station's screen
    w->show();
    w->OpenExamImage(id);
    Form1* f = OpenedImage(*w);
    ASSERT_NE(f, nullptr) << ::testing::PrintToString(Shown());
    EXPECT_NE(f->Caption().find(id + " |Image"), std::string::npos);
    EXPECT_EQ(f->ViewBuffer[768 * kViewSide + 768], 255);  // the top left quarter turned to the top right
    EXPECT_EQ(f->ViewBuffer[768 * kViewSide + 256], 0);
    EXPECT_TRUE(testkit::WindowIsWhole(*f));
    // Zoomed in as far as it goes the window still lies inside the area, its close box in reach.
    const int opened = f->ZoomMode;
    for (int i = 0; i < 4 && f->Button("ZoomIn")->isEnabled(); ++i) f->Toolbar1_ButtonClick("ZoomIn");
    QApplication::processEvents();
    EXPECT_GT(f->width(), 1000) << "zoomed";
    EXPECT_TRUE(w->mdiArea->viewport()->rect().contains(f->parentWidget()->geometry()));
    EXPECT_TRUE(testkit::WindowIsWhole(*f));
    while (f->ZoomMode > opened) f->Toolbar1_ButtonClick("ZoomOut");
    dialogs.AnswerSave((tmp_.path() / "saved").string());
    for (const char* key : {"ZoomIn", "ZoomOut", "Negat", "Ench", "Smooth", "Undo", "Rotate", "Save", "Print", "Copy"})
        f->Toolbar1_ButtonClick(key);
    EXPECT_TRUE(fs::exists(tmp_.path() / "saved.bmp"));
    EXPECT_TRUE(fs::exists(tmp_.path() / "paper.pdf"));
    EXPECT_TRUE(fs::exists(App() / "Temp" / "tmpf1.bmp"));
    EXPECT_EQ(f->ViewBuffer[256 * kViewSide + 768], 255);  // Rotate: one more quarter turn
    f->Button("Lin")->setChecked(true);
    f->Toolbar1_ButtonClick("Lin");
    f->Picture_Main_MouseDown(1, 0, 0, 0);
    f->Picture_Main_MouseDown(1, 0, 1500, 0);
    EXPECT_EQ(w->StatusBar1->currentMessage().toStdString(), "74 mm");
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
}

// Not a test: the image viewer in the main window, for a person to look at (Xvfb, xcb).
TEST_P(VornakImage, DISABLED_Screenshot) {
    const std::string id = "0012023011509300001";
    fs::create_directories(Drive("D") / "IXO");
    const std::string image = (Drive("D") / "IXO" / (id + ".ixo")).string();
    platform::ixo::Error err;
    platform::ixo::WriteIxoFile(image, platform::ixo::NewHeader(), platform::ixo::MakeChestPhantom(5).pixels, false, err);
    auto w = Load();
    w->resize(1500, 1100);
    w->show();
    w->OpenExamImage(id);
    Form1* f = OpenedImage(*w);
    ASSERT_NE(f, nullptr);
    f->Button("Lin")->setChecked(true);
    f->Toolbar1_ButtonClick("Lin");
    f->Picture_Main_MouseDown(1, 0, 120 * 15, 200 * 15);
    f->Picture_Main_MouseDown(1, 0, 380 * 15, 260 * 15);
    EXPECT_TRUE(testkit::ShootScreen("vornak_image_window", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Languages, VornakImage, ::testing::Values("Eng", "Rus"));

}  // namespace
}  // namespace viewers
