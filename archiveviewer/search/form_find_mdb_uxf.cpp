/*
 * Collects a case-history number or a patient's name, birth year and sex, and hands them to the
 * viewer as fixed-width search criteria. Entries are checked while they are typed, and the year
 * once more when its box loses focus. Find asks for a reason to refuse first; without one it
 * writes FindCriteria, sets FindConfirmed and closes, in that order. The checks work on the live
 * boxes through Entries, so the dialog keeps no copy of the input.
 */
#include "archiveviewer/search/form_find_mdb_uxf.h"

#include <QDate>
#include <QEvent>

#include "archiveviewer/search/find_criteria.h"
#include "archiveviewer/shell/viewer_messages.h"
#include "core/language.h"
#include "core/utf8_chars.h"

namespace archiveviewer::search {

using platform::ui::MsgIcon;

namespace {

// Twips per pixel at 96 dots per inch; the division is in whole numbers, so a size that is no
// multiple of 15 loses its remainder.
constexpr int kTwips = 15;
// The text trimmed, then cut or blank-padded to `width` characters.
std::string Field(const QLineEdit* e, std::size_t width) {
    std::string t = archivedb::TrimmedEntry(e);
    // The views point into t, so t must not change while they are used. The cut is found as the
    // byte offset of the first surplus character: 31 Cyrillic letters of two bytes each, at width
    // 30, are cut at byte 60 and no letter is split. An empty box gives `width` blanks.
    const std::vector<std::string_view> chars = core::SplitUtf8Chars(t);
    if (chars.size() > width) return t.substr(0, std::size_t(chars[width].data() - t.data()));
    return t + std::string(width - chars.size(), ' ');
}

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}

// The dialog's colours: white for the number, light cyan for the name boxes, light red for
// the boxes that cannot be used.
void Colour(QLineEdit* e, const char* rgb) { e->setStyleSheet(QString("background-color: %1;").arg(rgb)); }

}  // namespace

Form_FindMDB_UXF::Form_FindMDB_UXF(archiveviewer::Viewer& v, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      v_(v) {
    using exambook::MakeSearchButton;
    using exambook::MakeSearchEdit;
    using exambook::MakeSearchLabel;
    setObjectName("Form_FindMDB_UXF");
    setWindowTitle("Find");
    setStyleSheet("QDialog#Form_FindMDB_UXF { background-color: #C0C0C0; }");
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    setFont(f);
    setFixedSize(7770 / kTwips, 3090 / kTwips);
    Frame_Patient = exambook::MakeSearchFrame(this, "Frame_Patient", "Patient");
    Place(Frame_Patient, 120, 120, 7575, 2295);
    QWidget* p = Frame_Patient;
    Label_HistoryNumber = MakeSearchLabel(p, "Label_HistoryNumber", "№ и/б:");
    Place(Label_HistoryNumber, 120, 390, 2000, 300);
    Text_HistoryNumber = MakeSearchEdit(p, "Text_HistoryNumber");
    Place(Text_HistoryNumber, 2160, 360, 2055, 360);
    Colour(Text_HistoryNumber, "#FFFFFF");
    Label_SurName = MakeSearchLabel(p, "Label_SurName", "Ф");
    Label_Name = MakeSearchLabel(p, "Label_Name", "И");
    Label_SecondName = MakeSearchLabel(p, "Label_SecondName", "О");
    Text_SurName = MakeSearchEdit(p, "Text_SurName");
    Text_Name = MakeSearchEdit(p, "Text_Name");
    Text_SekondName = MakeSearchEdit(p, "Text_SekondName");
    // Rows for surname, first name and second name; the three arrays go together by index. 840,
    // 1320 and 1800 become 56, 88 and 120 pixels.
    const int tops[] = {840, 1320, 1800};
    QLabel* labels[] = {Label_SurName, Label_Name, Label_SecondName};
    QLineEdit* names[] = {Text_SurName, Text_Name, Text_SekondName};
    for (int i = 0; i < 3; ++i) {
        // The language file names the fields in full words, wider than the design's letters.
        Place(labels[i], 120, tops[i], 1380, 315);
        Place(names[i], 1560, tops[i], 2655, 315);
        Colour(names[i], "#C0FFFF");
    }
    Label_BirstDate = MakeSearchLabel(p, "Label_BirstDate", "Дата рожд.");
    Place(Label_BirstDate, 4320, 60, 3135, 270);
    Text_Day0 = MakeSearchEdit(p, "Text_Day(0)");
    Text_Month0 = MakeSearchEdit(p, "Text_Month(0)");
    Text_Year0 = MakeSearchEdit(p, "Text_Year(0)");
    Place(Text_Day0, 5640, 360, 495, 315);
    Place(Text_Month0, 6120, 360, 495, 315);
    Place(Text_Year0, 6600, 360, 735, 315);
    // Day and month are shown but disabled, as the criteria take nothing but the year from the
    // birth date.
    for (QLineEdit* e : {Text_Day0, Text_Month0}) {
        e->setEnabled(false);
        Colour(e, "#FF8080");
    }
    Colour(Text_Year0, "#C0FFFF");
    Label9 = MakeSearchLabel(p, "Label9", "Пол");
    Place(Label9, 4320, 900, 1300, 315);
    sex.Make(p);
    // Boxes 2, 1, 0 from the left, wide enough for their box and picture.
    const int lefts[] = {6840, 6240, 5640};
    for (int i = 0; i < 3; ++i) Place(sex.Check_Sex[std::size_t(i)], lefts[i], 780, 600, 450);
    Command_Find = MakeSearchButton(this, "Command_Find", "Find");
    Command_Cancel = MakeSearchButton(this, "Command_Cancel", "Cancel");
    Place(Command_Find, 120, 2520, 1815, 495);
    Place(Command_Cancel, 5880, 2520, 1815, 495);
    // Enter pressed in an entry box starts the search.
    Command_Find->setDefault(true);

    connect(Command_Find, &QPushButton::clicked, this, [this] { Command_Find_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { Command_Cancel_Click(); });
    connect(Text_HistoryNumber, &QLineEdit::textChanged, this, [this] { Text_HistoryNumber_Change(); });
    connect(Text_Year0, &QLineEdit::textChanged, this, [this] { Text_Year_Change(0); });
    connect(Text_SurName, &QLineEdit::textChanged, this, [this] { Limit(Text_SurName, 30, "String2036"); });
    connect(Text_Name, &QLineEdit::textChanged, this, [this] { Limit(Text_Name, 30, "String2025"); });
    connect(Text_SekondName, &QLineEdit::textChanged, this,
            [this] { Limit(Text_SekondName, 30, "String2032"); });
    // Losing focus is an event and not a signal of its own here, so the dialog watches the year
    // box through eventFilter.
    Text_Year0->installEventFilter(this);
    // Must stay last: it uses the second-name controls and the Find button, whose pointers hold
    // nothing valid until they are created above.
    Form_Load();
}

void Form_FindMDB_UXF::Form_Load() { ПостроитьКонтролы("Form_DataExam"); }

void Form_FindMDB_UXF::ПостроитьКонтролы(const char* windowName) {
    exambook::ApplySearchLanguage(v_.ctx, *this, windowName, nullptr, Label_SecondName, Text_SekondName);
    // Set after the language has been applied, so this wording is the one that stays. Any language
    // code other than "Rus" gets the English word.
    Command_Find->setText(QString::fromUtf8(v_.ctx.LangCode == "Rus" ? "Найти" : "Find"));
}

// Esc is the cancel button.
bool Form_FindMDB_UXF::eventFilter(QObject* o, QEvent* e) {
    // The event is looked at and then passed on to the base class, so the box still handles its
    // own loss of focus.
    if (o == Text_Year0 && e->type() == QEvent::FocusOut) Text_Year_LostFocus(0);
    return QDialog::eventFilter(o, e);
}

void Form_FindMDB_UXF::Warn(const std::string& text) {
    archiveviewer::ShowViewerMessage(v_.ctx, text, MsgIcon::Warning);
}

std::string Form_FindMDB_UXF::Message(const char* key, std::size_t limit) const {
    return archivedb::FirstChars(core::LangTextNoFallback(v_.ctx, "Form_DataExam", "Mesages", key), limit);
}

void Form_FindMDB_UXF::Limit(QLineEdit* field, int limit, const char* key) {
    // The text is looked up when the warning is raised, not when the signal is connected. The
    // lambda keeps the bare key pointer, so callers must pass a string that outlives the call, as
    // the literals in the constructor do.
    archivedb::LimitEntry(field, limit, [this, key] { Warn(Message(key)); });
}

archivedb::PatientFindEntries Form_FindMDB_UXF::Entries() const {
    // The values are matched by position, so their order must follow that of PatientFindEntries.
    return {Text_HistoryNumber, Text_SurName, Text_Name, Text_SekondName, Text_Year0};
}

void Form_FindMDB_UXF::Command_Find_Click() {
    // A refusal leaves the dialog open, with FindCriteria and FindConfirmed as they were.
    if (const std::string refusal = Entries().FindRefusal(); !refusal.empty()) {
        Warn(refusal);
        return;
    }
    ИзменитьСнимки();
    v_.FindConfirmed = -1;
    accept();
}

void Form_FindMDB_UXF::Command_Cancel_Click() {
    v_.FindConfirmed = 0;
    reject();
}

void Form_FindMDB_UXF::ИзменитьСнимки() {
    selection::ArchiveIndexRecord& c = v_.FindCriteria;
    // Stands when no box is checked. Otherwise the lowest checked index wins: with 1 and 2 both
    // checked, the search takes 1.
    c.sex = kAnySex;
    for (std::uint8_t i = 0; i < 3; ++i)
        if (sex.Check_Sex[i]->isChecked()) {
            c.sex = i;
            break;
        }
    // The case-history number travels in the contingent field, ten characters wide: "123" goes out
    // as 123 and seven blanks. Record fields not assigned in this method keep what they held
    // before.
    c.contingent = Field(Text_HistoryNumber, 10);
    c.firstName = Field(Text_Name, 30);
    c.secondName = Field(Text_SekondName, 30);
    c.surname = Field(Text_SurName, 30);
    c.birthYear = Field(Text_Year0, 4);
}

void Form_FindMDB_UXF::Text_HistoryNumber_Change() {
    // One change can bring several warnings; they are shown one after another.
    for (const std::string& w : Entries().NumberChangeWarnings()) Warn(w);
}

void Form_FindMDB_UXF::Text_Year_Change(int) {
    // The same check as on leaving the box, except for the last argument: false here, while the
    // year may still be half typed, and true there. The upper year comes from the clock at each
    // check.
    archivedb::ApplyEntryCheck(
        Text_Year0,
        archivedb::CheckYearEntry(Text_Year0->text().toStdString(), QDate::currentDate().year(), false),
        [this] { Warn(Message("String2007", 50)); });
}

void Form_FindMDB_UXF::Text_Year_LostFocus(int) {
    archivedb::ApplyEntryCheck(
        Text_Year0,
        archivedb::CheckYearEntry(Text_Year0->text().toStdString(), QDate::currentDate().year(), true),
        [this] { Warn(Message("String2007", 50)); });
}

}  // namespace archiveviewer::search
