// The three windows in both languages: every visible control shows its text, nothing cut
// off or overlapping; and the pictures a person looks at (run by hand under a virtual screen).
#include <gtest/gtest.h>

#include "backup/tests/backup_fixture.h"
#include "core/language.h"
#include "testkit/screen_shot.h"
#include "testkit/window_check.h"

namespace backup::testing {
namespace {

class WindowsTest : public BackupFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        Set("Main", "Lang", GetParam());
        Set("BACKUP", "UseReservedBackup", "1");
        Set("BACKUP", "ReservedBackupPath", "R:");
        testkit::WriteBytes(Reserved() / ".volume-label", "BACKUP");
        ASSERT_TRUE(Start());
    }
    testkit::LanguageText Texts(const char* window) {
        return [this, window](const std::string& section, const std::string& key) {
            return core::LangText(parts->st.ctx, window, section, key);
        };
    }
    // The three windows as a person meets them: login, mode dialog, a run in its third step.
    void Walk(const std::function<void(QWidget&, const char* name, const char* langWindow)>& look) {
        Form_User* login = parts->windows->login();
        login->show();
        look(*login, "backup_login", "Form_User");
        login->Combo_User->setCurrentIndex(0);
        login->Text_Password->setText("1234");
        login->Command_OK_Click();
        Form1* mode = parts->windows->mode();
        ASSERT_TRUE(mode);
        look(*mode, "backup_mode", "Backup");
        mode->Command2_Click();
        Form_Backup* w = parts->windows->backupWindow();
        ASSERT_TRUE(w);
        look(*w, "backup_window", "Backup");
        w->Command_Begin_Click();
        for (int i = 0; i < 3; ++i) w->Timer1_Timer();
        look(*w, "backup_running", "Backup");
        w->Check_Cancel->setChecked(true);
        w->Timer1_Timer();
    }
};

TEST_P(WindowsTest, NoVisibleControlLacksItsText) {
    Walk([&](QWidget& window, const char* name, const char* langWindow) {
        EXPECT_EQ(testkit::Lines(testkit::WindowFaults(window, Texts(langWindow))), "") << name;
    });
}

TEST_P(WindowsTest, DISABLED_Screenshots) {
    Walk([&](QWidget&, const char* name, const char*) { EXPECT_TRUE(testkit::ShootScreen(name, GetParam())); });
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowsTest, ::testing::Values("Rus", "Eng"));

}  // namespace
}  // namespace backup::testing
