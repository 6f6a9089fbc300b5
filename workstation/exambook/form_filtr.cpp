/*
 * Gathers search criteria in a modal window and applies them to the exam list of the book. The
 * constructor only builds the controls; Form_Load then adds captions, dictionaries and the locks
 * the settings ask for, and must have returned true before the window is of use. Find and Mark
 * both turn the fields into one ExamFilterKey and test the store's records against it: Find
 * removes the rows that fail, Mark ticks the rows that pass. Records and rows are paired by exam
 * identifier, because their positions may differ. Both commands leave through Close, which takes
 * the wait cursor down again.
 */
#include "workstation/exambook/form_filtr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <unordered_map>

#include "core/control_text.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/codepage.h"
#include "workstation/exambook/book_colours.h"
#include "workstation/examstore/combo_box_qt.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/match_keys.h"

namespace exambook {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// A day, month and year group: the three fields side by side.
QWidget* DateGroup(QWidget* parent, QLineEdit*& day, QLineEdit*& month, QLineEdit*& year, int index) {
    auto* box = new QWidget(parent);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    // The number goes into the object names, as in "Text_Day(2)", and matches the index in the
    // Text_Day, Text_Month and Text_Year arrays: 0 is the birth date, 1 the diagnosis date, 2 the
    // image date.
    const std::string n = "(" + std::to_string(index) + ")";
    day = MakeSearchEdit(box, ("Text_Day" + n).c_str(), 2);
    month = MakeSearchEdit(box, ("Text_Month" + n).c_str(), 2);
    year = MakeSearchEdit(box, ("Text_Year" + n).c_str(), 4);
    day->setFixedWidth(32);
    month->setFixedWidth(32);
    year->setFixedWidth(52);
    l->addWidget(day);
    l->addWidget(month);
    l->addWidget(year);
    l->addStretch();
    return box;
}

void AddRow(QGridLayout* grid, QWidget* label, QWidget* field) {
    // An empty QGridLayout already reports one row, so the first pair lands in row 1 and row 0
    // stays empty. Each later pair goes below the last one.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

}  // namespace

// A missing list counts as empty: null gives "Count=0", a list of 25 rows "Count=25".
std::string CountPanelText(const ExamListView* list) { return "Count=" + std::to_string(list ? list->RowCount() : 0); }

Form_Filtr::Form_Filtr(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store,
                       ExamBook& book, FilterLinks links, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      s_(settings),
      store_(store),
      book_(book),
      links_(std::move(links)) {
    setObjectName("Form_Filtr");
    setWindowTitle("Filtration");
    setModal(true);
    // 808 by 532 pixels. The size has to be set before BuildControls, since BuildDataCardCopies
    // places its panel from width() and height().
    setFixedSize(12120 / 15, 7980 / 15);
    BuildControls();
}

void Form_Filtr::BuildControls() {
    auto* top = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout();
    top->addLayout(frames);

    Frame_Patient = MakeSearchFrame(this, "Frame_Patient", "Пациент");
    auto* pg = new QGridLayout(Frame_Patient);
    QWidget* P = Frame_Patient;
    Text_HistoryNumber = MakeSearchEdit(P, "Text_HistoryNumber", 10);
    AddRow(pg, MakeSearchLabel(P, "Label_HistoryNumber", "№ истории болезни"), Text_HistoryNumber);
    Combo_Conting = MakeSearchCombo(P, "Combo_Conting", false);
    for (int i = 0; i <= 9; ++i) Combo_Conting->addItem(QString::number(i));
    // Adding items to an empty combo selects the first one. Without this reset the window would
    // open with contingent 0 as a criterion.
    Combo_Conting->setCurrentIndex(-1);
    AddRow(pg, MakeSearchLabel(P, "Label_Cont", "Контингент"), Combo_Conting);
    Text_SurName = MakeSearchEdit(P, "Text_SurName", 30);
    AddRow(pg, MakeSearchLabel(P, "Label_SurName", "Фамилия"), Text_SurName);
    Text_Name = MakeSearchEdit(P, "Text_Name", 30);
    AddRow(pg, MakeSearchLabel(P, "Label_Name", "Имя"), Text_Name);
    Label_SecondName = MakeSearchLabel(P, "Label_SecondName", "Отчество");
    Text_SekondName = MakeSearchEdit(P, "Text_SekondName", 30);
    AddRow(pg, Label_SecondName, Text_SekondName);
    AddRow(pg, MakeSearchLabel(P, "Label_BirstDate", "Дата рождения"),
           DateGroup(P, Text_Day[0], Text_Month[0], Text_Year[0], 0));
    auto* sexBoxes = new QWidget(P);
    auto* sl = new QHBoxLayout(sexBoxes);
    sl->setContentsMargins(0, 0, 0, 0);
    // Make creates the check boxes, so it has to come before the loop that puts them in the
    // layout.
    sex.Make(sexBoxes);
    for (QCheckBox* b : sex.Check_Sex) sl->addWidget(b);
    sl->addStretch();
    AddRow(pg, MakeSearchLabel(P, "Label9", "Пол"), sexBoxes);
    Combo_Occupation = MakeSearchCombo(P, "Combo_Occupation", true);
    AddRow(pg, MakeSearchLabel(P, "Label_Occupation", "Профессия"), Combo_Occupation);
    Text_Departam = MakeSearchEdit(P, "Text_Departam", 10);
    AddRow(pg, MakeSearchLabel(P, "Label_Depart", "Отделение"), Text_Departam);
    Combo_InInstit = MakeSearchCombo(P, "Combo_InInstit", true, true);
    AddRow(pg, MakeSearchLabel(P, "Label_InInstit", "Направлен из"), Combo_InInstit);
    Combo_InDiag = MakeSearchCombo(P, "Combo_InDiag", true, true);
    AddRow(pg, MakeSearchLabel(P, "Label_InDiagn", "Предварительный диагноз"), Combo_InDiag);
    frames->addWidget(Frame_Patient, 3);

    auto* right = new QVBoxLayout();
    frames->addLayout(right, 2);
    Frame_XRay = MakeSearchFrame(this, "Frame_XRay", "Снимок");
    auto* xg = new QGridLayout(Frame_XRay);
    QWidget* X = Frame_XRay;
    Combo_ObjExam = MakeSearchCombo(X, "Combo_ObjExam", true, true);
    AddRow(xg, MakeSearchLabel(X, "Label_ObjExam", "Исследование"), Combo_ObjExam);
    Combo_ViewDirect = MakeSearchCombo(X, "Combo_ViewDirect", true);
    AddRow(xg, MakeSearchLabel(X, "Label_ViewDirect", "Проекция"), Combo_ViewDirect);
    AddRow(xg, MakeSearchLabel(X, "Label_ImageDate", "Дата снимка"),
           DateGroup(X, Text_Day[2], Text_Month[2], Text_Year[2], 2));
    Combo_LaborPhys = MakeSearchCombo(X, "Combo_LaborPhys", true);
    AddRow(xg, MakeSearchLabel(X, "Label_LaborPhysc", "Лаборант"), Combo_LaborPhys);
    right->addWidget(Frame_XRay);

    Frame_AnalusisResult = MakeSearchFrame(this, "Frame_AnalusisResult", "Результат анализа снимка");
    auto* ag = new QGridLayout(Frame_AnalusisResult);
    QWidget* A = Frame_AnalusisResult;
    results.Make(A);
    results.LayOut(ag);
    Combo_OutInstit = MakeSearchCombo(A, "Combo_OutInstit", true, true);
    Combo_OutDiag = MakeSearchCombo(A, "Combo_OutDiag", true, true);
    Combo_PhysDiag = MakeSearchCombo(A, "Combo_PhysDiag", true);
    Text_add = MakeSearchEdit(A, "Text_add", 4);
    auto* fields = new QGridLayout();
    // These fields get a grid of their own inside row 4 of the frame, across both columns, so the
    // row counting in AddRow does not depend on how results laid out its controls.
    ag->addLayout(fields, 4, 0, 1, 2);
    AddRow(fields, MakeSearchLabel(A, "Label_OutInstit", "Направлен в"), Combo_OutInstit);
    AddRow(fields, MakeSearchLabel(A, "Label_OutDiagn", "Окончательный диагноз:"), Combo_OutDiag);
    AddRow(fields, MakeSearchLabel(A, "Label_DiagnDate", "Дата диагноза:"),
           DateGroup(A, Text_Day[1], Text_Month[1], Text_Year[1], 1));
    AddRow(fields, MakeSearchLabel(A, "Label_DiagnPhysc", "Врач:"), Combo_PhysDiag);
    QLabel* addLabel = MakeSearchLabel(A, "Label_AddData", "Доп. данные");
    AddRow(fields, addLabel, Text_add);
    // Hidden until Form_Load finds AddAssOrPhys set to 1; the label goes with the field.
    Text_add->hide();
    addLabel->hide();
    right->addWidget(Frame_AnalusisResult);

    BuildDataCardCopies();

    auto* buttons = new QHBoxLayout();
    top->addLayout(buttons);
    Command_Find = MakeSearchButton(this, "Command_Find", "Find");
    Cmd_Mark = MakeSearchButton(this, "Cmd_Mark", "Mark");
    Command_ClearFields = MakeSearchButton(this, "Command_ClearFields", "Clear fields");
    Command_Cancel = MakeSearchButton(this, "Command_Cancel", "Cancel");
    Command_Find->setDefault(true);
    buttons->addStretch();
    for (QPushButton* b : {Command_Find, Cmd_Mark, Command_ClearFields, Command_Cancel}) buttons->addWidget(b);
    connect(Command_Find, &QPushButton::clicked, this, [this] { Command_Find_Click(); });
    connect(Cmd_Mark, &QPushButton::clicked, this, [this] { Cmd_Mark_Click(); });
    connect(Command_ClearFields, &QPushButton::clicked, this, [this] { Command_ClearFields_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { Command_Cancel_Click(); });
}

void Form_Filtr::BuildDataCardCopies() {
    // Beyond the window's right edge and never shown: no criterion reads these fields.
    Picture_DataCopies = new QWidget(this);
    Picture_DataCopies->setObjectName("Picture_DataCopies");
    auto* grid = new QGridLayout(Picture_DataCopies);
    for (const char* name : {"Combo_Adress", "Combo_TelephonePat", "Combo_AddData"})
        grid->addWidget(MakeSearchCombo(Picture_DataCopies, name, true), grid->rowCount(), 0);
    for (const char* name : {"Text_Palat", "Text_MedAlerts", "Text_JalPatient", "Text_ReduceHistory"})
        grid->addWidget(MakeSearchEdit(Picture_DataCopies, name), grid->rowCount(), 0);
    Picture_DataCopies->setEnabled(false);
    // The panel is in no layout, so this position stays: with a window 808 pixels wide it starts
    // at 816.
    Picture_DataCopies->setGeometry(width() + 8, 0, 200, height());
    Picture_DataCopies->hide();
}

// Returns false when loading a dictionary asked for the program to end; the steps after the lists
// are then skipped. The work path is taken first because СоздатьСписки builds its file names from
// it.
bool Form_Filtr::Form_Load() {
    workPath_ = ctx_.WorkPath;
    ПостроитьКонтролы("Form_DataExam");
    СоздатьКомбоИсследования();
    СоздатьКомбоПрочие();
    if (!СоздатьСписки()) return false;
    if (s_.AddAssOrPhys == 1) {
        Text_add->show();
        // The label is a local of BuildControls with no member pointing to it, so it is found by
        // its object name.
        if (QWidget* l = findChild<QWidget*>("Label_AddData")) l->show();
    }
    // Compared in upper case, so "Rus" and "RUS" both match. It comes after ApplySearchLanguage,
    // so this caption is the one that stays.
    if (platform::UpperText(ctx_.LangCode) == "RUS") Cmd_Mark->setText(U("Маркировать"));
    return true;
}

// The language texts are applied first, then fields are locked by the settings. Text_SekondName
// can be locked by either of two settings, but only ViewerSecNameOrID also hides it.
void Form_Filtr::ПостроитьКонтролы(const char* windowName) {
    ApplySearchLanguage(ctx_, *this, windowName, results.Option_NoData, Label_SecondName, Text_SekondName);
    if (s_.AddAssOrPhys == 0) LockField(Text_add);
    if (core::IniGetInt(ctx_, "VIEW", "SekNameOrExam", 0) == 1) LockField(Text_SekondName);
    if (s_.ViewerSecNameOrID == 1) {
        LockField(Text_SekondName);
        Text_SekondName->hide();
    }
}

void Form_Filtr::СоздатьКомбоИсследования() {
    Combo_ObjExam->clear();
    Combo_ViewDirect->clear();
    // The tables hold every slot; those beyond the catalogue's count are empty.
    for (const std::string& c : book_.texts.ExamCaptions)
        if (!core::TrimAtControl(c).empty()) Combo_ObjExam->addItem(QString::fromStdString(core::TrimAtControl(c)));
    for (const std::string& c : book_.texts.ProjectionCaptions)
        if (!core::TrimAtControl(c).empty())
            Combo_ViewDirect->addItem(QString::fromStdString(core::TrimAtControl(c)));
    // Undoes the selection of the first item that filling causes, so that neither combo starts as
    // a criterion.
    Combo_ObjExam->setCurrentIndex(-1);
    Combo_ViewDirect->setCurrentIndex(-1);
}

// Each entry refers to the store's own list and count, so loading here renews what the rest of the
// program sees through store_. The diagnosis file is loaded once and fills both diagnosis combos.
bool Form_Filtr::СоздатьСписки() {
    struct List {
        const char* file;
        examstore::DictionaryList& list;
        std::int32_t& count;
        const char* prompt;
        std::vector<QComboBox*> boxes;
    } lists[] = {
        {"diag.dat", store_.DiagList, store_.DiagCount, "String2017", {Combo_InDiag, Combo_OutDiag}},
        {"depin.dat", store_.DepInList, store_.DepInCount, "String2018", {Combo_InInstit}},
        {"depout.dat", store_.DepOutList, store_.DepOutCount, "String2019", {Combo_OutInstit}},
        {"phys.dat", store_.PhysList, store_.PhysCount, "String2020", {Combo_PhysDiag}},
        {"lab.dat", store_.LabList, store_.LabCount, "String2021", {Combo_LaborPhys}},
    };
    for (List& l : lists) {
        std::int32_t result = 0;
        const std::string prompt = core::LangText(ctx_, "Form_DataExam", "Mesages", l.prompt);
        // Only EndProgram stops the work, leaving the remaining lists unloaded. After any other
        // outcome the combos are filled with what the list then holds; result is not looked at.
        if (examstore::ListFileLoad(ctx_, store_, workPath_ + "\\Dat\\" + l.file, prompt, l.list, l.count,
                                    result) == examstore::ListLoadEnd::EndProgram)
            return false;
        for (QComboBox* b : l.boxes) {
            // A wrapper that lets FillComboWithList work on a Qt combo; it is needed only for this
            // one call.
            examstore::QtComboBox box(*b);
            examstore::FillComboWithList(box, l.list, l.count);
        }
    }
    return true;
}

void Form_Filtr::СоздатьКомбоПрочие() {
    Combo_Occupation->clear();
    // Without the setting the count is -1, the loop does not run and the combo stays empty.
    const std::int32_t n = core::IniGetInt(ctx_, "Occupations", "OccupNum", -1);
    for (std::int32_t i = 0; i < n; ++i) {
        // Keys have at least two digits: Occup00, Occup09, Occup10. A key that is missing within
        // the count still adds an item, with empty text.
        const std::string key = std::string("Occup") + (i < 10 ? "0" : "") + std::to_string(i);
        Combo_Occupation->addItem(QString::fromStdString(core::IniGetStrSave(ctx_, "Occupations", key, "")));
    }
    Combo_Occupation->setCurrentIndex(-1);
}

// Reads the fields as they stand now and changes none of them, so Find and Mark build the same key
// from the same input.
examstore::ExamFilterKey Form_Filtr::СоздатьШаблонФильтрации() const {
    using examstore::DayOrMonthCriterion;
    examstore::ExamFilterKey t;
    t.examination = FieldKeyText(Combo_ObjExam);
    t.projection = FieldKeyText(Combo_ViewDirect);
    t.imageDay = DayOrMonthCriterion(FieldKeyText(Text_Day[2]));
    t.imageMonth = DayOrMonthCriterion(FieldKeyText(Text_Month[2]));
    t.imageYear = FieldKeyText(Text_Year[2]);
    // Left empty unless the setting is 1, so text in a field the user is not shown cannot narrow
    // the search.
    t.extraText = s_.AddAssOrPhys == 1 ? FieldKeyText(Text_add) : "";
    t.radiographer = FieldKeyText(Combo_LaborPhys);
    t.surname = FieldKeyText(Text_SurName);
    t.firstName = FieldKeyText(Text_Name);
    t.secondName = FieldKeyText(Text_SekondName);
    t.birthDay = DayOrMonthCriterion(FieldKeyText(Text_Day[0]));
    t.birthMonth = DayOrMonthCriterion(FieldKeyText(Text_Month[0]));
    t.birthYear = FieldKeyText(Text_Year[0]);
    t.sex = sex.Criterion();
    t.contingent = FieldKeyText(Combo_Conting);
    t.historyNumber = FieldKeyText(Text_HistoryNumber);
    t.occupation = FieldKeyText(Combo_Occupation);
    t.referring = FieldKeyText(Combo_InInstit);
    t.department = FieldKeyText(Text_Departam);
    t.supposedDiag = FieldKeyText(Combo_InDiag);
    t.analysisResult = results.Criterion();
    t.referredTo = FieldKeyText(Combo_OutInstit);
    t.finalDiag = FieldKeyText(Combo_OutDiag);
    t.diagDay = DayOrMonthCriterion(FieldKeyText(Text_Day[1]));
    t.diagMonth = DayOrMonthCriterion(FieldKeyText(Text_Month[1]));
    t.diagYear = FieldKeyText(Text_Year[1]);
    t.physician = FieldKeyText(Combo_PhysDiag);
    // Works on the finished key, so it has to stay after the last assignment.
    examstore::FitFilterKey(t);
    return t;
}

void Form_Filtr::Command_Find_Click() {
    ExamListView* list = book_.Panel().ListView_Exam;
    if (!list) return Close();
    // Close switches the cursor back, so a way out added after this line has to go through it too.
    if (book_.window) book_.window->SetWaitCursor(true);
    list->hide();
    const int before = list->RowCount();
    // Built once before the loop: the fields cannot change while it runs, and reading them again
    // for thousands of records would be waste.
    const examstore::ExamFilter filter(СоздатьШаблонФильтрации());
    // Rows by identifier, found once: the book may hold 9,999 of them.
    std::unordered_map<std::string, int> rowOf;
    // Column 11 holds the exam identifier. emplace keeps the first row when an identifier occurs
    // twice, so a later duplicate is never looked up.
    for (int r = 0; r < before; ++r) rowOf.emplace(list->Text(r, 11), r);
    std::vector<int> gone;
    for (std::int32_t i = 0; i < store_.ExamCount; ++i) {
        // Records that match are passed over, since only the failing ones are collected. The size
        // test guards the access to ExamList below in case ExamCount is larger than the vector.
        if (std::size_t(i) >= store_.ExamList.size() ||
            filter.Matches(store_, book_.texts.ExamCaptions, book_.texts.ProjectionCaptions, i))
            continue;
        auto it = rowOf.find(core::TrimAtControl(store_.ExamList[std::size_t(i)].ExamId));
        // A record without a row is ignored, for instance one an earlier Find removed. Find only
        // takes rows out at this point, so a second search narrows what the first one left.
        if (it != rowOf.end()) gone.push_back(it->second);
    }
    // Done in one call, because removing rows one at a time would shift the row numbers gathered
    // in gone. They are in store order, which need not be ascending.
    list->RemoveRows(gone);
    auto warn = [&](const char* text) {
        // Without a message service the text is dropped and the rest runs the same.
        if (ctx_.messages) ctx_.messages->Show(text, "Lumbra", MsgIcon::Warning, MsgButtons::Ok);
    };
    // Three outcomes. Of 40 rows, 40 removed leaves an empty list and the first branch; 25 removed
    // leaves 15 and the filtered state; none removed means everything matched. A list that was
    // empty from the start also takes the first branch.
    if (list->RowCount() == 0) {
        warn("Data is not found!");
        store_.ExamListFiltered = false;
        SetListBack(list, kNothingFilteredBack);
        if (links_.setBlinkTimer) links_.setBlinkTimer(false);
        book_.ОбновитьСписок(1);
    } else if (!gone.empty() && list->RowCount() != before) {
        SetListBack(list, kFilteredBack);
        list->viewport()->update();
        store_.ExamListFiltered = true;
        // Row 0 exists here, as the empty list was dealt with above. The click handler is called
        // directly so that the book follows the newly selected exam.
        book_.SelectRow(0);
        book_.ListView_Exam_ItemClick(0);
        if (links_.setBlinkTimer) links_.setBlinkTimer(true);
        if (links_.enableTemplateButtons)
            links_.enableTemplateButtons(core::IniGetIntSave(ctx_, "VIEW", "ShowComboPat_forFiltered", 0) == 1);
    } else {
        warn("All data correspond to preset criterion!");
        store_.ExamListFiltered = false;
        SetListBack(list, kNothingFilteredBack);
        if (links_.setBlinkTimer) links_.setBlinkTimer(false);
    }
    // Taken last, so the panel gives the number of rows after the removal and after any
    // ОбновитьСписок.
    if (links_.setCountPanel) links_.setCountPanel(CountPanelText(list));
    Close();
}

// The counterpart of Find: matching rows get their check mark and no row is removed. Marks already
// there are not cleared, so several runs with different criteria add up. The filtered flag, the
// list's background and the count panel stay as they are.
void Form_Filtr::Cmd_Mark_Click() {
    ExamListView* list = book_.Panel().ListView_Exam;
    if (!list) return Close();
    if (book_.window) book_.window->SetWaitCursor(true);
    const examstore::ExamFilter filter(СоздатьШаблонФильтрации());
    std::unordered_map<std::string, int> rowOf;
    for (int r = 0; r < list->RowCount(); ++r) rowOf.emplace(list->Text(r, 11), r);
    for (std::int32_t i = 0; i < store_.ExamCount; ++i) {
        if (!filter.Matches(store_, book_.texts.ExamCaptions, book_.texts.ProjectionCaptions, i)) continue;
        // Matching records that have no row, for example after a Find, are skipped.
        auto it = rowOf.find(core::TrimAtControl(store_.ExamList[std::size_t(i)].ExamId));
        if (it != rowOf.end()) list->Model().SetChecked(it->second, true);
    }
    Close();
}

// Puts the criteria back to their start state and leaves the window open; the exam list itself is
// not touched.
void Form_Filtr::Command_ClearFields_Click() {
    for (QLineEdit* e : {Text_SurName, Text_Name, Text_SekondName, Text_HistoryNumber, Text_Departam, Text_add})
        e->clear();
    for (int i = 0; i < 3; ++i) {
        Text_Day[i]->clear();
        Text_Month[i]->clear();
        Text_Year[i]->clear();
    }
    for (QComboBox* c : {Combo_Conting, Combo_Occupation, Combo_InInstit, Combo_InDiag, Combo_ObjExam,
                         Combo_ViewDirect, Combo_LaborPhys, Combo_OutInstit, Combo_OutDiag, Combo_PhysDiag}) {
        c->setCurrentIndex(-1);
        // Index -1 drops a picked item, while text typed by hand belongs to no item and is cleared
        // separately. The test is there because a combo that is not editable has no text line to
        // clear.
        if (c->isEditable()) c->clearEditText();
    }
    // The result options and the sex boxes are put in a definite state instead of being emptied:
    // Option_NoData chosen, and the first sex box ticked alone.
    results.Option_NoData->setChecked(true);
    sex.Check_Sex[0]->setChecked(true);
    sex.Check_Sex[1]->setChecked(false);
    sex.Check_Sex[2]->setChecked(false);
    if (ctx_.LangCode == "Rus") Text_SurName->setFocus();
    // When both conditions hold, the later call wins and the history number gets the focus.
    if (s_.ViewerSecNameOrID == 1) Text_HistoryNumber->setFocus();
}

// Ends the dialog with accept and not QWidget::close. The cursor is reset even if it was never
// set, as when there is no list to search.
void Form_Filtr::Close() {
    if (book_.window) book_.window->SetWaitCursor(false);
    accept();
}

}  // namespace exambook
