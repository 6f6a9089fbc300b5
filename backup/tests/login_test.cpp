// The login window and the mode dialog.
#include <gtest/gtest.h>

#include "backup/tests/backup_fixture.h"

namespace backup::testing {
namespace {

using LoginTest = BackupFixture;

// Drives the two windows by calling their handlers or clicking their buttons, then checks the
// state left in parts->st and which windows exist. Settings, language file and drive label are put
// in place before Start(), so that start-up finds them. An accepted password leads from the login
// to the mode dialog, or with RecoveryOff=1 directly to the backup window. The mode dialog's
// choice then decides BackupMode and which location is source and which is target.
TEST_F(LoginTest, PasswordsRolesAndTheWayToTheBackupWindow) {
    ASSERT_TRUE(Start());
    Form_User* login = parts->windows->login();
    ASSERT_TRUE(login);
    ASSERT_EQ(login->Combo_User->count(), 2);
    EXPECT_EQ(login->Combo_User->itemText(0).toStdString(), "Assistant and physician");
    EXPECT_EQ(login->Combo_User->currentText().toStdString(), "Assistant");

    login->Text_Password->setText("1234");  // the physician's password, not the assistant's
    login->Command_OK_Click();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Wrong password!"});
    // A refused password empties the field but keeps the same window object, so another user can
    // be picked and the password typed again.
    EXPECT_TRUE(login->Text_Password->text().isEmpty());
    EXPECT_EQ(parts->windows->login(), login);

    login->Combo_User->setCurrentIndex(0);
    login->Text_Password->setText("1234");
    login->Command_OK_Click();
    // Entry 0 of the list gives UserMode 1; the preselected "Assistant" gives 3, as the next test
    // shows.
    EXPECT_EQ(parts->st.UserMode, 1);
    Form1* mode = parts->windows->mode();
    ASSERT_TRUE(mode);
    EXPECT_FALSE(parts->windows->login());
    EXPECT_TRUE(mode->Option1[0]->isChecked());
    EXPECT_FALSE(mode->Option1[2]->isEnabled());  // no reserved location
    mode->Option1[1]->setChecked(true);
    mode->Command2_Click();
    EXPECT_EQ(parts->st.BackupMode, 1);
    ASSERT_TRUE(parts->windows->backupWindow());
    // A restore: the basic location is the source, the work folder the target.
    EXPECT_EQ(parts->st.ctx.WorkPath, Basic().string());
    EXPECT_EQ(parts->st.BackupPath, Work().string());
}

TEST_F(LoginTest, RecoveryOffGoesStraightToABackup) {
    Set("BACKUP", "RecoveryOff", "1");
    ASSERT_TRUE(Start());
    Form_User* login = parts->windows->login();
    login->Text_Password->setText("1");
    login->Command_OK_Click();
    EXPECT_EQ(parts->st.UserMode, 3);
    EXPECT_FALSE(parts->windows->mode());
    ASSERT_TRUE(parts->windows->backupWindow());
    EXPECT_EQ(parts->st.BackupMode, 0);
}

TEST_F(LoginTest, TheModeDialogWritesItsMissingTextsAndTheReservedOption) {
    // With the language file gone, the dialog has to use its built-in texts and write them out;
    // the loop at the end reads them back from the new file.
    fs::remove(App() / "Lang/Backup.Eng");
    Set("BACKUP", "UseReservedBackup", "1");
    Set("BACKUP", "ReservedBackupPath", "R:");
    testkit::WriteBytes(Reserved() / ".volume-label", "BACKUP");
    ASSERT_TRUE(Start());
    parts->windows->OpenMode();
    Form1* mode = parts->windows->mode();
    EXPECT_TRUE(mode->Option1[2]->isEnabled());
    EXPECT_EQ(mode->Option1[2]->text().toStdString(), "RECOVERY DATA FROM RESERVED BACKUP");
    const std::string lang = testkit::ReadBytes(App() / "Lang/Backup.Eng");
    for (const char* line : {"Command_OK_C=OK", "Command_Cancel_C=Cancel", "Operation1_C=BACKUP",
                             "Operation2_C=RECOVERY DATA FROM BASIC BACKUP",
                             "Operation3_C=RECOVERY DATA FROM RESERVED BACKUP"})
        EXPECT_NE(lang.find(line), std::string::npos) << line;
}

TEST_F(LoginTest, CancelInEitherWindowEndsAndTouchesNothing) {
    WriteWorkData(Basic(), "older");
    const TreeContents work = ReadTree(Work()), basic = ReadTree(Basic());
    ASSERT_TRUE(Start());
    // Read after Start(), unlike the two trees, because start-up may itself write keys into the
    // settings file and only later changes count here.
    const std::string ini = testkit::ReadBytes(Ini());
    parts->windows->login()->Command_Cancel->click();
    EXPECT_TRUE(parts->st.ended);

    ASSERT_TRUE(Start());
    parts->windows->OpenMode();
    parts->windows->mode()->Command1->click();
    EXPECT_TRUE(parts->st.ended);
    EXPECT_EQ(ReadTree(Work()), work);
    EXPECT_EQ(ReadTree(Basic()), basic);
    EXPECT_EQ(testkit::ReadBytes(Ini()), ini);
}

}  // namespace
}  // namespace backup::testing
