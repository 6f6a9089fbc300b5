#pragma once
// What the two search dialogs over the viewer's lists share: the card's field names (so the
// card's language file gives their texts), the checks of the boxes while they are typed and
// when they are left, the one-box rule of the sex boxes, the pick lists of a folder's
// dictionaries, and Find and Cancel. Each dialog lays the fields out itself and leaves the
// ones it does not use in a hidden, disabled strip, so they always hand over blank.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <string>

#include "archiveviewer/search/find_criteria.h"
#include "archiveviewer/shell/viewer.h"
#include "workstation/exambook/search_fields.h"
#include "workstation/examstore/dictionary_record.h"

namespace archiveviewer::search {

// The dictionaries a dialog's pick lists show, in the order the lists are read.
enum Dictionary : int { kDiagnoses, kReferringDepartments, kReferredTo, kPhysicians, kRadiographers, kDictionaries };

class FindDialog : public QDialog {
  public:
    // The dialog answers through v.FindCriteria and v.FindConfirmed.
    FindDialog(Viewer& v, const char* objectName, QWidget* parent);

    // Field checks; `index` is the date row (DateRow) of the box.
    // The day boxes' handlers are the dialog's own where it needs other rules.
    virtual void Text_Day_Change(int index);
    virtual void Text_Day_LostFocus(int index);
    void Text_Month_Change(int index);
    void Text_Month_LostFocus(int index);
    void Text_Year_Change(int index);
    void Text_Year_LostFocus(int index);
    void Text_SurName_Change();
    void Text_Name_Change();
    void Text_SekondName_Change();
    void Text_Occupation_Change();
    void Text_Departam_Change();
    void Check_Sex_Click(int index) { sex.Check_Sex_Click(index); }

    // The boxes into the criteria; the diagnosis and X-ray date boxes are normalised in place.
    void ИзменитьСнимки();
    void Command_Find_Click();
    void Command_Cancel_Click();

    // The boxes as they stand (the hidden ones empty).
    FindEntries Entries() const;

    QGroupBox *Frame_Patient, *Frame_XRay, *Frame_AnalusisResult;
    QLineEdit *Text_SurName, *Text_Name, *Text_SekondName, *Text_Occupation, *Text_Departam, *Text_HistoryNumber;
    std::array<QLineEdit*, 3> Text_Day{}, Text_Month{}, Text_Year{};
    QLabel *Label_SurName, *Label_Name, *Label_SecondName, *Label_BirstDate, *Label9, *Label_Cont, *Label_Occupation,
        *Label_Depart, *Label_InDiagn, *Label_InInstit, *Label_HistoryNumber, *Label_ObjExam, *Label_ViewDirect,
        *Label_XRayDate, *Label_LaborPhysc, *Label_OutInstit, *Label_OutDiagn, *Label_DiagnDate, *Label_DiagnPhysc;
    QComboBox *Combo_Conting, *Combo_InDiag, *Combo_InInstit, *Combo_ObjExam, *Combo_ViewDirect, *Combo_LaborPhys,
        *Combo_OutInstit, *Combo_OutDiag, *Combo_PhysDiag;
    exambook::SexBoxes sex;
    exambook::ResultOptions results;
    QPushButton *Command_Find, *Command_Cancel;

  protected:
    // The card's language file applied to every control, the sex pictures, the Find caption
    // and "no data" option by the language, and the second name hidden by [VIEW] HideSecondName.
    void ПостроитьКонтролы(const char* windowName);
    // The five dictionaries of <folder>\Dat into the pick lists; false when one was so
    // damaged that the critical message was shown (the dialog then does not open).
    bool СоздатьСписки(const std::string& folder);
    // "!?" first, then the names in table order (a sorted combo sorts them); nothing chosen.
    static void FillNames(QComboBox* combo, const std::string* names, std::int32_t first, std::int32_t last,
                          bool sorted);
    // A sorted pick list shows its items in alphabetical order, case ignored.
    static void SortItems(QComboBox* combo);
    // Lays a box in the colour of its role: a beginning (light cyan) or unused (light red, disabled).
    static void MarkPrefix(QWidget* w);
    // A strip that is never shown, for the card's fields a dialog does not use.
    QWidget* HiddenStrip();

    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    // The day boxes' warning ([Mesages] String2038 of the data card), cut to 50 characters.
    virtual std::string DayWarning() const;
    // The data card's text of `key` in [Mesages], cut to `limit` characters (0: whole).
    std::string Message(const char* key, std::size_t limit = 0) const;

    Viewer& v_;
    std::array<examstore::DictionaryList, kDictionaries> lists_;
    std::array<std::int32_t, kDictionaries> counts_{};

  private:
    void Warn(const std::string& text);
    void Limit(QLineEdit* box, int limit, const char* key);
    int CurrentYear() const;  // of the local clock, at the moment of the check

    QWidget* strip_ = nullptr;
};

}  // namespace archiveviewer::search
