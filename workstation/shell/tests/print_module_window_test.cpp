// The DICOM print module of the installed main window: its window lists the printer of
// OvPrintModule.INI, each "Add image" asks the workstation for the next image, and the film
// that reaches dcmprscp holds the cut-out of the view as the view shows it.
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "installed_station.h"
#include "mouse_drag.h"
#include "platform/dicom/print_client.h"
#include "platform/ixofile/ixo_calls.h"
#include "testkit/dicom_peers.h"
#include "testkit/screen_shot.h"
#include "workstation/dicom/print_module.h"

namespace shell_test {
namespace {

using namespace std::chrono_literals;

// The images dcmprscp kept.
std::vector<std::vector<Uint16>> KeptImages(const fs::path& db, int rows, int columns) {
    std::vector<std::vector<Uint16>> kept;
    for (const auto& e : fs::recursive_directory_iterator(db)) {
        if (!e.is_regular_file() || e.path().extension() == ".dat") continue;
        DcmFileFormat f;
        if (f.loadFile(e.path().c_str()).bad()) continue;
        DcmDataset& d = *f.getDataset();
        Uint16 r = 0, c = 0;
        const Uint16* samples = nullptr;
        unsigned long count = 0;
        if (d.findAndGetUint16(DCM_Rows, r).good() && d.findAndGetUint16(DCM_Columns, c).good() && r == rows &&
            c == columns && d.findAndGetUint16Array(DCM_PixelData, samples, &count).good())
            kept.emplace_back(samples, samples + count);
    }
    return kept;
}

// The station's examination (unless it is already there) and a fresh film printer.
struct PrintScene {
    explicit PrintScene(InstalledStation& st, bool examination = true) {
        if (examination) {
            st.ws.settings.LoginFlag = '0';
            st.WriteExposedList(1);
        }
        server = testkit::StartPrintServer(printer.path().string(), port);
        testkit::WriteBytes(st.App() / "OvPrintModule.INI",
                            "[Profiles]\r\nCount=1\r\n[Profile1]\r\nName=Film printer\r\nAddress=127.0.0.1\r\n"
                            "Port=" + std::to_string(port) + "\r\nAETitle=PRINTSCP\r\nDisplayFormat=STANDARD\\2,2\r\n"
                            "Timeout=20000\r\n");
    }
    testkit::TempDir printer;
    int port = testkit::FreeTcpPort();
    testkit::PeerProcess server;
};

// Adds images and prints them, inside the print window's own loop.
std::string AddAndPrint(dicom::Form_PrintModule& form, int images, bool shoot, const std::string& lang) {
    for (int i = 0; i < images; ++i) form.Command_AddImage->click();
    if (form.List_Images->count() != images) return "the window lists " + std::to_string(form.List_Images->count());
    if (shoot) testkit::ShootScreen("print_window", lang);
    form.Command_Print->click();
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (form.Printing() && std::chrono::steady_clock::now() < end) QApplication::processEvents(QEventLoop::AllEvents, 20);
    const std::string state = form.Label_State->text().toStdString();
    if (shoot) testkit::ShootScreen("print_done", lang);
    form.Command_Close->click();
    return state;
}

// What a person sees inside the blinds: the cut-out of the 2048 image through the view's
// window, 0 (black) … 1 (white), reversed for an inverted image.
struct SeenCutOut {
    int rows = 0, columns = 0;
    std::vector<double> shown;
};
SeenCutOut Seen(InstalledStation& st, bool inverted) {
    const display::DisplayState& view = st.ws.mainDisplay->state();
    const display::BlindPositions b = view.blinds;
    const int x = 2 * b.BlindLeftX, y = 2 * b.BlindTopY;
    SeenCutOut out{2 * (b.BlindBottomY - b.BlindTopY), 2 * (b.BlindRightX - b.BlindLeftX), {}};
    std::vector<std::uint8_t> image(2048 * 2048 * 2);
    platform::IxoCopyIxoBits(image, 2048, 2048);
    const double low = view.window.DisplayMin, high = view.window.DisplayMax;
    for (int r = 0; r < out.rows; ++r)
        for (int c = 0; c < out.columns; ++c) {
            const std::size_t at = (std::size_t(y + r) * 2048 + std::size_t(x + c)) * 2;
            const double v = std::clamp((double(image[at] | (image[at + 1] << 8)) - low) / (high - low), 0.0, 1.0);
            out.shown.push_back(inverted ? 1.0 - v : v);
        }
    return out;
}

double Correlation(const std::vector<Uint16>& film, const std::vector<double>& seen) {
    const double n = double(film.size());
    double sf = 0, ss = 0, sff = 0, sss = 0, sfs = 0;
    for (std::size_t i = 0; i < film.size(); ++i) {
        sf += film[i];
        ss += seen[i];
        sff += double(film[i]) * film[i];
        sss += seen[i] * seen[i];
        sfs += film[i] * seen[i];
    }
    return (n * sfs - sf * ss) / std::sqrt((n * sff - sf * sf) * (n * sss - ss * ss));
}

// The films printed from the view: with the window as it is, dragged to other limits, and
// inverted; each shows what the view shows, over the film's whole density range.
TEST(PrintModuleWindow, FilmsShowTheViewThroughItsWindowAndPolarity) {
    InstalledStation st("Eng");
    // The shipped station inverts; the first films are printed as the samples stand.
    platform::WriteProfileString(st.ws.ctx.MainIniPath, "DICOM", "StorageCSUInverse", "0", st.ws.ctx.codePage);
    auto scene = std::make_unique<PrintScene>(st);
    ASSERT_TRUE(scene->server.Listening());
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->show();
    ASSERT_TRUE(st.ws.values.PrintModuleReady);
    ASSERT_TRUE(w->objPrintOBJ);
    // One film on a fresh printer; the images it kept, `images` of the view's cut-out size.
    const auto film = [&](int images, const SeenCutOut& seen) {
        std::string state, printerName;
        WhenShown<dicom::Form_PrintModule>([&](dicom::Form_PrintModule& form) {
            printerName = form.Combo_Printer->currentText().toStdString();
            state = AddAndPrint(form, images, false, "Eng");
        });
        w->objPrintOBJ->ShowPrintDialog();
        EXPECT_EQ(printerName, "Film printer");
        EXPECT_EQ(state, "The film was printed.");
        auto kept = KeptImages(scene->printer / "db", seen.rows, seen.columns);
        EXPECT_EQ(kept.size(), std::size_t(images));
        return kept;
    };

    const SeenCutOut asShown = Seen(st, false);
    const auto first = film(3, asShown);
    ASSERT_EQ(first.size(), 3u);
    for (const auto& samples : first) {
        ASSERT_EQ(samples.size(), asShown.shown.size());
        EXPECT_GT(Correlation(samples, asShown.shown), 0.99);
        // The film's whole range: the darkest and brightest seen are the film's, not 45 % of it.
        const auto [seenLow, seenHigh] = std::minmax_element(asShown.shown.begin(), asShown.shown.end());
        EXPECT_NEAR(*std::min_element(samples.begin(), samples.end()), *seenLow * 4095, 1);
        EXPECT_NEAR(*std::max_element(samples.begin(), samples.end()), *seenHigh * 4095, 1);
    }

    const display::DisplayWindow before = st.ws.mainDisplay->state().window;
    Drag(st.ws.displayControls.Image_Max, {-60, 0});
    ASSERT_NE(st.ws.mainDisplay->state().window.DisplayMax, before.DisplayMax);
    scene = std::make_unique<PrintScene>(st, false);
    const SeenCutOut dragged = Seen(st, false);
    const auto second = film(1, dragged);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0], first[0]);
    EXPECT_GT(Correlation(second[0], dragged.shown), 0.99);

    platform::WriteProfileString(st.ws.ctx.MainIniPath, "DICOM", "StorageCSUInverse", "1", st.ws.ctx.codePage);
    scene = std::make_unique<PrintScene>(st, false);
    const auto third = film(1, dragged);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_GT(Correlation(third[0], Seen(st, true).shown), 0.99);
    for (std::size_t i = 0; i < third[0].size(); i += 997) ASSERT_EQ(third[0][i] + second[0][i], 4095) << i;
}

// Not a test: the print window with three images and after the film, for a person to look
// at. Run by hand under a 1600 × 1200 × 24 screen with --gtest_also_run_disabled_tests
// --gtest_filter='*PrintScreens*'; the pictures go to $XR_SCREENSHOT_DIR (default /tmp).
TEST(PrintModuleWindow, DISABLED_PrintScreens) {
    for (const std::string lang : {"Rus", "Eng"}) {
        InstalledStation st(lang);
        PrintScene scene(st);
        ASSERT_TRUE(scene.server.Listening());
        auto w = st.LoadMainWindow();
        ASSERT_TRUE(w) << st.Shown();
        w->show();
        w->move(0, 0);
        WhenShown<dicom::Form_PrintModule>(
            [&](dicom::Form_PrintModule& form) { AddAndPrint(form, 3, true, lang); });
        w->objPrintOBJ->ShowPrintDialog();
        w->close();
    }
}

}  // namespace
}  // namespace shell_test
