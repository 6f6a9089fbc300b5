// Not a test: pictures of the image output for a person to look at. Run by hand on a screen
// of 1600 × 1200 × 24 (e.g. under Xvfb with QT_QPA_PLATFORM=xcb) with
// --gtest_also_run_disabled_tests --gtest_filter='*ImageOutputScreens*'; the pictures go to
// $XR_SCREENSHOT_DIR (default /tmp): the analysis page with the second monitor's frame, the
// print setup and page with the slot picture of the shown image, an exported GIF and the
// second monitor with a measured line.
#include <gtest/gtest.h>

#include <QImageReader>
#include <QMouseEvent>
#include <cstdlib>

#include "installed_station.h"
#include "platform/ui/file_dialog.h"
#include "testkit/screen_shot.h"
#include "workstation/imagetools/form_addmonitor.h"
#include "workstation/printing/print_page_window.h"
#include "workstation/printing/print_session.h"
#include "workstation/printing/print_setup_window.h"

namespace shell_test {
namespace {

class ImageOutputScreens : public ::testing::TestWithParam<std::string> {};

void Click(QWidget* on, QPoint at) {
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(at), on->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(), {});
        QApplication::sendEvent(on, &e);
    }
}

TEST_P(ImageOutputScreens, DISABLED_Screenshots) {
    const std::string lang = GetParam();
    InstalledStation st(lang);
    st.ws.settings.LoginFlag = '0';
    st.ws.settings.AddMonitorOn = true;
    st.WriteExposedList(2, false, [](examstore::ExamRecord& r, int i) {
        r.surname = i ? "Orlov" : "Volkova";
        r.firstName = i ? "Ivan" : "Anna";
        r.sex = std::uint8_t(i + 1);
        r.birthDay = "12";
        r.birthMonth = "04";
    });
    fs::create_directories(st.App() / "TempPrint");
    auto dialogs = std::make_unique<platform::ui::ScriptedFileDialogs>();
    platform::ui::ScriptedFileDialogs& scripted = *dialogs;
    st.ws.fileDialogs = std::move(dialogs);
    const char* out = std::getenv("XR_SCREENSHOT_DIR");
    const fs::path shots = out ? out : "/tmp";
    auto set = [&](const char* key, const char* value) {
        platform::WriteProfileString(st.ws.ctx.MainIniPath, "Print", key, value, st.ws.ctx.codePage);
    };
    set("PrintDialogType", "1");
    set("PrintType", "1");
    set("Background", "0");
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->move(0, 0);
    w->show();
    w->SSTab1->setCurrentIndex(1);
    testkit::Settle();
    EXPECT_TRUE(testkit::ShootScreen("analysis_page_monitor", lang));

    w->Command_PrintPicture->click();
    printing::Form_PrintSetup* setup = st.ws.print->Setup();
    ASSERT_TRUE(setup);
    testkit::Settle();
    EXPECT_TRUE(testkit::ShootScreen("print_setup_shown_image", lang));
    WhenShown<printing::PrintPageWindow>([&](printing::PrintPageWindow& page) {
        page.move(0, 0);
        testkit::Settle();
        EXPECT_TRUE(testkit::ShootScreen("print_page_shown_image", lang));
        page.Command_Close->click();
    });
    setup->Command_Preview->click();
    setup->Command_Close->click();
    QApplication::processEvents();

    const fs::path gif = st.App() / "export.gif";
    scripted.AnswerSave(gif.string(), 4);
    w->Command_ExportImage->click();
    QImageReader reader(QString::fromStdString(gif.string()));
    EXPECT_TRUE(reader.read().save(QString::fromStdString((shots / ("exported_gif_" + lang + ".png")).string())));

    // The picture an outside print program gets, with the patient's texts.
    st.ws.startProgram = [](const std::vector<std::string>&, int) { return 1; };
    set("PrintPath", "/bin/true");
    w->Command_PrintPicture->click();
    QImageReader print(QString::fromStdString((st.App() / "Temp" / "print1.gif").string()));
    EXPECT_TRUE(print.read().save(QString::fromStdString((shots / ("outside_print_gif_" + lang + ".png")).string())));

    w->Comd_2Image->click();
    w->Comd_View2Monitor->click();
    imagetools::Form_AddMonitor* monitor = st.ws.addMonitor;
    ASSERT_TRUE(monitor);
    monitor->move(0, 0);
    Click(monitor->Picture_Main, {300, 400});
    Click(monitor->Picture_Main, {520, 600});
    testkit::Settle();
    EXPECT_TRUE(testkit::ShootScreen("second_monitor", lang));
    monitor->close();
}

// Two screens side by side, as a clinic's second monitor stands: run under a 3200 × 1200 × 24
// Xvfb desktop (Xvfb's own Xinerama stacks its screens at one origin). The main window stays
// on the left half, the copy opens where [MAIN] LeftAddMonitor puts it, on the right one.
TEST_P(ImageOutputScreens, DISABLED_TwoScreens) {
    const std::string lang = GetParam();
    InstalledStation st(lang);
    st.ws.settings.LoginFlag = '0';
    st.ws.settings.AddMonitorOn = true;
    st.WriteExposedList(2, false);
    platform::WriteProfileString(st.ws.ctx.MainIniPath, "MAIN", "LeftAddMonitor", "24000", st.ws.ctx.codePage);
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->move(0, 0);
    w->show();
    w->SSTab1->setCurrentIndex(1);
    w->Comd_2Image->click();
    w->Comd_View2Monitor->click();
    imagetools::Form_AddMonitor* monitor = st.ws.addMonitor;
    ASSERT_TRUE(monitor);
    EXPECT_GE(monitor->x(), 1600);
    Click(monitor->Picture_Main, {300, 400});
    Click(monitor->Picture_Main, {520, 600});
    EXPECT_TRUE(testkit::ShootDesktop("two_screens", lang));
    monitor->close();
}

INSTANTIATE_TEST_SUITE_P(Languages, ImageOutputScreens, ::testing::Values("Rus", "Eng"));

}  // namespace
}  // namespace shell_test
