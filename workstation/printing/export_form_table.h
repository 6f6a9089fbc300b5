#pragma once
// "Columns of export book": the study table's column keys, each with the data card's
// caption of its field, its header text and whether it is written, kept in EXBook.dat.
#include <QDialog>

#include "core/app_context.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace printing {

class Form_Table : public QDialog {
  public:
    explicit Form_Table(const core::AppContext& ctx, QWidget* parent = nullptr);

    void List1_Click();     // a key chosen: its flag, data-card caption and header text
    void Command1_Click();  // Apply: the shown header text and flag of the chosen key

    QLabel* Label1;
    QListWidget* List1;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label3;
    QLineEdit* Text1;
    QCheckBox* Check1;
    QPushButton* Command1;
    QPushButton* Command2;
    QLabel* Label5;  // hidden: the key being edited

  private:
    const core::AppContext& ctx_;
};

}  // namespace printing
