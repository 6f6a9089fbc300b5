#pragma once
// The archive writer's login window: the operator picks a role of this station and types its
// password; a correct one becomes UserMode and [MAIN] User, and the main window opens.
// Control names are those the language file uses.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "archivewriter/archiving/archive_writer.h"

namespace archivewriter {

struct WriterLoginHooks {
    std::function<void()> loadMainWindow;  // loads Form_Arh (its load sequence runs)
    std::function<void()> showMainWindow;
};

class Form_UserArh : public QDialog {
  public:
    Form_UserArh(ArchiveWriter& w, WriterLoginHooks hooks, QWidget* parent = nullptr);

    // Prepares the window: false when its language file cannot be read (the message has been
    // shown and the program ended).
    bool Form_Load();
    void Command_OK_Click();
    void Command_Cancel_Click();
    void Комманда1_Click();
    void reject() override;  // Esc and the close box: Cancel

    QLabel* Label_User;
    QComboBox* Combo_User;
    QLineEdit* Text_Password;
    QPushButton* Command_OK;
    QPushButton* Command_Cancel;
    QPushButton* Комманда1;

  private:
    bool ПодготовитьФорму();
    std::string RoleText(const char* key) const;

    ArchiveWriter& w_;
    WriterLoginHooks hooks_;
    bool done_ = false;
};

}  // namespace archivewriter
