// The card's field handlers and the two checks of its OK.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>

#include "core/language.h"
#include "core/settings_access.h"
#include "core/text_helpers.h"
#include "platform/sys/codepage.h"
#include "workstation/datacard/field_checks.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/examstore/store_messages.h"

namespace datacard {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }

// Takes the year from the program's clock when one is set, so the date checks follow that clock,
// and from the system otherwise.
int CurrentYear(const core::AppContext& ctx) {
    if (ctx.clock) return ctx.clock->Now().year;
    return platform::SystemClock().Now().year;
}

}  // namespace

// Looks the text up by its key in the language data. A maxChars of 0 shows it whole; any other
// value cuts it to that many characters.
void Form_DataExam::ShowMessage(std::string_view key, int icon, std::size_t maxChars) {
    std::string text = core::LangText(env_.ctx, "Form_DataExam", "Mesages", key);
    if (maxChars > 0) text = FirstChars(text, maxChars);
    examstore::ShowBox(env_.ctx, text, static_cast<platform::ui::MsgIcon>(icon));
}

namespace {

// The date and time messages are held in buffers of 50 or 100 characters.
std::size_t MessageBuffer(DateField f) { return f == DateField::Month || f == DateField::Minute ? 100 : 50; }

}  // namespace

// Must run once per card, as a second run would connect every handler twice. Edit boxes are wired
// to change signals, which also fire when code sets a text. Check boxes and radio buttons are
// wired to clicked, which fires on user action alone, so code that ticks one has to call its
// handler itself.
void Form_DataExam::ConnectHandlers() {
    // The lambda copies the box pointer, limit and key, because it outlives this method. The key
    // must be a string literal, since only its pointer is kept.
    auto limited = [this](QLineEdit* e, int limit, const char* key) {
        connect(e, &QLineEdit::textChanged, this, [this, e, limit, key] { LimitedChange(e, limit, key); });
    };
    auto limitedCombo = [this](QComboBox* c, int limit, const char* key) {
        connect(c, &QComboBox::editTextChanged, this,
                [this, c, limit, key] { LimitedComboChange(c, limit, key); });
    };
    connect(Text_SurName, &QLineEdit::textChanged, this, [this] { NameChange(Text_SurName, "String2036"); });
    connect(Text_Name, &QLineEdit::textChanged, this, [this] { NameChange(Text_Name, "String2025"); });
    connect(Text_SekondName, &QLineEdit::textChanged, this,
            [this] { NameChange(Text_SekondName, "String2032"); });
    limited(Text_HistoryNumber, 10, "String2030");
    limitedCombo(Combo_Occupation, 64, "String2027");
    // The record holds 80 characters of address.
    limitedCombo(Combo_Adress, 80, "String2022");
    limitedCombo(Combo_TelephonePat, 15, "String2035");
    limitedCombo(Combo_Departam, 10, "String2031");
    limited(Text_Palat, 10, "String2033");
    limited(Text_MedAlerts, 64, "String2026");
    limited(Text_JalPatient, 64, "String2024");
    limitedCombo(Combo_AddData, 10, "String2023");
    limited(Text_ReduceHistory, 64, "String2034");
    connect(Text_add, &QLineEdit::textChanged, this, [this] { Text_add_Change(); });

    // Row 0 is the birth date, which CopyPatient fills. Both rows go through the same checks.
    for (int row = 0; row < 2; ++row) {
        connect(Text_Day[row], &QLineEdit::textChanged, this,
                [this, row] { Text_Date_Change(Text_Day[row], int(DateField::Day)); });
        connect(Text_Month[row], &QLineEdit::textChanged, this,
                [this, row] { Text_Date_Change(Text_Month[row], int(DateField::Month)); });
        connect(Text_Year[row], &QLineEdit::textChanged, this,
                [this, row] { Text_Date_Change(Text_Year[row], int(DateField::Year)); });
    }
    connect(Text_Hour, &QLineEdit::textChanged, this,
            [this] { Text_Date_Change(Text_Hour, int(DateField::Hour)); });
    connect(Text_Minute, &QLineEdit::textChanged, this,
            [this] { Text_Date_Change(Text_Minute, int(DateField::Minute)); });

    for (int i = 0; i < 3; ++i)
        connect(Check_Sex[i], &QCheckBox::clicked, this, [this, i] { Check_Sex_Click(i); });
    connect(Check_FullRes, &QCheckBox::clicked, this, [this] { Check_FullRes_Click(); });
    for (int i = 0; i < 10; ++i)
        connect(Option_ViewDirect[i], &QRadioButton::clicked, this,
                [this, i] { Option_ViewDirect_Click(i); });
    auto options = ResultOptions();
    // The position in ResultOptions is the result code handed to the handler, so the order of that
    // array must not change on its own.
    for (int code = 0; code < 6; ++code)
        connect(options[code], &QRadioButton::clicked, this, [this, code] { ResultOption_Click(code); });
    ConnectXRayHandlers();

    // Coded boxes: the patient frame's two never enable OK again.
    connect(Combo_InDiag, &QComboBox::activated, this, [this] { CodedComboCut(Combo_InDiag); });
    for (QComboBox* c : {Combo_InInstit, Combo_OutDiag, Combo_OutInstit}) {
        bool again = c != Combo_InInstit;
        connect(c, &QComboBox::editTextChanged, this, [this, c, again] {
            CodedComboCut(c);
            if (again) OkAgain();
        });
        connect(c, &QComboBox::activated, this, [this, c, again] {
            CodedComboCut(c);
            if (again) OkAgain();
        });
    }
    for (QComboBox* c : {Combo_PhysDiag, Combo_LaborPhys}) {
        // Typed names are capitalised as they grow, while an entry picked from the list is only
        // cut to length.
        connect(c, &QComboBox::editTextChanged, this, [this, c] {
            CodedComboCapitalise(c);
            OkAgain();
        });
        connect(c, &QComboBox::activated, this, [this, c] {
            CodedComboCut(c);
            OkAgain();
        });
    }

    connect(Command_OK, &QPushButton::clicked, this, [this] { Command_OK_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { Command_Cancel_Click(); });
    connect(Commn_SendToAPRIS, &QPushButton::clicked, this, [this] {
        if (env_.Commn_SendToAPRIS_Click) env_.Commn_SendToAPRIS_Click(*this);
    });
    connect(Commn_SendToDICOMServer, &QPushButton::clicked, this, [this] { Commn_SendToDICOMServer_Click(); });
}

// Sees the events of widgets that have this dialog installed as their filter, and turns mouse
// presses and loss of focus into calls of the card's handlers.
bool Form_DataExam::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // The cast is valid because the event type has just been tested.
        const auto button = static_cast<QMouseEvent*>(event)->button();
        // A press on a field marker is passed on to the label afterwards, whichever button it was.
        for (int i = 0; i < int(L.size()); ++i)
            if (watched == L[std::size_t(i)]) L_MouseDown(i, button);
        for (int n = 0; n < kSpotCount; ++n)
            if (watched == Image_Organ[std::size_t(n)] && button == Qt::LeftButton) {
                Image_Organ_Click(n);
                // A left press on an organ spot is used up here, so the label itself does not
                // receive it.
                return true;
            }
    }
    // Checks that need a finished entry run on leaving a box. The event then goes on to the base
    // class, so the box still completes its own focus handling.
    if (event->type() == QEvent::FocusOut) {
        if (watched == Combo_kVXray) Combo_kVXray_LostFocus();
        if (watched == Combo_mAsXRay) Combo_mAsXRay_LostFocus();
        for (int row = 0; row < 2; ++row) {
            if (watched == Text_Day[row]) Text_Date_LostFocus(Text_Day[row], int(DateField::Day));
            if (watched == Text_Month[row]) Text_Date_LostFocus(Text_Month[row], int(DateField::Month));
            if (watched == Text_Year[row]) Text_Date_LostFocus(Text_Year[row], int(DateField::Year));
        }
        if (watched == Text_Name) Text_Name_LostFocus();
        if (watched == Text_SekondName) Text_SekondName_LostFocus();
        if (watched == Combo_InInstit || watched == Combo_OutDiag || watched == Combo_OutInstit) {
            auto* c = static_cast<QComboBox*>(watched);
            // Codes are trimmed and put in upper case. If that alters the text, editTextChanged
            // fires and the length cut runs, along with OkAgain for the two outgoing boxes.
            c->setEditText(Q(platform::UpperText(S(c->currentText().trimmed()))));
        }
        if (watched == Combo_PhysDiag || watched == Combo_LaborPhys) {
            auto* c = static_cast<QComboBox*>(watched);
            c->setEditText(Q(core::CapitalizeWords(S(c->currentText()))));
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Wires the exposure, projection and patient-copy controls. The mAs box is missing from the text
// signals because its check hangs on the focus event in eventFilter.
void Form_DataExam::ConnectXRayHandlers() {
    for (int i = 0; i < 3; ++i)
        connect(Check_Tonik[i], &QCheckBox::clicked, this, [this, i] { Check_Tonik_Click(i); });
    // A choice in the box, by the user or by code, runs its handling.
    connect(Combo_ObjExam, &QComboBox::currentIndexChanged, this, [this] { Combo_ObjExam_Click(); });
    connect(Combo_ViewDirect, &QComboBox::currentIndexChanged, this, [this] { Combo_ViewDirect_Click(); });
    connect(Combo_kVXray, &QComboBox::editTextChanged, this, [this] { Combo_kVXray_Change(); });
    connect(Combo_msXRay, &QComboBox::editTextChanged, this, [this] { Combo_msXRay_Change(); });
    connect(Check_PreLastPac, &QCheckBox::clicked, this, [this] { Check_PreLastPac_Click(); });
    connect(Command_ListRequest, &QPushButton::clicked, this, [this] { Command_ListRequest_Click(); });
    connect(Command_FindUXFPatient, &QPushButton::clicked, this, [this] { Command_FindUXFPatient_Click(); });
    connect(Command_CanReplasePac, &QPushButton::clicked, this, [this] { Command_CanReplasePac_Click(); });
    connect(Timer_Morgalka, &QTimer::timeout, this, [this] { Timer_Morgalka_Timer(); });
}

// Shortens an entry that is over its limit, after a message. Setting the cut text emits
// textChanged and runs this again, but the text then fits and the nested call returns at once, so
// one message appears. With a limit of 10, a pasted text of 12 characters keeps its first 10.
void Form_DataExam::LimitedChange(QLineEdit* box, int limit, std::string_view key) {
    if (box->text().size() <= limit) return;
    ShowMessage(key, int(platform::ui::MsgIcon::Warning));
    box->setText(box->text().left(limit));
}

// The same rule for an editable combo box, whose text change signal leads back here in the same
// way.
void Form_DataExam::LimitedComboChange(QComboBox* box, int limit, std::string_view key) {
    if (box->currentText().size() <= limit) return;
    ShowMessage(key, int(platform::ui::MsgIcon::Warning));
    box->setEditText(box->currentText().left(limit));
}

// Capitalises first and applies the limit of 30 second. The repeated call ends because
// capitalising an already capitalised text must leave it unchanged; a helper that kept altering
// its own result would loop.
void Form_DataExam::NameChange(QLineEdit* box, std::string_view key) {
    int caret = box->cursorPosition();
    QString capital = Q(core::CapitalizeWordStarts(S(box->text())));
    if (capital != box->text()) {
        box->setText(capital);
        // setText moves the caret to the end, which would disturb typing in the middle of a name,
        // so the old position is restored within the new length.
        box->setCursorPosition(std::min(caret, int(capital.size())));
        return;  // the change runs this handler again, which applies the limit
    }
    LimitedChange(box, 30, key);
}

void Form_DataExam::Text_add_Change() {
    if (Text_add->text().size() > 4) {
        QApplication::beep();
        Text_add->setText(Text_add->text().left(4));
        Text_add->setCursorPosition(4);
        // The cut text has already run this handler through textChanged, and that nested call went
        // on to OkAgain.
        return;
    }
    OkAgain();
}

// Holds a coded entry to 19 characters: a text of 20 or more is cut with a beep instead of a
// message. The shortened text triggers the change signal again but is then below the threshold.
void Form_DataExam::CodedComboCut(QComboBox* box) {
    if (!box->isEditable() || box->currentText().size() < 20) return;
    QApplication::beep();
    box->setEditText(box->currentText().left(19));
    if (box->lineEdit()) box->lineEdit()->setCursorPosition(19);
}

void Form_DataExam::CodedComboCapitalise(QComboBox* box) {
    QLineEdit* edit = box->lineEdit();
    // A combo box that is not editable has no line edit, so there is nothing to capitalise.
    if (!edit) return;
    qsizetype before = edit->text().size();
    int caret = edit->cursorPosition();
    QString capital = Q(core::CapitalizeWordStarts(S(edit->text())));
    if (capital != edit->text()) {
        box->setEditText(capital);
        edit->setCursorPosition(std::min(caret, int(capital.size())));
        // Changing the text has run this handler again for editTextChanged, and that nested call
        // takes care of the length.
        return;
    }
    if (before >= 20) CodedComboCut(box);
}

// Enables OK after a change to an examination whose image is taken, unless the store is in archive
// mode. It does not disable the button, and before the exposure it leaves the button's state
// alone.
void Form_DataExam::OkAgain() {
    if (env_.store.CurrentExam.imageTaken == 1 && !env_.store.ArchiveMode) Command_OK->setEnabled(true);
}

void Form_DataExam::Check_FullRes_Click() { OkAgain(); }

// Keeps the three boxes exclusive: for index 1 the remainders give 2 and 0, which are cleared.
// Unticking a box returns at once, so none may be ticked. Code that ticks a box must call this as
// well.
void Form_DataExam::Check_Sex_Click(int index) {
    if (!Check_Sex[index]->isChecked()) return;
    Check_Sex[(index + 1) % 3]->setChecked(false);
    Check_Sex[(index + 2) % 3]->setChecked(false);
}

// Checks a date or time part while it is being typed. The kind is a DateField passed as an int.
void Form_DataExam::Text_Date_Change(QLineEdit* box, int kind) {
    auto f = static_cast<DateField>(kind);
    FieldVerdict v = CheckDateFieldChange(f, S(box->text()), CurrentYear(env_.ctx));
    if (v.kind == FieldVerdict::Pass) return;
    ShowMessage(DateFieldMessageKey(f), int(platform::ui::MsgIcon::Warning), MessageBuffer(f));
    // A Cut verdict brings its own replacement text; any other refusal empties the box. Either way
    // the new text passes through this handler again.
    box->setText(v.kind == FieldVerdict::Cut ? Q(v.text) : QString());
}

// Applies the stricter check of a finished entry, called from eventFilter when the box loses
// focus.
void Form_DataExam::Text_Date_LostFocus(QLineEdit* box, int kind) {
    auto f = static_cast<DateField>(kind);
    FieldVerdict v = CheckDateFieldLeave(f, S(box->text()), CurrentYear(env_.ctx));
    if (v.kind == FieldVerdict::Pass) {
        // The year changes the patient's age, and with collimator type 1 the filter and distance
        // shown on the card depend on it.
        if (f == DateField::Year && env_.settings.CollimatorType == 1) УстановитьОрганПроекцию();
        return;
    }
    ShowMessage(DateFieldMessageKey(f), int(platform::ui::MsgIcon::Warning), MessageBuffer(f));
    // This verdict keeps the entry as typed and puts the focus back, so the user can correct it in
    // place.
    if (v.kind == FieldVerdict::RefuseKeep) {
        box->setFocus();
        return;
    }
    box->setText(v.kind == FieldVerdict::Cut ? Q(v.text) : QString());
}

// Guesses the sex while the first box, the one for an unknown sex, is ticked, so a sex already
// chosen is not overridden. The setting counts as on when its entry is missing. Only a guess of 1
// is acted on.
void Form_DataExam::Text_Name_LostFocus() {
    if (core::IniGetInt(env_.ctx, "MAIN", "SexFromName", 1) != 1 || !Check_Sex[0]->isChecked()) return;
    if (GuessSexFromFirstName(S(Text_Name->text())) == 1) {
        Check_Sex[1]->setChecked(true);
        // Clears the unknown box, which also keeps the second name from guessing again afterwards.
        Check_Sex_Click(1);
    }
}

void Form_DataExam::Text_SekondName_LostFocus() {
    if (core::IniGetInt(env_.ctx, "MAIN", "SexFromName", 1) != 1 || !Check_Sex[0]->isChecked()) return;
    int sex = GuessSexFromSecondName(S(Text_SekondName->text()));
    if (sex == 0) return;
    // The guess is used directly as the box index, so it must be 1 or 2; 0 means no guess and has
    // returned above.
    Check_Sex[sex]->setChecked(true);
    Check_Sex_Click(sex);
}

// Gathers the dates, time and kV from the controls and lets CheckSaveData judge them together.
// True means the card may be stored; on false the message has been shown, and the entries stay as
// typed.
bool Form_DataExam::ПроверитьДанные() {
    SaveCheckInput in;
    for (int row = 0; row < 2; ++row) {
        in.day[row] = S(Text_Day[row]->text());
        in.month[row] = S(Text_Month[row]->text());
        in.year[row] = S(Text_Year[row]->text());
    }
    in.hour = S(Text_Hour->text());
    in.minute = S(Text_Minute->text());
    in.kv = S(Combo_kVXray->currentText());
    in.currentYear = CurrentYear(env_.ctx);
    SaveCheckResult r = CheckSaveData(in);
    // The mark is set from the result before the return, so a corrected kV loses its colour even
    // when all checks pass.
    Combo_kVXray->setProperty("invalid", r.kvInvalid);
    Combo_kVXray->setStyleSheet(r.kvInvalid ? "QComboBox { background: #ffc0c0; }" : "");
    if (r.ok) return true;
    std::string text = core::LangText(env_.ctx, "Form_DataExam", "Mesages", r.messageKey);
    examstore::ShowBox(env_.ctx, FirstChars(text, 80), r.icon);
    QWidget* focus = nullptr;
    if (r.focus == SaveCheckResult::Focus::Year0) focus = Text_Year[0];
    if (r.focus == SaveCheckResult::Focus::Year1) focus = Text_Year[1];
    if (r.focus == SaveCheckResult::Focus::Hour) focus = Text_Hour;
    // A disabled box cannot take the focus, which then stays where it was.
    if (focus && focus->isEnabled()) focus->setFocus();
    return false;
}

// Judges the texts now in the patient boxes, not the record, so unsaved changes count. It changes
// nothing on the card.
std::int32_t Form_DataExam::f_PatientDataCheck(std::int32_t checkType) const {
    PatientFields p;
    p.surname = S(Text_SurName->text());
    p.firstName = S(Text_Name->text());
    p.secondName = S(Text_SekondName->text());
    p.birthDay = S(Text_Day[0]->text());
    p.birthMonth = S(Text_Month[0]->text());
    p.birthYear = S(Text_Year[0]->text());
    p.sexUnknownTicked = Check_Sex[0]->isChecked();
    // The qualifier is needed because the member hides the free function of the same name, which
    // takes the collected fields as a second argument.
    return datacard::f_PatientDataCheck(checkType, p);
}

}  // namespace datacard
