// The print setup as the running program opens it beside the main window: its slots
// filled from the image shown (in most cases here with flat pictures the test makes, so
// that the page's greys can be checked), the preview, the print on a PDF printer, and the
// 2- and 4-up compositions that a later program run finds again.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "installed_station.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/ui/printers.h"
#include "testkit/pdf_raster.h"
#include "testkit/run_tool.h"
#include "testkit/screen_shot.h"
#include "workstation/printing/print_page_form.h"
#include "workstation/printing/print_session.h"
#include "workstation/printing/print_setup_window.h"
#include "workstation/shell/print_wiring.h"

namespace shell_test {
namespace {

using printing::PageLayout;

// The window is declared after the station and so is destroyed first, while the workspace it
// refers to still exists.
struct PrintStation {
    explicit PrintStation(const std::string& lang = "Eng", int exams = 2) : st(lang) {
        st.ws.settings.LoginFlag = '0';
        st.WriteExposedList(exams, false, [](examstore::ExamRecord& r, int i) {
            // Name and kV differ between the first two examinations, 70 and 71 kV, so a test can
            // tell which one reached a slot.
            r.surname = i == 0 ? "Volkova" : "Orlov";
            r.kv = 70 + i;
        });
        fs::create_directories(st.App() / "TempPrint");
        w = st.LoadMainWindow();
        // A failed load leaves w null instead of failing here. Each test therefore asserts w
        // before using it.
        if (w) {
            w->show();
            QApplication::processEvents();
        }
    }
    // The setup reads these keys when it opens, so tests call this before Open. Changing a key
    // while the setup is showing is not covered here.
    void Set(const char* key, const char* value) {
        platform::WriteProfileString(st.ws.ctx.MainIniPath, "Print", key, value, st.ws.ctx.codePage);
    }
    // Selecting from code sends no click, so the signal is emitted by hand to have the examination
    // shown as for a user.
    void Select(int exam) {
        const int row = st.ws.book->FindRowById(st.ws.store.ExamList[std::size_t(exam)].ExamId);
        w->ListView_Exam->SelectRow(row);
        emit w->ListView_Exam->clicked(w->ListView_Exam->Model().index(row, 0));
        QApplication::processEvents();
        st.boxes.Clear();  // the installed folder's missing pick lists
    }
    // Slot pictures as the image output will make them: a 708² grey bitmap, a new grey each call.
    void GivePictures() {
        // Installed after the window has loaded, so it replaces whatever picture maker was linked
        // before. Tests that do not call it use the station's own.
        st.ws.print->Links().makeSlotPicture = [this](const std::string& path, int, int, int)
            -> std::optional<printing::SlotPicture> {
            // The greys run 40, 100, 160, 220 in order of the calls. A fifth picture would be 280,
            // past the byte range, so one station can make four at most.
            const int level = 40 + 60 * made++;
            QImage img(708, 708, QImage::Format_Grayscale8);
            img.fill(QColor(level, level, level));
            if (!img.save(QString::fromStdString(platform::ResolvePath(path).string()), "BMP")) return std::nullopt;
            return printing::SlotPicture{1.45, std::vector<std::uint8_t>(708 * 708, std::uint8_t(level))};
        };
    }
    // Returns the session's current setup. The pointer is valid only until that window is closed,
    // and callers assert that it is not null.
    printing::Form_PrintSetup* Open() {
        shell::OpenPrintSetup(st.ws, *w);
        QApplication::processEvents();
        return st.ws.print->Setup();
    }
    // The default "<missing>" keeps an absent key apart from one that is present but empty. Key
    // does the same for the slot data file.
    std::string Setting(const char* key) const {
        std::string out;
        platform::GetProfileString(st.ws.ctx.MainIniPath, "Print", key, "<missing>", out, st.ws.ctx.codePage);
        return out;
    }
    fs::path DataFile() const { return st.App() / "TempPrint" / "Inf_print.inp"; }
    std::string Key(const char* section, const char* key) const {
        std::string out;
        platform::GetProfileString(DataFile().string(), section, key, "<missing>", out, st.ws.ctx.codePage);
        return out;
    }

    InstalledStation st;
    std::unique_ptr<shell::Form_Main> w;
    int made = 0;
};

void DoubleClick(QWidget* slot) { QTest::mouseDClick(slot, Qt::LeftButton); }

TEST(PrintSetupWindow, TheOneUpSlotIsFilledFromTheShownImageAtOnce) {
    PrintStation p;
    ASSERT_TRUE(p.w) << p.st.Shown();
    p.Set("PrintType", "1");
    // The selection must come before Open, because opening fills the one-up slot from the image
    // shown. No picture maker is given, so the station's own does the work.
    p.Select(0);
    printing::Form_PrintSetup* setup = p.Open();
    ASSERT_TRUE(setup);
    EXPECT_EQ(p.st.Shown(), "");
    EXPECT_TRUE(setup->SlotFilled(PageLayout::One, 0));
    // The one-up slot keeps its data in section PictureE, while the four-up slots use Picture0 to
    // Picture3.
    EXPECT_EQ(p.Key("PictureE", "SurName"), "Volkova");
    p.st.boxes.Clear();
    setup->Option_up4->click();
    DoubleClick(setup->SlotOf(PageLayout::Four, 2));
    EXPECT_EQ(p.Key("Picture2", "SurName"), "Volkova");

    EXPECT_TRUE(setup->Option_PaperA4->isEnabled());
    EXPECT_TRUE(setup->Option_PaperFolia->isEnabled());
    EXPECT_FALSE(setup->Command_PrintOptions->isEnabled());
    EXPECT_FALSE(setup->Image2->pixmap().isNull());  // the installed empty-slot picture
    // Modeless, on top, the main window still usable.
    EXPECT_FALSE(setup->isModal());
    EXPECT_TRUE(setup->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(p.w->isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const auto faults = testkit::WindowFaults(*setup, [](const std::string&, const std::string&) { return ""; });
    EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);
    setup->Command_Close->click();
    QApplication::processEvents();
    // Closing ends the setup and its page forms together. Both getters return null once the
    // pending events have run.
    EXPECT_EQ(p.st.ws.print->Setup(), nullptr);
    EXPECT_EQ(p.st.ws.print->Page(PageLayout::Four), nullptr);
}

TEST(PrintSetupWindow, TwoSlotsFromTwoExaminationsArePreviewedAndPrinted) {
    PrintStation p;
    ASSERT_TRUE(p.w) << p.st.Shown();
    const fs::path pdf = p.st.App() / "page.pdf";
    fs::remove(p.st.App() / "printers.ini");  // the shipped PDF printer: only the CUPS queues are counted
    // Counted while no PDF printer is configured. The list places PDF printers after the CUPS
    // queues, so the one written next gets exactly this index.
    const std::size_t cups = platform::ui::InstalledPrinters(p.st.ws.ctx.AppPath, p.st.ws.ctx.codePage).size();
    testkit::WriteBytes(p.st.App() / "printers.ini", "[PdfPrinters]\r\nName0=Page PDF\r\nFile0=" + pdf.string() + "\r\n");
    p.Set("PrintType", "4");
    // The list will hold cups + 1 printers, so cups + 7 lies outside it and the box must fall back
    // to index 0.
    p.Set("Printer", std::to_string(cups + 7).c_str());  // beyond the list: the first
    p.Set("Background", "0");
    p.Set("RoentgenSettings", "1");
    p.GivePictures();
    printing::Form_PrintSetup* setup = p.Open();
    ASSERT_TRUE(setup);
    EXPECT_TRUE(setup->Option_up4->isChecked());
    EXPECT_EQ(setup->Combo_Printer->currentIndex(), 0);

    p.Select(0);
    DoubleClick(setup->SlotOf(PageLayout::Four, 0));
    p.Select(1);
    DoubleClick(setup->SlotOf(PageLayout::Four, 1));
    EXPECT_TRUE(setup->SlotFilled(PageLayout::Four, 0));
    EXPECT_TRUE(setup->SlotFilled(PageLayout::Four, 1));
    EXPECT_FALSE(setup->SlotFilled(PageLayout::Four, 2));
    EXPECT_EQ(p.Key("Picture0", "SurName"), "Volkova");
    EXPECT_EQ(p.Key("Picture1", "SurName"), "Orlov");
    EXPECT_EQ(p.Key("Picture1", "lkV"), "71");
    // Empty, not "<missing>": the unused slot has a section with blank values.
    EXPECT_EQ(p.Key("Picture2", "SurName"), "");

    // Without this flag the test would pass even if the preview never appeared, as the checks in
    // the handler would simply not run.
    bool previewed = false;
    WhenShown<printing::PrintPageWindow>([&](printing::PrintPageWindow& page) {
        previewed = true;
        EXPECT_EQ(page.objectName(), "Form_PrintDozudav6");
        EXPECT_TRUE(page.Command_Print->isVisible());
        // The number in brackets is the slot: label 1 shows the second examination and kV label 0
        // the first one's 70.
        EXPECT_EQ(page.Form()["Label1(1)"].text, "Orlov");
        EXPECT_EQ(page.Form()["Label_kV(0)"].text, "70 kV");
        // The wedge's test patterns come from the installed pictures.
        for (int patch : {11, 12, 13, 14, 16})
            EXPECT_EQ(page.Form()["Picture1(" + std::to_string(patch) + ")"].picture.size(), QSize(31, 31)) << patch;
        page.Command_Close->click();
    });
    // The click returns only after the handler has closed the preview, so the flag can be read on
    // the next line.
    setup->Command_Preview->click();
    EXPECT_TRUE(previewed);

    // The printer chosen here is every window's current printer (the norm sheet's too).
    setup->Combo_Printer->setCurrentIndex(int(cups));
    EXPECT_EQ(platform::ui::CurrentPrinter(p.st.ws.ctx.AppPath, p.st.ws.ctx.codePage).name, "Page PDF");
    // The choice is stored as a list index, not as a name.
    EXPECT_EQ(p.Setting("Printer"), std::to_string(cups));
    setup->Command_Print->click();
    ASSERT_TRUE(fs::exists(pdf));
    // The dash sends the extracted text to standard output, where the tool run captures it.
    const testkit::ToolRun text = testkit::RunTool({"pdftotext", pdf.string(), "-"});
    EXPECT_NE(text.output.find("Volkova"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Orlov"), std::string::npos);
    if (testkit::HavePdfRaster()) {
        const QImage page = testkit::RasterPdfPage(pdf);
        // Both points lie 2600 twips inside their slots. The first picture made has grey 40 and
        // the second 100, so this proves that each reached its own place, with a tolerance of 3
        // for the rasterising.
        EXPECT_NEAR(qGray(testkit::PixelAtTwips(page, 600 + 2600, 1800 + 2600)), 40, 3);
        EXPECT_NEAR(qGray(testkit::PixelAtTwips(page, 6120 + 2600, 1800 + 2600)), 100, 3);
    }
    EXPECT_TRUE(setup->isVisible());  // the setup stays open

    // No printer any more: the print says so.
    if (cups == 0) {
        // Only without CUPS queues does removing this file leave the printer list empty, hence the
        // condition.
        fs::remove(p.st.App() / "printers.ini");
        p.st.boxes.Clear();
        setup->Command_Print->click();
        EXPECT_EQ(p.st.Shown(), "Printer is not found");
    }

    // Clear pictures empties the four slots and their sections.
    setup->Command_Clear->click();
    EXPECT_FALSE(setup->SlotFilled(PageLayout::Four, 0));
    EXPECT_EQ(p.Key("Picture0", "SurName"), "");
    // A cleared slot keeps its section, with a blank name and a divisor key of 1, while its bitmap
    // is deleted.
    EXPECT_EQ(p.Key("Picture0", "ldiv"), "1");
    EXPECT_FALSE(fs::exists(p.st.App() / "TempPrint" / "picture_print0.bmp"));
}

TEST(PrintSetupWindow, LoadTakesThePrintKeysByTheirRules) {
    PrintStation p;
    ASSERT_TRUE(p.w) << p.st.Shown();
    // Neither 3 nor 25 is taken as it stands. Layout 3 becomes 2 and gamma 25 becomes 10, and both
    // corrected values are written back to the ini file.
    p.Set("PrintType", "3");
    p.Set("PrintGamma", "25");
    p.Set("RoentgenSettings", "0");
    printing::Form_PrintSetup* setup = p.Open();
    ASSERT_TRUE(setup);
    EXPECT_TRUE(setup->Option_up2->isChecked());
    EXPECT_EQ(p.Setting("PrintType"), "2");
    EXPECT_EQ(setup->Label_Gamma->text(), "1.0");
    EXPECT_EQ(p.Setting("PrintGamma"), "10");
    EXPECT_FALSE(setup->Check_RoentgenSettings->isChecked());
    EXPECT_TRUE(setup->Check_RoentgenSettings->isVisible());  // hidden only by HideRoentgenSettings
    // The gamma is held in tenths, so 7 is shown as 0.7 and stored as 7.
    setup->UpDown1->setValue(7);
    EXPECT_EQ(setup->Label_Gamma->text(), "0.7");
    EXPECT_EQ(p.Setting("PrintGamma"), "7");
    setup->Command_Close->click();
    QApplication::processEvents();

    // Hiding wins over the setting itself: although RoentgenSettings is 1, the value used for
    // printing is 0.
    p.Set("HideRoentgenSettings", "1");
    p.Set("RoentgenSettings", "1");
    setup = p.Open();
    ASSERT_TRUE(setup);
    EXPECT_FALSE(setup->Check_RoentgenSettings->isVisible());
    EXPECT_EQ(p.st.ws.print->Values().PrintXRaySettings, 0);
}

// The second program run: a new process on the same program folder opens the setup in the
// 4-up layout and reports what each slot shows.
std::string SecondRun(const fs::path& app) {
    ::setenv("XR_PRINT_SECOND_RUN", app.c_str(), 1);
    // Starts this same test binary again, limited to the reporting test. The child inherits the
    // variable set above, which is unset afterwards so that the reporting test still skips in this
    // process.
    const testkit::ToolRun run = testkit::RunTool(
        {"/proc/self/exe", "--gtest_filter=PrintSetupSecondRun.ReportsTheSlots", "--gtest_also_run_disabled_tests"});
    ::unsetenv("XR_PRINT_SECOND_RUN");
    // Cuts out the report line up to its line break. Without the marker the whole output is
    // returned, so the failed comparison shows what went wrong.
    const auto from = run.output.find("slots:");
    return from == std::string::npos ? run.output : run.output.substr(from, run.output.find('\n', from) - from);
}

TEST(PrintSetupSecondRun, ReportsTheSlots) {
    const char* app = std::getenv("XR_PRINT_SECOND_RUN");
    if (!app) GTEST_SKIP() << "run by the persistence test as a second program";
    EnsureQApplication();
    // Built by hand from the program folder alone, with no main window and no links. What the
    // slots show can therefore come only from files the first run left.
    core::AppContext ctx;
    ctx.AppPath = app;
    ctx.MainIniPath = std::string(app) + "/lumbra.ini";
    ctx.LangCode = "Eng";
    ctx.codePage = platform::CodePage::Cp1252;
    printing::PrintSession session(ctx, {});
    session.Open(nullptr);
    // Each slot adds its state and its name label. An empty slot has no name, so "empty " is
    // followed directly by the next separator, which gives two spaces.
    std::string line = "slots:";
    for (int slot = 0; slot < 4; ++slot)
        line += " " + std::string(session.Setup()->SlotFilled(PageLayout::Four, slot) ? "filled " : "empty ") +
                session.Page(PageLayout::Four)->Form()[printing::SlotControl(PageLayout::Four, "Label1", slot)].text.toStdString();
    // Standard output is the only way back to the test that started this process.
    std::printf("%s\n", line.c_str());
}

TEST(PrintSetupWindow, FourUpSlotsSurviveARestartUntilTheDataFileGoes) {
    PrintStation p;
    ASSERT_TRUE(p.w) << p.st.Shown();
    p.Set("PrintType", "4");
    p.GivePictures();
    printing::Form_PrintSetup* setup = p.Open();
    ASSERT_TRUE(setup);
    p.Select(0);
    DoubleClick(setup->SlotOf(PageLayout::Four, 0));
    p.Select(1);
    DoubleClick(setup->SlotOf(PageLayout::Four, 3));
    // A read-only data file is still written.
    ASSERT_TRUE(platform::SetAttributes(p.DataFile().string(), platform::kAttrReadOnly));
    // The second examination is still selected, so slot 1 receives the same name as slot 3.
    DoubleClick(setup->SlotOf(PageLayout::Four, 1));
    EXPECT_EQ(p.Key("Picture1", "SurName"), "Orlov");
    // The setup is closed before the second program opens the same folder.
    setup->Command_Close->click();
    QApplication::processEvents();

    // Slot 2 was never filled, so it is the only empty one and leaves the double space.
    EXPECT_EQ(SecondRun(p.st.App()), "slots: filled Volkova filled Orlov empty  filled Orlov");
    // The test removes the data file but not the slot bitmaps. All four slots must still come up
    // empty, so bitmaps alone do not fill a slot.
    fs::remove(p.DataFile());
    EXPECT_EQ(SecondRun(p.st.App()), "slots: empty  empty  empty  empty ");
}

}  // namespace
}  // namespace shell_test
