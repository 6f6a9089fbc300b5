// The bitmap viewer, the picture print page, the quick view and the preview window on files
// in a temporary folder.
#include <gtest/gtest.h>

#include <QImage>

#include "archiveviewer/viewers/form11.h"
#include "archiveviewer/viewers/form_print.h"
#include "archiveviewer/viewers/form_quikview.h"
#include "archiveviewer/viewers/quick_view_paths.h"
#include "archiveviewer/viewers/tests/bmp_bytes.h"
#include "archiveviewer/viewers/tests/viewer_fixture.h"
#include "platform/bitmap/bmp_encode.h"
#include "platform/bitmap/save_image.h"
#include "platform/ui/printers.h"
#include "testkit/ini_lines.h"
#include "testkit/pdf_raster.h"

namespace viewers {
namespace {

using test::ViewerFixture;

std::string ColourBmp(int w, int h) {
    std::vector<std::uint8_t> bgr(std::size_t(w) * std::size_t(h) * 3, 0);
    for (std::size_t i = 0; i < bgr.size(); i += 3) bgr[i + 2] = 200;  // red
    return platform::bitmap::EncodeBgrBmp(w, h, bgr);
}

// The longer side is fitted to 512 and the other is centred: 800 x 600 scales by 0.64 to 512 x
// 384, with (512 - 384) / 2 = 64 above it. Zoom 2 doubles all of this. Zoom 0 halves the size, but
// its top is 52, which is 32 plus 20, so placing is not pure scaling.
TEST(BitmapFit, PicturesFitTheSquareAtEachZoom) {
    const PictureRect wide = FitAtZoom1({800, 600});
    EXPECT_EQ(wide, (PictureRect{0, 64, 512, 384}));
    EXPECT_EQ(PlaceAtZoom(wide, 0), (PictureRect{0, 52, 256, 192}));
    EXPECT_EQ(PlaceAtZoom(wide, 2), (PictureRect{0, 128, 1024, 768}));
    EXPECT_EQ(FitAtZoom1({300, 600}), (PictureRect{128, 0, 256, 512}));
    EXPECT_FALSE(BitmapHeaderSize(test::BmpBytes({.width = 4, .height = -4}, false)));
    EXPECT_FALSE(BitmapHeaderSize("GIF89a"));
}

TEST(Form11, PlacesZoomsAndSavesTheFileByteForByte) {
    ViewerFixture fx;
    const std::string bytes = ColourBmp(800, 600);
    testkit::WriteBytes(fx.dir / "c.bmp", bytes);
    fx.values.LegacyObjectPath = fx.Path("c.bmp");
    Form11 f(fx.Scope());
    ASSERT_TRUE(f.Fit);
    // The form opens at zoom 1 and adds 28 to the computed top. One step in reaches the last zoom;
    // two steps back from there reach the first.
    EXPECT_EQ(f.Image1->geometry(), QRect(0, 28 + 64, 512, 384));
    f.Toolbar1_ButtonClick("ZoomIn");
    EXPECT_FALSE(f.Button("ZoomIn")->isEnabled());
    EXPECT_TRUE(f.Button("ZoomOut")->isEnabled());
    EXPECT_EQ(f.Image1->geometry(), QRect(0, 28 + 128, 1024, 768));
    f.Toolbar1_ButtonClick("ZoomOut");
    f.Toolbar1_ButtonClick("ZoomOut");
    EXPECT_FALSE(f.Button("ZoomOut")->isEnabled());
    EXPECT_EQ(f.Image1->geometry(), QRect(0, 28 + 52, 256, 192));
    // A right drag moves the frame; the release shows the picture again.
    f.Image1_MouseDown(2, 0, 0);
    // Mouse distances count 15 to a pixel: 150 and 300 move the frame by 10 and 20.
    f.Image1_MouseMove(150, 300);
    EXPECT_EQ(f.Image1->pos(), QPoint(10, 28 + 52 + 20));
    f.Image1_MouseUp(2);
    EXPECT_FALSE(f.Image1->pixmap().isNull());
    // The scripted dialog needs its answer before the button asks for it. The saved file must
    // equal the source even though the picture on screen is zoomed.
    fx.dialogs.AnswerSave(fx.Path("copy.bmp"));
    f.Toolbar1_ButtonClick("Save");
    EXPECT_EQ(testkit::ReadBytes(fx.dir / "copy.bmp"), bytes);
    f.Toolbar1_ButtonClick("Copy");
    EXPECT_EQ(testkit::ReadBytes(fx.dir / "Temp/tmpf1.bmp"), bytes);
}

TEST(Form11, StaysEmptyForFilesItCannotPlace) {
    ViewerFixture fx;
    testkit::WriteBytes(fx.dir / "t.bmp", test::BmpBytes({.width = 4, .height = -4}));
    testkit::WriteBytes(fx.dir / "g.bmp", "GIF89a not a bitmap at all...");
    for (const char* name : {"t.bmp", "g.bmp", "missing.bmp"}) {
        fx.values.LegacyObjectPath = fx.Path(name);
        Form11 f(fx.Scope());
        EXPECT_FALSE(f.Fit) << name;
        // isVisibleTo asks whether the image would show if the form did. The form is not shown
        // here, so isVisible would be false even for a placed picture.
        EXPECT_FALSE(f.Image1->isVisibleTo(&f)) << name;
    }
}

struct PrintFixture : ViewerFixture {
    PrintFixture() {
        // The base constructor has already made the folder. This printer puts its output into
        // paper.pdf there, so the file's existence tells whether anything was printed.
        std::ofstream(dir / "printers.ini") << "[PdfPrinters]\r\nName0=Paper PDF\r\nFile0=" << Path("paper.pdf")
                                            << "\r\n";
    }
    void Picture() {
        std::vector<std::uint8_t> grey(512u * 512u, 0);
        platform::SaveImage(Path("Temp/tmpfP.bmp"), 512, 512, grey, 0);
    }
    int PrinterIndex(int extra) {
        // Extra 0 picks the last printer of the list, expected to be the PDF one, and extra 1 is
        // one past the end: with three printers, 2 and 3.
        return int(platform::ui::InstalledPrinters(ctx.AppPath, ctx.codePage).size()) - 1 + extra;
    }
};

TEST(FormPrint, PrintsThePictureOnTheConfiguredPrinter) {
    PrintFixture fx;
    fx.Picture();
    // The temporary stream is closed at the end of the statement, so the setting is on disk before
    // printing starts.
    std::ofstream(fx.ctx.MainIniPath) << "[Report]\r\nPrinter=" << fx.PrinterIndex(0) << "\r\n";
    PrintPicture(fx.Scope());
    EXPECT_TRUE(fx.messages.shown().empty());
    ASSERT_TRUE(std::filesystem::exists(fx.dir / "paper.pdf"));
    if (testkit::HavePdfRaster()) {
        const QImage page = testkit::RasterPdfPage(fx.dir / "paper.pdf");
        ASSERT_FALSE(page.isNull());
        int dark = 0;
        // Every 20th pixel is sampled in both directions, so 50 dark samples stand for about 20000
        // dark pixels.
        for (int y = 0; y < page.height(); y += 20)
            for (int x = 0; x < page.width(); x += 20) dark += qGray(page.pixel(x, y)) < 50;
        EXPECT_GT(dark, 50);  // the black picture is on the page
    }
}

// Each failure is provoked alone: a printer index past the list gives code 1002, then a valid
// index without the picture gives 1001. Opening the settings file again truncates it, so the
// second index replaces the first.
TEST(FormPrint, NoPrinterOrNoPictureMeansNothingPrinted) {
    PrintFixture fx;
    fx.Picture();
    std::ofstream(fx.ctx.MainIniPath) << "[Report]\r\nPrinter=" << fx.PrinterIndex(1) << "\r\n";
    PrintPicture(fx.Scope());
    ASSERT_EQ(fx.messages.shown().size(), 1u);
    EXPECT_EQ(fx.messages.shown()[0].text, "Printer error, Code 1002");
    std::filesystem::remove(fx.dir / "Temp/tmpfP.bmp");
    std::ofstream(fx.ctx.MainIniPath) << "[Report]\r\nPrinter=" << fx.PrinterIndex(0) << "\r\n";
    PrintPicture(fx.Scope());
    EXPECT_EQ(fx.messages.shown().back().text, "Printer error, Code 1001");
    EXPECT_FALSE(std::filesystem::exists(fx.dir / "paper.pdf"));
}

// The fixture sets the path of the settings file but does not create it, so the value found
// afterwards comes from the print call.
TEST(FormPrint, AMissingPrinterSettingIsWrittenAsZero) {
    PrintFixture fx;
    fx.Picture();
    PrintPicture(fx.Scope());
    EXPECT_EQ(testkit::IniValue(testkit::ReadIniLines(fx.ctx.MainIniPath), "Report", "Printer"), "0");
}

struct QuickFixture : ViewerFixture {
    QuickFixture() {
        // The month folder comes out of the number itself: after its first three digits,
        // 0012023011509300001 continues with 202301.
        SetQuickViewPaths(values, ctx.AppPath, "0012023011509300001");
        for (const char* d : {"TXT/202301", "BMPS/202301"}) std::filesystem::create_directories(dir / d);
    }
    void Grey(const std::string& path, std::uint8_t level, int side) {
        std::vector<std::uint8_t> p(std::size_t(side) * std::size_t(side), level);
        platform::SaveImage(path, side, side, p, 0);
    }
};

// Month text wins over flat text. Each picture has its own grey level, so one pixel tells which
// file was loaded: the flat GIF (40) wins over the flat BMP (90), while in the month folder the
// BMP (200) wins over the GIF (150).
TEST(QuickView, MonthFolderFirstAndTheBmpBeforeTheGif) {
    QuickFixture fx;
    EXPECT_EQ(fx.values.QuickBmpMonthPath, fx.ctx.AppPath + "\\BMPS\\202301\\s0012023011509300001.bmp");
    testkit::WriteBytes(fx.dir / "TXT/0012023011509300001.txt", "flat text");
    {
        Form_QuikView q(fx.Scope());
        EXPECT_EQ(q.RText_TXT->Text(), "flat text");
        EXPECT_TRUE(q.Image_BMPS->pixmap().isNull());
    }
    testkit::WriteBytes(fx.dir / "TXT/202301/0012023011509300001.txt", "month text");
    fx.Grey(fx.values.QuickGifPath, 40, 16);
    fx.Grey(fx.values.QuickBmpPath, 90, 16);
    {
        Form_QuikView q(fx.Scope());
        EXPECT_EQ(q.RText_TXT->Text(), "month text");
        EXPECT_EQ(qGray(q.Image_BMPS->pixmap().toImage().pixel(3, 3)), 40);  // the GIF of the flat folder
    }
    fx.Grey(fx.values.QuickGifMonthPath, 150, 16);
    fx.Grey(fx.values.QuickBmpMonthPath, 200, 16);
    Form_QuikView q(fx.Scope());
    EXPECT_EQ(qGray(q.Image_BMPS->pixmap().toImage().pixel(3, 3)), 200);
}

// The picture is a square that follows the window's height only when the change is large enough:
// from 300 to 310 is ignored, from 300 to 280 is taken. A wider window does not widen it.
TEST(QuickView, LayoutFollowsTheHeightBeyondFifteenPixels) {
    QuickFixture fx;
    Form_QuikView q(fx.Scope());
    // Qt holds back the resize events of a hidden widget, so the window must be shown for each
    // resize to be laid out at once.
    q.show();
    q.resize(514, 300);
    EXPECT_EQ(q.Image_BMPS->height(), 300);
    q.resize(514, 310);
    EXPECT_EQ(q.Image_BMPS->height(), 300);
    q.resize(700, 280);
    EXPECT_EQ(q.Image_BMPS->geometry(), QRect(256, 0, 280, 280));
    EXPECT_EQ(q.RText_TXT->width(), 257);
}

TEST(Preview, ClosingClearsTheFlagAndABitmapUnderAGifNameShows) {
    QuickFixture fx;
    // The form keeps a reference to this flag and clears it on closing, so the flag must outlive
    // the form.
    bool shown = true;
    Form6 p(shown);
    const std::string odd = fx.Path("m1.gif");
    std::vector<std::uint8_t> grey(16u * 16u, 77);
    // The content decides, not the name: BMP bytes load although the file ends in gif.
    testkit::WriteBytes(odd, platform::bitmap::EncodeGreyBmp(16, 16, grey));
    EXPECT_TRUE(p.ShowPicture(odd));
    EXPECT_FALSE(p.ShowPicture(fx.Path("none.bmp")));
    p.show();
    p.close();
    EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace viewers
