// The image viewer window on images in a temporary folder: the opening of an Ixo image and
// of a legacy grey picture, two windows that keep their own images, the mouse tools and the
// toolbar commands.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QImage>
#include <sys/stat.h>

#include "archiveviewer/viewers/form1.h"
#include "archiveviewer/viewers/form_propertyshape.h"
#include "archiveviewer/viewers/legacy_bitmap.h"
#include "archiveviewer/viewers/tests/bmp_bytes.h"
#include "archiveviewer/viewers/tests/viewer_fixture.h"
#include "platform/bitmap/bmp_encode.h"
#include "testkit/ini_lines.h"

namespace viewers {
namespace {

using test::ViewerFixture;

// Reads the view buffer, whose rows run from the bottom up: y = 0 is the lowest row of the
// picture.
std::uint8_t At(const Form1& f, int x, int y) { return f.ViewBuffer[std::size_t(y) * kViewSide + std::size_t(x)]; }

// Which view quarter is bright: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
int BrightQuarter(const Form1& f) {
    // The centres of the quarters. As y grows upward, the two top quarters are probed at y = 768.
    const int q[4][2] = {{256, 768}, {768, 768}, {768, 256}, {256, 256}};
    for (int i = 0; i < 4; ++i)
        if (At(f, q[i][0], q[i][1]) == 255) return i;
    // None of the four centres is full white, as with an evenly grey picture.
    return -1;
}

// The last argument of WriteImage stores a rotation of 1 in the file. The quarter image is bright
// at the top left when unturned, so the index from BrightQuarter equals the number of clockwise
// quarter turns.
TEST(Form1Open, ShowsTheImageTurnedAsStoredWithItsWindowHistogramAndSlider) {
    ViewerFixture fx;
    const std::string image = fx.WriteImage("a.ixo", test::QuarterImage(16000, 1000), 1);
    fx.HandOverImage(image, "Ivanov 2020 |Image");
    fx.values.ViewerLogOn = true;
    std::vector<std::string> log;
    ViewerScope scope = fx.Scope();
    // The link is replaced before the window is built, because the entries to be checked are
    // written during its construction.
    scope.links.LogViewer = [&](const std::string& k, const std::string& v) { log.push_back(k + "=" + v); };
    Form1 f(scope);
    EXPECT_EQ(BrightQuarter(f), 1);  // one quarter turn clockwise
    EXPECT_EQ(At(f, 768, 256), 0);
    EXPECT_EQ(f.MaxHist, 16000);
    EXPECT_EQ(fx.values.MaxHistRW, 16000);
    // One slider step stands for 1000 grey levels: the peak of 16000 gives 16, and a slider at 8
    // gives 8000 in the two-window test below.
    EXPECT_EQ(f.Slider1->value(), 16);
    // Counted over the turned image: the bright quarter now lies top right.
    EXPECT_EQ(f.Histogram[16000], 876 * 924);
    EXPECT_EQ(f.Histogram[1000], 1800 * 1800 - 876 * 924);
    EXPECT_EQ(f.SliderBand, 16);
    EXPECT_EQ(f.ImageResolution, 5400);
    EXPECT_EQ(f.Panel(2), "B=100%, C=100%");
    EXPECT_TRUE(fx.messages.shown().empty());
    ASSERT_FALSE(log.empty());
    // The first and last entries bracket the load, which shows that it ran through to its end.
    EXPECT_EQ(log.front(), "Form1:Form_Load1=Begin");
    EXPECT_EQ(log.back(), "Form1:Form_Load8=End");
    // The filters start from the "L" sets, written back when missing.
    EXPECT_EQ(testkit::IniValue(testkit::ReadIniLines(fx.ctx.MainIniPath), "Processing", "ApertL"), "5");
}

// The file is written without a rotation here, so the value handed over decides: 2 puts the bright
// quarter at the bottom right, 0 leaves it at the top left.
TEST(Form1Open, WithoutAStoredRotationTheOpenersDefaultHolds) {
    ViewerFixture fx;
    fx.HandOverImage(fx.WriteImage("a.ixo", test::QuarterImage(16000, 1000)), "x |Image", 2);
    Form1 turned(fx.Scope());
    EXPECT_EQ(BrightQuarter(turned), 2);
    fx.values.ViewerRotateDefault = 0;
    Form1 plain(fx.Scope());
    EXPECT_EQ(BrightQuarter(plain), 0);
}

// The window has to remember at its opening that its image belongs to the working data. The shared
// flag is cleared right afterwards, yet the later commands still wait.
TEST(Form1Open, AnImageOfTheWorkingDataWaitsForTheCaptureAtEveryOpening) {
    ViewerFixture fx;
    fx.HandOverImage(fx.WriteImage("w.ixo", test::QuarterImage(16000, 1000)), "x |Image");
    int waits = 0;
    ViewerScope scope = fx.Scope();
    scope.links.WaitWhileCaptureMarker = [&] { ++waits; };
    fx.values.ImageFromWorkingData = true;
    Form1 f(scope);
    fx.values.ImageFromWorkingData = false;  // only while the opener shows the window
    EXPECT_EQ(waits, 1);
    f.Slider1_Scroll();
    f.Toolbar1_ButtonClick("Undo");
    f.Toolbar1_ButtonClick("Rotate");
    // One wait from the opening and one each from the slider, Undo and Rotate.
    EXPECT_EQ(waits, 4);
    fx.HandOverImage(fx.Path("w.ixo"), "y |Image");
    Form1 archived(scope);
    archived.Slider1_Scroll();
    // The second window has the same callback but was opened with the flag off, so the count stays
    // at 4.
    EXPECT_EQ(waits, 4);
}

// The constructor still yields a usable window when the file is missing: one message and a view
// buffer of zeros in its full size.
TEST(Form1Open, AMissingImageSaysSoAndShowsNothing) {
    ViewerFixture fx;
    fx.HandOverImage(fx.Path("none.ixo"), "x |Image");
    Form1 f(fx.Scope());
    ASSERT_EQ(fx.messages.shown().size(), 1u);
    EXPECT_EQ(fx.messages.shown()[0].text, "Image is not found");
    EXPECT_EQ(std::count(f.ViewBuffer.begin(), f.ViewBuffer.end(), 0), std::ptrdiff_t(kViewBytes));
}

TEST(Form1Open, ALegacyPictureOfStoreThreeUsesItsResolution) {
    ViewerFixture fx;
    // Three stores with different resolutions, so that 4800 can come only from the third, the one
    // the caption names with UXF3. Its value is written with a decimal comma and after a space,
    // and both must be accepted.
    for (int k = 1; k <= 3; ++k) {
        const auto store = fx.dir / ("uxf" + std::to_string(k));
        std::filesystem::create_directories(store);
        std::ofstream(store / "uxf.ini") << "[image]\r\nResolution= " << (k == 3 ? "4,8" : "6") << "\r\n";
        fx.values.LegacyStorePaths.push_back(store.string());
    }
    // Smaller than the view on both sides, to show where the picture is placed.
    testkit::WriteBytes(fx.dir / "p.bmp", test::BmpBytes({.width = 1000, .height = 600}));
    fx.values.LegacyObjectPath = fx.Path("p.bmp");
    fx.values.ViewerWindowCaption = "Petrov |Image UXF3";
    Form1 f(fx.Scope());
    EXPECT_EQ(f.ImageResolution, 4800);
    // The picture is centred: (1024 − 1000) / 2 = 12 and (1024 − 600) / 2 = 212 is its lower left
    // corner. BmpBytes fills the first stored row with 1, and that row is the lowest.
    EXPECT_EQ(At(f, 12, 212), 1);
    // A legacy picture has neither the slider nor the rotation of an Ixo image.
    EXPECT_FALSE(f.Slider1->isVisibleTo(&f));
    EXPECT_FALSE(f.Button("Rotate")->isEnabled());
    // A store the settings do not list keeps 5200; a bad picture gives the reader's message.
    fx.values.ViewerWindowCaption = "Petrov |Image UXF7";
    // Four bits per pixel is a format the reader refuses, which brings up its message.
    testkit::WriteBytes(fx.dir / "p.bmp", test::BmpBytes({.bits = 4}));
    Form1 g(fx.Scope());
    EXPECT_EQ(g.ImageResolution, 5200);
    ASSERT_EQ(fx.messages.shown().size(), 1u);
    EXPECT_EQ(fx.messages.shown()[0].text, "File type is not correct");
}

std::string FileBytes(const std::string& path) { return testkit::ReadBytes(path); }

// Both windows are built on the same shared values, which the second hand-over overwrites while
// the first window is open. Each must therefore work from its own copy of the image, rotation and
// grey window. The files are made read-only and their bytes compared at the end, so a write to an
// archive image would show.
TEST(Form1Windows, TwoPatientsWindowsKeepTheirOwnImagesAndNoArchiveIsChanged) {
    ViewerFixture fx;
    const std::string a = fx.WriteImage("a.ixo", test::QuarterImage(16000, 1000), 1);
    const std::string b = fx.WriteImage("b.ixo", std::vector<std::uint16_t>(platform::ixo::kPixelCount, 8500));
    ::chmod(a.c_str(), 0444);
    ::chmod(b.c_str(), 0444);
    const std::string bytesA = FileBytes(a), bytesB = FileBytes(b);
    fx.HandOverImage(a, "Ivanov |Image");
    Form1 first(fx.Scope());
    fx.HandOverImage(b, "Sidorov |Image");
    Form1 second(fx.Scope());
    ASSERT_EQ(At(second, 100, 100), 128);
    // The slider renders the first window's own image, with its rotation.
    first.Slider1->setValue(8);
    // The handler is called directly after the value is set, in place of a user's scroll.
    first.Slider1_Scroll();
    EXPECT_EQ(BrightQuarter(first), 1);
    EXPECT_EQ(first.MaxHist, 8000);
    first.Toolbar1_ButtonClick("Rotate");
    // Rotate adds a turn to the stored one: from 1 to 2.
    EXPECT_EQ(BrightQuarter(first), 2);
    first.Toolbar1_ButtonClick("Undo");
    EXPECT_EQ(BrightQuarter(first), 1);  // the opening rotation
    EXPECT_EQ(At(second, 100, 100), 128);
    second.Toolbar1_ButtonClick("Undo");
    // Undo renders the second window's own flat image again. Had it used the first window's data,
    // the two points could differ and a bright quarter would appear.
    EXPECT_EQ(At(second, 900, 900), At(second, 100, 100));
    EXPECT_EQ(BrightQuarter(second), -1);
    EXPECT_EQ(FileBytes(a), bytesA);
    EXPECT_EQ(FileBytes(b), bytesB);
}

// A legacy picture of two halves: the left at 20, the right at 224, for the tools.
struct TwoHalves : ViewerFixture {
    // At 1024 × 1024 the picture fills the view without a margin, so view coordinates and picture
    // pixels agree. The halves meet at x = 512.
    TwoHalves() {
        std::vector<std::uint8_t> pixels(1024u * 1024u, 20);
        for (std::size_t y = 0; y < 1024; ++y)
            for (std::size_t x = 512; x < 1024; ++x) pixels[y * 1024 + x] = 224;
        testkit::WriteBytes(dir / "h.bmp", platform::bitmap::EncodeGreyBmp(1024, 1024, pixels));
        values.LegacyObjectPath = Path("h.bmp");
        // No store is listed in the settings here, so UXF1 finds no resolution and the default of
        // 5200 holds.
        values.ViewerWindowCaption = "Halves |Image UXF1";
    }
};

TEST(Form1Tools, DistanceAndAngleGoToBothStatusBars) {
    TwoHalves fx;
    Form1 f(fx.Scope());
    // Set by hand to get the round figures of the distance table instead of those for the default
    // resolution.
    f.ImageResolution = 5400;
    // The button is checked before its handler runs, because the handler call alone does not press
    // it.
    f.Button("Lin")->setChecked(true);
    f.Toolbar1_ButtonClick("Lin");
    // While a measuring tool is on, a left click sets a point and must not start a contrast drag.
    EXPECT_FALSE(f.PaletteDragEnabled);
    f.Picture_Main_MouseDown(1, 0, 1500, 1500);
    // 3000 − 1500 twips at 15 twips a pixel are 100 pixels, which is 74 mm in zoom mode 1 at 5400.
    f.Picture_Main_MouseDown(1, 0, 3000, 1500);
    EXPECT_EQ(f.Panel(3), "74 mm");
    ASSERT_FALSE(fx.mainStatus.empty());
    EXPECT_EQ(fx.mainStatus.back(), "74 mm");
    EXPECT_EQ(f.Picture_Main->Marks().size(), 5u);  // two crosses and the line
    f.Picture_Main_MouseDown(1, 0, 600, 600);       // a third click starts anew
    // The earlier marks are gone; one cross consists of two strokes.
    EXPECT_EQ(f.Picture_Main->Marks().size(), 2u);
    // Pressing "Angle" releases "Lin".
    f.Button("Angle")->setChecked(true);
    f.Toolbar1_ButtonClick("Angle");
    EXPECT_FALSE(f.Button("Lin")->isChecked());
    EXPECT_FALSE(f.DistanceToolOn);
    // Four clicks make two lines, the first horizontal and the second vertical.
    for (auto [x, y] : std::vector<std::pair<float, float>>{{0, 0}, {1500, 0}, {0, 0}, {0, 1500}})
        f.Picture_Main_MouseDown(1, 0, x, y);
    EXPECT_EQ(f.Panel(3), "90 (90) degrees");
    EXPECT_EQ(fx.mainStatus.back(), "90 (90) degrees");
    // Both clicks fall on one point. An angle with such a line cannot be computed, so the fourth
    // click ends in a message instead of a result.
    for (int i = 0; i < 2; ++i) f.Picture_Main_MouseDown(1, 0, 300, 300);  // the first line has no length
    for (int i = 0; i < 2; ++i) f.Picture_Main_MouseDown(1, 0, float(300 + i * 15), 300);
    ASSERT_EQ(fx.messages.shown().size(), 1u);
    EXPECT_EQ(fx.messages.shown()[0].text, "");  // String1045 of a language file without it
}

// Two clicks pick a dark and a bright grey, which are stretched to fixed levels. The tool switches
// itself off after success, after a refusal and after a point outside the view, and each of these
// ends is checked.
TEST(Form1Tools, TransformMapsTheTwoReferencesAndDisarms) {
    TwoHalves fx;
    Form1 f(fx.Scope());
    f.Button("Trans")->setChecked(true);
    f.Toolbar1_ButtonClick("Trans");
    // Mode 1: view x = 2 × pixel; the dark half first, then the bright one.
    f.Picture_Main_MouseDown(1, 0, 100 * 15, 200 * 15);
    f.Picture_Main_MouseDown(1, 0, 400 * 15, 200 * 15);
    // The picked greys 20 and 224 become 51 and 204, so a span of 204 levels shrinks to 153.
    // Points elsewhere in the same halves show that the whole view is mapped.
    EXPECT_EQ(At(f, 100, 100), 51);
    EXPECT_EQ(At(f, 900, 100), 204);
    EXPECT_FALSE(f.TransformToolOn);
    EXPECT_FALSE(f.Button("Trans")->isChecked());
    // Disarming gives the left button back to the contrast drag.
    EXPECT_TRUE(f.PaletteDragEnabled);
    EXPECT_EQ(f.Panel(2), "B=100%, C=100%");
    // Reversed references are refused and change nothing.
    const std::vector<std::uint8_t> before = f.ViewBuffer;
    f.Button("Trans")->setChecked(true);
    f.Toolbar1_ButtonClick("Trans");
    f.Picture_Main_MouseDown(1, 0, 400 * 15, 200 * 15);
    f.Picture_Main_MouseDown(1, 0, 100 * 15, 200 * 15);
    // The difference is now 20 − 224 = −204, below the 50 required, and the refusal must come
    // before the buffer is touched.
    EXPECT_EQ(f.ViewBuffer, before);
    ASSERT_FALSE(fx.messages.shown().empty());
    EXPECT_EQ(fx.messages.shown().back().text, "Second point color - first point color < 50!");
    EXPECT_FALSE(f.TransformToolOn);
    // A point beyond the view after a pan.
    f.Button("Trans")->setChecked(true);
    f.Toolbar1_ButtonClick("Trans");
    // A strong shift to the left puts a click at pixel 1 outside the view; this first point alone
    // is enough to end the tool.
    f.PanLeft = -2000;
    f.Picture_Main_MouseDown(1, 0, 15, 15);
    EXPECT_EQ(fx.messages.shown().back().text, "Transform is corrupted!");
    EXPECT_FALSE(f.TransformToolOn);
}

TEST(Form1Display, DragPanAndReadout) {
    TwoHalves fx;
    fx.values.view.ZoomDefault = 0;
    fx.values.view.TopDefault = 5;
    Form1 f(fx.Scope());
    f.Picture_Main_MouseDown(1, 0, 0, 0);
    // 10000 twips downward double the contrast, and the panel follows while the button is still
    // down.
    f.Picture_Main_MouseMove(1, 0, 0, 10000);
    EXPECT_EQ(f.Panel(2), "B=100%, C=200%");
    f.Picture_Main_MouseUp(1, 0, 0, 10000);
    // The gain itself is taken over when the button is released.
    EXPECT_FLOAT_EQ(f.ContrastGain, 2);
    f.Picture_Main_MouseDown(1, 0, 0, 0);
    // The release counts even without a move before it. Halving the gain of 2 leads back to 1 and
    // to 100 %, so the panel shows the gain reached and not the size of the last drag.
    f.Picture_Main_MouseUp(1, 0, 0, -10000);
    EXPECT_FLOAT_EQ(f.ContrastGain, 1);
    EXPECT_EQ(f.Panel(2), "B=100%, C=100%");
    // In mode 0 a screen pixel covers four view pixels, so 150 lies at view x = 600, in the bright
    // half.
    f.Picture_Main_MouseMove(0, 0, 150 * 15, 10 * 15);
    EXPECT_EQ(f.Panel(1), "878");  // 224 × 3.92157
    f.Picture_Main_MouseDown(2, 0, 100 * 15, 100 * 15);
    f.Picture_Main_MouseMove(2, 0, 110 * 15, 100 * 15);
    // Ten pixels at four view pixels each make 40; Top keeps its default of 5.
    EXPECT_EQ(f.Panel(3), "Left=-40 Top=5");
    f.Picture_Main_MouseUp(2, 0, 110 * 15, 100 * 15);
    EXPECT_FALSE(f.Panning);
    // Pixel 1 is now at 1 × 4 − 40 = −36.
    f.Picture_Main_MouseMove(0, 0, 1 * 15, 10 * 15);
    EXPECT_EQ(f.Panel(1), "");  // left of the view now
}

TEST(Form1Toolbar, ZoomStepsAndTheirButtons) {
    TwoHalves fx;
    fx.values.view.ZoomDefault = 0;
    Form1 f(fx.Scope());
    EXPECT_FALSE(f.Button("ZoomOut")->isEnabled());
    // From 0 the steps reach 1, 2 and 3, and the button is disabled at the last.
    for (int i = 0; i < 3; ++i) f.Toolbar1_ButtonClick("ZoomIn");
    EXPECT_EQ(f.ZoomMode, 3);
    EXPECT_FALSE(f.Button("ZoomIn")->isEnabled());
    EXPECT_EQ(f.Picture_Main->width(), 1027);
    // Undo returns to the default zoom 0, which is why the next step gives 1.
    f.Toolbar1_ButtonClick("Undo");
    f.Toolbar1_ButtonClick("ZoomIn");
    EXPECT_EQ(f.ZoomMode, 1);
    EXPECT_EQ(f.Picture_Main->width(), 513);
    // Changed after the window was opened, so the click must read the shared value. The zoom mode
    // changes while the picture box keeps its 513.
    fx.values.view.ZoomNoResize = 1;
    f.Toolbar1_ButtonClick("ZoomOut");
    EXPECT_EQ(f.ZoomMode, 0);
    EXPECT_EQ(f.Picture_Main->width(), 513);
}

TEST(Form1Toolbar, FiltersAccumulateAndUndoRestoresThePictureAndDisplay) {
    ViewerFixture fx;
    std::vector<std::uint16_t> pixels(platform::ixo::kPixelCount);
    // Neighbouring pixels differ strongly, within 1000 to 15999, so a filter is bound to change
    // the view.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint16_t(1000 + (i * 7919) % 15000);
    fx.HandOverImage(fx.WriteImage("n.ixo", pixels), "x |Image");
    Form1 f(fx.Scope());
    const std::vector<std::uint8_t> opened = f.ViewBuffer;
    f.Button("Negat")->setChecked(true);
    f.Toolbar1_ButtonClick("Negat");
    f.Toolbar1_ButtonClick("Ench");
    const std::vector<std::uint8_t> once = f.ViewBuffer;
    EXPECT_NE(once, opened);
    EXPECT_EQ(once[0], 0);  // the border the filter does not reach
    f.Toolbar1_ButtonClick("Ench");
    // The second run starts from the result of the first, not from the opened picture.
    EXPECT_NE(f.ViewBuffer, once);
    f.Button("Lin")->setChecked(true);
    f.Toolbar1_ButtonClick("Lin");
    f.Toolbar1_ButtonClick("Undo");
    // Undo has to restore the buffer byte for byte, whatever number of filters ran before.
    EXPECT_EQ(f.ViewBuffer, opened);
    EXPECT_FALSE(f.NegativeOn);
    EXPECT_FALSE(f.Button("Negat")->isChecked());
    EXPECT_FALSE(f.DistanceToolOn);  // Undo disarms the tools
    EXPECT_EQ(f.Panel(2), "B=100%, C=100%");
    // A negative aperture leaves the view as it was.
    f.SmoothAperture = -1;
    f.Toolbar1_ButtonClick("Smooth");
    EXPECT_EQ(f.ViewBuffer, opened);
}

TEST(Form1Toolbar, PropertyChoosesTheSetsThePlainTextOfTheSettingsHolds) {
    TwoHalves fx;
    ViewerScope scope = fx.Scope();
    // Stands in for the modal loop, which would block the test: it presses the two options and
    // returns. The cast relies on Property being the one command here that opens a dialog.
    scope.links.runModal = [](QDialog& box) {
        auto& p = static_cast<Form_PropertyShape&>(box);
        p.Option_BigStructures->click();
        p.Option_Middlefrequency->click();
    };
    Form1 f(scope);
    f.Toolbar1_ButtonClick("Property");
    // The letter lands in the shared values and the numbers of the chosen sets in the window. The
    // M set for smoothing is also written to the settings file, as the last check shows.
    EXPECT_EQ(fx.values.EnhanceSetLetter, "S");
    EXPECT_EQ(f.EnhanceAperture, 25);
    EXPECT_EQ(f.EnhanceKoefS, 0);
    EXPECT_EQ(f.EnhanceShift, 128);
    EXPECT_EQ(f.SmoothAperture, 3);
    EXPECT_EQ(testkit::IniValue(testkit::ReadIniLines(fx.ctx.MainIniPath), "Processing", "ApertNoiseM"), "3");
}

TEST(Form1Toolbar, SaveWritesThePositiveViewAsBmpOrGif) {
    TwoHalves fx;
    Form1 f(fx.Scope());
    f.Button("Negat")->setChecked(true);
    f.Toolbar1_ButtonClick("Negat");
    // The answers are queued and taken in order by the four Save clicks below.
    fx.dialogs.AnswerSave(fx.Path("out"), 0);     // the first entry: ".bmp" is added
    fx.dialogs.AnswerSave(fx.Path("out2"), 2);    // the GIF entry
    // The folder does not exist, so this write fails; the next answer is a cancelled dialog, which
    // must stay silent.
    fx.dialogs.AnswerSave(fx.Path("x/none/a.bmp"), 0);
    fx.dialogs.AnswerSave(std::nullopt, 0);
    for (int i = 0; i < 4; ++i) f.Toolbar1_ButtonClick("Save");
    for (const char* name : {"out.bmp", "out2.gif"}) {
        const QImage back(QString::fromStdString(fx.Path(name)));
        ASSERT_FALSE(back.isNull()) << name;
        EXPECT_EQ(back.width(), 1024);
        // 20 and not 235: the negative belongs to the display and does not go into the saved file.
        EXPECT_EQ(qGray(back.pixel(100, 100)), 20) << name;
        EXPECT_EQ(qGray(back.pixel(900, 100)), 224) << name;
    }
    EXPECT_EQ(testkit::ReadBytes(fx.Path("out2.gif")).substr(0, 6), "GIF89a");
    ASSERT_EQ(fx.messages.shown().size(), 1u);  // the write that failed
}

// Copy writes two pictures of different size and content, and the negative tells them apart: 235
// where the display table was applied, 20 where it was not.
TEST(Form1Toolbar, CopyLeavesBothClipboardFilesAndThePicture) {
    TwoHalves fx;
    Form1 f(fx.Scope());
    f.Button("Negat")->setChecked(true);
    f.Toolbar1_ButtonClick("Negat");
    f.Toolbar1_ButtonClick("Copy");
    const QImage doc(QString::fromStdString(fx.Path("Temp/tmpf1.bmp")));
    const QImage clip(QString::fromStdString(fx.Path("Temp/tmpf1clip.bmp")));
    ASSERT_EQ(doc.width(), 512);
    ASSERT_EQ(clip.width(), 1024);
    EXPECT_EQ(qGray(doc.pixel(10, 10)), 255 - 20);  // with the display table
    EXPECT_EQ(qGray(clip.pixel(10, 10)), 20);       // without it
    // The system clipboard gets the picture in full size, not the 512 wide one for the report.
    EXPECT_EQ(QApplication::clipboard()->image().width(), 1024);
}

}  // namespace
}  // namespace viewers
