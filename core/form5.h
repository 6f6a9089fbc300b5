#pragma once
// The "please wait" window shown from a correct login until the main window has loaded.
// The hourglass pointer stays while it exists.
#include <QDialog>
#include <QLabel>

namespace core {

class Form5 : public QDialog {
  public:
    explicit Form5(QWidget* parent = nullptr);
    ~Form5() override;

    QLabel* Label1;
};

}  // namespace core
