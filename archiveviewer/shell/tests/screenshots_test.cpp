// Pictures of the login, the main window with the archive drop-down open and the busy
// box, in both languages, for a person to look at, each checked as shot: run by hand under a
// virtual screen.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTimer>

#include "archiveviewer/shell/form_user_arh_view.h"
#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/small_boxes.h"
#include "archiveviewer/shell/tests/viewer_station.h"
#include "core/layout_font.h"
#include "platform/sys/volume.h"
#include "testkit/screen_shot.h"
#include "testkit/window_check.h"

namespace archiveviewer::testing {
namespace {

using Screenshots = ViewerStation;

// Prepares two archive locations and a labelled volume, then walks through login, main window and
// busy box in each language, taking a picture of each and checking the login and busy boxes for
// completeness. The login has its own block, so it is gone before the settings are loaded and the
// main window is built on the same viewer. The busy box appears in the English pass only.
TEST_F(Screenshots, DISABLED_LoginMainWindowAndBusyBox) {
    core::SubstituteLayoutFont();
    ASSERT_TRUE(platform::SetVolumeLabel("E:", "ARC_0007"));
    fs::create_directories(Drive("E") / "Exams");
    testkit::WriteBytes(Drive("E") / "Exams/exams.dat", "x");
    Set("MAIN", "ArcDrive01", "G:");
    Set("MAIN", "ArcDrive02", "E:\\Arc\\Disc08");
    for (const char* lang : {"Rus", "Eng"}) {
        Set("Main", "Lang", lang);
        ASSERT_EQ(Start(), ViewerStartResult::Running);
        {
            Form_UserArhView login(*v, {});
            ASSERT_TRUE(login.Form_Load());
            login.show();
            EXPECT_TRUE(testkit::ShootScreen("vornak_login", lang));
            EXPECT_TRUE(testkit::WindowIsWhole(login, testkit::LanguageFileOf(v->ctx, "Form_UserArhView")));
        }
        LoadSettingsAfterLogin(*v, nullptr);
        MDIForm1 w(*v);
        w.MDIForm_Load();
        w.ShowMaximized();
        testkit::Settle();
        QMenu* menu = w.Button("ArcData")->menu();
        // exec() below blocks in its own event loop until the menu closes, so the picture has to
        // come from a timer set beforehand. Closing the menu in the callback lets exec() return;
        // without that the test would hang here.
        QTimer::singleShot(300, [&] {
            EXPECT_TRUE(testkit::ShootScreen("vornak_main_archives", lang));
            menu->close();
        });
        menu->exec(w.Button("ArcData")->mapToGlobal(QPoint(0, w.Button("ArcData")->height())));
        if (lang == std::string("Eng")) {
            // The marker must exist before the ticks, or the first one would close the box.
            // English is the last pass, so the marker left on D meets no later one.
            testkit::WriteBytes(Drive("D") / "IsCapture.123", "");
            Form_ServerIsBusy busy(*v, &w);
            busy.Timer1->stop();
            busy.show();
            busy.Timer1_Timer();
            busy.Timer1_Timer();
            EXPECT_TRUE(testkit::ShootScreen("vornak_busy", lang));
            EXPECT_TRUE(testkit::WindowIsWhole(busy));
        }
    }
}

}  // namespace
}  // namespace archiveviewer::testing
