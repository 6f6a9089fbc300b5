// Not a test: pictures of the windows on an installed program folder for a person to look at,
// in Russian and English: the login, the working-data choice, the main window with an image,
// the data card with an examination chosen and the capture wait. Run by hand on a screen of
// 1600 × 1200 × 24 (e.g. under Xvfb with QT_QPA_PLATFORM=xcb) with
// --gtest_also_run_disabled_tests --gtest_filter='*InstalledScreens*'; the pictures go to
// $XR_SCREENSHOT_DIR (default /tmp) as <window>_<language>.png.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

#include "core/form_user.h"
#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "workstation/exambook/form_archive.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/subsystem_wiring.h"

namespace shell_test {
namespace {

void Shoot(const std::string& name, const std::string& lang) {
    QApplication::processEvents();
    const char* dir = std::getenv("XR_SCREENSHOT_DIR");
    const fs::path file = fs::path(dir ? dir : "/tmp") / (name + "_" + lang + ".png");
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(file.string())));
    std::printf("%s\n", file.c_str());
}

// Lets the window system draw what was just shown.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QEventLoop loop;
        QTimer::singleShot(40, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

TEST(InstalledScreens, DISABLED_Screenshots) {
    for (const std::string lang : {"Rus", "Eng"}) {
        platform::ixo::ResetIxoLibrary();
        InstalledStation st(lang);
        {
            core::Form_User login(st.ws.ctx, st.ws.settings, {}, core::ProgramVersion{1, 0, 1});
            ASSERT_TRUE(login.Form_Load());
            login.show();
            Settle();
            Shoot("login", lang);
        }
        st.WriteExposedList(3, true);
        shell::WireSubsystems(st.ws);
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            Settle();
            Shoot("data_choice", lang);
            d->accept();
        });
        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        w.move(0, 0);
        w.show();
        // The last exam has no image yet: show the one before it.
        w.ListView_Exam->SelectRow(1);
        emit w.ListView_Exam->clicked(w.ListView_Exam->Model().index(1, 0));
        Settle();
        Shoot("main_window", lang);

        w.ListView_Exam->SelectRow(2);
        emit w.ListView_Exam->clicked(w.ListView_Exam->Model().index(2, 0));
        QTimer::singleShot(0, [&] {
            auto* card = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!card) return;
            if (auto* exams = card->findChild<QComboBox*>("Combo_ObjExam")) {
                const int chest = exams->findText(" | 01", Qt::MatchEndsWith);
                exams->setCurrentIndex(chest);
                emit exams->activated(chest);
            }
            if (auto* frontal = card->findChild<QRadioButton*>("Option_ViewDirect(1)")) frontal->click();
            Settle();
            Shoot("data_card", lang);
            card->reject();
        });
        w.Command_DataExam->click();

        testkit::WriteBytes(st.App() / "c5810.ini", "[Camera]\r\nFrameDelayMs=100000\r\n");
        st.ws.settings.CameraOnOff = 1;
        ASSERT_EQ(st.ws.Acquisition().grava.GrabReset((st.App() / "c5810.ini").string()), 1);
        st.ws.xrayLinks.runModal = [&](QDialog& d, QTimer&) {
            d.show();
            Settle();
            Shoot("capture_wait", lang);
        };
        w.Command_XRay->click();
        w.hide();
    }
}

}  // namespace
}  // namespace shell_test
