#pragma once
// The report window: one archived report as rich text, with its font and paragraph tool
// row, the paste of the viewers' internal clipboard picture, printing, Save back to its own
// file (never onto an archive), Save As and the hand-off of a copy to the word processor.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "archiveviewer/viewers/viewer_values.h"
#include "platform/ui/rich_text_box.h"

namespace viewers {

class Form2 : public QWidget {
  public:
    Form2(ViewerScope scope, QWidget* parent = nullptr);

    // The opener's hand-over: the report is loaded as rich text and becomes ReportPath.
    bool OpenReport(const std::string& path);

    void Form_Load();
    void ПодготовитьРедакторПротоколов();
    void RichTextBox_Report_SelChange();
    void Combo_Font_Click();
    void Combo_FontSize_Click();
    void Chk_Font_Click(int index);
    void Check_Aligm_Click(int index);
    void Command_Paste_Click();
    void Command_Save_Click();
    void Command_SaveAs_Click();
    void Command1_Click();
    void Command2_Click();

    QComboBox* Combo_Font;
    QComboBox* Combo_FontSize;
    // Graphical check boxes: picture buttons that stay pressed.
    std::array<QPushButton*, 3> Chk_Font{};
    std::array<QPushButton*, 3> Check_Aligm{};
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command_Save;
    QPushButton* Command_SaveAs;
    QPushButton* Command_Paste;
    platform::ui::RichTextBox* RichTextBox_Report;

    std::string ReportPath;
    int LastSelStart = 0;
    std::string WordProcessor;  // empty: the export is off

  protected:
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;

  private:
    void Warn(const std::string& text);
    bool SaveTo(const std::string& path, platform::ui::TextFileKind kind);
    bool updating_ = false;
    ViewerScope s_;
};

}  // namespace viewers
