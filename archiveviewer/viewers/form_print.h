#pragma once
// The picture print page: a hidden page that embeds <AppPath>\Temp\tmpfP.bmp in its rich
// text box, prints it on printer [Report] Printer of the stable printers list and closes,
// all during its load. A picture that cannot be embedded prints nothing.
#include <QPushButton>
#include <QWidget>

#include "archiveviewer/viewers/viewer_values.h"
#include "platform/ui/rich_text_box.h"

namespace viewers {

class Form_Print : public QWidget {
  public:
    // Loads, prints and closes; the caller drops the page.
    explicit Form_Print(ViewerScope scope, QWidget* parent = nullptr);

    void Form_Load();
    // True when the picture was embedded.
    bool Command1_Click();
    void Command2_Click();
    void Command3_Click();

    platform::ui::RichTextBox* RichTextBox_IsReport;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

  private:
    void Warn(const std::string& text);
    ViewerScope s_;
};

// Loads a print page for the picture just written.
void PrintPicture(const ViewerScope& scope);

}  // namespace viewers
