/*
 * Collects the search terms for the legacy patient list and reports whether a search was
 * confirmed. BuildControls creates the fields and wires them, then the captions are laid over them
 * in the chosen language. Typing and leaving a field run the checks, which warn and may correct
 * the text; Find checks the combination once more, copies the fields into the shared criteria,
 * raises FindRequested and closes. The caller reads both from env_.state after exec(), so the
 * state must outlive the dialog.
 */
#include "workstation/archivedb_windows/form_findmdb_uxf.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <functional>

#include "core/apply_language.h"
#include "core/control_text.h"
#include "core/language.h"
#include "workstation/examstore/store_messages.h"

namespace archivedb {

using platform::ui::MsgIcon;

namespace {

// The literals hold Cyrillic text in UTF-8, so they are converted explicitly as such.
QString U(const char* s) { return QString::fromUtf8(s); }

// The dialog's colours, given in the platform's 0x00BBGGRR form.
void Background(QLineEdit* e, const char* rgb) {
    e->setStyleSheet(QString("background-color: %1;").arg(U(rgb)));
}

}  // namespace

Form_FindMDB_UXF::Form_FindMDB_UXF(ArchiveWindowEnv env, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), env_(env) {
    setObjectName("Form_FindMDB_UXF");
    // The controls must exist before Form_Load, which sets their texts.
    BuildControls();
    Form_Load();
}

void Form_FindMDB_UXF::BuildControls() {
    using exambook::MakeSearchButton;
    using exambook::MakeSearchEdit;
    using exambook::MakeSearchLabel;
    setStyleSheet("QDialog#Form_FindMDB_UXF { background-color: #9D9D9F; }");
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    setFont(f);
    auto* top = new QVBoxLayout(this);
    Frame_Patient = exambook::MakeSearchFrame(this, "Frame_Patient", "Пациент");
    auto* g = new QGridLayout(Frame_Patient);
    Text_HistoryNumber = MakeSearchEdit(Frame_Patient, "Text_HistoryNumber");
    Background(Text_HistoryNumber, "#E0E0E0");
    g->addWidget(MakeSearchLabel(Frame_Patient, "Label_HistoryNumber", "№ истории болезни"), 0, 0);
    g->addWidget(Text_HistoryNumber, 0, 1);
    Text_SurName = MakeSearchEdit(Frame_Patient, "Text_SurName");
    Text_Name = MakeSearchEdit(Frame_Patient, "Text_Name");
    Text_SekondName = MakeSearchEdit(Frame_Patient, "Text_SekondName");
    g->addWidget(MakeSearchLabel(Frame_Patient, "Label_SurName", "Фамилия"), 1, 0);
    g->addWidget(Text_SurName, 1, 1);
    g->addWidget(MakeSearchLabel(Frame_Patient, "Label_Name", "Имя"), 2, 0);
    g->addWidget(Text_Name, 2, 1);
    g->addWidget(MakeSearchLabel(Frame_Patient, "Label_SecondName", "Отчество"), 3, 0);
    g->addWidget(Text_SekondName, 3, 1);
    for (QLineEdit* e : {Text_SurName, Text_Name, Text_SekondName}) Background(e, "#C0FFFF");

    auto* birth = new QWidget(Frame_Patient);
    auto* bl = new QHBoxLayout(birth);
    bl->setContentsMargins(0, 0, 0, 0);
    Text_Day0 = MakeSearchEdit(birth, "Text_Day(0)");
    Text_Month0 = MakeSearchEdit(birth, "Text_Month(0)");
    Text_Year0 = MakeSearchEdit(birth, "Text_Year(0)");
    // Day and month are shown but cannot be typed into; the search takes only the year of birth.
    for (QLineEdit* e : {Text_Day0, Text_Month0}) {
        e->setFixedWidth(36);
        e->setEnabled(false);
        Background(e, "#FF8080");
    }
    Text_Year0->setFixedWidth(56);
    Background(Text_Year0, "#C0FFFF");
    for (QLineEdit* e : {Text_Day0, Text_Month0, Text_Year0}) bl->addWidget(e);
    g->addWidget(MakeSearchLabel(Frame_Patient, "Label_BirstDate", "Дата рождения"), 0, 2);
    g->addWidget(birth, 0, 3);
    auto* sexRow = new QWidget(Frame_Patient);
    auto* sl = new QHBoxLayout(sexRow);
    sl->setContentsMargins(0, 0, 0, 0);
    sex.Make(sexRow);
    // The boxes stand from index 2 down to 0, while Check_Sex keeps its own numbering, which is
    // what goes into the criteria.
    for (int i : {2, 1, 0}) sl->addWidget(sex.Check_Sex[std::size_t(i)]);
    sl->addStretch();
    g->addWidget(MakeSearchLabel(Frame_Patient, "Label9", "Пол"), 1, 2);
    g->addWidget(sexRow, 1, 3);
    g->setColumnStretch(1, 1);
    top->addWidget(Frame_Patient);

    // The card's fields the dialog carries below its visible area, never reachable.
    auto* strip = new QWidget(this);
    // The strip belongs to no layout and stays hidden and disabled, so its fields take no space
    // and no focus. They remain real child widgets, and their text can still be set from code.
    strip->hide();
    Text_Occupation = MakeSearchEdit(strip, "Text_Occupation");
    Text_Adress = MakeSearchEdit(strip, "Text_Adress");
    Text_TelephonePat = MakeSearchEdit(strip, "Text_TelephonePat");
    for (const char* l : {"Label_Occupation", "Label_Address", "Label_Telephone"})
        MakeSearchLabel(strip, l, "");
    MakeSearchButton(strip, "Command_CanReplasePac", "");
    auto* pre = new QCheckBox(strip);
    pre->setObjectName("Check_PreLastPac");
    strip->setEnabled(false);

    auto* buttons = new QHBoxLayout();
    Command_Find = MakeSearchButton(this, "Command_Find", "Найти");
    Command_Cancel = MakeSearchButton(this, "Command_Cancel", "Отмена");
    // Enter in a field then presses Find.
    Command_Find->setDefault(true);
    Command_Find->setMinimumWidth(2295 / 15);
    Command_Cancel->setMinimumWidth(2055 / 15);
    buttons->addWidget(Command_Find);
    buttons->addStretch();
    buttons->addWidget(Command_Cancel);
    top->addLayout(buttons);
    // Measures are written as twips over 15: 7965 by 3240 gives at least 531 by 216 pixels.
    setMinimumSize(7965 / 15, 3240 / 15);

    connect(Command_Find, &QPushButton::clicked, this, [this] { Command_Find_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { Command_Cancel_Click(); });
    // textChanged also fires when code sets the text, unlike textEdited. A handler that shortens
    // its own field is therefore entered again with the shortened text.
    connect(Text_HistoryNumber, &QLineEdit::textChanged, this, [this] { Text_HistoryNumber_Change(); });
    connect(Text_Year0, &QLineEdit::textChanged, this, [this] { Text_Year_Change(0); });
    connect(Text_Month0, &QLineEdit::textChanged, this, [this] { Text_Month_Change(0); });
    connect(Text_SurName, &QLineEdit::textChanged, this, [this] { Limit(Text_SurName, 30, "String2036"); });
    connect(Text_Name, &QLineEdit::textChanged, this, [this] { Limit(Text_Name, 30, "String2025"); });
    connect(Text_SekondName, &QLineEdit::textChanged, this,
            [this] { Limit(Text_SekondName, 30, "String2032"); });
    connect(Text_Occupation, &QLineEdit::textChanged, this,
            [this] { Limit(Text_Occupation, 80, "String2027"); });
    connect(Text_TelephonePat, &QLineEdit::textChanged, this,
            [this] { Limit(Text_TelephonePat, 15, "String2035"); });
    // Losing the focus has no signal of its own that fits every case, so eventFilter watches these
    // two fields for it.
    Text_Year0->installEventFilter(this);
    Text_Month0->installEventFilter(this);
}

// The dialog borrows the captions of the data card's section instead of having its own.
void Form_FindMDB_UXF::Form_Load() { ПостроитьКонтролы("Form_DataExam"); }

void Form_FindMDB_UXF::ПостроитьКонтролы(const char* windowName) {
    exambook::ApplySearchLanguage(env_.ctx, *this, windowName, nullptr, nullptr, nullptr);
    // Comes after the language file has been applied, otherwise the borrowed caption would replace
    // it. Every language code other than Rus gets the English word.
    Command_Find->setText(U(env_.ctx.LangCode == "Rus" ? "Найти" : "Find"));
}

bool Form_FindMDB_UXF::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        if (o == Text_Year0) Text_Year_LostFocus(0);
        if (o == Text_Month0) Text_Month_LostFocus(0);
    }
    // The event is passed on after the check, so the field still handles its own loss of focus.
    return QDialog::eventFilter(o, e);
}

void Form_FindMDB_UXF::Warn(const std::string& text) { examstore::ShowBox(env_.ctx, text, MsgIcon::Warning); }

std::string Form_FindMDB_UXF::Message(const char* key, std::size_t limit) const {
    // The section name is spelled "Mesages" in the lookup; correcting it here alone would look in
    // a different section. A limit of 0, the default, keeps the whole message.
    return FirstChars(core::LangText(env_.ctx, "Form_DataExam", "Mesages", key), limit);
}

PatientFindEntries Form_FindMDB_UXF::Entries() const {
    // The order must match the members of PatientFindEntries. All five are QLineEdit pointers, so
    // two swapped ones would still compile and the checks would read the wrong fields.
    return {Text_HistoryNumber, Text_SurName, Text_Name, Text_SekondName, Text_Year0};
}

void Form_FindMDB_UXF::Command_Find_Click() {
    // A refusal leaves the dialog open and the shared criteria as they were.
    if (const std::string refusal = Entries().FindRefusal(); !refusal.empty()) {
        Warn(refusal);
        return;
    }
    // The criteria are filled before accept() ends exec(), because the caller searches with them
    // right afterwards.
    ИзменитьСнимки();
    env_.state.FindRequested = true;
    accept();
}

void Form_FindMDB_UXF::Command_Cancel_Click() {
    // The criteria are not touched on cancel; the flag alone tells the caller not to search.
    env_.state.FindRequested = false;
    reject();
}

void Form_FindMDB_UXF::ИзменитьСнимки() {
    using T = CriteriaText;
    // A reference, so the assignments below reach the state shared with the list window.
    ArchiveSearchCriteria& c = env_.state.criteria;
    // No box checked means any sex. Otherwise the lowest checked index wins: with 1 and 2 both
    // checked, 1 is stored.
    c.sex = kAnySex;
    for (std::uint8_t i = 0; i < 3; ++i)
        if (sex.Check_Sex[i]->isChecked()) {
            c.sex = i;
            break;
        }
    // Empty fields are written too, so a term from an earlier search does not linger. The texts go
    // in as typed; only the checks work on trimmed copies.
    c.Set(T::Contingent, Text_HistoryNumber->text().toStdString());
    c.Set(T::FirstName, Text_Name->text().toStdString());
    c.Set(T::SecondName, Text_SekondName->text().toStdString());
    c.Set(T::Surname, Text_SurName->text().toStdString());
    c.Set(T::BirthYear, Text_Year0->text().toStdString());
}

void Form_FindMDB_UXF::Text_HistoryNumber_Change() {
    // One change can bring up two boxes in turn, for mixed fields and for length. Filling a name
    // field does not run this check, which is why Find tests the combination again.
    for (const std::string& w : Entries().NumberChangeWarnings()) Warn(w);
}

void Form_FindMDB_UXF::Text_Year_Change(int) {
    // The final argument separates typing (false) from leaving the field (true). The current year
    // is asked for on each check, so it stays right in a program left running over New Year.
    const EntryCheck c = CheckYearEntry(Text_Year0->text().toStdString(), QDate::currentDate().year(), false);
    ApplyEntryCheck(Text_Year0, c, [this] { Warn(Message("String2007", 50)); });
}

void Form_FindMDB_UXF::Text_Year_LostFocus(int) {
    const EntryCheck c = CheckYearEntry(Text_Year0->text().toStdString(), QDate::currentDate().year(), true);
    ApplyEntryCheck(Text_Year0, c, [this] { Warn(Message("String2007", 50)); });
}

void Form_FindMDB_UXF::Text_Month_Change(int) {
    // The field is disabled, so this runs only when code sets its text.
    ApplyEntryCheck(Text_Month0, CheckMonthEntry(Text_Month0->text().toStdString(), false),
                    [this] { Warn(Message("String2028", 100)); });
}

void Form_FindMDB_UXF::Text_Month_LostFocus(int) {
    ApplyEntryCheck(Text_Month0, CheckMonthEntry(Text_Month0->text().toStdString(), true),
                    [this] { Warn(Message("String2028", 100)); });
}

void Form_FindMDB_UXF::Limit(QLineEdit* field, int limit, const char* key) {
    // The message is looked up only when the limit is exceeded, not on each keystroke.
    LimitEntry(field, limit, [this, key] { Warn(Message(key)); });
}

bool Form_FindMDB_UXF::ЗаписатьЯзыковойФайл(QWidget& dataCard) const {
    return core::WriteLanguageFile(env_.ctx, dataCard, env_.ctx.AppPath + "\\Form_DataExam.rus");
}

}  // namespace archivedb
