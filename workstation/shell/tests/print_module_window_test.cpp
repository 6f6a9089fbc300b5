// The DICOM print module of the installed main window: its window lists the printer of
// OvPrintModule.INI, each "Add image" asks the workstation for the next image, and the film
// that reaches dcmprscp holds the cut-out of the view, sample by sample.
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "installed_station.h"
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

struct PrintScene {
    explicit PrintScene(InstalledStation& st) {
        st.ws.settings.LoginFlag = '0';
        st.WriteExposedList(1);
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

// Adds three images and prints them, inside the print window's own loop.
std::string AddThreeAndPrint(dicom::Form_PrintModule& form, bool shoot, const std::string& lang) {
    for (int i = 0; i < 3; ++i) form.Command_AddImage->click();
    if (form.List_Images->count() != 3) return "the window lists " + std::to_string(form.List_Images->count());
    if (shoot) testkit::ShootScreen("print_window", lang);
    form.Command_Print->click();
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (form.Printing() && std::chrono::steady_clock::now() < end) QApplication::processEvents(QEventLoop::AllEvents, 20);
    const std::string state = form.Label_State->text().toStdString();
    if (shoot) testkit::ShootScreen("print_done", lang);
    form.Command_Close->click();
    return state;
}

TEST(PrintModuleWindow, ThreeImagesOfTheViewReachThePrinter) {
    InstalledStation st("Eng");
    PrintScene scene(st);
    ASSERT_TRUE(scene.server.Listening());
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->show();
    ASSERT_TRUE(st.ws.values.PrintModuleReady);
    ASSERT_TRUE(w->objPrintOBJ);
    std::string state, printerName;
    WhenShown<dicom::Form_PrintModule>([&](dicom::Form_PrintModule& form) {
        printerName = form.Combo_Printer->currentText().toStdString();
        state = AddThreeAndPrint(form, false, "Eng");
    });
    w->objPrintOBJ->ShowPrintDialog();
    EXPECT_EQ(printerName, "Film printer");
    EXPECT_EQ(state, "The film was printed.");

    // The view's blinds: the cut-out of the 2048 image, each sample's top 12 bits.
    const display::BlindPositions b = st.ws.mainDisplay->state().blinds;
    const int x = 2 * b.BlindLeftX, y = 2 * b.BlindTopY, cw = 2 * (b.BlindRightX - b.BlindLeftX),
              ch = 2 * (b.BlindBottomY - b.BlindTopY);
    std::vector<std::uint8_t> image(2048 * 2048 * 2);
    platform::IxoCopyIxoBits(image, 2048, 2048);
    const auto kept = KeptImages(scene.printer / "db", ch, cw);
    ASSERT_EQ(kept.size(), 3u);
    for (const auto& samples : kept) {
        ASSERT_EQ(samples.size(), std::size_t(cw) * ch);
        for (int r = 0; r < ch; ++r)
            for (int c = 0; c < cw; ++c) {
                const std::size_t at = (std::size_t(y + r) * 2048 + std::size_t(x + c)) * 2;
                const auto sample = std::uint16_t(image[at] | (image[at + 1] << 8));
                ASSERT_EQ(samples[std::size_t(r) * cw + c], platform::dicom::PrintSample(sample)) << r << "," << c;
            }
    }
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
            [&](dicom::Form_PrintModule& form) { AddThreeAndPrint(form, true, lang); });
        w->objPrintOBJ->ShowPrintDialog();
        w->close();
    }
}

}  // namespace
}  // namespace shell_test
