/*
 * Runs the archive search window: it lists the archive's rows, narrows them by the patient and
 * image fields, sorts them by a clicked header and previews the text and picture of a
 * double-clicked row. The constructor only builds controls; Form_Load must follow to fill the
 * texts and combos, open the database and bind the full list. A search first copies the fields
 * into the criteria shared through env_, then binds the grid to the matching rows. A new selection
 * is followed by ПостроитьКонтролы, which puts captions and stored widths back. Leaving the window
 * saves the widths and closes the database once, guarded by closed_.
 */
#include "workstation/archivedb_windows/form_arhdatamdb.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/archivedb/column_widths.h"
#include "workstation/archivedb_windows/width_files.h"
#include "workstation/archivedb_windows/window_texts.h"
#include "workstation/examstore/store_messages.h"

namespace archivedb {

using platform::ui::MsgIcon;

// The order is the grid's column order. Entry i plus "_T" is the language key of column i's
// caption, so "OrdNum_T" heads column 0; moving an entry puts captions over the wrong data.
const std::array<const char*, kArchiveColumnCount> kArchiveColumnKeys = {
    "OrdNum", "Organ",   "Proj", "DateXRay", "Surname", "TrimName", "TrimSecondName", "BirthDate", "Sex",      "Stat", "Occup",
    "In",     "Dep",     "InDiag", "Analyse", "Out",     "FinDiagn", "DiagnDate",      "Physic",    "ArcLabel", "ID"};

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Twips of the window's layout at 15 to the pixel.
constexpr int Px(int twips) { return twips / 15; }

// Longest text in the three name fields, in QString units, so a Cyrillic letter counts as one.
constexpr int kNameLimit = 30;

}  // namespace

// The fixed size comes to 1594 by 1176 pixels (23910 / 15 and 17640 / 15). No database or language
// file is touched here.
Form_ArhDataMDB::Form_ArhDataMDB(ArchiveWindowEnv env, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), env_(env) {
    setObjectName("Form_ArhDataMDB");
    setFixedSize(Px(23910), Px(17640));
    BuildControls();
}

// Covers a window destroyed without passing through done(). The grid is a child widget and still
// exists at this point, so its widths can be read.
Form_ArhDataMDB::~Form_ArhDataMDB() {
    if (!closed_) Выход();
}

void Form_ArhDataMDB::BuildControls() {
    using exambook::MakeSearchButton;
    using exambook::MakeSearchCombo;
    using exambook::MakeSearchEdit;
    using exambook::MakeSearchFrame;
    using exambook::MakeSearchLabel;
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    top->addLayout(left, 1);

    Frame_Patient = MakeSearchFrame(this, "Frame_Patient", "Пациент");
    auto* pg = new QGridLayout(Frame_Patient);
    // One logical column c takes two grid columns, label then field: c = 1 puts the label in
    // column 2 and the field in column 3.
    auto row = [pg](int r, int c, QWidget* label, QWidget* field) {
        pg->addWidget(label, r, 2 * c);
        pg->addWidget(field, r, 2 * c + 1);
    };
    Label_SurName = MakeSearchLabel(Frame_Patient, "Label_SurName", "Фамилия");
    Text_SurName = MakeSearchEdit(Frame_Patient, "Text_SurName");
    row(0, 0, Label_SurName, Text_SurName);
    Label_Name = MakeSearchLabel(Frame_Patient, "Label_Name", "Имя");
    Text_Name = MakeSearchEdit(Frame_Patient, "Text_Name");
    row(1, 0, Label_Name, Text_Name);
    Label_SecondName = MakeSearchLabel(Frame_Patient, "Label_SecondName", "Отчество");
    Text_SekondName = MakeSearchEdit(Frame_Patient, "Text_SekondName");
    row(2, 0, Label_SecondName, Text_SekondName);
    auto* birth = new QWidget(Frame_Patient);
    auto* bl = new QHBoxLayout(birth);
    bl->setContentsMargins(0, 0, 0, 0);
    Text_Year0 = MakeSearchEdit(birth, "Text_Year(0)");
    Text_Year0->setFixedWidth(Px(735) + 10);
    bl->addWidget(Text_Year0);
    bl->addWidget(MakeSearchLabel(birth, "Label9", "Пол"));
    sex.Make(birth);
    for (QCheckBox* b : sex.Check_Sex) bl->addWidget(b);
    bl->addStretch();
    Label_BirstDate = MakeSearchLabel(Frame_Patient, "Label_BirstDate", "Дата рождения");
    row(3, 0, Label_BirstDate, birth);
    // The data card's other patient fields keep their places in the layout, unused.
    const std::pair<const char*, const char*> unused[] = {
        {"Label_HistoryNumber", "Text_HistoryNumber"}, {"Label_InInstit", "Combo_InInstit"},
        {"Label_Depart", "Text_Departam"},             {"Label_PalDep", "Text_Palat"},
        {"Label_AddData", "Text_AddData"},             {"Label_ReduceAnamnez", "Text_ReduceHistory"},
        {"Label_MedAlerts", "Text_MedAlerts"},         {"Label_JalPat", "Text_JalPatient"},
        {"Label_InDiagn", "Combo_InDiag"}};
    // Position in the list decides the cell: j = 0 to 3 fill the right half of rows 0 to 3, j = 5
    // goes to row 4 + 1 / 2 = 4, right half, and the last, j = 8, to row 6, left half.
    int j = 0;
    for (const auto& [label, field] : unused) {
        // The first letter of the control's name chooses its kind: names starting with "C" become
        // combos, the others edits. A new entry has to keep to this naming.
        QWidget* f = field[0] == 'C' ? static_cast<QWidget*>(MakeSearchCombo(Frame_Patient, field, false))
                                     : MakeSearchEdit(Frame_Patient, field);
        f->setEnabled(false);
        QLabel* l = MakeSearchLabel(Frame_Patient, label, "");
        l->setEnabled(false);
        // Beside the four search rows first, then two to a row under them.
        if (j < 4)
            row(j, 1, l, f);
        else
            row(4 + (j - 4) / 2, (j - 4) % 2, l, f);
        ++j;
    }
    pg->setColumnStretch(1, 1);
    pg->setColumnStretch(3, 1);
    left->addWidget(Frame_Patient);

    Frame_XRay = MakeSearchFrame(this, "Frame_XRay", "Снимок");
    auto* xg = new QGridLayout(Frame_XRay);
    Combo_ObjExam = MakeSearchCombo(Frame_XRay, "Combo_ObjExam", true);
    Combo_ViewDirect = MakeSearchCombo(Frame_XRay, "Combo_ViewDirect", true);
    xg->addWidget(MakeSearchLabel(Frame_XRay, "Label_ObjExam", "Исследование"), 0, 0);
    xg->addWidget(Combo_ObjExam, 0, 1);
    xg->addWidget(MakeSearchLabel(Frame_XRay, "Label_ViewDirect", "Проекция"), 0, 2);
    xg->addWidget(Combo_ViewDirect, 0, 3);
    xg->setColumnStretch(1, 1);
    xg->setColumnStretch(3, 1);
    left->addWidget(Frame_XRay);

    auto* buttons = new QHBoxLayout();
    Command_Find = MakeSearchButton(this, "Command_Find", "Фильтр");
    Command_ClearFields = MakeSearchButton(this, "Command_ClearFields", "Очистить");
    Command_Cancel = MakeSearchButton(this, "Command_Cancel", "Отмена");
    Command1 = MakeSearchButton(this, "Command1", "");
    Command1->hide();
    // Enter in a field starts the search.
    Command_Find->setDefault(true);
    for (QPushButton* b : {Command_Find, Command_ClearFields, Command_Cancel}) {
        b->setMinimumWidth(Px(2295));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    left->addLayout(buttons);

    DBGrid1 = new CaptionedGrid(this, "DBGrid1");
    left->addWidget(DBGrid1, 1);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setColumnCount(kArchiveColumnCount);
    QStringList keys;
    for (const char* k : kArchiveColumnKeys) keys << U(k);
    ListView1->setHeaderLabels(keys);
    ListView1->hide();  // its headers only carry the columns' keys

    auto* right = new QVBoxLayout();
    Image_BMPS = new QLabel(this);
    Image_BMPS->setObjectName("Image_BMPS");
    Image_BMPS->setFixedSize(Px(7725), Px(7725));
    // The picture is stretched to the 515 pixel square (7725 / 15) without keeping its
    // proportions.
    Image_BMPS->setScaledContents(true);
    Image_BMPS->setFrameShape(QFrame::Box);
    right->addWidget(Image_BMPS);
    RText_TXT = new QTextEdit(this);
    RText_TXT->setObjectName("RText_TXT");
    RText_TXT->setReadOnly(true);
    right->addWidget(RText_TXT, 1);
    top->addLayout(right);

    // Started only when the database file is missing. It lets Form_Load return to its caller
    // before the window closes, and stops itself first so that it fires once.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(55);

    connect(Command_Find, &QPushButton::clicked, this, [this] { Command_Find_Click(); });
    connect(Command_ClearFields, &QPushButton::clicked, this, [this] { Command_ClearFields_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(DBGrid1, &QTableView::clicked, this, [this] { DBGrid1_Click(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1_DblClick(); });
    // The header reports the logical section, which is the column number of the model and not the
    // place on the screen.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { DBGrid1_HeadClick(c); });
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        reject();
    });
    connect(Text_Name, &QLineEdit::textChanged, this, [this] { LimitField(Text_Name, "String2025"); });
    connect(Text_SekondName, &QLineEdit::textChanged, this, [this] { LimitField(Text_SekondName, "String2032"); });
    connect(Text_SurName, &QLineEdit::textChanged, this, [this] { LimitField(Text_SurName, "String2036"); });
}

// Returns false only when the database cannot be opened or read, after telling the user. A missing
// file still returns true: the message has been shown by then and the timer closes the window.
bool Form_ArhDataMDB::Form_Load() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ПостроитьКонтролыForm("Form_DataExam");
    setWindowTitle(U("Поиск в архивах"));
    setWindowIcon(ArchiveWindowIcon());
    // Read without writing the default back: the search changes no setting.
    catalogueFolder_ = core::IniGetStr(env_.ctx, "MAIN", "WorkPath", "D:");
    // Needs catalogueFolder_, set just above, to decide where the lists are read from.
    СоздатьКомбоИсследования();
    const bool opened = ЗагрузитьСписокСнимков();
    // Undoes the override set at the top. It stands before the check so that both outcomes restore
    // the cursor and the error box appears with the normal one.
    QApplication::restoreOverrideCursor();
    if (!opened) {
        examstore::ShowBox(env_.ctx, examstore::CriticalCodeText(env_.ctx, "1005113"), MsgIcon::Critical);
        // Marks the window as finished, so neither done() nor the destructor runs Выход and saves
        // widths after a failed load. The database is therefore closed here.
        closed_ = true;
        db_.Close();
    }
    return opened;
}

void Form_ArhDataMDB::ПостроитьКонтролыForm(const char* windowName) {
    exambook::ApplySearchLanguage(env_.ctx, *this, windowName, nullptr, Label_SecondName, Text_SekondName);
    // Any language code other than exactly "Rus" gets the English text.
    Command_Find->setText(U(env_.ctx.LangCode == "Rus" ? "Фильтр" : "Filter"));
    if (env_.settings.SekNameOrExam == 1) {
        Label_SecondName->hide();
        Text_SekondName->hide();
    }
    // Comes after the hiding above so that it wins: with both settings at 1 the field ends up
    // visible, under the case-history label.
    if (env_.settings.ViewerSecNameOrID == 1) {
        // The field takes the case-history number, matched against the second-name column.
        Label_SecondName->show();
        Text_SekondName->show();
        Label_SecondName->setText(Q(core::LangText(env_.ctx, windowName, "Labels", "Label_HistoryNumber_C")));
    }
}

// Fills both combos from the catalogue when organ.ini is found under the catalogue folder,
// otherwise from the language file's Form_Main texts.
void Form_ArhDataMDB::СоздатьКомбоИсследования() {
    Combo_ObjExam->clear();
    Combo_ViewDirect->clear();
    const std::string first = core::LangText(env_.ctx, "Form_Main", "Global", "FirstItemList");
    const bool catalogue = core::FileExists(catalogueFolder_ + "\\Exams\\organ.ini") == 1;
    auto text = [&](const char* section, const std::string& key) {
        return catalogue ? core::CatalogIniGetStr(env_.ctx, section, key) : core::LangText(env_.ctx, "Form_Main", section, key);
    };
    // Accepts one to four digits and takes anything else as 0: "12" gives 12, while "", "-1" and
    // "12345" give 0 and leave only the first item. The check keeps std::stoi from throwing and
    // the loop index within the int16 cast below.
    auto count = [&](const char* section, const char* key) {
        const std::string n = core::TrimAtControl(text(section, key));
        if (n.empty() || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }) || n.size() > 4)
            return 0;
        return std::stoi(n);
    };
    QStringList exams{Q(first)};
    for (int i = 1, n = count("Examinations", "NumExam"); i <= n; ++i)
        exams << Q(text("Examinations", "ExamCaption" + core::ZeroPad(std::int16_t(i), 2)));
    // The first item is sorted along with the exams; projections keep their numbered order.
    exams.sort(Qt::CaseInsensitive);
    Combo_ObjExam->addItems(exams);
    Combo_ViewDirect->addItem(Q(first));
    for (int i = 1, n = count("Projection", "NumProjection"); i <= n; ++i)
        Combo_ViewDirect->addItem(Q(text("Projection", "ProjectionCaption" + core::ZeroPad(std::int16_t(i), 2))));
    for (QComboBox* c : {Combo_ObjExam, Combo_ViewDirect}) {
        // Adding items to an empty combo selects the first one. This takes the selection back, so
        // an untouched combo gives the search an empty text.
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
}

// Hiding the grid is the sign of a missing database file: searching, sorting and saving widths all
// test isHidden() and do nothing then. That test is true only after an explicit hide, so a window
// not yet shown does not trip it.
bool Form_ArhDataMDB::ЗагрузитьСписокСнимков() {
    const std::string file = ArchiveDatabaseFile(env_.ctx.BigExamsPath);
    if (core::FileExists(file) != 1) {
        examstore::ShowBox(env_.ctx, "Data is not found!!!", MsgIcon::None);
        DBGrid1->hide();
        ListView1->hide();
        Timer1->start();
        return true;
    }
    // Bind is tried only on an opened database; either failure is reported by Form_Load.
    if (!OpenArchiveDatabase(db_, file) || !DBGrid1->Bind(db_, AllArchiveRows())) return false;
    ПостроитьКонтролы();
    return true;
}

// Belongs after a bind: SetWidths goes by the number of columns the bound rows have, so without
// rows no width would be applied.
void Form_ArhDataMDB::ПостроитьКонтролы() {
    std::vector<std::string> captions;
    for (const char* key : kArchiveColumnKeys)
        captions.push_back(core::LangText(env_.ctx, "Form_ArhData", "ListView", std::string(key) + "_T"));
    DBGrid1->SetCaptions(captions);
    УстановитьДлиныЛиста();
}

std::string Form_ArhDataMDB::WidthFile() const { return env_.ctx.AppPath + "\\KwlMDB_Tarvix_N"; }

void Form_ArhDataMDB::УстановитьДлиныЛиста() {
    DBGrid1->SetWidths(ArchiveColumnWidths(ReadWidthFile(WidthFile(), NewArchiveWidthFile())));
}

// Also runs before a header click sorts, so that widths dragged by the user are in the file when
// ПостроитьКонтролы reads it back after the bind.
void Form_ArhDataMDB::СохранитьДлиныЛиста() {
    // Without the rows there are no widths to keep: the stored ones stay.
    if (DBGrid1->isHidden() || DBGrid1->model()->columnCount() != kArchiveColumnCount) return;
    WriteWidthFile(WidthFile(), WidthFileValues(DBGrid1->Widths()));
}

void Form_ArhDataMDB::Выход() {
    СохранитьДлиныЛиста();
    db_.Close();
}

// QDialog's accept and reject both end here, which makes it the one place for the closing work.
// closed_ is set first, so a second call or the destructor does not repeat it, and the timer is
// stopped so it cannot reject a finished window.
void Form_ArhDataMDB::done(int r) {
    if (!closed_) {
        closed_ = true;
        Timer1->stop();
        Выход();
    }
    QDialog::done(r);
}

// QDialog answers the title bar's close button with reject(), so that way out reaches done() too.
void Form_ArhDataMDB::closeEvent(QCloseEvent* e) { QDialog::closeEvent(e); }

void Form_ArhDataMDB::Command_Find_Click() {
    if (DBGrid1->isHidden()) return;
    ИзменитьСнимки();
    Find();
}

// Replaces the shared criteria with the fields of this window. The first checked sex box wins:
// with boxes 1 and 2 checked the code is 1, and with none it stays kAnySex.
void Form_ArhDataMDB::ИзменитьСнимки() {
    using T = CriteriaText;
    std::uint8_t code = kAnySex;
    for (std::uint8_t i = 0; i < 3; ++i)
        if (sex.Check_Sex[i]->isChecked()) {
            code = i;
            break;
        }
    ArchiveSearchCriteria& c = env_.state.criteria;
    c = ArchiveSearchCriteria{};  // the fields this window does not set are empty
    c.sex = code;
    c.imageTaken = kAnyImageTaken;
    c.result = kAnyResult;
    // The combos are read by their shown text, not by index, so a typed text counts as well as a
    // chosen item.
    c.Set(T::OrganName, Combo_ObjExam->currentText().toStdString());
    c.Set(T::ProjectionName, Combo_ViewDirect->currentText().toStdString());
    c.Set(T::Surname, Text_SurName->text().toStdString());
    c.Set(T::FirstName, Text_Name->text().toStdString());
    c.Set(T::SecondName, Text_SekondName->text().toStdString());
    c.Set(T::BirthYear, Text_Year0->text().toStdString());
}

void Form_ArhDataMDB::Find() {
    // When НадоИскать turns the criteria down, the current rows and background stay as they are.
    if (DBGrid1->isHidden() || !НадоИскать(env_.state.criteria)) return;
    if (!DBGrid1->Bind(db_, ArchiveFind(env_.state.criteria)))
        examstore::ShowBox(env_.ctx, "The archive database could not be searched: " + DBGrid1->Error(), MsgIcon::Warning);
    ПостроитьКонтролы();
    DBGrid1->SetFiltered(true);
}

void Form_ArhDataMDB::DBGrid1_HeadClick(int column) {
    // Sorting applies to the full list only, since the sorted selection takes a column and no
    // criteria and would drop the filter.
    if (DBGrid1->Filtered() || DBGrid1->isHidden()) return;
    СохранитьДлиныЛиста();
    const std::optional<Selection> sorted = ArchiveSortedBy(db_, column);
    // No selection for this column: the grid keeps its rows and order.
    if (!sorted) return;
    if (!DBGrid1->Bind(db_, *sorted))
        examstore::ShowBox(env_.ctx, "The archive database could not be sorted: " + DBGrid1->Error(), MsgIcon::Warning);
    ПостроитьКонтролы();
}

// Resets the input fields only. The rows in the grid, their filtered look and the shared criteria
// stay until the next search.
void Form_ArhDataMDB::Command_ClearFields_Click() {
    for (QLineEdit* e : {Text_SurName, Text_Name, Text_SekondName, Text_Year0}) e->clear();
    for (QComboBox* c : {Combo_ObjExam, Combo_ViewDirect}) {
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
    // Leaves box 0 as the checked one, so a search straight after clearing carries sex code 0, not
    // kAnySex.
    sex.Check_Sex[0]->setChecked(true);
    sex.Check_Sex[1]->setChecked(false);
    sex.Check_Sex[2]->setChecked(false);
    if (env_.ctx.LangCode == "Rus") Text_SurName->setFocus();
    // The later call takes the focus: with "Rus" and this setting at 1 the cursor ends in
    // Text_SekondName.
    if (env_.settings.ViewerSecNameOrID == 1) Text_SekondName->setFocus();
}

void Form_ArhDataMDB::Check_Sex_Click(int index) { sex.Check_Sex_Click(index); }

// A single click drops the old preview, which may belong to another row; the new one is loaded on
// a double click.
void Form_ArhDataMDB::DBGrid1_Click() {
    RText_TXT->clear();
    Image_BMPS->clear();
}

void Form_ArhDataMDB::DBGrid1_DblClick() {
    const int row = DBGrid1->currentIndex().row();
    const std::optional<ArchivePreviews> p = PreviewPaths(env_.ctx.BigExamsPath, DBGrid1->Cell(row, kArchiveExamIdColumn));
    // Without paths for the row previews_ becomes empty, so it never keeps those of the row shown
    // before.
    previews_ = p.value_or(ArchivePreviews{});
    RText_TXT->clear();
    Image_BMPS->clear();
    if (!p) return;
    // Text and picture are independent: either may be missing or fail to load, and its pane then
    // stays cleared while the other is filled.
    if (core::FileExists(p->text) == 1) RText_TXT->setPlainText(Q(ReadStationText(env_.ctx, p->text)));
    const std::string picture = PreviewPicture(*p);
    QPixmap pixmap;
    if (!picture.empty() && pixmap.load(Q(platform::ResolvePath(picture).string()))) Image_BMPS->setPixmap(pixmap);
}

void Form_ArhDataMDB::LimitField(QLineEdit* field, const char* key) {
    if (field->text().size() <= kNameLimit) return;
    examstore::ShowBox(env_.ctx, core::LangText(env_.ctx, "Form_DataExam", "Mesages", key), MsgIcon::Warning);
    // Setting the text fires textChanged and enters this method again, but the second pass sees 30
    // characters and returns. Pasting 35 therefore shows one box and keeps the first 30.
    field->setText(field->text().left(kNameLimit));
}

}  // namespace archivedb
