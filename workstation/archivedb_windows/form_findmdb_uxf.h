#pragma once
// The legacy store's search dialog: either a patient number or any of surname, first name,
// second name, birth year and sex. It checks the entries as they are typed, leaves them in
// the shared criteria and says whether to search; the legacy window searches.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "workstation/archivedb_windows/archive_window_env.h"
#include "workstation/archivedb_windows/patient_find_entries.h"
#include "workstation/exambook/search_fields.h"

namespace archivedb {

class Form_FindMDB_UXF : public QDialog {
  public:
    explicit Form_FindMDB_UXF(ArchiveWindowEnv env, QWidget* parent = nullptr);

    void Form_Load();
    void Command_Find_Click();
    void Command_Cancel_Click();
    void ИзменитьСнимки();
    void Text_HistoryNumber_Change();
    void Text_Year_Change(int index);
    void Text_Year_LostFocus(int index);
    void Text_Month_Change(int index);
    void Text_Month_LostFocus(int index);

    // The data card's current captions and tooltips into <AppPath>\Form_DataExam.rus; no
    // part of the program calls it.
    bool ЗаписатьЯзыковойФайл(QWidget& dataCard) const;

    QGroupBox* Frame_Patient;
    QLineEdit* Text_HistoryNumber;
    QLineEdit* Text_SurName;
    QLineEdit* Text_Name;
    QLineEdit* Text_SekondName;
    QLineEdit* Text_Year0;
    QLineEdit* Text_Day0;
    QLineEdit* Text_Month0;
    QLineEdit* Text_Occupation;
    QLineEdit* Text_Adress;
    QLineEdit* Text_TelephonePat;
    exambook::SexBoxes sex;
    QPushButton* Command_Find;
    QPushButton* Command_Cancel;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void BuildControls();
    void ПостроитьКонтролы(const char* windowName);
    void Warn(const std::string& text);
    std::string Message(const char* key, std::size_t limit = 0) const;
    void Limit(QLineEdit* field, int limit, const char* key);
    PatientFindEntries Entries() const;

    ArchiveWindowEnv env_;
};

}  // namespace archivedb
