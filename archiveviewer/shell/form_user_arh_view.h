#pragma once
// The viewer's login window: the role of this station and its password; a correct one sets
// UserMode for the run, loads the examination windows' tables and opens the main window.
// Control names are those the language file uses.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "archiveviewer/shell/viewer.h"

namespace archiveviewer {

struct ViewerLoginHooks {
    std::function<void()> loadMainWindow;  // MDIForm1 loaded (its load sequence runs)
    std::function<void()> showMainWindow;
};

class Form_UserArhView : public QDialog {
  public:
    Form_UserArhView(Viewer& v, ViewerLoginHooks hooks, QWidget* parent = nullptr);

    // False when the window could not be prepared (its message has been shown and the
    // program ended).
    bool Form_Load();
    void Command_OK_Click();
    void Command_Cancel_Click();
    void reject() override;  // Esc and the close box: Cancel

    QLabel* Label_User;
    QComboBox* Combo_User;
    QLineEdit* Text_Password;
    QPushButton* Command_OK;
    QPushButton* Command_Cancel;

  private:
    bool ПодготовитьФорму();
    std::string RoleText(const char* key) const;

    Viewer& v_;
    ViewerLoginHooks hooks_;
    bool done_ = false;
};

}  // namespace archiveviewer
