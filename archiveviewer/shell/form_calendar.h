#pragma once
// The viewer's diary: for each calendar day a rich-text note and timed tasks, with a
// reminder that brings the window forward when a checked task's time has come. Its day
// files are the workstation planner's, in the same program folder, so both programs keep
// one diary. One window for the program; it stores the day shown when it closes.
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <string>

#include "archiveviewer/shell/viewer.h"
#include "platform/ui/rich_text_box.h"

namespace archiveviewer {

class Form_Calendar : public QWidget {
  public:
    explicit Form_Calendar(Viewer& v, QWidget* parent = nullptr);

    void Form_Load();
    // The user picked a day: the day shown is stored, then the picked one shown. A day that
    // cannot be stored stays shown, the calendar back on it, so nothing typed is lost.
    void Calendar1_DayPicked();
    // The calendar turned to another month or year without a pick: the day shown is stored
    // and none is shown until a day is picked.
    void Calendar1_PageChanged();
    void Command_OK_Click() { close(); }
    void Command_Add_Click();
    void Command_Close_Click();
    void Text_Hour_Change();
    void Text_Minute_Change();
    void ListView1_ColumnClick(int column);
    void Часы1_Timer();
    // Stores the day shown: its note and its tasks; false (with a warning) when either could
    // not be written, the files of the day then as they were.
    bool StoreShownDay();

    // The day shown as texts, all empty while none is shown.
    const std::string& ShownYear() const { return year_; }
    const std::string& ShownMonth() const { return month_; }
    const std::string& ShownDay() const { return day_; }
    std::string DayFilePath() const;
    std::string NoteFilePath() const;

    QTreeWidget* ListView1;
    QCalendarWidget* Calendar1;
    platform::ui::RichTextBox* RichTextBox1;
    QLineEdit* Text_Hour;
    QLabel* Метка1;
    QLineEdit* Text_Minute;
    QLineEdit* Text_New;
    QPushButton* Command_Add;
    QPushButton* Command_Close;
    QPushButton* Command_OK;
    QTimer* Часы1;

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    std::string Text(const char* section, const char* key, const char* english, const char* russian) const;
    void Warn(const std::string& text) const;
    void TakeShownDay();
    void LoadNote();
    void LoadTasks();

    Viewer& v_;
    std::string year_, month_, day_;
    Qt::SortOrder order_ = Qt::DescendingOrder;
};

// The toolbar's "Cal": loads and shows the diary, or brings the open one forward. It is a
// window of its own over `parent`, gone when it closes.
Form_Calendar* ShowDiary(Viewer& v, QWidget* parent, QPointer<Form_Calendar>& open);

}  // namespace archiveviewer
