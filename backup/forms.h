#pragma once
// The backup tool's three windows, one after the other: the login Form_User, the mode
// dialog Form1 and the working window Form_Backup. Each window lives until the next one
// is loaded; every way out of the chain ends the program.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "backup/backup_run.h"
#include "backup/backup_state.h"

namespace backup {

class BackupProgram;

class Form_User : public QDialog {
  public:
    Form_User(BackupState& st, BackupProgram& program);
    bool Form_Load();
    void Command_OK_Click();
    void Command_Cancel_Click();
    void reject() override;

    QComboBox* Combo_User;
    QLineEdit* Text_Password;
    QPushButton* Command_OK;
    QPushButton* Command_Cancel;

  private:
    bool ПодготовитьФорму();
    BackupState& st_;
    BackupProgram& program_;
};

class Form1 : public QDialog {
  public:
    Form1(BackupState& st, BackupProgram& program);
    void Form_Load();
    void Command2_Click();
    void Command1_Click();
    void reject() override;

    std::array<QRadioButton*, 3> Option1;
    QPushButton* Command2;
    QPushButton* Command1;

  private:
    BackupState& st_;
    BackupProgram& program_;
};

class Form_Backup : public QDialog, public RunView {
  public:
    Form_Backup(BackupState& st, BackupProgram& program);
    ~Form_Backup() override;
    void Form_Load();
    void Command_Begin_Click();
    void Check_Cancel_Click();
    void Timer1_Timer();
    bool CheckSourceData();
    void reject() override;

    // RunView
    void SetTitle(const std::string& text) override;
    void SetStepCount(int n) override;
    void ShowStep(int n, const std::string& caption, int pattern) override;
    void ShowFileName(const std::string& name) override;
    void RunEnded() override;

    QLabel* Picture2;
    QLabel* Label4;
    QLabel* Label1;
    QLabel* Picture1;
    std::array<QLabel*, 7> Label3;
    QLabel* Label_FileCopy;
    QProgressBar* ProgressBar1;
    QPushButton* Command_Begin;
    QCheckBox* Check_Cancel;
    QTimer* Timer1;
    QLabel* Label2;

    BackupRun& Run() { return *run_; }

  private:
    bool ConfirmRestore();
    // A backup whose list names images it lacks is restored only when the operator says so.
    bool ConfirmIncompleteRestore();
    void End();
    BackupState& st_;
    BackupProgram& program_;
    std::unique_ptr<BackupRun> run_;
    bool ending_ = false;
};

// The chain of windows of one program run.
class BackupProgram {
  public:
    explicit BackupProgram(BackupState& st) : st_(st) {}
    ~BackupProgram();
    void OpenLogin();
    void OpenMode();
    void OpenBackup();
    Form_User* login() const { return user_.get(); }
    Form1* mode() const { return mode_.get(); }
    Form_Backup* backupWindow() const { return backup_.get(); }

  private:
    BackupState& st_;
    std::unique_ptr<Form_User> user_;
    std::unique_ptr<Form1> mode_;
    std::unique_ptr<Form_Backup> backup_;
};

// The picture of the backup window: a disc and a folder copied onto it.
QPixmap BackupPicture(int width, int height);

}  // namespace backup
