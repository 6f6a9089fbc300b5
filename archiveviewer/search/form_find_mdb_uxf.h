#pragma once
// The search dialog of a legacy store's patient window: a case-history number, or any of
// surname, first name, second name, birth year and sex. Find leaves them in the viewer's
// FindCriteria (six fields, no other) with FindConfirmed set; Cancel changes nothing.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "archiveviewer/shell/viewer.h"
#include "workstation/archivedb_windows/patient_find_entries.h"
#include "workstation/exambook/search_fields.h"

namespace archiveviewer::search {

class Form_FindMDB_UXF : public QDialog {
  public:
    // Find sets the viewer's FindConfirmed to -1, Cancel to 0; the close box leaves it.
    Form_FindMDB_UXF(archiveviewer::Viewer& v, QWidget* parent = nullptr);

    void Form_Load();
    void ПостроитьКонтролы(const char* windowName);
    void Command_Find_Click();
    void Command_Cancel_Click();
    void ИзменитьСнимки();
    void Text_HistoryNumber_Change();
    void Text_Year_Change(int index);
    void Text_Year_LostFocus(int index);

    QGroupBox* Frame_Patient;
    QLabel *Label_HistoryNumber, *Label_SurName, *Label_Name, *Label_SecondName, *Label_BirstDate, *Label9;
    QLineEdit *Text_HistoryNumber, *Text_SurName, *Text_Name, *Text_SekondName;
    QLineEdit *Text_Day0, *Text_Month0, *Text_Year0;
    exambook::SexBoxes sex;
    QPushButton *Command_Find, *Command_Cancel;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void Warn(const std::string& text);
    std::string Message(const char* key, std::size_t limit = 0) const;
    void Limit(QLineEdit* field, int limit, const char* key);
    archivedb::PatientFindEntries Entries() const;

    archiveviewer::Viewer& v_;
};

}  // namespace archiveviewer::search
