// Not a test: pictures of the windows on an installed program folder for a person to look at,
// in Russian and English: the login, the working-data choice, the main window with an image,
// the data card with an examination chosen, the capture wait, the popups and the planner, the
// loupe and the histogram window. Run by hand on a screen of
// 1600 × 1200 × 24 (e.g. under Xvfb with QT_QPA_PLATFORM=xcb) with
// --gtest_also_run_disabled_tests --gtest_filter='*InstalledScreens*'; the pictures go to
// $XR_SCREENSHOT_DIR (default /tmp) as <window>_<language>.png.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

#include "core/control_text.h"
#include "core/form_user.h"
#include "dayplanner/day_file.h"
#include "installed_station.h"
#include "platform/sys/ini.h"
#include "testkit/screen_shot.h"
#include "workstation/display/form_histogramm.h"
#include "workstation/shell/form_tfttest.h"
#include "platform/ixofile/ixo_library.h"
#include "workstation/exambook/form_archive.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/subsystem_wiring.h"

namespace shell_test {
namespace {

// The main window loaded as the program loads it, at the screen's top left.
std::unique_ptr<shell::Form_Main> ShownMainWindow(InstalledStation& st) {
    // The subsystems are wired into st.ws before the form is built on it, and every test here that
    // opens the main window keeps this order.
    shell::WireSubsystems(st.ws);
    auto w = std::make_unique<shell::Form_Main>(st.ws);
    // A failed load is only recorded, as a function returning a value cannot use ASSERT; the
    // window is shown and returned all the same.
    EXPECT_EQ(w->Form_Load(), shell::LoadEnd::Shown) << st.Shown();
    w->move(0, 0);
    w->show();
    return w;
}

// Message boxes that first take a picture of the screen.
struct ShootingBoxes final : platform::ui::MessageBoxes {
    // Holds the other message boxes by reference, so they must outlive this object. In the
    // initialisers the name in brackets is the parameter, and the one outside it is the member.
    ShootingBoxes(platform::ui::MessageBoxes& inner, std::string name, std::string lang)
        : inner(inner), name(std::move(name)), lang(std::move(lang)) {}
    platform::ui::MsgResult Show(std::string_view text, std::string_view caption, platform::ui::MsgIcon icon,
                                 platform::ui::MsgButtons buttons) override {
        // Only the first box takes a picture; later ones go straight through. The picture is taken
        // before the box is passed on, so it shows the screen as the program left it at that
        // moment, without the message.
        if (!shot) {
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen(name, lang));
            shot = true;
        }
        // The answer still comes from the wrapped boxes, so the caller goes on as it would without
        // the picture.
        return inner.Show(text, caption, icon, buttons);
    }
    platform::ui::MessageBoxes& inner;
    std::string name, lang;
    // Read by the test after the unload, to tell whether a box came at all.
    bool shot = false;
};

// The wait window of the login and that of the unload, over the screen as they stand.
TEST(InstalledScreens, DISABLED_WaitWindows) {
    for (const std::string lang : {"Rus", "Eng"}) {
        // The library is reset ahead of each new station, so that a round does not begin with what
        // the previous language left in it.
        platform::ixo::ResetIxoLibrary();
        InstalledStation st(lang);
        // Declared ahead of the hooks and the login, because the hook writes into it by reference
        // and the window has to stay alive after the click for its picture.
        std::unique_ptr<core::Form5> wait;
        core::LoginHooks hooks;
        // Takes the place of loading the main window: the login hands over its wait window, and
        // keeping it here leaves it on the screen instead of going on with the load.
        hooks.loadMainWindow = [&](std::unique_ptr<core::Form5> w) { wait = std::move(w); };
        core::Form_User login(st.ws.ctx, st.ws.settings, hooks, core::ProgramVersion{1, 0, 1});
        ASSERT_TRUE(login.Form_Load());
        login.show();
        login.Text_Password->setText("1234");
        login.Command_OK->click();
        ASSERT_TRUE(wait);
        testkit::Settle();
        EXPECT_TRUE(testkit::ShootScreen("form5_login", lang));
        // The wait window and the login are taken away before the main window opens, so that
        // neither appears in the unload's picture.
        wait.reset();
        login.hide();

        // The unload's warning about a backup copy it cannot make comes while its wait
        // window stands.
        st.ws.settings.LoginFlag = '0';
        st.WriteExposedList(2);
        shell::WireSubsystems(st.ws);
        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        w.move(0, 0);
        w.show();
        testkit::Settle();
        // A plain file is put where the backup folder should be. No folder can be made at or below
        // a file, so the backup copy fails and the unload has to show its warning.
        testkit::WriteBytes(st.dir.path() / "not_a_folder", "");
        st.ws.settings.UseBackup = 1;
        st.ws.settings.BackupPath = (st.dir.path() / "not_a_folder").string();
        ShootingBoxes shooting(st.boxes, "form5_unload", lang);
        // Put in place only for the unload, so that boxes from the load do not use up the single
        // picture.
        st.ws.ctx.messages = &shooting;
        w.Form_Unload();
        // The pointer is put back before the block ends, because `shooting` is a local declared
        // after the window and is destroyed before it.
        st.ws.ctx.messages = &st.boxes;
        EXPECT_TRUE(shooting.shot);
        w.hide();
    }
}

// The capture station's and the physician's main window on both upper tabs, the service
// frame's Applications menu, a screen test and the monitor test window.
TEST(InstalledScreens, DISABLED_TabsMenusAndScreenTests) {
    for (const std::string lang : {"Rus", "Eng"}) {
        // Role 1 is pictured as the capture station and role 2 as the physician, each on a fresh
        // station and a newly loaded window.
        for (std::int32_t role : {1, 2}) {
            platform::ixo::ResetIxoLibrary();
            InstalledStation st(lang);
            st.ws.settings.LoginFlag = '0';
            st.ws.settings.UserMode = role;
            st.WriteExposedList(3);
            // AppNum is a count while the names are numbered from 0, so 2 goes with AppName0 and
            // AppName1. The entries are written before the window is loaded.
            platform::WriteProfileString(st.ws.ctx.MainIniPath, "Applications", "AppNum", "2", st.ws.ctx.codePage);
            platform::WriteProfileString(st.ws.ctx.MainIniPath, "Applications", "AppName0", "Word", st.ws.ctx.codePage);
            platform::WriteProfileString(st.ws.ctx.MainIniPath, "Applications", "AppName1", "Calc", st.ws.ctx.codePage);
            auto shown = ShownMainWindow(st);
            shell::Form_Main& w = *shown;
            const std::string who = role == 1 ? "capture" : "physician";
            for (int tab = 0; tab < 2; ++tab) {
                w.SSTab1->setCurrentIndex(tab);
                testkit::Settle();
                EXPECT_TRUE(testkit::ShootScreen("main_" + who + "_tab" + std::to_string(tab), lang));
            }
            // The physician's round ends after the two tab pictures. The menus and the test
            // windows below are taken on the capture station only.
            if (role == 2) {
                w.hide();
                continue;
            }
            w.Command_Applications->click();
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("menu_applications", lang));
            // An open menu would stay in the pictures that follow, so each one is hidden once it
            // has been taken.
            w.Menuc->Menu_Applications->hide();
            // popup() returns at once with the menu open, where exec() would hold the test until
            // someone closed it.
            w.Menuc->Menu_Shortcat->popup(w.mapToGlobal(QPoint(300, 100)));
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("menu_book", lang));
            w.Menuc->Menu_Shortcat->hide();
            w.Menuc->Item("Menu_Screen120")->trigger();
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("screen_test_120", lang));
            // The main window is its parent, but it is a local declared later than that window and
            // so is destroyed first, before the parent could try to delete it.
            shell::Form_TFTTest tft(st.ws.ctx, &w);
            tft.show();
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("tft_test", lang));
            tft.reject();
            w.hide();
        }
    }
}

// Follows one session from the login to the capture wait. LoginFlag is not changed here, unlike in
// the other tests, so the load also stops at the working-data choice.
TEST(InstalledScreens, DISABLED_Screenshots) {
    for (const std::string lang : {"Rus", "Eng"}) {
        platform::ixo::ResetIxoLibrary();
        InstalledStation st(lang);
        {
            // The login lives in a block of its own and is gone before the main window opens. Its
            // hooks are empty, as it is only shown and never confirmed.
            core::Form_User login(st.ws.ctx, st.ws.settings, {}, core::ProgramVersion{1, 0, 1});
            ASSERT_TRUE(login.Form_Load());
            login.show();
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("login", lang));
        }
        st.WriteExposedList(3, true);
        shell::WireSubsystems(st.ws);
        // The working-data choice is modal and opens inside Form_Load, so its handler is queued
        // first and runs in the dialog's event loop. accept() lets the load go on; without it
        // Form_Load would not return.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("data_choice", lang));
            d->accept();
        });
        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        w.move(0, 0);
        w.show();
        // The last exam has no image yet: show the one before it.
        w.ListView_Exam->SelectRow(1);
        // Selecting a row from code is not a mouse click, so clicked is emitted as well to run
        // what the window does on one. Rows count from 0: of the three exams, row 1 is the second.
        emit w.ListView_Exam->clicked(w.ListView_Exam->Model().index(1, 0));
        testkit::Settle();
        EXPECT_TRUE(testkit::ShootScreen("main_window", lang));

        w.ListView_Exam->SelectRow(2);
        emit w.ListView_Exam->clicked(w.ListView_Exam->Model().index(2, 0));
        // Queued before the click that opens the modal card, for the same reason as with the
        // working-data choice above.
        QTimer::singleShot(0, [&] {
            auto* card = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!card) return;
            if (auto* exams = card->findChild<QComboBox*>("Combo_ObjExam")) {
                // The entry is found by the number at its end, which is the same in Russian and
                // English, while the captions differ.
                const int chest = exams->findText(" | 01", Qt::MatchEndsWith);
                exams->setCurrentIndex(chest);
                // setCurrentIndex alone does not send activated in Qt; the signal is what stands
                // for the operator's choice.
                emit exams->activated(chest);
            }
            if (auto* frontal = card->findChild<QRadioButton*>("Option_ViewDirect(1)")) frontal->click();
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("data_card", lang));
            card->reject();
        });
        w.Command_DataExam->click();

        // The delay of 100000 ms is 100 seconds, far longer than a picture takes, so no frame
        // should end the wait before it is shot. The file must be written before GrabReset is
        // given its path.
        testkit::WriteBytes(st.App() / "c5810.ini", "[Camera]\r\nFrameDelayMs=100000\r\n");
        st.ws.settings.CameraOnOff = 1;
        ASSERT_EQ(st.ws.Acquisition().grava.GrabReset((st.App() / "c5810.ini").string()), 1);
        // Replaces the modal run of the wait dialog: it is shown without blocking, pictured, and
        // the function returns straight away. A real modal run would hold the click below until
        // the capture ended.
        st.ws.xrayLinks.runModal = [&](QDialog& d, QTimer&) {
            d.show();
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("capture_wait", lang));
        };
        w.Command_XRay->click();
        w.hide();
    }
}

// The day planner reminding over the main window, each popup of the main window at its
// place, and the physician's menus.
TEST(InstalledScreens, DISABLED_PlannerAndPopups) {
    for (const std::string lang : {"Rus", "Eng"}) {
        for (std::int32_t role : {1, 2}) {
            platform::ixo::ResetIxoLibrary();
            InstalledStation st(lang);
            st.ws.settings.LoginFlag = '0';
            st.ws.settings.UserMode = role;
            st.WriteExposedList(3);
            fs::create_directories(st.App() / "Calendar");
            const platform::LocalTime now = st.ws.ctx.clock->Now();
            const bool rus = lang == "Rus";
            // The day file is named after the station clock's date, and the first task is set to
            // its current hour and minute, padded to two digits: 9:05 becomes "09" and "05". That
            // makes the task due when the planner's timer is run below.
            dayplanner::SaveDay((st.App() / "Calendar" / dayplanner::DayFileName(now.year, now.month, now.day)).string(),
                                {{true, core::ZeroPad(std::int16_t(now.hour), 2), core::ZeroPad(std::int16_t(now.minute), 2),
                                  rus ? "Проверить генератор" : "Check the generator"},
                                 {false, "16", "30", rus ? "Калибровка детектора" : "Detector calibration"}},
                                st.ws.ctx.codePage);
            auto shown = ShownMainWindow(st);
            shell::Form_Main& w = *shown;
            w.ListView_Exam->SelectRow(0);
            emit w.ListView_Exam->clicked(w.ListView_Exam->Model().index(0, 0));
            const std::string who = role == 1 ? "capture" : "physician";
            // Opens a menu in the way given, takes the picture and hides it. The opening must
            // return with the menu still up, since a blocking one would never reach the picture.
            auto popup = [&](QMenu* menu, const std::string& name, const std::function<void()>& open) {
                open();
                testkit::Settle();
                EXPECT_TRUE(testkit::ShootScreen(name, lang));
                menu->hide();
            };
            // sendEvent delivers the event before it returns, so a menu opened by the mouse is
            // already up when popup() goes on to the picture.
            auto mouse = [](QWidget* c, QEvent::Type type, Qt::MouseButton button) {
                QMouseEvent e(type, QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), button, button, Qt::NoModifier);
                QApplication::sendEvent(c, &e);
            };
            shell::Form_Menuc& m = *w.Menuc;
            // This menu has no button here: it is reached by a double click on the version label.
            // The print menu further down likewise comes from the right button, not from a normal
            // click.
            popup(m.Menu_File, "menu_file_" + who, [&] { mouse(w.Lbl_Version, QEvent::MouseButtonDblClick, Qt::LeftButton); });
            popup(m.Menu_Shortcat, "menu_book_" + who, [&] { m.Menu_Shortcat->popup(w.mapToGlobal(QPoint(300, 100))); });
            popup(m.Menu_Thumhals, "menu_thumbnails_" + who, [&] { m.Menu_Thumhals->popup(w.mapToGlobal(QPoint(300, 1000))); });
            if (role == 2) {
                w.hide();
                continue;
            }
            popup(m.Menu_MedDisk, "menu_medical_disc", [&] { w.Command_MedicalDisc->click(); });
            // The second upper tab is brought forward for the test and print menus, and the first
            // one again before the planner is opened.
            w.SSTab1->setCurrentIndex(1);
            popup(m.Menu_ScreenTest, "menu_screen_test", [&] { w.Command_Test->click(); });
            popup(m.Menu_Print, "menu_print", [&] { mouse(w.Command_PrintPicture, QEvent::MouseButtonRelease, Qt::RightButton); });
            w.SSTab1->setCurrentIndex(0);
            testkit::Settle();

            w.Command_Calc->click();
            ASSERT_TRUE(w.Calendar);
            // Minimised first, so that the picture shows the planner having been brought forward
            // by the reminder and not merely still open from the click.
            w.Calendar->showMinimized();
            testkit::Settle();
            w.Calendar->Часы1_Timer();  // the checked task's minute: the planner comes forward
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("planner_reminding", lang));
            w.Calendar->close();
            w.hide();
        }
    }
}


// Follows Qt's rule for the held buttons: a press or move counts the button as down, while a
// release no longer does. A right press therefore carries RightButton, and its release carries
// NoButton.
void MouseOn(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The loupe in each option set and the histogram window, normal and widened.
TEST(InstalledScreens, DISABLED_LoupeAndHistogramWindow) {
    for (const std::string lang : {"Rus", "Eng"}) {
        platform::ixo::ResetIxoLibrary();
        InstalledStation st(lang);
        st.ws.settings.LoginFlag = '0';
        st.WriteExposedList(3);
        shell::WireSubsystems(st.ws);
        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        w.move(0, 0);
        w.show();
        w.Check_Zoom1->show();
        w.Command_OvLup->click();
        // Over the lungs' middle.
        MouseOn(w.Image_Lupa, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
        // The distance from the press point is what moves the loupe: from (10, 10) to (310, 210)
        // is 300 to the right and 200 down. Press, move and release have to come in this order to
        // make one drag.
        MouseOn(w.Image_Lupa, QEvent::MouseMove, {310, 210}, Qt::RightButton);
        MouseOn(w.Image_Lupa, QEvent::MouseButtonRelease, {310, 210}, Qt::RightButton);
        // One picture's name and the state of the four check boxes, in the order zoom, zoom1,
        // contrast, hf.
        struct Set {
            const char* name;
            bool zoom, zoom1, contrast, hf;
        };
        for (const Set s : {Set{"loupe_plain", false, false, false, false}, Set{"loupe_struct", false, false, false, true},
                            Set{"loupe_norm", false, false, true, false}, Set{"loupe_zoom", true, false, false, false},
                            Set{"loupe_zoom4", true, true, false, false}, Set{"loupe_norm_zoom4", true, true, true, false},
                            Set{"loupe_struct_norm_zoom", true, false, true, true}}) {
            // All four boxes are set each time, so nothing carries over from the set before: the
            // last one, for example, switches zoom1 off again after loupe_norm_zoom4 had it on.
            w.Check_Zoom->setChecked(s.zoom);
            w.Check_Zoom1->setChecked(s.zoom1);
            w.Check_Contrast->setChecked(s.contrast);
            w.Check_HF->setChecked(s.hf);
            // A drag of a single pixel sends the loupe mouse input under the new options before
            // the picture, while hardly shifting the place shown.
            MouseOn(w.Image_Lupa, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
            MouseOn(w.Image_Lupa, QEvent::MouseMove, {11, 10}, Qt::RightButton);
            MouseOn(w.Image_Lupa, QEvent::MouseButtonRelease, {11, 10}, Qt::RightButton);
            testkit::ShootScreen(s.name, lang);
        }
        w.Command_OvLup->click();
        w.SSTab1->setCurrentIndex(1);
        testkit::ShootScreen("analysis_tab", lang);
        // The histogram window is modal and opens from the click on Option_Hist below, which
        // returns only after Command_Close. Both of its pictures therefore have to be taken from
        // this queued call.
        QTimer::singleShot(0, [&] {
            auto* h = dynamic_cast<display::Form_Histogramm*>(QApplication::activeModalWidget());
            if (!h) return;
            h->move(300, 200);
            testkit::ShootScreen("histogram", lang);
            // The double click on the histogram's picture is what widens the window, so it stands
            // between the two shots. The point is given in the picture's own coordinates and also
            // mapped to the screen.
            QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(20, 20), h->Picture_Hist->mapToGlobal(QPointF(20, 20)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(h->Picture_Hist, &dbl);
            testkit::ShootScreen("histogram_wide", lang);
            h->Command_Close->click();
        });
        w.Frame_XRayMess->findChild<QRadioButton*>("Option_Hist")->click();
        w.hide();
    }
}

}  // namespace
}  // namespace shell_test
