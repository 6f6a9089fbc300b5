#pragma once
// The search in the archives: every examination the archive writer has moved onto an
// archive disc, filtered by patient and examination data; a double click shows the row's
// report text and small preview, which stay in the big-examinations folder. The window
// only reads the database and the previews.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <string>

#include "platform/db/database.h"
#include "workstation/archivedb/archive_search.h"
#include "workstation/archivedb_windows/archive_window_env.h"
#include "workstation/archivedb_windows/captioned_grid.h"
#include "workstation/exambook/search_fields.h"

namespace archivedb {

// The header keys of the 21 columns, in table order; the captions are "<key>_T" of
// [ListView] of the archive viewer's language file.
extern const std::array<const char*, kArchiveColumnCount> kArchiveColumnKeys;

class Form_ArhDataMDB : public QDialog {
  public:
    explicit Form_ArhDataMDB(ArchiveWindowEnv env, QWidget* parent = nullptr);
    ~Form_ArhDataMDB() override;

    // The load: texts, lists, the database opened and all rows bound. False after the
    // critical message of a database that could not be opened: the window is not shown.
    // A missing database says so and the window closes itself once shown.
    bool Form_Load();

    void Command_Find_Click();
    void Command_ClearFields_Click();
    void Check_Sex_Click(int index);
    void DBGrid1_Click();
    void DBGrid1_DblClick();
    void DBGrid1_HeadClick(int column);
    void ИзменитьСнимки();
    void Find();
    void ПостроитьКонтролы();
    void УстановитьДлиныЛиста();
    void СохранитьДлиныЛиста();
    void Выход();

    QGroupBox* Frame_Patient;
    QLineEdit* Text_SurName;
    QLineEdit* Text_Name;
    QLineEdit* Text_SekondName;
    QLineEdit* Text_Year0;
    QLabel* Label_SurName;
    QLabel* Label_Name;
    QLabel* Label_SecondName;
    QLabel* Label_BirstDate;
    exambook::SexBoxes sex;
    QGroupBox* Frame_XRay;
    QComboBox* Combo_ObjExam;
    QComboBox* Combo_ViewDirect;
    QPushButton* Command_Find;
    QPushButton* Command_ClearFields;
    QPushButton* Command_Cancel;
    QPushButton* Command1;
    CaptionedGrid* DBGrid1;
    QTreeWidget* ListView1;
    QLabel* Image_BMPS;
    QTextEdit* RText_TXT;
    QTimer* Timer1;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

  private:
    void BuildControls();
    void ПостроитьКонтролыForm(const char* windowName);
    void СоздатьКомбоИсследования();
    bool ЗагрузитьСписокСнимков();
    void LimitField(QLineEdit* field, const char* key);
    std::string WidthFile() const;

    ArchiveWindowEnv env_;
    platform::db::Database db_;
    std::string catalogueFolder_;
    ArchivePreviews previews_;
    bool closed_ = false;
};

}  // namespace archivedb
