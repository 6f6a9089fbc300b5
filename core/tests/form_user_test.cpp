/*
 * Drives the login window without a user: a test sets the station numbers, opens Form_User on a
 * program folder with a small Russian language file, and clicks buttons or calls handlers. The
 * hooks take the place of the main program, so the outcome is read from shownMain, ended,
 * waitWindow and s.UserMode. A successful login sets s.UserMode before it hands the wait window to
 * loadMainWindow, and it calls showMainWindow once.
 */
#include "core/form_user.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "core/tests/program_folder_fixture.h"

namespace core::testing {
namespace {

class FormUser : public ProgramFolder {
  protected:
    FormUser() {
        // Qt needs the QApplication before the first widget is made, so this has to run ahead of
        // any Form_User.
        EnsureQApplication();
        fs::path lang = App() / "Lang" / "Form_User.Rus";
        WriteIni(lang, "Global", "As_Ph", "Ассистент и врач");
        WriteIni(lang, "Global", "Physician", "Врач");
        WriteIni(lang, "Global", "Asistent", "Ассистент");
        WriteIni(lang, "Messages", "String3001", "Неверный пароль!");
        // Takes over the wait window and notes the role at this very moment, which lets a test
        // prove that s.UserMode is set before the loading begins.
        hooks.loadMainWindow = [this](std::unique_ptr<Form5> wait) {
            waitWindow = std::move(wait);
            loadedWithMode = s.UserMode;
        };
        hooks.showMainWindow = [this] { ++shownMain; };
        hooks.endProgram = [this] { ++ended; };
    }

    std::unique_ptr<Form_User> Open(int consoleNum, int consoleCur) {
        s.ConsoleNum = consoleNum;
        s.ConsoleCur = consoleCur;
        auto f = std::make_unique<Form_User>(ctx, s, hooks, ProgramVersion{2, 8, 71});
        EXPECT_TRUE(f->Form_Load());
        return f;
    }
    static std::vector<std::string> Roles(const Form_User& f) {
        std::vector<std::string> r;
        for (int i = 0; i < f.Combo_User->count(); ++i) r.push_back(f.Combo_User->itemText(i).toStdString());
        return r;
    }
    void Login(Form_User& f, const char* password) {
        f.Text_Password->setText(QString::fromUtf8(password));
        f.Command_OK->click();
    }

    LoginHooks hooks;
    std::unique_ptr<Form5> waitWindow;
    int loadedWithMode = 0;
    int shownMain = 0;
    int ended = 0;
};

// ConsoleNum and ConsoleCur decide the roles, and the stored User value picks one of them. With 2
// and 1 a stored 2 belongs to a role not offered there, so the assistant is selected and 3 is
// written back; a stored 1 is offered and stays. A missing key also becomes 3 there, but with 1
// and 1 it stays missing.
TEST_F(FormUser, RolesOfferedPerStation) {
    struct Case {
        int consoleNum, consoleCur;
        const char* userBefore;  // nullptr: no [MAIN] User key
        std::vector<std::string> roles;
        std::string selected;
        std::string userAfter;
    };
    const Case cases[] = {
        {1, 1, nullptr, {"Ассистент и врач"}, "Ассистент и врач", "<missing>"},
        {3, 2, "2", {"Врач"}, "Врач", "2"},
        {2, 1, "2", {"Ассистент", "Ассистент и врач"}, "Ассистент", "3"},
        {2, 1, nullptr, {"Ассистент", "Ассистент и врач"}, "Ассистент", "3"},
        {2, 1, "1", {"Ассистент", "Ассистент и врач"}, "Ассистент и врач", "1"},
        {2, 1, "3", {"Ассистент", "Ассистент и врач"}, "Ассистент", "3"},
    };
    for (const Case& c : cases) {
        fs::remove(ctx.MainIniPath);
        if (c.userBefore) WriteIni(ctx.MainIniPath, "MAIN", "User", c.userBefore);
        auto f = Open(c.consoleNum, c.consoleCur);
        EXPECT_EQ(Roles(*f), c.roles) << c.consoleNum << "/" << c.consoleCur;
        EXPECT_EQ(f->Combo_User->currentText().toStdString(), c.selected);
        EXPECT_EQ(ReadIni(ctx.MainIniPath, "MAIN", "User"), c.userAfter);
    }
}

TEST_F(FormUser, WrongPasswordEmptiesTheFieldAndKeepsTheWindow) {
    auto f = Open(2, 1);
    f->show();
    Login(*f, "12");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Неверный пароль!"});
    EXPECT_TRUE(f->Text_Password->text().isEmpty());
    EXPECT_EQ(f->Combo_User->currentText().toStdString(), "Ассистент");
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(shownMain, 0);

    Login(*f, "1");
    EXPECT_EQ(s.UserMode, 3);
    EXPECT_EQ(loadedWithMode, 3);
    ASSERT_TRUE(waitWindow);
    EXPECT_EQ(waitWindow->Label1->text().toStdString(), "Данные загружаются. Подождите...");
    EXPECT_EQ(shownMain, 1);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(ended, 0);
}

TEST_F(FormUser, EachRoleTakesItsPassword) {
    struct Case {
        int consoleNum, consoleCur, pick;
        const char* wrong;
        const char* right;
        int mode;
    };
    // Each wrong password is the right one of another role, so the check must follow the selected
    // entry. With 2 and 1, index 1 is the joint role and gives mode 1, while index 0 is the
    // assistant and gives mode 3.
    for (Case c : {Case{1, 1, 0, "1", "1234", 1}, Case{3, 2, 0, "1", "1234", 2},
                   Case{2, 1, 1, "1", "1234", 1}, Case{2, 1, 0, "1234", "1", 3}}) {
        s.UserMode = 0;
        shownMain = 0;
        auto f = Open(c.consoleNum, c.consoleCur);
        f->Combo_User->setCurrentIndex(c.pick);
        Login(*f, c.wrong);
        EXPECT_EQ(shownMain, 0);
        Login(*f, c.right);
        EXPECT_EQ(shownMain, 1);
        EXPECT_EQ(s.UserMode, c.mode);
    }
}

TEST_F(FormUser, VersionAndLabelsFollowTheLanguage) {
    ctx.LangCode = "Eng";
    auto f = Open(1, 1);
    // The second number is padded to two digits and the third to four, so 2, 8, 71 becomes
    // 2.08.0071.
    EXPECT_EQ(f->Lbl10->text().toStdString(), "version 2.08.0071");
    EXPECT_EQ(f->Lbl4->text().toStdString(), "User:");
    EXPECT_EQ(f->Lbl5->text().toStdString(), "Password:");
    ctx.LangCode = "Rus";
    EXPECT_EQ(VersionText(ctx, {2, 8, 71}), "версия 2.08.0071");
}

TEST_F(FormUser, StillLogoCyclesEvery66Ticks) {
    auto f = Open(1, 1);
    EXPECT_TRUE(f->Image2->isVisibleTo(f.get()));
    EXPECT_FALSE(f->Animation1->isVisibleTo(f.get()));
    // After 52 ticks picture 52 shows. After 52 + 14 = 66 ticks the frame number is back at 0
    // while picture 52 is still on display, and the next tick brings picture 1. Equal cacheKey
    // values mean that both pixmaps hold the same image, so no pixels need comparing.
    for (int i = 0; i < 52; ++i) f->Timer2_Timer();
    EXPECT_EQ(f->AnimationFrame(), 52);
    EXPECT_EQ(f->Image2->pixmap().cacheKey(), f->PictureClip2[52].cacheKey());
    for (int i = 0; i < 14; ++i) f->Timer2_Timer();
    EXPECT_EQ(f->AnimationFrame(), 0);
    EXPECT_EQ(f->Image2->pixmap().cacheKey(), f->PictureClip2[52].cacheKey());
    f->Timer2_Timer();
    EXPECT_EQ(f->Image2->pixmap().cacheKey(), f->PictureClip2[1].cacheKey());
}

TEST_F(FormUser, CancelAndEscEndTheProgram) {
    auto f = Open(1, 1);
    f->Command_Cancel->click();
    EXPECT_EQ(ended, 1);
    f->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.get(), &esc);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(shownMain, 0);
}

TEST_F(FormUser, ServiceButtonWritesTheLanguageFile) {
    auto f = Open(1, 1);
    f->Command_Cancel->setText("Отмена");
    f->Комманда1_Click();
    // The file goes beside the program, not into Lang, and carries the caption the button has when
    // the handler runs.
    fs::path written = App() / "Form_User.rus";
    EXPECT_EQ(ReadIni(written, "Command", "Command_Cancel_C"), "Отмена");
    EXPECT_EQ(ReadIni(written, "Labels", "Label_User_C"), "");  // applied from a file without it
    EXPECT_EQ(ReadIni(written, "Labels", "Lbl4_C"), "<missing>");
}

}  // namespace
}  // namespace core::testing
