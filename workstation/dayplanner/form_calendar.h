#pragma once
// The day planner: a month calendar, the timed tasks of the day shown with a reminder, a
// clock and the day's note. It stays loaded while minimised and keeps reminding; its day
// files are those the archive viewer's diary shares.
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <string>

#include "core/app_context.h"
#include "dayplanner/day_file.h"

namespace planner {

class Form_Calendar : public QWidget {
  public:
    explicit Form_Calendar(const core::AppContext& ctx, QWidget* parent = nullptr);
    ~Form_Calendar() override;

    void Form_Load();
    void Command_OK_Click();
    void Command1_Click() { close(); }
    void Command_Add_Click();
    void Command_Close_Click();
    void Text_Hour_Change() { CheckTimeBox(*Text_Hour, 23); }
    void Text_Minute_Change() { CheckTimeBox(*Text_Minute, 59); }
    void ListView1_ColumnClick(int column);
    void Часы1_Timer();
    void Calendar1_DayPicked();
    void Calendar1_MonthChanged();
    void Menu_FontMSSansSerif_Click();

    // True from the end of the load to the unload.
    bool PlannerOpen() const { return open_; }
    // The day shown, empty while none is.
    const std::string& ShownYear() const { return year_; }
    const std::string& ShownMonth() const { return month_; }
    const std::string& ShownDay() const { return day_; }
    std::string DayFilePath() const;
    std::string NoteFilePath() const;

    QCalendarWidget* Calendar1;
    QTextEdit* RichTextBox1;
    QLineEdit* Text1;
    QTreeWidget* ListView1;
    QLineEdit* Text_Hour;
    QLabel* Label1;
    QLineEdit* Text_Minute;
    QLineEdit* Text_New;
    QPushButton* Command_Add;
    QPushButton* Command_Close;
    QPushButton* Command_OK;
    QPushButton* Command1;
    QTimer* Часы1;
    QMenu* Menu_Font;
    QAction* Menu_FontMSSansSerif;
    // Arial, Arial Greek, Arial Tur, Arial Baltic, Arial CE, Arial Cyr: never shown here.
    std::array<QAction*, 6> Menu_FontArial{};

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    std::string Text(const char* section, const char* key, const char* builtIn = "") const;
    void Warn(const std::string& text) const;
    void TakeShownDay();
    void ClearShownDay();
    // The tasks of the day shown: saved (false after a warning when they could not be).
    bool SaveDayShown();
    void LoadAndFillTasks();
    void ShowClock();
    void CheckTimeBox(QLineEdit& box, int limit);

    const core::AppContext& ctx_;
    std::string year_, month_, day_;
    std::vector<dayplanner::PlannerTaskRecord> tasks_;
    bool open_ = false;
    Qt::SortOrder order_ = Qt::DescendingOrder;
};

}  // namespace planner
