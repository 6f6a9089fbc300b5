// The print button of the installed main window: the road the [Print] keys choose (the
// DICOM print module, the own pages, an outside program of ours), the slot pictures the
// pages get from the image shown, a paper change that reopens with the slots kept, and
// error 1014 for a print program that cannot run.
#include <gtest/gtest.h>

#include <QImageReader>
#include <QTest>
#include <chrono>
#include <thread>

#include "installed_station.h"
#include "platform/sys/process.h"
#include "testkit/pdf_raster.h"
#include "workstation/dicom/print_module.h"
#include "workstation/printing/print_session.h"
#include "workstation/printing/print_setup_window.h"
#include "workstation/shell/print_wiring.h"

namespace shell_test {
namespace {

using printing::PageLayout;

// Each test builds its own, with the main window loaded over a list of two exposed examinations.
// If the load fails, w stays null, which is why every test asserts it before touching anything
// else.
struct PrintRoads {
    explicit PrintRoads(const std::string& lang = "Eng") : st(lang) {
        st.ws.settings.LoginFlag = '0';
        // Examination 0 carries the surname Volkova and examination 1 Orlov, so a test can tell
        // from the surname stored with a slot which of the two filled it.
        st.WriteExposedList(2, false, [](examstore::ExamRecord& r, int i) {
            r.surname = i == 0 ? "Volkova" : "Orlov";
            r.sex = 1;
        });
        fs::create_directories(st.App() / "TempPrint");
        // A print module with a printer profile, made at the load.
        testkit::WriteBytes(st.App() / "OvPrintModule.INI",
                            "[Profiles]\r\nCount=1\r\n[Profile1]\r\nName=Film printer\r\nAddress=127.0.0.1\r\n"
                            "Port=1\r\nAETitle=PRINTSCP\r\nDisplayFormat=STANDARD\\1,1\r\nTimeout=2000\r\n");
        w = st.LoadMainWindow();
        if (w) {
            w->show();
            QApplication::processEvents();
        }
        st.boxes.Clear();  // the installed folder's missing pick lists
    }
    // Writes to the main ini file on disk, not to the loaded settings. The tests call it after the
    // window is up, so they count on the print button reading the [Print] keys anew at each press.
    void Set(const char* key, const std::string& value) {
        platform::WriteProfileString(st.ws.ctx.MainIniPath, "Print", key, value, st.ws.ctx.codePage);
    }
    // Reads back from the same ini file, which shows what the program wrote there itself, such as
    // a corrected value. The default makes an absent key stand out in a failed comparison.
    std::string Setting(const char* key) const {
        std::string out;
        platform::GetProfileString(st.ws.ctx.MainIniPath, "Print", key, "<missing>", out, st.ws.ctx.codePage);
        return out;
    }
    // Looks into the file that describes the slot pictures. Its sections are named by slot:
    // PictureE for the single page, Picture0 and Picture1 for the first two of four.
    std::string Slot(const char* section, const char* key) const {
        std::string out;
        platform::GetProfileString((st.App() / "TempPrint" / "Inf_print.inp").string(), section, key, "<missing>", out,
                                   st.ws.ctx.codePage);
        return out;
    }
    void Select(int exam) {
        // The row is looked up by the examination's id, so the index into ExamList need not equal
        // the row in the table.
        const int row = st.ws.book->FindRowById(st.ws.store.ExamList[std::size_t(exam)].ExamId);
        w->ListView_Exam->SelectRow(row);
        // SelectRow only moves the selection; the signal is sent by hand to stand for the person's
        // click.
        emit w->ListView_Exam->clicked(w->ListView_Exam->Model().index(row, 0));
        QApplication::processEvents();
        st.boxes.Clear();  // the installed folder's missing pick lists
    }
    // Returns the setup window when the press led to the own pages, and null when it took another
    // road. Tests use that result to tell the roads apart.
    printing::Form_PrintSetup* Print() {
        w->SSTab1->setCurrentIndex(1);
        w->Command_PrintPicture->click();
        QApplication::processEvents();
        return st.ws.print->Setup();
    }
    void CloseSetup() {
        // The window is asked for afresh instead of taking a caller's pointer, since a paper
        // change can have replaced it. With none open, nothing is clicked.
        if (printing::Form_PrintSetup* s = st.ws.print->Setup()) s->Command_Close->click();
        QApplication::processEvents();
    }

    // Declared before the window on purpose: members are destroyed in reverse order, so the window
    // goes while the station it works on still exists.
    InstalledStation st;
    std::unique_ptr<shell::Form_Main> w;
};

TEST(PrintButton, DialogTypeZeroOrMissingOpensThePrintModule) {
    PrintRoads p;
    ASSERT_TRUE(p.w) << p.st.Shown();
    ASSERT_TRUE(p.w->objPrintOBJ);
    EXPECT_TRUE(p.w->Command_PrintPicture->isEnabled());
    for (const char* type : {"<none>", "0"}) {
        SCOPED_TRACE(type);
        // "<none>": the key empty, read as a settings file without it (the shipped one has 1).
        p.Set("PrintDialogType", std::string(type) == "<none>" ? "" : type);
        bool shown = false;
        // Arranged before the press, because the module's window is met and closed while Print()
        // is still running.
        WhenShown<dicom::Form_PrintModule>([&](dicom::Form_PrintModule& form) {
            shown = true;
            form.Command_Close->click();
        });
        EXPECT_EQ(p.Print(), nullptr);
        EXPECT_TRUE(shown);
        // The empty key also ends up as "0" in the file, so the default is written back.
        EXPECT_EQ(p.Setting("PrintDialogType"), "0");
    }
}

TEST(PrintButton, OwnPagesPrintTheSlotPictureOfTheShownImage) {
    PrintRoads p;
    ASSERT_TRUE(p.w) << p.st.Shown();
    const fs::path pdf = p.st.App() / "page.pdf";
    fs::remove(p.st.App() / "printers.ini");  // the shipped PDF printer: only the CUPS queues are counted
    // Counted while no PDF printer is configured. The one added next comes after the queues, so
    // its zero-based index equals this count: with three queues it is 3, with none it is 0.
    const std::size_t cups = platform::ui::InstalledPrinters(p.st.ws.ctx.AppPath, p.st.ws.ctx.codePage).size();
    testkit::WriteBytes(p.st.App() / "printers.ini", "[PdfPrinters]\r\nName0=Page PDF\r\nFile0=" + pdf.string() + "\r\n");
    p.Set("PrintDialogType", "1");
    p.Set("PrintType", "1");
    p.Set("Printer", std::to_string(cups));
    p.Select(0);
    printing::Form_PrintSetup* setup = p.Print();
    ASSERT_TRUE(setup) << p.st.Shown();
    EXPECT_TRUE(setup->isVisible());
    // Nobody double-clicked a slot here: in the one-picture layout, opening the window already
    // puts the shown image in.
    EXPECT_TRUE(setup->SlotFilled(PageLayout::One, 0)) << p.st.Shown();
    EXPECT_EQ(p.st.Shown(), "");
    const QImage slot(QString::fromStdString((p.st.App() / "TempPrint" / "picture_printE.bmp").string()));
    ASSERT_EQ(slot.size(), QSize(708, 708));
    EXPECT_EQ(p.Slot("PictureE", "SurName"), "Volkova");
    // The page windows are the main window's print pages, unloaded together.
    EXPECT_TRUE(p.w->PrintPages[0]);
    EXPECT_TRUE(setup->Option_PaperA4->isEnabled());
    EXPECT_TRUE(setup->Option_PaperFolia->isEnabled());

    setup->Command_Print->click();
    ASSERT_TRUE(fs::exists(pdf));
    // Without the tool that turns a PDF into pixels, the test settles for the file's existence.
    if (testkit::HavePdfRaster()) {
        // The phantom's many greys reach the paper, not a flat slot.
        const QImage page = testkit::RasterPdfPage(pdf);
        std::set<int> greys;
        for (int y = 0; y < page.height(); y += 3)
            for (int x = 0; x < page.width(); x += 3) greys.insert(qGray(page.pixel(x, y)));
        EXPECT_GT(greys.size(), 40u);
    }
    p.CloseSetup();
}

TEST(PrintButton, TwoFourUpSlotsFromTwoExamsStayThroughAPaperChange) {
    PrintRoads p;
    ASSERT_TRUE(p.w) << p.st.Shown();
    p.Set("PrintDialogType", "1");
    p.Set("PrintType", "4");
    p.Set("Paper", "0");
    printing::Form_PrintSetup* setup = p.Print();
    ASSERT_TRUE(setup);
    p.Select(0);
    // A double click fills the slot with the image shown at that moment. The setup window stays
    // open while another examination is selected in the main window, so one page can mix
    // examinations.
    QTest::mouseDClick(setup->SlotOf(PageLayout::Four, 0), Qt::LeftButton);
    p.Select(1);
    QTest::mouseDClick(setup->SlotOf(PageLayout::Four, 1), Qt::LeftButton);
    EXPECT_EQ(p.Slot("Picture0", "SurName"), "Volkova");
    EXPECT_EQ(p.Slot("Picture1", "SurName"), "Orlov");
    const QImage first(QString::fromStdString((p.st.App() / "TempPrint" / "picture_print0.bmp").string()));
    const QImage second(QString::fromStdString((p.st.App() / "TempPrint" / "picture_print1.bmp").string()));
    ASSERT_EQ(first.size(), QSize(708, 708));
    EXPECT_NE(first, second);  // two phantoms

    setup->Option_PaperFolia->click();
    QApplication::processEvents();
    EXPECT_EQ(p.Setting("Paper"), "1");
    // The paper click closes and reopens the window, so the pointer from before it must not be
    // used any more.
    printing::Form_PrintSetup* again = p.st.ws.print->Setup();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(again->Option_PaperFolia->isChecked());
    EXPECT_TRUE(again->SlotFilled(PageLayout::Four, 0));
    EXPECT_TRUE(again->SlotFilled(PageLayout::Four, 1));
    // The slot left empty stays empty, so only the filled ones were carried over.
    EXPECT_FALSE(again->SlotFilled(PageLayout::Four, 2));
    EXPECT_EQ(p.st.ws.print->Values().PrintOnFilm, 1);
    p.CloseSetup();
}

TEST(PrintButton, PrintKeysAreReadByTheirRules) {
    PrintRoads p;
    ASSERT_TRUE(p.w) << p.st.Shown();
    p.Set("PrintDialogType", "1");
    // Each row gives the value put into the file, the value found there after the press, and the
    // one the session works with. Gamma counts in tenths: 25 and 1 both fall back to 10, while 2
    // and 20 are kept. Layout 3 becomes 2. Paper 2 differs from the rest: it counts as film, yet
    // the file keeps the 2.
    struct Case {
        const char* key;
        const char* value;
        const char* written;
        int printing::PrintSettings::*field;
        int expected;
    } cases[] = {
        {"PrintGamma", "25", "10", &printing::PrintSettings::PrintGammaTenths, 10},
        {"PrintGamma", "1", "10", &printing::PrintSettings::PrintGammaTenths, 10},
        {"PrintGamma", "20", "20", &printing::PrintSettings::PrintGammaTenths, 20},
        {"PrintGamma", "2", "2", &printing::PrintSettings::PrintGammaTenths, 2},
        {"PrintType", "3", "2", &printing::PrintSettings::PrintLayout, 2},
        {"PrintType", "4", "4", &printing::PrintSettings::PrintLayout, 4},
        {"PrintType", "1", "1", &printing::PrintSettings::PrintLayout, 1},
        {"Paper", "2", "2", &printing::PrintSettings::PrintOnFilm, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        p.Set(c.key, c.value);
        ASSERT_TRUE(p.Print());
        EXPECT_EQ(p.st.ws.print->Values().*c.field, c.expected);
        EXPECT_EQ(p.Setting(c.key), c.written);
        // Closed in every round, so that the next press opens a new session with the next row's
        // key.
        p.CloseSetup();
    }
    p.Set("RoentgenSettings", "1");
    p.Set("HideRoentgenSettings", "1");
    ASSERT_TRUE(p.Print());
    // The hiding key wins: with both keys at 1, the X-ray settings are not printed.
    EXPECT_EQ(p.st.ws.print->Values().PrintXRaySettings, 0);
    p.CloseSetup();
}

// The print program of ours: writes how many arguments it got and each one into a file.
fs::path RecordingProgram(const fs::path& folder) {
    const fs::path program = folder / "record_print.sh";
    // The script writes to a side file and renames it when done, so whoever waits for args.txt
    // finds it complete. The first line is the argument count.
    testkit::WriteBytes(program, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + (folder / "args.txt").string() +
                                     ".part\"\nmv \"" + (folder / "args.txt").string() + ".part\" \"" +
                                     (folder / "args.txt").string() + "\"\n");
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(testkit::ReadBytes(file));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(PrintButton, AnOutsideProgramGetsTheGifOfTheShownPictureAsItsOneArgument) {
    PrintRoads p;
    ASSERT_TRUE(p.w) << p.st.Shown();
    // Puts the real starter into the station's hook, so the script truly runs.
    p.st.ws.startProgram = platform::StartProgramArgs;
    const fs::path program = RecordingProgram(p.st.App());
    p.Set("PrintDialogType", "1");
    p.Set("PrintPath", program.string());
    p.Set("UseArgQuotes", "1");
    p.Select(0);
    EXPECT_EQ(p.Print(), nullptr);
    EXPECT_EQ(p.st.Shown(), "");
    const fs::path args = p.st.App() / "args.txt";
    // The program runs on its own after the press, so the test polls for its file, at most 200
    // times 25 ms, or five seconds.
    for (int i = 0; i < 200 && !fs::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    const std::vector<std::string> got = Lines(args);
    const fs::path gif = p.st.App() / "Temp" / "print1.gif";
    // One argument, and no quote marks around the path although UseArgQuotes is on.
    ASSERT_EQ(got, (std::vector<std::string>{"1", gif.string()}));
    QImageReader reader(QString::fromStdString(gif.string()));
    EXPECT_EQ(reader.format(), "gif");
    const QImage picture = reader.read();
    const display::BlindPositions b = p.st.ws.mainDisplay->state().blinds;
    // The width is rounded up to a multiple of four and the height is not. Blinds from 10 to 1013
    // span 1003 columns, and (1003 + 3) / 4 * 4 gives 1004.
    EXPECT_EQ(picture.size(), QSize((b.BlindRightX - b.BlindLeftX + 3) / 4 * 4, b.BlindBottomY - b.BlindTopY));
}

TEST(PrintButton, AnEmptyProgramFileMeansOwnPagesAndOneThatCannotRunIsError1014) {
    PrintRoads p;
    ASSERT_TRUE(p.w) << p.st.Shown();
    p.Set("PrintDialogType", "1");
    testkit::WriteBytes(p.st.App() / "empty.exe", "");
    p.Set("PrintPath", (p.st.App() / "empty.exe").string());
    EXPECT_TRUE(p.Print());
    p.CloseSetup();
    EXPECT_TRUE(p.st.started.empty());

    testkit::WriteBytes(p.st.App() / "notes.txt", "not a program");
    p.Set("PrintPath", (p.st.App() / "notes.txt").string());
    p.st.boxes.Clear();
    EXPECT_EQ(p.Print(), nullptr);
    const std::string text = core::LangText(p.st.ws.ctx, "Form_Main", "Messages", "String1031");
    // Guards the next comparison: an empty language text would let a box without its explanation
    // pass.
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(p.st.Shown(), p.st.ws.ctx.ErrorText + "1014" + text);
    EXPECT_TRUE(p.st.started.empty());
}

TEST(PrintButton, TheSpecialButtonNeverTakesThePrintModuleAndHidesItself) {
    PrintRoads p;
    ASSERT_TRUE(p.w) << p.st.Shown();
    p.Set("PrintDialogType", "0");
    p.w->SSTab1->setCurrentIndex(1);
    // Shown by hand, as this test does not bring up the preview the button belongs to.
    p.w->Command_PrintPictureSpec->show();
    p.w->Command_PrintPictureSpec->click();
    QApplication::processEvents();
    // With type 0 the ordinary button would open the print module; here the own pages open.
    EXPECT_TRUE(p.st.ws.print->Setup());
    EXPECT_FALSE(p.w->Command_PrintPictureSpec->isVisible());
    p.CloseSetup();
}

}  // namespace
}  // namespace shell_test
