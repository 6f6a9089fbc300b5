#pragma once
// The small windows other parts of the workstation open around their work: the image-label
// text picker, the busy wait while the capture station writes, and the progress window.
// The wait window is core::Form5.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <cstdint>

#include "core/app_context.h"

namespace shell {

// Predefined image-label texts: [PictureText] Num and PT01 … (both written back).
std::vector<std::string> PictureTexts(const core::AppContext& ctx);

class Form_Text : public QDialog {
  public:
    // labelText and textTool are the main window's Lbl_Text and Check_Text.
    Form_Text(const core::AppContext& ctx, QLabel* labelText, QCheckBox* textTool, QWidget* parent = nullptr);

    void List1_Click();
    void Command_OK_Click();
    void Command_Exit_Click();
    bool Accepted() const { return accepted_; }

    QTextEdit* Text1;
    QListWidget* List1;
    QPushButton* Command_OK;
    QPushButton* Command_Exit;

  protected:
    void done(int r) override;

  private:
    QLabel* labelText_;
    QCheckBox* textTool_;
    bool accepted_ = false;
};

class Form_ServerIsBusy : public QDialog {
  public:
    Form_ServerIsBusy(const core::AppContext& ctx, QWidget* parent = nullptr);
    ~Form_ServerIsBusy() override;

    // One tick of Timer1: closes when the marker has gone or after 67 ticks.
    void Timer1_Timer();
    int Ticks() const { return ticks_; }

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;

  protected:
    void done(int r) override;

  private:
    const core::AppContext& ctx_;
    int ticks_ = 0;
};

inline constexpr int kBusyTickLimit = 66;  // closes when the count exceeds this

class Form_Process : public QDialog {
  public:
    explicit Form_Process(QWidget* parent = nullptr);

    void MinProgressProperty(std::int32_t lMinProgress);
    void MaxProgressProperty(std::int32_t lMaxProgress);  // ignored unless above 0
    void ProgressValueProperty(std::int32_t lProgressValue);
    void CaptionProperty(const std::string& sCaption);

    QProgressBar* ProgressBar1;
    QLabel* Label1;

  private:
    std::int32_t min_ = 0, max_ = 100, value_ = 0;
};

}  // namespace shell
