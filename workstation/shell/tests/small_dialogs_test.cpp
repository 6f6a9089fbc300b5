// The busy wait, the label text picker and the progress window.
#include "workstation/shell/small_dialogs.h"

#include <gtest/gtest.h>

#include "core/settings_access.h"
#include "platform/sys/ini.h"
#include "ws_station.h"

namespace shell_test {
namespace {

// The marker still lies there through the first form, so its close at tick 67 comes from the limit
// alone. The ticks are called directly, which keeps the count independent of real time.
TEST(ServerIsBusy, EndsWhenTheMarkerGoesOrAtTick67) {
    WsStation st;
    fs::path marker = st.Work() / "IsCapture.123";
    testkit::WriteBytes(marker, "");  // an empty marker counts as present
    {
        shell::Form_ServerIsBusy busy(st.ws.ctx);
        busy.show();
        for (int i = 0; i < 66; ++i) busy.Timer1_Timer();
        EXPECT_TRUE(busy.isVisible());
        busy.Timer1_Timer();
        EXPECT_FALSE(busy.isVisible());
        EXPECT_EQ(busy.Ticks(), 67);
        EXPECT_EQ(busy.ProgressBar1->value(), 67);
        EXPECT_EQ(busy.Label1->text().toStdString(), "Tarvix Server is busy !");
    }
    {
        shell::Form_ServerIsBusy busy(st.ws.ctx);
        busy.show();
        busy.Timer1_Timer();
        fs::remove(marker);
        // The tick that finds the marker gone closes the form without being counted, so Ticks
        // stays at 1 after two calls.
        busy.Timer1_Timer();
        EXPECT_FALSE(busy.isVisible());
        EXPECT_EQ(busy.Ticks(), 1);
    }
}

TEST(FormText, PredefinedTextsAndTheWaysOut) {
    WsStation st;
    // Num alone sets the number of rows: only PT01 gets a text, yet the list must hold three, the
    // others empty.
    platform::WriteProfileString(st.ws.ctx.MainIniPath, "PictureText", "Num", "3", st.ws.ctx.codePage);
    platform::WriteProfileString(st.ws.ctx.MainIniPath, "PictureText", "PT01", "Left lung",
                                 st.ws.ctx.codePage);
    QLabel label;
    QCheckBox tool;
    tool.setChecked(true);
    label.show();
    {
        shell::Form_Text f(st.ws.ctx, &label, &tool);
        ASSERT_EQ(f.List1->count(), 3);
        EXPECT_EQ(f.List1->item(1)->text(), "");
        f.List1->setCurrentRow(0);
        f.List1_Click();
        f.Command_OK_Click();
        EXPECT_EQ(label.text(), "Left lung");
        EXPECT_TRUE(label.isVisible());
    }
    // The missing keys are created with empty values.
    std::string out;
    // The result is the length of the stored value. An absent key would give the default "missing"
    // and so a length other than 0.
    EXPECT_EQ(platform::GetProfileString(st.ws.ctx.MainIniPath, "PictureText", "PT03", "missing", out,
                                         st.ws.ctx.codePage),
              0);
    {
        shell::Form_Text f(st.ws.ctx, &label, &tool);
        f.show();
        f.reject();  // the close box: label hidden, text tool stays on
        EXPECT_FALSE(label.isVisible());
        EXPECT_TRUE(tool.isChecked());
    }
    {
        // The close box above hid the label. It is shown again so that the check after
        // Command_Exit_Click can tell a change, and the tool is still checked for the same reason.
        label.show();
        shell::Form_Text f(st.ws.ctx, &label, &tool);
        f.Command_Exit_Click();
        EXPECT_FALSE(tool.isChecked());
        EXPECT_FALSE(label.isVisible());
    }
}

TEST(FormProcess, MaximumOfZeroOrBelowKeepsThePreviousOne) {
    EnsureQApplication();
    shell::Form_Process p;
    // QProgressBar's own default maximum is 100, so reading 40 at the end shows that this call
    // took effect and the two after it did not.
    p.MaxProgressProperty(40);
    p.MaxProgressProperty(0);
    p.MaxProgressProperty(-5);
    EXPECT_EQ(p.ProgressBar1->maximum(), 40);
    p.ProgressValueProperty(12);
    EXPECT_EQ(p.ProgressBar1->value(), 12);
    p.CaptionProperty("Phase: Burn...");
    EXPECT_EQ(p.Label1->text(), "Phase: Burn...");
}

}  // namespace
}  // namespace shell_test
