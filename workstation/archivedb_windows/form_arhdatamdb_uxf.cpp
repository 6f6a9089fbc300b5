/*
 * Runs the legacy patient list from load to close. Form_Load rebuilds man.mdb, opens it read-only
 * and binds all patients; find, restore and header clicks then rebind through Bind, which puts
 * captions and column widths back after the rows. The search dialog answers through env_.state: it
 * fills the criteria and sets FindRequested, and Menu_Find_Click consumes that flag. Widths live
 * in a file between bindings, so a rebinding that should keep them has to be preceded by a save.
 */
#include "workstation/archivedb_windows/form_arhdatamdb_uxf.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "workstation/archivedb/column_widths.h"
#include "workstation/archivedb/legacy_database.h"
#include "workstation/archivedb/legacy_search.h"
#include "workstation/archivedb_windows/width_files.h"
#include "workstation/archivedb_windows/window_texts.h"
#include "workstation/examstore/store_messages.h"

namespace archivedb {

using platform::ui::MsgIcon;

namespace {

// The window's measures and the stored column widths are in twips, 15 to a pixel: 12540 by 5805
// becomes 836 by 387 pixels.
constexpr int kTwipsPerPixel = 15;
constexpr const char* kNotCreated = "Database is not created, code error is 12345";

}  // namespace

Form_ArhDataMDB_UXF::Form_ArhDataMDB_UXF(ArchiveWindowEnv env, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), env_(env) {
    setObjectName("Form_ArhDataMDB_UXF");
    setFixedSize(12540 / kTwipsPerPixel, 5805 / kTwipsPerPixel);
    move(10755 / kTwipsPerPixel, 11085 / kTwipsPerPixel);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new CaptionedGrid(this, "DBGrid1");
    top->addWidget(DBGrid1);
    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command1->hide();
    Menu_Shotcat = new QMenu(this);
    Menu_Shotcat->setObjectName("Menu_Shotcat");
    Menu_Find = Menu_Shotcat->addAction("Find");
    Menu_Find->setObjectName("Menu_Find");
    Menu_Restore = Menu_Shotcat->addAction("Restore");
    Menu_Restore->setObjectName("Menu_Restore");
    connect(Menu_Find, &QAction::triggered, this, [this] { Menu_Find_Click(); });
    connect(Menu_Restore, &QAction::triggered, this, [this] { Menu_Restore_Click(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1_DblClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { DBGrid1_HeadClick(c); });
    // A table view receives its mouse events on the viewport, so a filter on the grid itself would
    // miss the right click.
    DBGrid1->viewport()->installEventFilter(this);
}

Form_ArhDataMDB_UXF::~Form_ArhDataMDB_UXF() {
    // Covers a window destroyed without passing through done(); the grid, a child widget, still
    // exists here, so its widths can be read.
    if (!closed_) Выход();
}

bool Form_ArhDataMDB_UXF::eventFilter(QObject* o, QEvent* e) {
    if (o == DBGrid1->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) Menu_Shotcat->popup(DBGrid1->viewport()->mapToGlobal(m->position().toPoint()));
    }
    // The release goes on to the grid even when it opened the menu, since popup() does not wait
    // for a choice.
    return QDialog::eventFilter(o, e);
}

bool Form_ArhDataMDB_UXF::Form_Load() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    failed_ = false;
    setWindowTitle("Uxf List");
    setWindowIcon(ArchiveWindowIcon());
    const bool listed = ЗагрузитьСписокПациентов();
    // The wait cursor is taken off before the critical message, on success and failure alike.
    QApplication::restoreOverrideCursor();
    if (!listed) {
        examstore::ShowBox(env_.ctx, examstore::CriticalCodeText(env_.ctx, "1005113"), MsgIcon::Critical);
        // Marks the closing work as done, so neither done() nor the destructor writes widths for a
        // list that was never shown.
        closed_ = true;
        db_.Close();
        return false;
    }
    numberMark_ = false;
    const std::string number = core::TrimAtControl(env_.state.LegacyPatientNumber);
    if (!number.empty()) {
        // A number from the data card stands in for the dialog: it becomes a criterion, and
        // numberMark_ makes Menu_Find_Click search at once.
        env_.state.criteria.Set(CriteriaText::Contingent, number);
        numberMark_ = true;
        Menu_Find_Click();
    }
    return true;
}

bool Form_ArhDataMDB_UXF::NewBaseFromDatFile() {
    const std::string& work = env_.ctx.WorkPath;
    LegacyBuildRequest request{LegacyPatientFile(work), LegacyDatabaseFile(work),
                               LegacyDatabaseTempFile(work, env_.settings.ConsoleCur),
                               std::string(LegacyLocale(env_.ctx.codePage))};
    const LegacyBuildResult r = BuildLegacyDatabase(request);
    using Outcome = LegacyBuildResult::Outcome;
    if (r.outcome != Outcome::Built) core::LogError(env_.ctx, "man.mdb is not built", r.error);
    // Only NotReplaced returns false and so leads to the critical message in Form_Load. The other
    // failures report here, hide the grid and let the load go on to open man.mdb.
    switch (r.outcome) {
        case Outcome::Built:
            break;
        case Outcome::NotReplaced:
            return false;
        case Outcome::SourceUnreadable:
            examstore::ShowBox(env_.ctx, "DB is not created! Error 100513", MsgIcon::Critical);
            // An unreadable source therefore shows two messages, its own and then the general one.
            [[fallthrough]];
        case Outcome::DatabaseFailed:
            examstore::ShowBox(env_.ctx, kNotCreated, MsgIcon::None);
            // Keeps СохранитьДлиныЛиста from overwriting the stored widths on closing.
            failed_ = true;
            DBGrid1->hide();
            return true;
    }
    // Reached only after a successful build; skipped records are a warning with their count, not a
    // failure.
    if (r.skipped > 0) {
        std::string text = core::LangText(env_.ctx, "Form_ArhData", "Messages", "SkippedRecords");
        if (text.empty()) text = kSkippedRecordsText;
        examstore::ShowBox(env_.ctx, text + " " + std::to_string(r.skipped), MsgIcon::Warning);
    }
    return true;
}

bool Form_ArhDataMDB_UXF::ЗагрузитьСписокПациентов() {
    // The rebuild comes before the opening, because it puts a new file in man.mdb's place and db_
    // must read that one.
    if (!NewBaseFromDatFile()) return false;
    if (!db_.OpenReadOnly(LegacyDatabaseFile(env_.ctx.WorkPath))) {
        core::LogError(env_.ctx, "man.mdb cannot be opened", db_.Error());
        return false;
    }
    if (!DBGrid1->Bind(db_, AllPatients())) {
        core::LogError(env_.ctx, "man.mdb cannot be read", DBGrid1->Error());
        return false;
    }
    ПостроитьКонтролы();
    return true;
}

void Form_ArhDataMDB_UXF::Bind(const Selection& s) {
    if (!DBGrid1->Bind(db_, s))
        examstore::ShowBox(env_.ctx, "The patient list could not be read: " + DBGrid1->Error(), MsgIcon::Warning);
    // Runs after a failed binding too, so captions and widths are applied in either case.
    ПостроитьКонтролы();
}

void Form_ArhDataMDB_UXF::ПостроитьКонтролы() {
    std::vector<std::string> captions;
    // The language keys count from 1 while grid columns count from 0: Column01 belongs to column
    // 0.
    for (int i = 1; i <= kPatientColumnCount; ++i)
        captions.push_back(core::LangText(env_.ctx, "Form_ArhData", "UXFDBGrid", "Column" + core::ZeroPad(std::int16_t(i), 2)));
    DBGrid1->SetCaptions(captions);
    Menu_Find->setText(QString::fromStdString(core::LangText(env_.ctx, "Form_ArhData", "Menu", "Menu_Find_C")));
    Menu_Restore->setText(QString::fromStdString(core::LangText(env_.ctx, "Form_ArhData", "Menu", "Menu_Restore_C")));
    УстановитьДлиныЛиста();
}

std::string Form_ArhDataMDB_UXF::WidthFile() const { return env_.ctx.AppPath + "\\KwlMDB_UXF_Tarvix"; }

void Form_ArhDataMDB_UXF::УстановитьДлиныЛиста() {
    std::vector<int> widths = LegacyColumnWidths(ReadWidthFile(WidthFile(), NewLegacyWidthFile()));
    // Whole division drops the remainder: 1510 twips gives 100 pixels, which is saved back as
    // 1500.
    for (int& w : widths) w /= kTwipsPerPixel;
    DBGrid1->SetWidths(widths);
}

void Form_ArhDataMDB_UXF::СохранитьДлиныЛиста() {
    // The file holds one width per patient column, so a grid with another column count must not be
    // written to it.
    if (failed_ || DBGrid1->model()->columnCount() != kPatientColumnCount) return;
    std::vector<int> widths = DBGrid1->Widths();
    for (int& w : widths) w *= kTwipsPerPixel;
    WriteWidthFile(WidthFile(), WidthFileValues(widths));
}

void Form_ArhDataMDB_UXF::Выход() {
    db_.Close();
    СохранитьДлиныЛиста();
}

void Form_ArhDataMDB_UXF::done(int r) {
    if (!closed_) {
        // Set before the closing work, so the destructor does not repeat it.
        closed_ = true;
        Выход();
    }
    QDialog::done(r);
}

void Form_ArhDataMDB_UXF::DBGrid1_HeadClick(int column) {
    if (DBGrid1->Filtered() || !db_.IsOpen()) return;
    // Bind reads the widths back from the file; without this save a column the user has just
    // dragged would jump back on sorting.
    СохранитьДлиныЛиста();
    if (const std::optional<Selection> sorted = PatientsSortedBy(db_, column)) Bind(*sorted);
}

void Form_ArhDataMDB_UXF::Menu_Find_Click() {
    if (numberMark_) {
        env_.state.FindRequested = true;
    } else {
        // Cleared first, so a dialog closed by its title bar counts as a cancel.
        env_.state.FindRequested = false;
        Form_FindMDB_UXF dialog(env_, this);
        dialog.setWindowTitle("Find |" + windowTitle());
        dialog.exec();
    }
    // The row count before the search decides whether the result counts as filtered. With 3
    // patients listed, a find that leaves 1 turns the tint and Restore on; one that matches all 3
    // leaves Find and header sorting available.
    const int noted = DBGrid1->RowCount();
    if (!env_.state.FindRequested) return;
    // The request is used up here, so it cannot start another search later.
    env_.state.FindRequested = false;
    if (!НадоИскать(env_.state.criteria) || !db_.IsOpen()) return;
    Bind(PatientFind(env_.state.criteria));
    if (DBGrid1->RowCount() < noted) {
        DBGrid1->SetFiltered(true);
        Menu_Find->setEnabled(false);
        Menu_Restore->setEnabled(true);
    }
}

void Form_ArhDataMDB_UXF::Menu_Restore_Click() {
    // The filtered mark also blocks header sorting, so it has to go when the whole list returns.
    DBGrid1->SetFiltered(false);
    Menu_Find->setEnabled(true);
    Menu_Restore->setEnabled(false);
    if (db_.IsOpen()) Bind(AllPatients());
}

void Form_ArhDataMDB_UXF::DBGrid1_DblClick() {
    const int row = DBGrid1->currentIndex().row();
    // With no current cell the row is -1, and the patient taken earlier stays.
    if (row < 0 || row >= DBGrid1->RowCount()) return;
    // The row is collected in full before it replaces taken_, so Taken() gives a complete patient
    // or none.
    PatientRow taken;
    for (int c = 0; c < kPatientColumnCount; ++c) taken[std::size_t(c)] = DBGrid1->Cell(row, c);
    taken_ = std::move(taken);
}

}  // namespace archivedb
