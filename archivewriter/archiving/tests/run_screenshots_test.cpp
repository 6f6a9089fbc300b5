// Pictures of the archiving run for a person to look at: the chosen list after phase 2, the
// copy-phase wait, and the finished commit; run by hand under a virtual screen (see README).
#include <gtest/gtest.h>

#include "archivewriter/archiving/tests/run_station.h"
#include "core/layout_font.h"
#include "testkit/screen_shot.h"
#include "testkit/when_shown.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace archivewriter::testing {
namespace {

using RunScreens = RunStation;

TEST_F(RunScreens, DISABLED_SelectionCopyWaitAndFinish) {
    core::SubstituteLayoutFont();
    for (const char* lang : {"Rus", "Eng"}) {
        // The operator layout asks the burning tool for a blank disc first: its pictures are the
        // burning's.
        for (const char* op : {"0"}) {
            Set("MAIN", "Lang", lang);
            Set("Archive", "RusOperator", op);
            Set("Archive", "UseTimer", "1");
            Set("Archive", "TimeLimit", "600");
            fs::remove_all(Work() / "BibExams");
            fs::remove_all(Work() / "SaveBibExams");
            fs::remove_all(App() / "SaveConfig");
            AddExams(6);
            AddExams(2, false);
            auto f = Open();
            f->show();
            const std::string suffix = op[0] == '1' ? "_operator" : "";
            Press(*f);
            Press(*f);
            if (op[0] == '0') {
                EXPECT_TRUE(testkit::ShootScreen("stelmo_run_phase2" + suffix, lang));
            }
            f->RunStepHook = [&](const std::string& step) {
                if (step == "Comm3CopyEnd") clock_.AdvanceMs(10000);
            };
            Press(*f);
            for (int tick = 0; tick < 5; ++tick) f->Timer1_Timer();
            EXPECT_TRUE(testkit::ShootScreen("stelmo_run_copy_wait" + suffix, lang));
            for (int tick = 0; tick < 600; ++tick) f->Timer1_Timer();
            Press(*f);
            EXPECT_EQ(f->Phase(), Form_Arh::RunPhase::Committed);
            EXPECT_TRUE(testkit::ShootScreen("stelmo_run_finish" + suffix, lang));
            f.reset();
            Fresh();
            exams.clear();
        }
    }
}

// The problems of the load listed in the window, and the wait before the automatic burn.
TEST_F(RunScreens, DISABLED_ProblemsListAndBurnCountdown) {
    core::SubstituteLayoutFont();
    for (const char* lang : {"Rus", "Eng"}) {
        Set("MAIN", "Lang", lang);
        Set("Archive", "UseBurn", "1");
        fs::remove_all(Work() / "BibExams");
        fs::remove_all(Work() / "SaveBibExams");
        fs::remove_all(App() / "SaveConfig");
        fs::remove_all(Image());
        fs::create_directories(Image());
        AddExams(3);
        fs::remove(Work() / "RTF" / (Id(int(exams.size())) + ".rtf"));
        auto f = Open();
        f->show();
        Press(*f);
        EXPECT_TRUE(testkit::ShootScreen("stelmo_run_problems", lang));
        for (int press = 0; press < 4 && f->Phase() != Form_Arh::RunPhase::Committed; ++press) Press(*f);
        EXPECT_EQ(f->Phase(), Form_Arh::RunPhase::Committed);
        for (int tick = 0; tick < 5; ++tick) f->Timer_Auto_Timer();
        EXPECT_TRUE(testkit::ShootScreen("stelmo_run_burn_countdown", lang));
        f->Timer_Auto->stop();
        f.reset();
        Fresh();
        exams.clear();
    }
}

// What the selection passed over, in the window's text, and the message of a list that holds
// nothing to archive, in a real message box.
TEST_F(RunScreens, DISABLED_PassedOverAndNoData) {
    core::SubstituteLayoutFont();
    for (const char* lang : {"Rus", "Eng"}) {
        Set("MAIN", "Lang", lang);
        Set("Archive", "RusOperator", "0");
        exams.clear();
        AddExams(2);
        AddExams(1, false);
        exams.back().surname = "Petrov";
        AddExams(1);
        exams.back().surname = "Ivanov";
        WriteList();
        {
            auto f = Open();
            f->show();
            Press(*f);
            Press(*f);
            EXPECT_TRUE(testkit::ShootScreen("stelmo_run_passed_over", lang));
        }
        Fresh();
        exams.clear();
        AddExams(2, false);
        auto f = Open();
        f->show();
        platform::ui::QtMessageBoxes real;
        w->ctx.messages = &real;
        bool shot = false;
        testkit::WhenShown<QMessageBox>([&](QMessageBox& box) {
            testkit::Settle();
            shot = testkit::ShootScreen("stelmo_run_no_data", lang);
            box.button(QMessageBox::Ok) ? box.button(QMessageBox::Ok)->click() : box.accept();
        });
        Press(*f);
        Press(*f);
        EXPECT_TRUE(shot);
        w->ctx.messages = &boxes;
        f.reset();
        Fresh();
        exams.clear();
    }
}

}  // namespace
}  // namespace archivewriter::testing
