#pragma once
// Form_Find: a small window above the others that finds the first book row, or the next
// one after the selected row, of the patient typed in; it never wraps round to the top.
#include <QDialog>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/exambook/search_fields.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/examstore/match_keys.h"

namespace exambook {

inline constexpr int kFindNameLength = 30;

class Form_Find : public QDialog {
  public:
    Form_Find(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store, ExamBook& book,
              QWidget* parent = nullptr);

    bool Form_Load();
    void ПостроитьКонтролы(const char* windowName);
    bool СоздатьСписки();
    examstore::FindRowKey СоздатьШаблонПоиска() const;
    void Command_FindErste_Click();
    void Command_FindNext_Click();
    void Command_Cancel_Click() { close(); }

    QLineEdit *Text_SurName, *Text_Name, *Text_SekondName, *Text_Year0, *Text_add, *Text_Day2;
    QLabel *Label_SecondName, *Label_Message;
    QComboBox *Combo_Conting, *Combo_InInstit;
    QGroupBox* Frame_AnalusisResult;
    SexBoxes sex;
    ResultOptions results;
    QPushButton *Command_FindErste, *Command_FindNext, *Command_Cancel;

  private:
    void BuildControls();
    // Finds from `first` to the last row; false when no row matched.
    bool FindFrom(int first);
    // The name fields keep 30 characters; the first name warns with the card's message.
    void LimitName(QLineEdit* field, bool warn);

    core::AppContext& ctx_;
    core::StationSettings& s_;
    examstore::ExamStore& store_;
    ExamBook& book_;
};

}  // namespace exambook
