// Pictures of a burn for a person to look at: the tracks being written and the end of the
// burn, in the operator window and in the full window, run by hand under a virtual screen.
#include <gtest/gtest.h>

#include "archivewriter/archiving/tests/burn_station.h"
#include "core/layout_font.h"
#include "platform/ui/message_box.h"
#include "testkit/screen_shot.h"

namespace archivewriter::testing {
namespace {

using BurnScreenshots = BurnStation;

TEST_F(BurnScreenshots, DISABLED_BurnProgressAndFinish) {
    core::SubstituteLayoutFont();
    for (const char* lang : {"Rus", "Eng"}) {
        for (const char* op : {"1", "0"}) {
            SCOPED_TRACE(std::string(lang) + op);
            Set("MAIN", "Lang", lang);
            Set("Archive", "RusOperator", op);
            Set("Archive", "UseBurn", "1");
            Simulate({"Writing Lead-in|05%|0|Writing", "Writing tracks|45%|0|Writing"}, "VerifyResult=none\r\n");
            auto f = Load();
            f->Label_LabelVol->setText("ARC000123  ");
            f->show();
            f->BurnArchiveDisk();
            // The tracks: the tool says 45 percent.
            const std::string suffix = op[0] == '1' ? "_operator" : "";
            for (int i = 0; i < 60 && Text(f->Label_Count).find("45%") == std::string::npos; ++i) {
                Tick(*f);
                if (tick > 10) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            EXPECT_EQ(Text(f->Label_Count), std::string_view(lang) == "Rus" ? "Прожиг треков  45%" : "Burning the tracks  45%");
            EXPECT_TRUE(testkit::ShootScreen("stelmo_burn_tracks" + suffix, lang));

            // The end: the tool has finished and verified.
            Simulate({"Writing tracks|45%|0|Writing", "Writing Lead-out|Process finished|0|Done"});
            f->BurnArchiveDisk();
            EXPECT_GT(TickToEnd(*f, 400), 0);
            EXPECT_EQ(Shown().back(), std::string_view(lang) == "Rus" ? "Запись закончена" : "Recording finished");
            f->repaint();
            EXPECT_TRUE(testkit::ShootScreen("stelmo_burn_finished" + suffix, lang));
            f->hide();
        }
    }
}

}  // namespace
}  // namespace archivewriter::testing
