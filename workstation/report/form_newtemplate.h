#pragma once
// The new-template dialog: asks a template's name and refuses an empty one or one with a
// character that cannot stand in a file name.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <string>

#include "core/app_context.h"

namespace report {

class Form_NewTemplate final : public QDialog {
  public:
    Form_NewTemplate(const core::AppContext& ctx, QWidget* parent = nullptr);
    // Shown modally: the accepted name as typed, nothing for Cancel.
    std::optional<std::string> Ask();
    void Command_OK_Click();
    void Command_C_Click();

    QLabel* Label_NewTemplate;
    QLineEdit* Text_NewTemplate;
    QPushButton* Command_OK;
    QPushButton* Command_Cancel;
    QPushButton* Command_C;
    QLabel* Image_Icon;

  private:
    const core::AppContext& ctx_;
    std::optional<std::string> accepted_;
};

}  // namespace report
