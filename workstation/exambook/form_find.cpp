/*
 * Turns the fields of a search window into a fixed-width template and compares it with a key built
 * from each book row in turn. The constructor just creates and connects the widgets; Form_Load
 * must follow to set the texts, apply the station settings and fill the institution list. Both
 * search buttons end in FindFrom and differ in the starting row alone. The search position is not
 * kept here: it is the current row of the book's list, so a selection made there moves the point
 * from which Find next goes on.
 */
#include "workstation/exambook/form_find.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/control_text.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/codepage.h"
#include "workstation/examstore/combo_box_qt.h"
#include "workstation/examstore/dictionary_file.h"

namespace exambook {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The row count is read once, before either widget goes in, because adding the label already makes
// the grid one row longer. Reading it again for the field would put the field a row below its
// label.
void AddRow(QGridLayout* grid, QWidget* label, QWidget* field) {
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

}  // namespace

// The context, settings, store and book are held by reference, so they must outlive the window.
Form_Find::Form_Find(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store,
                     ExamBook& book, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      s_(settings),
      store_(store),
      book_(book) {
    setObjectName("Form_Find");
    setWindowTitle("Find");
    setModal(false);
    // Showing the window leaves the keyboard focus where it was; with the non-modal setting, the
    // book stays usable while the search window is open.
    setAttribute(Qt::WA_ShowWithoutActivating);
    BuildControls();
}

void Form_Find::BuildControls() {
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    top->addLayout(grid);
    Text_SurName = MakeSearchEdit(this, "Text_SurName");
    AddRow(grid, MakeSearchLabel(this, "Label_SurName", "Фамилия"), Text_SurName);
    Text_Name = MakeSearchEdit(this, "Text_Name");
    AddRow(grid, MakeSearchLabel(this, "Label_Name", "Имя"), Text_Name);
    Label_SecondName = MakeSearchLabel(this, "Label_SecondName", "Отчество");
    Text_SekondName = MakeSearchEdit(this, "Text_SekondName");
    AddRow(grid, Label_SecondName, Text_SekondName);
    auto* birth = new QWidget(this);
    auto* bl = new QHBoxLayout(birth);
    bl->setContentsMargins(0, 0, 0, 0);
    Text_Year0 = MakeSearchEdit(birth, "Text_Year(0)", 4);
    Text_Year0->setFixedWidth(52);
    bl->addWidget(Text_Year0);
    bl->addWidget(MakeSearchLabel(birth, "Label9", "Пол"));
    sex.Make(birth);
    for (QCheckBox* b : sex.Check_Sex) bl->addWidget(b);
    bl->addStretch();
    AddRow(grid, MakeSearchLabel(this, "Label_BirstDate", "Дата рождения"), birth);
    Combo_Conting = MakeSearchCombo(this, "Combo_Conting", false);
    // Each item's text equals its index, one digit from 0 to 9, which fits the one-character
    // contingent field of the template.
    for (int i = 0; i <= 9; ++i) Combo_Conting->addItem(QString::number(i));
    // A filled combo would otherwise show its first item, and contingent 0 would become a
    // criterion that nobody chose.
    Combo_Conting->setCurrentIndex(-1);
    AddRow(grid, MakeSearchLabel(this, "Label_Cont", "Контингент"), Combo_Conting);
    Combo_InInstit = MakeSearchCombo(this, "Combo_InInstit", true, true);
    AddRow(grid, MakeSearchLabel(this, "Label_InInstit", "Направлен из"), Combo_InInstit);
    Text_add = MakeSearchEdit(this, "Text_add", 4);
    AddRow(grid, MakeSearchLabel(this, "Label_AddData", "Доп. данные"), Text_add);

    Frame_AnalusisResult = MakeSearchFrame(this, "Frame_AnalusisResult", "Результат анализа снимка");
    auto* ag = new QGridLayout(Frame_AnalusisResult);
    results.Make(Frame_AnalusisResult);
    results.LayOut(ag);
    top->addWidget(Frame_AnalusisResult);

    Label_Message = MakeSearchLabel(this, "Label_Message", "");
    Label_Message->setStyleSheet("color: red;");
    top->addWidget(Label_Message);
    auto* buttons = new QHBoxLayout();
    top->addLayout(buttons);
    Command_FindErste = MakeSearchButton(this, "Command_FindErste", "Find first");
    Command_FindNext = MakeSearchButton(this, "Command_FindNext", "Find next");
    Command_Cancel = MakeSearchButton(this, "Command_Cancel", "Cancel");
    Command_FindErste->setDefault(true);
    for (QPushButton* b : {Command_FindErste, Command_FindNext, Command_Cancel}) buttons->addWidget(b);
    // The card's examination day lies on a strip outside the window: it stays empty.
    auto* strip = new QWidget(this);
    // The strip is in no layout and hidden, and a child of a hidden widget is not shown either.
    // The day field therefore exists for the template to read, but cannot be typed into.
    strip->hide();
    Text_Day2 = MakeSearchEdit(strip, "Text_Day(2)", 2);

    connect(Command_FindErste, &QPushButton::clicked, this, [this] { Command_FindErste_Click(); });
    connect(Command_FindNext, &QPushButton::clicked, this, [this] { Command_FindNext_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { Command_Cancel_Click(); });
    connect(Text_SurName, &QLineEdit::textChanged, this, [this] { LimitName(Text_SurName, false); });
    connect(Text_Name, &QLineEdit::textChanged, this, [this] { LimitName(Text_Name, true); });
    connect(Text_SekondName, &QLineEdit::textChanged, this, [this] { LimitName(Text_SekondName, false); });
}

// Returns false when the dictionary load asks for the program to end; the caller has to act on it.
// The labels come first, under the data card's window name, so both windows take their texts from
// the same language section.
bool Form_Find::Form_Load() {
    ПостроитьКонтролы("Form_DataExam");
    Label_Message->clear();
    if (s_.AddAssOrPhys == 0) LockField(Text_add);
    // Either the INI value or the station setting is enough to hide the second name. The template
    // still reads the hidden field, which stays empty because the user cannot reach it.
    if (core::IniGetInt(ctx_, "VIEW", "SekNameOrExam", 0) == 1 || s_.ViewerSecNameOrID == 1) {
        Text_SekondName->hide();
        Label_SecondName->hide();
    }
    return СоздатьСписки();
}

void Form_Find::ПостроитьКонтролы(const char* windowName) {
    ApplySearchLanguage(ctx_, *this, windowName, results.Option_NoData, Label_SecondName, Text_SekondName);
    const bool rus = ctx_.LangCode == "Rus";
    Command_FindErste->setText(U(rus ? "Найти первый" : "Find first"));
    Command_FindNext->setText(U(rus ? "Найти следующий" : "Find next"));
}

// Loads the institutions into the store's own list and count, not into a copy, and fills the combo
// from there. EndProgram is the one outcome treated as failure; after any other, the combo is
// filled with what the store holds.
bool Form_Find::СоздатьСписки() {
    std::int32_t result = 0;
    const std::string prompt = core::LangText(ctx_, "Form_DataExam", "Mesages", "String2018");
    if (examstore::ListFileLoad(ctx_, store_, ctx_.WorkPath + "\\Dat\\depin.dat", prompt, store_.DepInList,
                                store_.DepInCount, result) == examstore::ListLoadEnd::EndProgram)
        return false;
    examstore::QtComboBox box(*Combo_InInstit);
    examstore::FillComboWithList(box, store_.DepInList, store_.DepInCount);
    return true;
}

// The widths must agree with those of the row keys, since MatchFindRow compares the two structures
// field by field. A new criterion has to be added both here and in the row key.
examstore::FindRowKey Form_Find::СоздатьШаблонПоиска() const {
    using examstore::FixedWidth;
    examstore::FindRowKey t;
    t.analysisResult = results.Criterion();
    t.contingent = FixedWidth(FieldKeyText(Combo_Conting), 1);
    t.institution = FixedWidth(FieldKeyText(Combo_InInstit), examstore::kFindInstitutionWidth);
    t.sex = sex.Criterion();
    t.imageDay = FixedWidth(FieldKeyText(Text_Day2), examstore::kFindDayWidth);
    t.firstName = FixedWidth(FieldKeyText(Text_Name), examstore::kFindNameWidth);
    t.secondName = FixedWidth(FieldKeyText(Text_SekondName), examstore::kFindNameWidth);
    t.surname = FixedWidth(FieldKeyText(Text_SurName), examstore::kFindSurnameWidth);
    // The extra text counts in mode 1 only; in any other mode a blank of the same width goes in,
    // whatever the field holds.
    t.extraText = FixedWidth(s_.AddAssOrPhys == 1 ? FieldKeyText(Text_add) : "", examstore::kFindExtraWidth);
    t.birthYear = FixedWidth(FieldKeyText(Text_Year0), examstore::kFindYearWidth);
    return t;
}

// The template and the display texts are prepared once before the loop, so one search uses the
// same criteria for all rows. With `first` at or past the row count the loop does not run and the
// not-found message appears: in a book of 5 rows with row 4 current, Find next starts at 5.
bool Form_Find::FindFrom(int first) {
    Label_Message->clear();
    ExamListView* list = book_.Panel().ListView_Exam;
    if (!list) return false;
    const examstore::FindRowKey tmpl = СоздатьШаблонПоиска();
    examstore::FindRowTexts texts;
    texts.UnknownEntryText = book_.texts.UnknownEntryText;
    texts.SexText1 = book_.texts.SexText1;
    texts.SexText2 = book_.texts.SexText2;
    texts.ExamTypeTexts = book_.texts.ExamTypeTexts;
    texts.SekNameOrExam = core::IniGetInt(ctx_, "VIEW", "SekNameOrExam", 0);
    texts.ViewerSecNameOrID = s_.ViewerSecNameOrID;
    texts.AddAssOrPhys = s_.AddAssOrPhys;
    for (int row = first; row < list->RowCount(); ++row) {
        examstore::FindRowKey key;
        examstore::BuildFindRowKey(*list, row, texts, key);
        // -1 means that the row matches; any other result sends the loop on to the next row.
        if (examstore::MatchFindRow(key, tmpl) != -1) continue;
        // The row is selected first, then handled as if it had been clicked. Find next relies on
        // the current row having moved here, or it would find the same row again.
        book_.SelectRow(row);
        book_.ListView_Exam_ItemClick(row);
        return true;
    }
    Label_Message->setText(U(platform::UpperText(ctx_.LangCode) == "RUS" ? "Данные не найдены!" : "Data is not found!"));
    return false;
}

void Form_Find::Command_FindErste_Click() { FindFrom(0); }

void Form_Find::Command_FindNext_Click() {
    ExamListView* list = book_.Panel().ListView_Exam;
    // With no list, no rows or no current row there is nothing to continue from, so the click does
    // nothing and a message already shown stays.
    if (!list || list->RowCount() == 0 || list->CurrentRow() < 0) return;
    FindFrom(list->CurrentRow() + 1);
}

// Runs on every text change, pasted text included: 50 characters are cut to the first 30. The
// setText at the end fires textChanged again, but that nested call finds 30 characters and returns
// at once, so the recursion stops after one step.
void Form_Find::LimitName(QLineEdit* field, bool warn) {
    if (field->text().size() <= kFindNameLength) return;
    if (warn) {
        if (ctx_.messages)
            ctx_.messages->Show(core::LangText(ctx_, "Form_DataExam", "Mesages", "String2025"), "Lumbra",
                                MsgIcon::Warning, MsgButtons::Ok);
    } else {
        QApplication::beep();
        // The second beep comes 200 ms later through the event loop, without blocking typing. Its
        // lambda captures nothing, so it may still run after the window is gone.
        QTimer::singleShot(200, [] { QApplication::beep(); });
    }
    field->setText(field->text().left(kFindNameLength));
}

}  // namespace exambook
