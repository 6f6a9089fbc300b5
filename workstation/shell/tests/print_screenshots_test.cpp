// Not a test: pictures of the print setup in each layout, of the page previews (light,
// dark, film) and of the printed pages, for a person to look at. Run by hand on a screen of
// 1600 × 1200 × 24 (e.g. under Xvfb with QT_QPA_PLATFORM=xcb) with
// --gtest_also_run_disabled_tests --gtest_filter='*PrintScreens*'; the pictures go to
// $XR_SCREENSHOT_DIR (default /tmp). The slot pictures are the phantom's, made here.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "installed_station.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/paths.h"
#include "platform/ui/printers.h"
#include "testkit/run_tool.h"
#include "testkit/screen_shot.h"
#include "workstation/printing/print_session.h"
#include "workstation/printing/print_setup_window.h"
#include "workstation/shell/print_wiring.h"

namespace shell_test {
namespace {

using printing::PageLayout;

// The phantom as a 708² grey slot picture, shifted by `seed` so that slots differ.
std::vector<std::uint8_t> PhantomPicture(std::uint32_t seed) {
    // The same seed gives the picture its variation, so callers pass a new one for each slot.
    const platform::ixo::Phantom ph = platform::ixo::MakeChestPhantom(seed);
    // The limits start reversed so that the first sample sets both. They stretch the picture over
    // the full grey range: the lowest sample becomes 255 and the highest 0. The divisor is at
    // least 1, so a flat phantom does not divide by zero.
    std::uint16_t lo = 65535, hi = 0;
    for (std::uint16_t v : ph.pixels) lo = std::min(lo, v), hi = std::max(hi, v);
    std::vector<std::uint8_t> out(708 * 708);
    for (int y = 0; y < 708; ++y)
        for (int x = 0; x < 708; ++x) {
            // Takes the nearest source sample to the upper left, multiplying before the integer
            // division. For x = 707 that is 707 * 2048 / 708 = 2045, still inside the 2048
            // columns.
            const std::uint16_t v = ph.pixels[std::size_t(y * 2048 / 708) * 2048 + std::size_t(x * 2048 / 708)];
            out[std::size_t(y) * 708 + std::size_t(x)] = std::uint8_t(255 - 255 * (v - lo) / std::max(1, hi - lo));
        }
    return out;
}

// The parameter is the language code. It also ends up in the picture names, so the two runs do not
// overwrite each other.
class PrintScreens : public ::testing::TestWithParam<std::string> {};

TEST_P(PrintScreens, DISABLED_Screenshots) {
    const std::string lang = GetParam();
    InstalledStation st(lang);
    st.ws.settings.LoginFlag = '0';
    st.ws.settings.DistanceUnitNameLang = st.ws.settings.DistanceUnitNameEng = "sm";
    // Called once per record with its index. The name table has four entries, so the number of
    // examinations above must not exceed four.
    st.WriteExposedList(4, false, [](examstore::ExamRecord& r, int i) {
        const char* names[] = {"Volkova", "Orlov", "Smirnov", "Kuznetsova"};
        r.surname = names[i];
        r.firstName = i % 2 ? "Ivan" : "Anna";
        r.kv = 70 + 5 * i;
        r.mas = 125 + 10 * i;
        r.masTenths = 1;
    });
    fs::create_directories(st.App() / "TempPrint");
    const char* out = std::getenv("XR_SCREENSHOT_DIR");
    const fs::path shots = out ? out : "/tmp";
    testkit::WriteBytes(st.App() / "printers.ini", "[PdfPrinters]\r\nName0=Page PDF\r\nFile0=" +
                                                       (st.App() / "page.pdf").string() + "\r\n");
    // Writes to the Print section of the main ini file. The values set here are in place before
    // the window loads, and Paper is changed later, between two openings of the setup.
    auto set = [&](const char* key, const char* value) {
        platform::WriteProfileString(st.ws.ctx.MainIniPath, "Print", key, value, st.ws.ctx.codePage);
    };
    set("RoentgenSettings", "1");
    set("Background", "0");
    set("PrintType", "1");
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->move(0, 0);
    w->show();
    std::uint32_t seed = 1;
    // Replaces the slot picture maker with one that ignores the shown image. It has to deliver the
    // picture twice, as a bitmap at the given path and as grey bytes in the result.
    st.ws.print->Links().makeSlotPicture = [&](const std::string& path, int, int, int twoUp)
        -> std::optional<printing::SlotPicture> {
        std::vector<std::uint8_t> px = PhantomPicture(seed++);
        // For the two-up page, columns 176 to 704 of each row move to the left edge, 529 in all.
        // The ranges overlap, which std::copy allows here because the target starts before the
        // source. The columns to the right keep their old content.
        if (twoUp)
            for (int y = 0; y < 708; ++y)
                std::copy(px.begin() + y * 708 + 176, px.begin() + y * 708 + 705, px.begin() + y * 708);
        QImage img(px.data(), 708, 708, 708, QImage::Format_Grayscale8);
        img.copy().save(QString::fromStdString(platform::ResolvePath(path).string()), "BMP");
        return printing::SlotPicture{1.45, px};
    };
    // Selecting a row from code does not send the click signal, so it is emitted by hand as a
    // user's click would. The row is looked up by id, because list order need not match store
    // order.
    auto select = [&](int exam) {
        const int row = st.ws.book->FindRowById(st.ws.store.ExamList[std::size_t(exam)].ExamId);
        w->ListView_Exam->SelectRow(row);
        emit w->ListView_Exam->clicked(w->ListView_Exam->Model().index(row, 0));
        QApplication::processEvents();
    };
    // Each page gets its own PDF, so the printer list is rewritten and the printer chosen anew
    // before printing. The PDF printer is the last in the list. With -singlefile pdftoppm adds no
    // page number, giving for example printed_4up_Rus.png.
    auto printPng = [&](const std::string& name) {
        const fs::path pdf = st.App() / (name + ".pdf");
        testkit::WriteBytes(st.App() / "printers.ini", "[PdfPrinters]\r\nName0=Page PDF\r\nFile0=" + pdf.string() + "\r\n");
        platform::ui::SetCurrentPrinter(platform::ui::InstalledPrinters(st.ws.ctx.AppPath, st.ws.ctx.codePage).back());
        st.ws.print->Setup()->Command_Print->click();
        testkit::RunTool({"pdftoppm", "-r", "300", "-png", "-singlefile", pdf.string(), (shots / (name + "_" + lang)).string()});
    };
    // The handler must be registered before the click, because the click does not return until the
    // preview is closed. Closing the page inside the handler is what lets the run go on.
    auto preview = [&](const std::string& name) {
        WhenShown<printing::PrintPageWindow>([&, name](printing::PrintPageWindow& page) {
            page.move(0, 0);
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen(name, lang));
            page.Command_Close->click();
        });
        st.ws.print->Setup()->Command_Preview->click();
    };

    // The examination is selected before the setup opens, since the one-up slot is filled from the
    // image shown at that moment.
    select(0);
    shell::OpenPrintSetup(st.ws, *w);
    printing::Form_PrintSetup* setup = st.ws.print->Setup();
    ASSERT_TRUE(setup);
    testkit::Settle();
    EXPECT_TRUE(testkit::ShootScreen("print_setup_1up", lang));
    preview("print_preview_1up_light");
    printPng("printed_1up_light");

    setup->Option_up2->click();
    for (int slot = 0; slot < 2; ++slot) {
        // Slots 0 and 1 take examinations 1 and 2, so this page differs from the one-up page of
        // examination 0.
        select(slot + 1);
        QTest::mouseDClick(setup->SlotOf(PageLayout::Two, slot), Qt::LeftButton);
    }
    setup->Check_Background->click();  // dark
    testkit::Settle();
    EXPECT_TRUE(testkit::ShootScreen("print_setup_2up_dark", lang));
    preview("print_preview_2up_dark");
    printPng("printed_2up_dark");
    setup->Check_Background->click();  // light again

    setup->Option_up4->click();
    for (int slot = 0; slot < 4; ++slot) {
        select(slot);
        QTest::mouseDClick(setup->SlotOf(PageLayout::Four, slot), Qt::LeftButton);
    }
    testkit::Settle();
    EXPECT_TRUE(testkit::ShootScreen("print_setup_4up", lang));
    preview("print_preview_4up");
    printPng("printed_4up");
    // The setup object does not survive its closing, so the pointer is fetched again after the
    // next opening.
    setup->Command_Close->click();
    QApplication::processEvents();

    // Film: the medium set before the print command opens the windows again.
    set("Paper", "1");
    shell::OpenPrintSetup(st.ws, *w);
    setup = st.ws.print->Setup();
    ASSERT_TRUE(setup);
    testkit::Settle();
    // No layout button is clicked before this preview, so the four-up page relies on the layout
    // and slots kept from the setup just closed.
    preview("print_preview_4up_film");
    printPng("printed_4up_film");
    setup->Option_up1->click();
    preview("print_preview_1up_film");
    setup->Command_Close->click();
    QApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Languages, PrintScreens, ::testing::Values("Rus", "Eng"));

}  // namespace
}  // namespace shell_test
