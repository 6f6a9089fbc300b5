/*
 * Checks the printable pages at three depths: the form model alone, the window around it, and the
 * PDF that comes out of the printer. The model tests build a page with BuildPrintPage, change it
 * in place with the film, caption or overlay functions, and read controls back by name. The print
 * tests go through a PrintPageWindow: choose a printer, fill tiles, call Form_Activate, print,
 * then sample the rasterised PDF. Places are in twips, 1440 to the inch and 15 to a 96 dpi pixel,
 * so a point on the form can be looked up on the paper.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app_context.h"
#include "platform/sys/ini.h"
#include "platform/ui/printers.h"
#include "testkit/pdf_raster.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"
#include "workstation/printing/print_page_form.h"
#include "workstation/printing/print_page_window.h"

namespace printing_test {
namespace {

using printing::PageLayout;
namespace fs = std::filesystem;

// Members are built in the order they are declared, and the order matters. QApplication keeps a
// reference to argc, so argc comes first and must live as long as app. The application must also
// exist before a test creates a PrintPageWindow, because that is a widget. Declare a PageFolder
// first in such a test, so that it is destroyed last.
struct PageFolder {
    PageFolder() {
        fs::create_directories(dir / "app" / "TempPrint");
        ctx.AppPath = (dir / "app").string();
        ctx.MainIniPath = ctx.AppPath + "/lumbra.ini";
        ctx.LangCode = "Rus";
        platform::WriteProfileString(ctx.MainIniPath, "DICOM", "InstitutionName", "City Hospital 3", ctx.codePage);
    }
    // A PDF printer of printers.ini made the current printer.
    fs::path UsePdfPrinter(const std::string& name) {
        const fs::path pdf = dir / (name + ".pdf");
        // The whole file is replaced, so it lists one PDF printer at a time. The printer name
        // stays the same and File0 changes, which gives each print of a test its own output file
        // to examine.
        testkit::WriteBytes(dir / "app" / "printers.ini",
                            "[PdfPrinters]\r\nName0=Page PDF\r\nFile0=" + pdf.string() + "\r\n");
        // back() counts on the PDF printer being the last one listed. The list is read again after
        // the write, since an earlier list could not hold the new file name.
        const auto printers = platform::ui::InstalledPrinters(ctx.AppPath, ctx.codePage);
        platform::ui::SetCurrentPrinter(printers.back());
        return pdf;
    }
    int argc = 0;
    QApplication app{argc, nullptr};
    testkit::TempDir dir;
    core::AppContext ctx;
    printing::PrintSettings values;
};

// 708 is the side of a slot picture in pixels. A flat level means that a sample from inside the
// tile does not depend on the exact pixel hit.
QImage Grey(int level) {
    QImage img(708, 708, QImage::Format_Grayscale8);
    img.fill(QColor(level, level, level));
    return img;
}

// Goes through OverlayFromSlot rather than filling a TileOverlay by hand, so the page tests see
// text formatted as a real slot's would be: lmAs 125 with ldiv 1 becomes "12.5 mAs". Len1U 19 is
// the bar length in pixels.
printing::TileOverlay Filled(const char* surname) {
    printing::SlotValuesRead v;
    v.SurName = surname, v.Name = "Anna", v.XRayDate = "31.01.2024";
    v.lkV = "70", v.lmAs = 125, v.ldiv = 1, v.lW = "2001", v.lL = "2000", v.Unit = "sm", v.Len1U = 19;
    return printing::OverlayFromSlot(v, true);
}

TEST(PrintPages, FilmMovesEveryControlToItsFilmTop) {
    struct Case {
        PageLayout layout;
        const char* control;
        int top;
    };
    const Case cases[] = {
        {PageLayout::One, "Label1", 370},          {PageLayout::One, "Label5", 610},
        {PageLayout::One, "Label3", 850},          {PageLayout::One, "Label7", 10},
        {PageLayout::One, "Picture_print", 1090},  {PageLayout::One, "Picture1(0)", 11650},
        {PageLayout::One, "Label9(10)", 12130},    {PageLayout::One, "Label10", 11650},
        {PageLayout::One, "Label11", 11890},       {PageLayout::One, "Label_Address", 15000},
        {PageLayout::Two, "Label4(1)", 370},       {PageLayout::Two, "Picture_print(1)", 1090},
        {PageLayout::Two, "Picture2", 970},        {PageLayout::Two, "Picture3", 970},
        {PageLayout::Four, "Label7", 0},           {PageLayout::Four, "Label1(0)", 360},
        {PageLayout::Four, "Label5(1)", 540},      {PageLayout::Four, "Label6(0)", 720},
        {PageLayout::Four, "Picture_Print(1)", 900}, {PageLayout::Four, "Label4(2)", 6240},
        {PageLayout::Four, "Label2(3)", 6420},     {PageLayout::Four, "Label3(2)", 6600},
        {PageLayout::Four, "Picture_Print(3)", 6780}, {PageLayout::Four, "Picture1(17)", 12120},
        {PageLayout::Four, "Label9(0)", 12600},    {PageLayout::Four, "Label11", 12360},
    };
    for (const Case& c : cases) {
        // A fresh page for each row, because ApplyFilmLayout moves the controls in place and an
        // earlier row must not affect the next.
        platform::ui::PrintForm page = printing::BuildPrintPage(c.layout, "");
        printing::ApplyFilmLayout(page, c.layout);
        EXPECT_EQ(page[c.control].place.top(), c.top) << c.control;
    }
    platform::ui::PrintForm one = printing::BuildPrintPage(PageLayout::One, "");
    printing::ApplyFilmLayout(one, PageLayout::One);
    EXPECT_FALSE(one["Line1"].visible);
    // The overlay moves with its tile.
    EXPECT_EQ(one.PlaceOnForm(one["Label_kV"]).top(), 1090 + 600);
}

TEST(PrintPages, FilmButtonsStayInsideTheFilmWindow) {
    PageFolder f;
    f.values.PrintOnFilm = 1;
    for (PageLayout layout : {PageLayout::One, PageLayout::Two, PageLayout::Four}) {
        printing::PrintPageWindow page(layout, f.ctx, f.values, {});
        // The window is shortened to film height before the buttons are measured, as they have to
        // fit the shorter window. Both sides of the comparisons below are in pixels.
        page.SetHeightTwips(printing::kFilmPageHeightTwips);
        EXPECT_LE(page.Command_Print->geometry().bottom(), page.height()) << printing::PageWindowName(layout);
        EXPECT_LE(page.Command_Close->geometry().bottom(), page.height());
    }
}

TEST(PrintPages, CaptionsByLanguageAndTheUserFont) {
    for (const char* lang : {"Rus", "Eng"}) {
        for (PageLayout layout : {PageLayout::One, PageLayout::Two, PageLayout::Four}) {
            platform::ui::PrintForm page = printing::BuildPrintPage(layout, "");
            // Read before the captions are applied, since ApplyPageCaptions may change the size
            // and the designed one is needed for the comparison.
            const double designed = page["Label10"].font.pointSizeF();
            printing::ApplyPageCaptions(page, layout, "City Hospital 3", lang);
            const bool rus = std::string(lang) == "Rus";
            EXPECT_EQ(page["Label7"].text, "City Hospital 3");
            EXPECT_EQ(page["Label10"].text, rus ? "VESMAR" : "quorvel");
            EXPECT_EQ(page["Label11"].text, "Tarvix Roentgen");
            // Russian keeps the designed size on every layout. English keeps it on the one-up
            // page, but takes 10 points on the two-up page and 9 on the four-up page.
            const double label10 = rus ? designed : layout == PageLayout::One ? designed : layout == PageLayout::Two ? 10 : 9;
            EXPECT_EQ(page["Label10"].font.pointSizeF(), label10) << lang;
            if (layout == PageLayout::One) {
                EXPECT_EQ(page["Label4"].font.pointSizeF(), rus ? 8.25 : 10);
                EXPECT_EQ(page["Label5"].font.pointSizeF(), 8.25);
            }
        }
    }
    // A font name given to BuildPrintPage replaces the family and leaves the size at the designed
    // 8.25 points.
    platform::ui::PrintForm page = printing::BuildPrintPage(PageLayout::Four, "DejaVu Serif");
    EXPECT_EQ(page["Label3(2)"].font.family(), "DejaVu Serif");
    EXPECT_EQ(page["Label3(2)"].font.pointSizeF(), 8.25);
}

TEST(PrintPages, OverlayBarEndsAtItsUnitLengthAndEmptyingHidesIt) {
    platform::ui::PrintForm page = printing::BuildPrintPage(PageLayout::Two, "");
    printing::ApplyTileOverlay(page, PageLayout::Two, 1, Filled("Volkova"));
    EXPECT_EQ(page["Label1(1)"].text, "Volkova");
    EXPECT_EQ(page["Label_mAs(1)"].text, "12.5 mAs");
    // The overlay length is in pixels and the form is in twips: 19 * 15 = 285. The bar starts at
    // 240, so its right end mark belongs at 240 + 285 = 525 while the left one stays at 240.
    EXPECT_EQ(page["Line_SM(1)"].place.width(), 19 * 15);
    EXPECT_EQ(page["Line_SM2(1)"].place.left(), 240 + 19 * 15);
    EXPECT_EQ(page["Line_SM1(1)"].place.left(), 240);
    // The designed text is a single space, while an emptied label holds an empty string. The
    // difference shows that slot 0 was not written at all, rather than written as empty.
    EXPECT_EQ(page["Label1(0)"].text, " ");  // the other slot untouched
    printing::ApplyTileOverlay(page, PageLayout::Two, 1, printing::EmptyTileOverlay());
    EXPECT_EQ(page["Label1(1)"].text, "");
    EXPECT_FALSE(page["Label_W(1)"].visible);
    EXPECT_FALSE(page["Line_SM2(1)"].visible);
}

// The printed page, at 300 dpi: its size, the tile, the wedge greys, the patient lines,
// then the film layout, and the dark scheme followed by the light one.
TEST(PrintPages, PrintedPageKeepsItsDesignedPlacesAndGreys) {
    if (!testkit::HavePdfRaster()) GTEST_SKIP() << "poppler-utils is not installed";
    PageFolder f;
    f.values.PrintDarkBackground = 0;
    const fs::path pdf = f.UsePdfPrinter("one");
    // The test changes f.values after this point and expects the same window to follow, so f must
    // outlive the page and the settings must not be treated as fixed at construction.
    printing::PrintPageWindow page(PageLayout::One, f.ctx, f.values, {});
    printing::SetTilePicture(page.Form(), PageLayout::One, 0, Grey(60));
    printing::ApplyTileOverlay(page.Form(), PageLayout::One, 0, Filled("Volkova"));
    // Form_Activate comes after the settings are changed and before every print in this test. The
    // dark and light prints further down repeat the same order.
    page.Form_Activate();
    ASSERT_TRUE(page.PrintOnCurrentPrinter());

    const QImage image = testkit::RasterPdfPage(pdf);
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), 2480, 2);  // A4
    EXPECT_NEAR(image.height(), 3508, 2);
    // Takes a place on the form in twips. At 300 dpi one raster pixel covers 4.8 twips, so x = 840
    // is pixel 175. The limits leave a few grey levels for rasterising.
    auto grey = [&](double x, double y) { return qGray(testkit::PixelAtTwips(image, x, y)); };
    EXPECT_NEAR(grey(840 + 6000, 3240 + 6000), 60, 3);  // inside the tile
    EXPECT_GT(grey(700, 8000), 245);                    // left of the frame
    EXPECT_LT(grey(840, 2000), 30);                     // the frame's left line above the tile
    // Expected greys of patches 0 to 10, falling from white to black by about 25.5 a step. Patches
    // start 480 twips apart, and the offset of 247 samples well inside: patch 10 starts at 5760
    // and is read at 6007.
    const int wedge[] = {255, 229, 204, 178, 153, 127, 102, 76, 51, 26, 0};
    for (int patch = 0; patch <= 10; ++patch)
        EXPECT_NEAR(grey(960 + 480 * patch + 247, 13920 + 247), wedge[patch], 3) << patch;
    // Patches 15 to 17 are read at 8400, 8880 and 9360. That is still a step of 480, but 240
    // further right than 960 + 480 * patch would give, so the formula of the loop above does not
    // carry over.
    EXPECT_NEAR(grey(8400 + 247, 13920 + 247), 128, 3);        // patch 15: 808080
    EXPECT_NEAR(grey(9360 + 247, 13920 + 247), 127, 3);        // patch 17: 7F7F7F
    // The pattern is 31 * 15 = 465 twips wide, so an offset of 482 lands past it. The usual 247
    // would hit the pattern, where one pixel says nothing about the patch's grey.
    EXPECT_NEAR(grey(8880 + 482, 13920 + 247), 127, 3);        // patch 16 beside its 31-pixel pattern
    // pdftotext writes to standard output when given "-". Finding the strings there shows that the
    // labels reach the PDF as text and not just as painted pixels.
    const testkit::ToolRun text = testkit::RunTool({"pdftotext", pdf.string(), "-"});
    for (const char* line : {"Volkova", "Anna", "31.01.2024", "70 kV", "12.5 mAs", "W: 2001", "City Hospital 3",
                             "VESMAR", "Tarvix Roentgen"})
        EXPECT_NE(text.output.find(line), std::string::npos) << line << "\n" << text.output;

    // Dark, then the box cleared: the next print is light again.
    f.values.PrintDarkBackground = 1;
    const fs::path dark = f.UsePdfPrinter("dark");
    page.Form_Activate();
    ASSERT_TRUE(page.PrintOnCurrentPrinter());
    const QImage darkImage = testkit::RasterPdfPage(dark);
    // The point (300, 300) lies in the page margin, clear of the frame at 840, so it shows the
    // background alone. The same point is read again after the light print.
    EXPECT_LT(qGray(testkit::PixelAtTwips(darkImage, 300, 300)), 10);
    EXPECT_GT(qGray(testkit::PixelAtTwips(darkImage, 960 + 247, 13920 + 247)), 245);  // the wedge keeps its greys
    f.values.PrintDarkBackground = 0;
    const fs::path light = f.UsePdfPrinter("light");
    page.Form_Activate();
    ASSERT_TRUE(page.PrintOnCurrentPrinter());
    EXPECT_GT(qGray(testkit::PixelAtTwips(testkit::RasterPdfPage(light), 300, 300)), 245);
}

TEST(PrintPages, FourUpFilmPagePrintsItsTilesAndWedgeAtTheirFilmPlaces) {
    if (!testkit::HavePdfRaster()) GTEST_SKIP() << "poppler-utils is not installed";
    PageFolder f;
    f.values.PrintOnFilm = 1;
    f.values.PrintDarkBackground = 0;
    const fs::path pdf = f.UsePdfPrinter("film");
    printing::PrintPageWindow page(PageLayout::Four, f.ctx, f.values, {});
    // The height is set before printing because the window also bounds what is printed: the checks
    // at the end expect blank film below it.
    page.SetHeightTwips(printing::kFilmPageHeightTwips);
    printing::SetTilePicture(page.Form(), PageLayout::Four, 0, Grey(40));
    // Slots 1 and 2 stay without a picture, which lets the test tell an empty tile from one
    // printed in the wrong place.
    printing::SetTilePicture(page.Form(), PageLayout::Four, 3, Grey(200));
    page.Form_Activate();
    ASSERT_TRUE(page.PrintOnCurrentPrinter());
    const QImage image = testkit::RasterPdfPage(pdf);
    ASSERT_FALSE(image.isNull());
    auto grey = [&](double x, double y) { return qGray(testkit::PixelAtTwips(image, x, y)); };
    EXPECT_NEAR(grey(600 + 2600, 900 + 2600), 40, 3);      // tile 0 at its film top 900
    EXPECT_NEAR(grey(6120 + 2600, 6780 + 2600), 200, 3);   // tile 3 at 6780
    EXPECT_GT(grey(6120 + 2600, 900 + 2600), 245);         // tile 1 empty
    // The x works out as 600 + 4800 + 247 = 5647. Black is the useful patch here, since a wedge
    // left at its paper position would give a light pixel.
    EXPECT_LT(grey(600 + 480 * 10 + 247 - 360 + 360, 12120 + 247), 10);  // patch 10, black, at 12120
    EXPECT_GT(grey(2000, 13200), 245);  // nothing below the 13120-twip window
    EXPECT_GT(grey(480 + 360 * 5, 15060), 245);  // the ruler is not printed on film
}

}  // namespace
}  // namespace printing_test
