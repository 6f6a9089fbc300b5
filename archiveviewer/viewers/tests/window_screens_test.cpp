// The viewer windows on a program folder laid out as the install lays it: every visible
// control shows a text or a picture, nothing is cut off or overlaps, in both languages.
// The DISABLED tests take pictures of the windows for a person to look at, run by hand under
// Xvfb at 1600 x 1200 x 24 with QT_QPA_PLATFORM=xcb, and check each window as shot.
#include <gtest/gtest.h>

#include <QTextCursor>

#include "archiveviewer/viewers/form1.h"
#include "archiveviewer/viewers/form11.h"
#include "archiveviewer/viewers/form2.h"
#include "archiveviewer/viewers/form_quikview.h"
#include "archiveviewer/viewers/quick_view_paths.h"
#include "archiveviewer/viewers/tests/viewer_fixture.h"
#include "platform/bitmap/bmp_encode.h"
#include "platform/bitmap/save_image.h"
#include "platform/ixofile/phantom.h"
#include "platform/ui/rich_text_caret.h"
#include "testkit/installed_program.h"
#include "testkit/screen_shot.h"
#include "testkit/window_check.h"

namespace viewers {
namespace {

// The viewer fixture on a copied program folder. Chest, ColourPicture and Report prepare the input
// of one viewer each, so the matching one is called before that viewer is built or opens its file.
struct Installed : test::ViewerFixture {
    explicit Installed(const std::string& lang) {
        testkit::CopyInstalledProgramFolder(dir.path());
        ctx.LangCode = lang;
        // The code page goes with the language: Cyrillic 1251 for "Rus", Western 1252 for any
        // other code.
        ctx.codePage = lang == "Rus" ? platform::CodePage::Cp1251 : platform::CodePage::Cp1252;
        std::filesystem::create_directories(dir / "Temp");
    }
    void Chest() {
        HandOverImage(WriteImage("chest.ixo", platform::ixo::MakeChestPhantom(5).pixels, 0),
                      "2023-01-15 Ivanov 0012023011509300001 |Image");
    }
    // Blue grows from left to right and green with the row number, each from 0 to 254, while red
    // stays at 160, so swapped channels or a mirrored picture show at a glance. For example, x =
    // 320 gives blue 320 * 255 / 640 = 127.
    void ColourPicture() {
        std::vector<std::uint8_t> bgr(640u * 480u * 3);
        for (std::size_t y = 0; y < 480; ++y)
            for (std::size_t x = 0; x < 640; ++x) {
                std::uint8_t* p = &bgr[(y * 640 + x) * 3];
                p[0] = std::uint8_t(x * 255 / 640), p[1] = std::uint8_t(y * 255 / 480), p[2] = 160;
            }
        testkit::WriteBytes(dir / "colour.bmp", platform::bitmap::EncodeBgrBmp(640, 480, bgr));
        values.LegacyObjectPath = Path("colour.bmp");
        values.ViewerWindowCaption = "Petrov |Image UXF1";
    }
    // Writes the file only and changes none of the shared values; the tests pass its path to
    // OpenReport themselves.
    void Report() {
        std::filesystem::create_directories(dir / "Work/RTF");
        testkit::WriteBytes(dir / "Work/RTF/r.rtf",
                            "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 Chest X-ray, two projections.\\par "
                            "No focal changes in the lungs. Heart of normal size.\\par}");
    }
};

// Takes the place of the language lookup WindowFaults expects. It ignores both arguments, so no
// control is compared with a language entry.
std::string NoLanguage(const std::string&, const std::string&) { return ""; }

class ViewerWindows : public testing::TestWithParam<const char*> {};

// Each viewer lives in its own block, so it is destroyed before the fixture's shared values are
// changed for the next one. WindowFaults is called a second time only when the check fails, to
// print the faults.
TEST_P(ViewerWindows, EveryVisibleControlShowsATextOrAPicture) {
    Installed fx(GetParam());
    fx.Chest();
    {
        Form1 f(fx.Scope());
        f.show();
        EXPECT_TRUE(testkit::WindowFaults(f, NoLanguage).empty()) << testkit::Lines(testkit::WindowFaults(f, NoLanguage));
        // Separators are actions of the toolbar too but carry no icon, so they are passed over.
        for (QAction* a : f.Toolbar1->actions()) {
            if (!a->isSeparator()) {
                EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
            }
        }
    }
    fx.ColourPicture();
    {
        Form11 f(fx.Scope());
        f.show();
        EXPECT_TRUE(testkit::WindowFaults(f, NoLanguage).empty()) << testkit::Lines(testkit::WindowFaults(f, NoLanguage));
    }
    fx.Report();
    {
        Form2 f(fx.Scope());
        f.OpenReport(fx.Path("Work/RTF/r.rtf"));
        f.show();
        EXPECT_TRUE(testkit::WindowFaults(f, NoLanguage).empty()) << testkit::Lines(testkit::WindowFaults(f, NoLanguage));
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{f.Command1, f.Command2, f.Command_Save,
                                                                         f.Command_SaveAs, f.Command_Paste})
            EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewerWindows, testing::Values("Eng", "Rus"));

// The window is moved to a fixed place and raised so that nothing covers it in the picture of the
// screen. Both checks are non-fatal, so a failed picture does not skip the check of the window
// itself.
void Shoot(const char* name, const std::string& lang, QWidget& w) {
    w.move(20, 20);
    w.show();
    w.raise();
    EXPECT_TRUE(testkit::ShootScreen(name, lang));
    EXPECT_TRUE(testkit::WindowIsWhole(w)) << name;
}

class ViewerScreens : public testing::TestWithParam<const char*> {};

// Mouse positions are in twips, 15 to a pixel, so the factors here turn picture pixels into what
// the handler takes. The first two clicks lie 260 pixels apart across and 60 down, about 267
// pixels in a straight line.
TEST_P(ViewerScreens, DISABLED_ImageViewerMeasuringInModesOneAndThree) {
    Installed fx(GetParam());
    fx.Chest();
    Form1 f(fx.Scope());
    f.Button("Lin")->setChecked(true);
    f.Toolbar1_ButtonClick("Lin");
    f.Picture_Main_MouseDown(1, 0, 120 * 15, 200 * 15);
    f.Picture_Main_MouseDown(1, 0, 380 * 15, 260 * 15);
    Shoot("viewer_mode1_distance", GetParam(), f);
    // Two steps lead from mode 1 through 2 to 3, the closest view.
    f.Toolbar1_ButtonClick("ZoomIn");
    f.Toolbar1_ButtonClick("ZoomIn");
    f.Button("Angle")->setChecked(true);
    f.Toolbar1_ButtonClick("Angle");
    // The first two points make the first line and the last two the second. One falls by 40 pixels
    // over 500 and the other rises by 280 over 360, so they meet at about 42 degrees.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{200, 300}, {700, 340}, {260, 700}, {620, 420}})
        f.Picture_Main_MouseDown(1, 0, float(x * 15), float(y * 15));
    Shoot("viewer_mode3_angle", GetParam(), f);
}

TEST_P(ViewerScreens, DISABLED_BitmapViewer) {
    Installed fx(GetParam());
    fx.ColourPicture();
    Form11 f(fx.Scope());
    Shoot("bitmap_viewer", GetParam(), f);
}

// The image window is gone before the report opens, so the pasted picture can come only from what
// Copy left behind.
TEST_P(ViewerScreens, DISABLED_ReportWithAPastedPicture) {
    Installed fx(GetParam());
    fx.Chest();
    {
        Form1 image(fx.Scope());
        image.Toolbar1_ButtonClick("Copy");
    }
    fx.Report();
    Form2 f(fx.Scope());
    f.setWindowTitle("2023-01-15 Ivanov 0012023011509300001 |Report");
    f.OpenReport(fx.Path("Work/RTF/r.rtf"));
    // textCursor() returns a copy, so the moved cursor has to be set back. The picture then lands
    // after the text instead of at its start.
    QTextCursor end = f.RichTextBox_Report->textCursor();
    end.movePosition(QTextCursor::End);
    f.RichTextBox_Report->setTextCursor(end);
    f.Command_Paste_Click();
    Shoot("report_pasted_picture", GetParam(), f);
}

TEST_P(ViewerScreens, DISABLED_QuickView) {
    Installed fx(GetParam());
    // Has to come first, as it fills in QuickBmpPath, where the small picture is saved below, and
    // the window is built from the same values.
    SetQuickViewPaths(fx.values, fx.ctx.AppPath, "0012023011509300001");
    std::filesystem::create_directories(fx.dir / "TXT");
    std::filesystem::create_directories(fx.dir / "BMPS");
    testkit::WriteBytes(fx.dir / "TXT/0012023011509300001.txt",
                        "Ivanov Ivan\r\n1950-03-02\r\nChest, two projections\r\n2023-01-15 09:30\r\n");
    // Takes every eighth pixel of the phantom, flipped top to bottom and inverted: row 0 reads
    // source row 2047 and row 255 reads row 7. Dividing by 64 brings the values towards a byte,
    // and min caps larger ones, so a source of 6400 gives 255 - 100 = 155 and anything from 16320
    // up gives 0.
    std::vector<std::uint8_t> small(256u * 256u);
    const std::vector<std::uint16_t> chest = platform::ixo::MakeChestPhantom(5).pixels;
    for (std::size_t y = 0; y < 256; ++y)
        for (std::size_t x = 0; x < 256; ++x)
            small[y * 256 + x] = std::uint8_t(255 - std::min(255, chest[(2047 - y * 8) * 2048 + x * 8] / 64));
    platform::SaveImage(fx.values.QuickBmpPath, 256, 256, small, 0);
    Form_QuikView q(fx.Scope());
    q.setWindowTitle("2023-01-15 Ivanov 0012023011509300001 |Quick view");
    Shoot("quick_view", GetParam(), q);
}

// The tests of this suite are all disabled, so they run only when disabled tests are asked for
// explicitly.
INSTANTIATE_TEST_SUITE_P(Languages, ViewerScreens, testing::Values("Eng", "Rus"));

}  // namespace
}  // namespace viewers
