// The archive writer's login window built as the program builds it, on an installed folder.
#include "archivewriter/archiving/form_user_arh.h"

#include <gtest/gtest.h>

#include "archivewriter/archiving/tests/writer_station.h"
#include "core/password_setting.h"

namespace archivewriter::testing {
namespace {

// Builds the login window and follows a login up to the hooks that would load and show the main
// window. The hooks only count their calls, so no main window is made. Login() runs the start-up
// and Form_Load(), whose result is kept in loaded while the form is returned either way. The tests
// then choose a role, type a password and compare the settings file, the user mode, the message
// boxes and the counters.
class LoginArh : public WriterStation {
  public:
    // The start-up as far as the login, then the window the program makes.
    std::unique_ptr<Form_UserArh> Login() {
        EXPECT_EQ(Start(), WriterStartResult::Running) << ::testing::PrintToString(Shown());
        WriterLoginHooks h;
        h.loadMainWindow = [this] { ++mainWindows; };
        h.showMainWindow = [this] { ++shownMainWindows; };
        auto form = std::make_unique<Form_UserArh>(*w, h);
        loaded = form->Form_Load();
        return form;
    }
    std::vector<std::string> Items(const Form_UserArh& f) const {
        std::vector<std::string> items;
        for (int i = 0; i < f.Combo_User->count(); ++i) items.push_back(f.Combo_User->itemText(i).toStdString());
        return items;
    }
    bool loaded = false;
    int mainWindows = 0;
    int shownMainWindows = 0;
};

TEST_F(LoginArh, TheRolesFollowTheStationCount) {
    struct Case {
        const char* consoleNum;
        std::vector<std::string> items;
    };
    // One station offers only the combined role, three offer both, and 0 leaves the box empty, for
    // which QComboBox reports the index -1.
    for (const Case& c : {Case{"1", {"Лаборант и врач"}}, Case{"3", {"Лаборант", "Лаборант и врач"}}, Case{"0", {}}}) {
        SCOPED_TRACE(c.consoleNum);
        Set("MAIN", "ConsoleNum", c.consoleNum);
        auto f = Login();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(Items(*f), c.items);
        EXPECT_EQ(f->Combo_User->currentIndex(), c.items.empty() ? -1 : 0);
        EXPECT_EQ(f->windowTitle().toStdString(), "Архиватор данных");
        EXPECT_EQ(f->Command_OK->text().toStdString(), "ОК");
        // The window is destroyed before Fresh() prepares the next case.
        f.reset();
        Fresh();
    }
}

TEST_F(LoginArh, ACorrectPasswordWritesTheRoleAndOpensTheMainWindow) {
    struct Case {
        int item;  // 0 Лаборант, 1 Лаборант и врач (ConsoleNum 2 of the installation)
        const char* password;
        const char* user;
        std::int32_t mode;
    };
    for (const Case c : {Case{0, "1", "3", 3}, Case{1, "1234", "1", 1}}) {
        SCOPED_TRACE(c.password);
        // Stores the other role first, so that the check below passes only if the login really
        // wrote the new one.
        Set("MAIN", "User", c.user[0] == '1' ? "3" : "1");
        auto f = Login();
        f->Combo_User->setCurrentIndex(c.item);
        f->Text_Password->setText(c.password);
        f->Command_OK->click();
        EXPECT_EQ(Get("MAIN", "User"), c.user);
        EXPECT_EQ(w->settings.UserMode, c.mode);
        EXPECT_EQ(mainWindows, 1);
        EXPECT_EQ(shownMainWindows, 1);
        EXPECT_TRUE(Shown().empty());
        // All cases share one fixture, so the counters have to go back to 0 before the next login.
        mainWindows = shownMainWindows = 0;
        f.reset();
        Fresh();
    }
}

TEST_F(LoginArh, APasswordMustMatchExactly) {
    // A station's own password, kept as its hash.
    Set("Security", "AssistantPassword", "Kw7");
    {
        core::AppContext ctx;
        // The hashing needs no running writer; a context that knows only the settings file is
        // enough.
        ctx.MainIniPath = Ini();
        core::PasswordSettingHash(ctx, core::kAssistantPassword, core::InstallationPasswordSalt(ctx));
    }
    // Makes sure the plain text has been replaced in the file before the login is tried against
    // it.
    ASSERT_NE(Get("Security", "AssistantPassword"), "Kw7");
    auto f = Login();
    // Read after Login(), so that whatever the start-up writes to the file does not count as a
    // change.
    const std::string before = testkit::ReadBytes(Ini());
    boxes.Clear();
    // The variants differ in case or by a trailing space. The last is the password that the
    // installation accepts for this role while the station has none of its own.
    for (const char* typed : {"kw7", "Kw7 ", "KW7", "1"}) {
        SCOPED_TRACE(typed);
        f->Text_Password->setText(typed);
        f->Command_OK_Click();
        EXPECT_TRUE(f->Text_Password->text().isEmpty());
        EXPECT_EQ(mainWindows, 0);
    }
    // One box for each of the four attempts, and none from the start-up, which was cleared above.
    EXPECT_EQ(Shown(), std::vector<std::string>(4, "Неверный пароль."));
    EXPECT_EQ(boxes.shown()[0].icon, platform::ui::MsgIcon::Critical);
    EXPECT_EQ(testkit::ReadBytes(Ini()), before) << "a refused login writes nothing";
    f->Text_Password->setText("Kw7");
    f->Command_OK_Click();
    EXPECT_EQ(mainWindows, 1);
}

TEST_F(LoginArh, CancelEndsTheProgramAndLeavesTheSettingsAsTheyWere) {
    auto f = Login();
    const std::string before = testkit::ReadBytes(Ini());
    // A password that would be accepted is typed, so the unchanged settings come from Cancel and
    // not from a refusal.
    f->Text_Password->setText("1");
    f->Command_Cancel->click();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(mainWindows, 0);
    EXPECT_EQ(testkit::ReadBytes(Ini()), before);
}

TEST_F(LoginArh, AMissingWindowFileLeavesEmptyCaptionsAndTheLoginGoesOn) {
    fs::remove(App() / "Lang" / "Form_UserArh.Rus");
    auto f = Login();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(ends, 0);
    // The missing file is reported once and the program goes on, unlike the unreadable one in the
    // next test.
    EXPECT_EQ(Shown(), std::vector<std::string>{"File Form_UserArh.Rus is not found"});
    EXPECT_TRUE(f->Command_OK->text().isEmpty());
    // Both roles are empty texts: the first one is the combined role.
    f->Text_Password->setText("1234");
    f->Command_OK_Click();
    EXPECT_EQ(Get("MAIN", "User"), "1");
}

TEST_F(LoginArh, AnUnreadableWindowFileEndsTheProgram) {
    fs::remove(App() / "Lang" / "Form_UserArh.Rus");
    // A folder with the file's name passes a check for existence, but reading it fails.
    fs::create_directories(App() / "Lang" / "Form_UserArh.Rus");  // there, but no file to read
    auto f = Login();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Shown().back(), "File \"Form_UserArh.Rus\" not found");
}

}  // namespace
}  // namespace archivewriter::testing
