/*
 * Creates the fields shared by the search dialogs, checks them while they are typed and when they
 * are left, and turns them into search criteria. A derived dialog places the controls, then
 * applies the texts with ПостроитьКонтролы and loads the dictionaries with СоздатьСписки. Typing
 * reaches the checks through textChanged, and leaving a date box reaches them through the event
 * filter. Find normalises two of the date rows, reads the boxes through Entries and stores the
 * result in the Viewer, where FindConfirmed tells Find (-1) from Cancel (0).
 */
#include "archiveviewer/search/form_find_fields.h"

#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <algorithm>
#include <functional>

#include "archiveviewer/shell/viewer_lists.h"
#include "archiveviewer/shell/viewer_messages.h"
#include "core/apply_language.h"
#include "core/control_text.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "core/utf8_chars.h"
#include "platform/sys/clock.h"
#include "workstation/archivedb/entry_checks.h"
#include "workstation/pictures/sex_box_faces.h"

namespace archiveviewer::search {

using archivedb::EntryCheck;
using archivedb::EntryVerdict;
using exambook::MakeSearchCombo;
using exambook::MakeSearchEdit;
using exambook::MakeSearchLabel;

namespace {

// The literals are UTF-8, Cyrillic captions included, so they are decoded explicitly.
QString U(const char* s) { return QString::fromUtf8(s); }

std::string Text(const QLineEdit* e) { return e->text().toStdString(); }

// The dialogs' colours, given in the platform's 0x00BBGGRR form.
constexpr const char* kPrefixColour = "background-color: #C0FFFF;";

// What the check says is done to the box; the warning comes first.
void Apply(QLineEdit* box, const EntryCheck& check, const std::function<void()>& warn) {
    // Called from the change handlers too, so setText and clear can emit textChanged and run the
    // same check again on the new text; that ends once the check accepts it. WarnRefocus leaves
    // the text alone and only brings the user back to the box.
    switch (check.verdict) {
        case EntryVerdict::Accept:
            return;
        case EntryVerdict::WarnCut:
            warn();
            box->setText(QString::fromStdString(check.text));
            return;
        case EntryVerdict::WarnEmpty:
            warn();
            box->clear();
            return;
        case EntryVerdict::WarnRefocus:
            warn();
            box->setFocus();
            return;
    }
}

}  // namespace

// A clock supplied in the context takes precedence over the system clock. The year is read anew
// for each check, so a dialog left open over New Year follows the change.
int FindDialog::CurrentYear() const {
    return (v_.ctx.clock ? v_.ctx.clock->Now() : platform::SystemClock().Now()).year;
}

// Creates the controls without placing them. The signals are connected at the end, after the boxes
// have been cleared, so no check runs during construction.
FindDialog::FindDialog(Viewer& v, const char* objectName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      v_(v) {
    setObjectName(U(objectName));
    // Closing only hides the dialog; the object stays alive, and its owner decides when it is
    // deleted.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    setFont(f);

    Frame_Patient = exambook::MakeSearchFrame(this, "Frame_Patient", "Пациент");
    Frame_XRay = exambook::MakeSearchFrame(this, "Frame_XRay", "Снимок");
    Frame_AnalusisResult = exambook::MakeSearchFrame(this, "Frame_AnalusisResult", "Результат анализа снимка");

    QWidget* p = Frame_Patient;
    Label_SurName = MakeSearchLabel(p, "Label_SurName", "Ф");
    Text_SurName = MakeSearchEdit(p, "Text_SurName");
    Label_Name = MakeSearchLabel(p, "Label_Name", "И");
    Text_Name = MakeSearchEdit(p, "Text_Name");
    Label_SecondName = MakeSearchLabel(p, "Label_SecondName", "О");
    Text_SekondName = MakeSearchEdit(p, "Text_SekondName");
    Label_BirstDate = MakeSearchLabel(p, "Label_BirstDate", "Дата рожд.");
    Label9 = MakeSearchLabel(p, "Label9", "Пол");
    Label_Cont = MakeSearchLabel(p, "Label_Cont", "Конт.:");
    Combo_Conting = MakeSearchCombo(p, "Combo_Conting", true);
    for (int i = 0; i <= 9; ++i) Combo_Conting->addItem(QString::number(i));
    Label_Occupation = MakeSearchLabel(p, "Label_Occupation", "Место работы:");
    Text_Occupation = MakeSearchEdit(p, "Text_Occupation");
    Label_Depart = MakeSearchLabel(p, "Label_Depart", "Отделение:");
    Text_Departam = MakeSearchEdit(p, "Text_Departam");
    Label_InDiagn = MakeSearchLabel(p, "Label_InDiagn", "Предполагаемый диагноз:");
    Combo_InDiag = MakeSearchCombo(p, "Combo_InDiag", true);
    Label_InInstit = MakeSearchLabel(p, "Label_InInstit", "Направил:");
    Combo_InInstit = MakeSearchCombo(p, "Combo_InInstit", true);
    Label_HistoryNumber = MakeSearchLabel(p, "Label_HistoryNumber", "№ и/б:");
    Text_HistoryNumber = MakeSearchEdit(p, "Text_HistoryNumber");
    // The case-history number is no criterion here: its label and field start disabled or locked,
    // and Entries does not read the field.
    Label_HistoryNumber->setEnabled(false);
    exambook::LockField(Text_HistoryNumber);
    sex.Make(p);
    // The three boxes are one control array: they share the array's name and so its texts.
    for (QCheckBox* b : sex.Check_Sex) b->setObjectName("Check_Sex");

    QWidget* x = Frame_XRay;
    Label_ObjExam = MakeSearchLabel(x, "Label_ObjExam", "Исследование");
    Combo_ObjExam = MakeSearchCombo(x, "Combo_ObjExam", true);
    Label_ViewDirect = MakeSearchLabel(x, "Label_ViewDirect", "Проекция");
    Combo_ViewDirect = MakeSearchCombo(x, "Combo_ViewDirect", true);
    // The card's own Label_XRayDate carries the date itself, so this caption is its Label_ImageDate.
    Label_XRayDate = MakeSearchLabel(x, "Label_ImageDate", "Дата снимка:");
    Label_LaborPhysc = MakeSearchLabel(x, "Label_LaborPhysc", "Лаборант:");
    Combo_LaborPhys = MakeSearchCombo(x, "Combo_LaborPhys", true);

    QWidget* a = Frame_AnalusisResult;
    results.Make(a);
    Label_OutInstit = MakeSearchLabel(a, "Label_OutInstit", "Направлен в");
    Combo_OutInstit = MakeSearchCombo(a, "Combo_OutInstit", true);
    Label_OutDiagn = MakeSearchLabel(a, "Label_OutDiagn", "Окончательный диагноз:");
    Combo_OutDiag = MakeSearchCombo(a, "Combo_OutDiag", true);
    Label_DiagnDate = MakeSearchLabel(a, "Label_DiagnDate", "Дата диагноза:");
    Label_DiagnPhysc = MakeSearchLabel(a, "Label_DiagnPhysc", "Врач:");
    Combo_PhysDiag = MakeSearchCombo(a, "Combo_PhysDiag", true);

    // Row 0 belongs to the patient frame, row 1 to the result frame and row 2 to the X-ray frame.
    // The three boxes of a row share this index in every handler.
    QWidget* rowParent[3] = {p, a, x};
    for (int i = 0; i < 3; ++i) {
        Text_Day[std::size_t(i)] = MakeSearchEdit(rowParent[i], "Text_Day");
        Text_Month[std::size_t(i)] = MakeSearchEdit(rowParent[i], "Text_Month");
        Text_Year[std::size_t(i)] = MakeSearchEdit(rowParent[i], "Text_Year");
        for (QLineEdit* e : {Text_Day[std::size_t(i)], Text_Month[std::size_t(i)]}) e->setFixedWidth(34);
        Text_Year[std::size_t(i)]->setFixedWidth(52);
    }
    for (QComboBox* c : {Combo_Conting, Combo_InDiag, Combo_InInstit, Combo_ObjExam, Combo_ViewDirect,
                         Combo_LaborPhys, Combo_OutInstit, Combo_OutDiag, Combo_PhysDiag}) {
        // Adding items to an empty combo selects the first one, so without this Combo_Conting
        // would open on "0" and narrow the search unasked.
        c->setCurrentIndex(-1);
        c->clearEditText();
    }

    Command_Find = exambook::MakeSearchButton(this, "Command_Find", "Find");
    Command_Cancel = exambook::MakeSearchButton(this, "Command_Cancel", "Cancel");
    // Enter runs Find from the text fields. Cancel has autoDefault off, so it does not become the
    // default button when it takes the focus.
    Command_Find->setDefault(true);
    Command_Find->setAutoDefault(true);
    Command_Cancel->setAutoDefault(false);

    connect(Command_Find, &QPushButton::clicked, this, [this] { Command_Find_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { Command_Cancel_Click(); });
    connect(Text_SurName, &QLineEdit::textChanged, this, [this] { Text_SurName_Change(); });
    connect(Text_Name, &QLineEdit::textChanged, this, [this] { Text_Name_Change(); });
    connect(Text_SekondName, &QLineEdit::textChanged, this, [this] { Text_SekondName_Change(); });
    connect(Text_Occupation, &QLineEdit::textChanged, this, [this] { Text_Occupation_Change(); });
    connect(Text_Departam, &QLineEdit::textChanged, this, [this] { Text_Departam_Change(); });
    for (int i = 0; i < 3; ++i) {
        // The row is captured by value, so each box reports its own number. The call goes through
        // the virtual handler, which lets a derived dialog's day rules take effect.
        connect(Text_Day[std::size_t(i)], &QLineEdit::textChanged, this, [this, i] { Text_Day_Change(i); });
        connect(Text_Month[std::size_t(i)], &QLineEdit::textChanged, this, [this, i] { Text_Month_Change(i); });
        connect(Text_Year[std::size_t(i)], &QLineEdit::textChanged, this, [this, i] { Text_Year_Change(i); });
        // QLineEdit has no signal for the loss of focus alone, so the dialog watches the date
        // boxes' events itself.
        for (QLineEdit* e : {Text_Day[std::size_t(i)], Text_Month[std::size_t(i)], Text_Year[std::size_t(i)]})
            e->installEventFilter(this);
    }
}

// Made on first use, so strip_ stays null in a dialog that hides nothing this way; Entries allows
// for that.
QWidget* FindDialog::HiddenStrip() {
    if (!strip_) {
        strip_ = new QWidget(this);
        strip_->setObjectName("HiddenFields");
        strip_->hide();
        strip_->setEnabled(false);
    }
    return strip_;
}

void FindDialog::MarkPrefix(QWidget* w) { w->setStyleSheet(kPrefixColour); }

void FindDialog::ПостроитьКонтролы(const char* windowName) {
    // The language pass comes first, because the captions set below must replace whatever it gave
    // those two controls.
    core::ApplyLanguageNoFallbackOf(v_.ctx, *this, windowName, true);
    pictures::ShowSexBoxPictures(v_.ctx.AppPath, sex.Check_Sex);
    Command_Find->setText(U(v_.ctx.LangCode == "Rus" ? "Найти" : "Find"));
    results.Option_NoData->setText(U(v_.ctx.LangCode == "Rus" ? "НЕ ВЫБРАН" : "W/O DATA"));
    // A missing key reads as "0" and leaves the second name visible; only the value "1" hides it.
    if (core::TrimAtControl(core::IniGetStr(v_.ctx, "VIEW", "HideSecondName", "0")) == "1") {
        Label_SecondName->hide();
        Text_SekondName->hide();
    }
}

bool FindDialog::СоздатьСписки(const std::string& folder) {
    // The file order must match the Dictionary enum and the combos array below, since one index d
    // serves all of them, as well as lists_ and counts_.
    static const char* files[kDictionaries] = {"diag.dat", "depin.dat", "depout.dat", "phys.dat", "lab.dat"};
    const std::array<std::vector<QComboBox*>, kDictionaries> combos = {
        std::vector<QComboBox*>{Combo_InDiag, Combo_OutDiag}, {Combo_InInstit}, {Combo_OutInstit}, {Combo_PhysDiag},
        {Combo_LaborPhys}};
    for (int d = 0; d < kDictionaries; ++d) {
        std::int32_t found = 0;
        // A failure stops the loop at once: the pick lists of earlier dictionaries are already
        // filled, the later ones are untouched.
        if (ListFileLoadNoCreate(v_, folder + "\\Dat\\" + files[d], lists_[std::size_t(d)], counts_[std::size_t(d)],
                                 found) == ListLoad::Failed)
            return false;
        for (QComboBox* c : combos[std::size_t(d)]) {
            c->clear();
            // The loop is bounded by both the stored count and the list's real size, so a count
            // larger than the list cannot read past its end. Records whose text comes out empty
            // are skipped.
            for (std::int32_t i = 0; i < counts_[std::size_t(d)] && i < std::int32_t(lists_[std::size_t(d)].size()); ++i) {
                const std::string t = core::TrimAtControl(lists_[std::size_t(d)][std::size_t(i)].text);
                if (!t.empty()) c->addItem(QString::fromStdString(t));
            }
            // Physicians and radiographers keep the order of their files; the diagnoses and
            // institutions are sorted.
            if (c != Combo_PhysDiag && c != Combo_LaborPhys) SortItems(c);
            c->setCurrentIndex(-1);
            c->clearEditText();
        }
    }
    return true;
}

// Both ends are inclusive, so names[last] must exist. With first 1 and last 3 the combo gets "!?"
// and three names; with last 0 it gets "!?" alone.
void FindDialog::FillNames(QComboBox* combo, const std::string* names, std::int32_t first, std::int32_t last,
                           bool sorted) {
    combo->clear();
    combo->addItem("!?");
    for (std::int32_t i = first; i <= last; ++i) combo->addItem(QString::fromStdString(names[i]));
    // The "!?" entry is sorted along with the names. It stays above those starting with a letter
    // or digit, because "!" compares lower.
    if (sorted) SortItems(combo);
    combo->setCurrentIndex(-1);
    combo->clearEditText();
}

// Items are rebuilt from their text alone, so item data would be lost. Refilling also selects the
// first item, which is why the callers reset the index afterwards. Names that differ only in case
// keep their earlier order.
void FindDialog::SortItems(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    std::stable_sort(items.begin(), items.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    combo->clear();
    combo->addItems(items);
}

bool FindDialog::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut)
        for (int i = 0; i < 3; ++i) {
            if (o == Text_Day[std::size_t(i)]) Text_Day_LostFocus(i);
            if (o == Text_Month[std::size_t(i)]) Text_Month_LostFocus(i);
            if (o == Text_Year[std::size_t(i)]) Text_Year_LostFocus(i);
        }
    // The event is passed on, so the box still handles its own loss of focus.
    return QDialog::eventFilter(o, e);
}

void FindDialog::keyPressEvent(QKeyEvent* e) {
    // Esc is the Cancel button; only the close box closes without an answer.
    if (e->key() == Qt::Key_Escape) {
        // QDialog's own handling of Esc would reject the dialog without setting FindConfirmed.
        Command_Cancel_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FindDialog::Warn(const std::string& text) { ShowViewerMessage(v_.ctx, text, platform::ui::MsgIcon::Warning); }

std::string FindDialog::Message(const char* key, std::size_t limit) const {
    // The section name is looked up exactly as spelled here, and always under Form_DataExam,
    // whichever dialog is asking.
    std::string t = core::LangTextNoFallback(v_.ctx, "Form_DataExam", "Mesages", key);
    if (limit > 0) {
        const std::vector<std::string_view> chars = core::SplitUtf8Chars(t);
        // The limit counts characters, not bytes, so a letter is never split. With a limit of 50
        // and two-byte Cyrillic letters, chars[50] starts at byte 100 and the first 100 bytes are
        // kept. A text of exactly the limit is left whole.
        if (chars.size() > limit) t = t.substr(0, std::size_t(chars[limit].data() - t.data()));
    }
    return t;
}

std::string FindDialog::DayWarning() const { return Message("String2038", 50); }

// The text is cut after the warning, and setText calls the change handler again. For a surname of
// 31 letters the second call finds 30 and returns at the first line, so the warning appears once.
void FindDialog::Limit(QLineEdit* box, int limit, const char* key) {
    if (box->text().size() <= limit) return;
    Warn(Message(key));
    box->setText(box->text().left(limit));
}

void FindDialog::Text_Day_Change(int i) {
    QLineEdit* b = Text_Day[std::size_t(i)];
    // The bound is 0 while typing and 1 when the box is left, so that "05" can be begun with its
    // "0", while a lone "0" does not count as a finished day. The month boxes work the same way.
    Apply(b, archivedb::CheckNumberEntry(Text(b), 2, 0, 31, false), [this] { Warn(DayWarning()); });
}

void FindDialog::Text_Day_LostFocus(int i) {
    QLineEdit* b = Text_Day[std::size_t(i)];
    Apply(b, archivedb::CheckNumberEntry(Text(b), 2, 1, 31, false), [this] { Warn(DayWarning()); });
}

void FindDialog::Text_Month_Change(int i) {
    QLineEdit* b = Text_Month[std::size_t(i)];
    Apply(b, archivedb::CheckNumberEntry(Text(b), 2, 0, 12, false), [this] { Warn(Message("String2028", 100)); });
}

void FindDialog::Text_Month_LostFocus(int i) {
    QLineEdit* b = Text_Month[std::size_t(i)];
    Apply(b, archivedb::CheckNumberEntry(Text(b), 2, 1, 12, false), [this] { Warn(Message("String2028", 100)); });
}

void FindDialog::Text_Year_Change(int i) {
    QLineEdit* b = Text_Year[std::size_t(i)];
    // The typing and leaving checks differ only in the last argument, which is false here because
    // a year passes through incomplete states while it is typed.
    Apply(b, archivedb::CheckYearEntry(Text(b), CurrentYear(), false), [this] { Warn(Message("String2007", 50)); });
}

void FindDialog::Text_Year_LostFocus(int i) {
    QLineEdit* b = Text_Year[std::size_t(i)];
    Apply(b, archivedb::CheckYearEntry(Text(b), CurrentYear(), true), [this] { Warn(Message("String2007", 50)); });
}

void FindDialog::Text_SurName_Change() { Limit(Text_SurName, 30, "String2036"); }
void FindDialog::Text_Name_Change() { Limit(Text_Name, 30, "String2025"); }
// The same limit and message apply when Form_Find uses this box for the case-history number.
void FindDialog::Text_SekondName_Change() { Limit(Text_SekondName, 30, "String2032"); }
void FindDialog::Text_Occupation_Change() { Limit(Text_Occupation, 80, "String2027"); }
void FindDialog::Text_Departam_Change() { Limit(Text_Departam, 10, "String2031"); }

// Reads the boxes without changing them, so dates come out as they stand; ИзменитьСнимки
// normalises its rows before calling this.
FindEntries FindDialog::Entries() const {
    // A box the dialog keeps out of sight hands over nothing, whatever it holds.
    auto live = [this](const QWidget* w) { return !strip_ || !strip_->isAncestorOf(w); };
    // The strip test covers fields a dialog has put aside, and isHidden covers a box hidden on its
    // own, such as the second name under HideSecondName. Combos are tested against the strip only.
    auto text = [&](const QLineEdit* e) { return live(e) && !e->isHidden() ? Text(e) : std::string(); };
    auto pick = [&](const QComboBox* c) {
        const std::string t = live(c) ? c->currentText().toStdString() : std::string();
        return t == "!?" ? std::string() : t;  // the list's "any" entry
    };
    FindEntries e;
    e.organ = pick(Combo_ObjExam);
    e.projection = pick(Combo_ViewDirect);
    e.radiographer = pick(Combo_LaborPhys);
    e.surname = text(Text_SurName);
    e.name = text(Text_Name);
    e.secondName = text(Text_SekondName);
    for (std::size_t i = 0; i < 3; ++i) {
        e.day[i] = text(Text_Day[i]);
        e.month[i] = text(Text_Month[i]);
        e.year[i] = text(Text_Year[i]);
    }
    e.contingent = pick(Combo_Conting);
    e.occupation = text(Text_Occupation);
    e.referringInstitution = pick(Combo_InInstit);
    e.department = text(Text_Departam);
    e.supposedDiagnosis = pick(Combo_InDiag);
    e.referredTo = pick(Combo_OutInstit);
    e.finalDiagnosis = pick(Combo_OutDiag);
    e.physician = pick(Combo_PhysDiag);
    for (std::size_t i = 0; i < 3; ++i) e.sexChecked[i] = sex.Check_Sex[i]->isChecked();
    e.result = results.Criterion();
    return e;
}

void FindDialog::ИзменитьСнимки() {
    // The birth date row is not in this list and goes into the criteria as typed. The other two
    // must be rewritten before Entries reads them, and a changed text passes through the change
    // handlers again.
    for (int row : {kDiagnosisDate, kXRayDate}) {
        const std::size_t r = std::size_t(row);
        Text_Day[r]->setText(QString::fromStdString(NormalisedDayOrMonth(Text(Text_Day[r]))));
        Text_Month[r]->setText(QString::fromStdString(NormalisedDayOrMonth(Text(Text_Month[r]))));
        Text_Year[r]->setText(QString::fromStdString(NormalisedYear(Text(Text_Year[r]))));
    }
    v_.FindCriteria = CriteriaFromEntries(Entries());
}

void FindDialog::Command_Find_Click() {
    ИзменитьСнимки();
    // The criteria and the answer are stored before accept(), so code that reacts to the dialog's
    // closing finds both in place.
    v_.FindConfirmed = -1;
    accept();
}

void FindDialog::Command_Cancel_Click() {
    // FindCriteria is not touched, so it still holds what an earlier search left there;
    // FindConfirmed is what shows that this one was cancelled.
    v_.FindConfirmed = 0;
    reject();
}

}  // namespace archiveviewer::search
