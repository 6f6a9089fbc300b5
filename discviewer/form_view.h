#pragma once
// Dovex's one window: the title line, the list of examinations, the count and "Exit".
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/ui/message_box.h"

namespace discviewer {

inline constexpr const char* kProgramTitle = "Dovex";

struct DovexContext {
    std::string folder;  // where the list is looked for
    platform::ui::MessageBoxes* messages = nullptr;
    std::function<void(int)> endProgram;  // ends the program with this exit code
};

class Form_View : public QWidget {
  public:
    explicit Form_View(DovexContext ctx);

    void Form_Load();
    void ЗагрузитьСписок();
    void Command_Exit_Click();
    void Form_Unload();

    QLabel* Label2;
    QListWidget* List_Image;
    QLabel* Label1;
    QPushButton* Command_Exit;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    DovexContext ctx_;
};

}  // namespace discviewer
