#pragma once
// Form_Filtr: narrows the book to the examinations that meet the criteria typed in the
// card's fields (Find), or ticks their rows (Mark). The records are never changed; the full
// book comes back with Restore, Refresh book or a new examination.
#include <QDialog>
#include <functional>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/exambook/search_fields.h"
#include "workstation/examstore/exam_filter.h"
#include "workstation/examstore/exam_store.h"

namespace exambook {

// What the filter changes in the main window beside the book.
struct FilterLinks {
    std::function<void(bool on)> setBlinkTimer;                // Timer_DataIsFiltred
    std::function<void(const std::string& text)> setCountPanel;  // panel 5 of StatusBar1
    // Command_TemplateNorm, and with withTemplates Combo_Template and Command_InsertTemplateText.
    std::function<void(bool withTemplates)> enableTemplateButtons;
};

// "Count=" and the book's row count, as panel 5 shows it.
std::string CountPanelText(const ExamListView* list);

class Form_Filtr : public QDialog {
  public:
    Form_Filtr(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store, ExamBook& book,
               FilterLinks links, QWidget* parent = nullptr);

    // False when a dictionary could not be read and the program is to end.
    bool Form_Load();
    void ПостроитьКонтролы(const char* windowName);
    void СоздатьКомбоИсследования();
    bool СоздатьСписки();
    void СоздатьКомбоПрочие();
    examstore::ExamFilterKey СоздатьШаблонФильтрации() const;

    void Command_Find_Click();
    void Cmd_Mark_Click();
    void Command_ClearFields_Click();
    void Command_Cancel_Click() { reject(); }

    QGroupBox *Frame_Patient, *Frame_XRay, *Frame_AnalusisResult;
    QLineEdit *Text_HistoryNumber, *Text_SurName, *Text_Name, *Text_SekondName, *Text_Departam, *Text_add;
    QLineEdit* Text_Day[3];
    QLineEdit* Text_Month[3];
    QLineEdit* Text_Year[3];
    QComboBox *Combo_Conting, *Combo_Occupation, *Combo_InInstit, *Combo_InDiag, *Combo_ObjExam, *Combo_ViewDirect,
        *Combo_LaborPhys, *Combo_OutInstit, *Combo_OutDiag, *Combo_PhysDiag;
    QLabel* Label_SecondName;
    SexBoxes sex;
    ResultOptions results;
    QPushButton *Command_Find, *Cmd_Mark, *Command_ClearFields, *Command_Cancel;
    // Disabled copies of data-card fields, outside the visible area; they take no part.
    QWidget* Picture_DataCopies = nullptr;

  private:
    void BuildControls();
    void BuildDataCardCopies();
    void Close();

    core::AppContext& ctx_;
    core::StationSettings& s_;
    examstore::ExamStore& store_;
    ExamBook& book_;
    FilterLinks links_;
    std::string workPath_;
};

}  // namespace exambook
