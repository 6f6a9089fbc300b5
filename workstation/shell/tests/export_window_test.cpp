// The exam-book export as the running program reaches it: the main window's export button
// opens the dialog, a right click on its study-report box opens the column window, and OK
// writes images.csv and starts the spreadsheet program of the settings with it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <thread>

#include "installed_station.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "testkit/screen_shot.h"
#include "testkit/temp_dir.h"
#include "workstation/printing/export_dialog.h"
#include "workstation/printing/export_form_table.h"

namespace shell_test {
namespace {

// A file's text once a started program has written it; "" after ten seconds.
std::string WaitForFile(const fs::path& file) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream in(file);
        std::string line;
        if (in && std::getline(in, line) && !line.empty()) return line;
        std::this_thread::yield();
    }
    return "";
}

class ExportWindow : public ::testing::TestWithParam<std::string> {};

TEST_P(ExportWindow, TheExportButtonWritesTheImageTableAndOpensItInTheSpreadsheetProgram) {
    InstalledStation st(GetParam());
    st.ws.settings.LoginFlag = '0';
    st.WriteExposedList(3);
    // A spreadsheet program that writes down what it was given.
    testkit::TempDir tools;
    const fs::path stub = tools / "sheet", log = tools / "argv.txt";
    testkit::WriteBytes(stub, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + log.string() + ".part' && mv '" + log.string() +
                                  ".part' '" + log.string() + "'\n");
    fs::permissions(stub, fs::perms::owner_all);
    st.ws.settings.PathExcel = stub.string();
    st.ws.startProgram = platform::StartProgramArgs;  // the real start, not the station's recorder

    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->show();
    QApplication::processEvents();
    ASSERT_TRUE(w->Command_Export->isEnabled());

    std::vector<std::string> dialogFaults, tableFaults;
    bool tableShown = false;
    WhenShown<printing::Form_ExportDate>([&](printing::Form_ExportDate& d) {
        dialogFaults = st.Faults(d, "Form_ExportDate");
        EXPECT_TRUE(d.Option3->isChecked());  // "All"
        WhenShown<printing::Form_Table>([&](printing::Form_Table& t) {
            tableShown = true;
            for (QWidget* c : {static_cast<QWidget*>(t.Label1), static_cast<QWidget*>(t.Label2),
                               static_cast<QWidget*>(t.Label3), static_cast<QWidget*>(t.Check1),
                               static_cast<QWidget*>(t.Command1), static_cast<QWidget*>(t.Command2)})
                if (c->property("text").toString().isEmpty()) tableFaults.push_back(c->objectName().toStdString());
            t.reject();
            QTimer::singleShot(0, &d, [&d] { d.Command_OK->click(); });
        });
        QTest::mouseClick(d.Check_StudyReport, Qt::RightButton);
    });
    w->Command_Export->click();

    EXPECT_TRUE(tableShown);
    EXPECT_TRUE(dialogFaults.empty()) << testkit::Lines(dialogFaults);
    EXPECT_TRUE(tableFaults.empty()) << testkit::Lines(tableFaults);
    EXPECT_EQ(st.EmptyBoxes(), 0);
    const std::string table = testkit::ReadBytes(st.App() / "images.csv");
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 4);
    EXPECT_EQ(WaitForFile(log), platform::ResolvePath(st.ws.ctx.AppPath + "\\images.csv").string() + "|");
}

// Not a test: pictures of the export dialog and the column window over the main window, run
// by hand on a screen of 1600 × 1200 × 24 with --gtest_also_run_disabled_tests
// --gtest_filter='*ExportScreens*'; they go to $XR_SCREENSHOT_DIR as <window>_<language>.png.
TEST_P(ExportWindow, DISABLED_ExportScreens) {
    InstalledStation st(GetParam());
    st.ws.settings.LoginFlag = '0';
    st.WriteExposedList(3);
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->move(0, 0);
    w->show();
    WhenShown<printing::Form_ExportDate>([&](printing::Form_ExportDate& d) {
        d.Option4->setChecked(true);
        d.Text_Day[0]->setText("1");
        d.Text_Month[0]->setText("5");
        d.Text_Year[0]->setText("2004");
        EXPECT_TRUE(testkit::ShootScreen("Form_ExportDate", GetParam()));
        WhenShown<printing::Form_Table>([&](printing::Form_Table& t) {
            t.List1->setCurrentRow(4);
            EXPECT_TRUE(testkit::ShootScreen("Form_Table", GetParam()));
            t.reject();
            QTimer::singleShot(0, &d, [&d] { d.Command_Cancel->click(); });
        });
        QTest::mouseClick(d.Check_StudyReport, Qt::RightButton);
    });
    w->Command_Export->click();
}

INSTANTIATE_TEST_SUITE_P(Languages, ExportWindow, ::testing::Values("Rus", "Eng"));

}  // namespace
}  // namespace shell_test
