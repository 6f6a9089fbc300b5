// The login window on an installed folder: the roles a station offers, the passwords as
// salted hashes, a wrong password, and Cancel.
#include "archiveviewer/shell/form_user_arh_view.h"

#include <gtest/gtest.h>

#include <QTest>

#include "archiveviewer/shell/tests/viewer_station.h"
#include "core/language.h"
#include "testkit/window_check.h"

namespace archiveviewer::testing {
namespace {

// Fixture for the login window. The main window is replaced by two counters, so a successful login
// shows as mainLoads going up.
class Login : public ViewerStation {
  public:
    // A single station unless a test says otherwise.
    Login() { Set("MAIN", "ConsoleNum", "1"); }
    // Can be called repeatedly in one test: it starts the viewer again on the same settings file,
    // so whatever an earlier login stored is read back. Form_Load must succeed before the caller
    // touches the boxes.
    std::unique_ptr<Form_UserArhView> Open() {
        EXPECT_EQ(Start(), ViewerStartResult::Running) << ::testing::PrintToString(Shown());
        ViewerLoginHooks h;
        h.loadMainWindow = [this] { ++mainLoads; };
        h.showMainWindow = [this] { ++mainShows; };
        auto f = std::make_unique<Form_UserArhView>(*v, h);
        EXPECT_TRUE(f->Form_Load());
        return f;
    }
    static std::vector<std::string> Roles(const Form_UserArhView& f) {
        std::vector<std::string> out;
        for (int i = 0; i < f.Combo_User->count(); ++i) out.push_back(f.Combo_User->itemText(i).toStdString());
        return out;
    }
    int mainLoads = 0, mainShows = 0;
};

TEST_F(Login, TheRolesOfTheStation) {
    Set("Main", "Lang", "Eng");
    struct Case {
        const char* consoles;
        const char* station;
        std::vector<std::string> roles;
        const char* password;
        std::int32_t userMode;  // 0: refused
    };
    // A lone station offers the combined role. With three stations, station 1 offers the
    // radiographer first, whose password "1" gives mode 3, and station 2 offers just the
    // physician, for whom "1" is refused. With zero stations no role is left to choose.
    const Case cases[] = {
        {"1", "1", {"Radiographer and physician"}, "1234", 1},
        {"3", "1", {"Radiographer", "Radiographer and physician"}, "1", 3},
        {"3", "2", {"Physician"}, "1234", 2},
        {"3", "2", {"Physician"}, "1", 0},
        {"0", "1", {}, "1234", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.consoles) + " stations, station " + c.station + ", password " + c.password);
        Set("MAIN", "ConsoleNum", c.consoles);
        Set("MAIN", "ConsoleCur", c.station);
        // Empties the recorded messages, so Shown below holds those of this round alone.
        boxes.Clear();
        mainLoads = 0;
        auto f = Open();
        EXPECT_EQ(Roles(*f), c.roles);
        EXPECT_EQ(f->Combo_User->currentIndex(), c.roles.empty() ? -1 : 0);
        f->Text_Password->setText(c.password);
        f->Command_OK_Click();
        EXPECT_EQ(mainLoads, c.userMode ? 1 : 0);
        // Three outcomes: an accepted login sets the mode, a wrong password gives exactly one
        // message, and without any role OK stays silent.
        if (c.userMode) {
            EXPECT_EQ(v->settings.UserMode, c.userMode);
        } else if (!c.roles.empty()) {
            EXPECT_EQ(Shown(), std::vector<std::string>{"The password is wrong."});
        } else {
            EXPECT_TRUE(Shown().empty()) << "OK does nothing";
        }
    }
}

TEST_F(Login, AssistantStationAsPhysicianNeedsThePhysicianPassword) {
    Set("MAIN", "ConsoleNum", "3");
    auto f = Open();
    // Entry 1 is the combined role. The password "1" belongs to entry 0 on this station, so it
    // must not open this one.
    f->Combo_User->setCurrentIndex(1);
    f->Text_Password->setText("1");
    f->Command_OK_Click();
    EXPECT_EQ(mainLoads, 0);
    EXPECT_EQ(f->Combo_User->currentIndex(), 1) << "the choice stays";
    EXPECT_TRUE(f->Text_Password->text().isEmpty()) << "the wrong password is emptied";
    f->Text_Password->setText("1234");
    f->Command_OK_Click();
    EXPECT_EQ(v->settings.UserMode, 1);
}

TEST_F(Login, APlainPasswordIsAcceptedOnceThenKeptAsItsHash) {
    // Puts the password into the settings as plain text, as someone editing the file by hand
    // would.
    Set("Security", "PhysicianPassword", "4711");
    auto f = Open();
    f->Text_Password->setText("4711");
    f->Command_OK_Click();
    EXPECT_EQ(mainLoads, 1);
    const std::string stored = Get("Security", "PhysicianPassword");
    EXPECT_NE(stored, "4711");
    // The old text must not survive even as a part of the stored value.
    EXPECT_EQ(stored.find("4711"), std::string::npos);
    // The second window has only the stored hash to go by, since the plain text is gone from the
    // settings.
    auto again = Open();
    again->Text_Password->setText("4711");
    again->Command_OK_Click();
    EXPECT_EQ(mainLoads, 2) << "the hash accepts it";
}

TEST_F(Login, CancelAndEscLeaveTheSettingsByteForByte) {
    // Key 0 stands for the Cancel button, the other round presses Escape in the password box. Both
    // must end the program once.
    for (int key : {0, int(Qt::Key_Escape)}) {
        auto f = Open();
        // Read after the window has loaded, so that only what cancelling itself writes could make
        // a difference.
        const std::string before = testkit::ReadBytes(Ini());
        ends = 0;
        f->show();
        // A password is half typed when the user cancels: it must be neither checked nor stored.
        f->Text_Password->setText("9");
        if (key) QTest::keyClick(f->Text_Password, Qt::Key(key));
        else f->Command_Cancel_Click();
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(mainLoads, 0);
        EXPECT_EQ(testkit::ReadBytes(Ini()), before);
    }
}

TEST_F(Login, EnterInThePasswordBoxIsOK) {
    auto f = Open();
    f->show();
    f->Text_Password->setText("1234");
    // The key goes to the password box, not to the button, so this covers the way from Return to
    // OK.
    QTest::keyClick(f->Text_Password, Qt::Key_Return);
    EXPECT_EQ(mainLoads, 1);
}

TEST_F(Login, TextsFromTheLanguageFile) {
    for (auto [lang, title, ok] : {std::tuple{"Rus", "Просмотр архивов", "ОК"}, std::tuple{"Eng", "Archive viewer", "OK"}}) {
        Set("Main", "Lang", lang);
        auto f = Open();
        EXPECT_EQ(f->windowTitle().toStdString(), title);
        EXPECT_EQ(f->Command_OK->text().toStdString(), ok);
        EXPECT_FALSE(f->Label_User->text().isEmpty());
        EXPECT_FALSE(f->Command_Cancel->toolTip().isEmpty());
        // The label's font has to be the one named in the settings, not the toolkit's default.
        EXPECT_EQ(f->Label_User->font().family().toStdString(), v->ctx.UserFont);
        f->show();
        // WindowFaults gets the lookup as a function that does not fall back to another text, so a
        // text missing in this language is reported and not covered up.
        const auto faults = testkit::WindowFaults(*f, [&](const std::string& section, const std::string& key) {
            return core::LangTextNoFallback(v->ctx, "Form_UserArhView", section, key);
        });
        EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);
    }
}

}  // namespace
}  // namespace archiveviewer::testing
