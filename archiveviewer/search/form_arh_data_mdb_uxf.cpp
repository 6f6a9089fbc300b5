/*
 * Shows one store's patient list in a grid and keeps the window's menu, sort, search and saved
 * column widths in step with it. The constructor builds the controls and then loads: the store's
 * database is rebuilt, opened read-only and bound to the grid. Sorting, searching and restoring
 * all go through Bind, which remembers the last selection that succeeded, so that counting and
 * undoing a failed search work on what the grid shows. The viewer object carries state shared with
 * other windows: the current store, the open flags, the search criteria and their confirmation.
 * Closing saves the widths and clears the store's open flag.
 */
#include "archiveviewer/search/form_arh_data_mdb_uxf.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMouseEvent>

#include "archiveviewer/search/database_export.h"
#include "archiveviewer/search/form_arh_data_mdb_uxf_query.h"
#include "archiveviewer/search/form_find_mdb_uxf.h"
#include "archiveviewer/search/legacy_base_build.h"
#include "archiveviewer/shell/small_boxes.h"
#include "archiveviewer/shell/viewer_messages.h"
#include "core/control_text.h"
#include "core/event_log.h"
#include "core/language.h"
#include "core/utf8_chars.h"
#include "workstation/archivedb/column_widths.h"
#include "workstation/archivedb/legacy_database.h"
#include "workstation/archivedb/legacy_record.h"
#include "workstation/archivedb/legacy_search.h"
#include "workstation/archivedb_windows/width_files.h"

namespace archiveviewer::search {

using platform::ui::MsgIcon;

namespace {

// Sizes are kept in twips, 15 to a pixel: the window's 9765 by 5685 twips give 651 by 379 pixels.
constexpr int kTwips = 15;
constexpr std::int32_t kListNotOpened = 10051131;
// The full list after a Restore, &HE0E0E0.
constexpr unsigned kRestoredBackground = 0xE0E0E0;

QString Menu(const archiveviewer::Viewer& v, const char* key) {
    return QString::fromStdString(core::LangTextNoFallback(v.ctx, "Form_ArhData", "Menu", key));
}

// The grid text cut or blank-padded to its width in characters.

}  // namespace

Form_ArhDataMDB_UXF::Form_ArhDataMDB_UXF(archiveviewer::Viewer& v, LegacyLinks links, QWidget* parent)
    : QWidget(parent), v_(v), links_(std::move(links)) {
    setObjectName("Form_ArhDataMDB_UXF");
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    setFont(f);
    resize(9765 / kTwips, 5685 / kTwips);
    DBGrid1 = new archivedb::CaptionedGrid(this, "DBGrid1");
    // The view must not sort by itself: a header click runs a new sorted query instead, see
    // DBGrid1_HeadClick.
    DBGrid1->setSortingEnabled(false);
    Menu_ShotcatMain = new QMenu(this);
    Menu_ShotcatMain->setObjectName("Menu_ShotcatMain");
    auto add = [this](const char* name, const char* caption) {
        QAction* a = Menu_ShotcatMain->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    Menu_ShotcatExport = add("Menu_ShotcatExport", "Export database");
    Menu_ShotcatMain->addSeparator();
    Menu_Image = add("Menu_Image", "Image of Selection");
    Menu_ImageColor = add("Menu_ImageColor", "Color image of Selection");
    Menu_Data = add("Menu_Data", "Data of Selection");
    Menu_Data->setEnabled(false);
    Menu_Report = add("Menu_Report", "Report of Selection");
    Menu_ShotcatMain->addSeparator();
    Menu_Find = add("Menu_Find", "Find");
    Menu_Restore = add("Menu_Restore", "Restore");
    Menu_ShotcatMain->addSeparator();
    Menu_Statistics = add("Menu_Statistics", "Statistics");
    connect(Menu_ShotcatExport, &QAction::triggered, this, [this] { Menu_ShotcatExport_Click(); });
    connect(Menu_Image, &QAction::triggered, this, [this] { Menu_Image_Click(); });
    connect(Menu_ImageColor, &QAction::triggered, this, [this] { Menu_ImageColor_Click(); });
    connect(Menu_Report, &QAction::triggered, this, [this] { Menu_Report_Click(); });
    connect(Menu_Find, &QAction::triggered, this, [this] { Menu_Find_Click(); });
    connect(Menu_Restore, &QAction::triggered, this, [this] { Menu_Restore_Click(); });
    connect(Menu_Statistics, &QAction::triggered, this, [this] { Menu_Statistics_Click(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { DBGrid1_HeadClick(c); });
    // Qt delivers mouse events over the cells to the grid's viewport, not to the grid, so the
    // filter for the context menu has to sit there.
    DBGrid1->viewport()->installEventFilter(this);
    // Has to come last: the load touches the grid and the menu actions created above.
    Form_Load();
}

// After a normal close the flag is already set and nothing runs twice; a window deleted without
// closing still saves its widths and frees its store here. The grid is a child widget, so it still
// exists while this body runs.
Form_ArhDataMDB_UXF::~Form_ArhDataMDB_UXF() {
    if (!closed_) Выход();
}

void Form_ArhDataMDB_UXF::Form_Load() {
    // The store number counts from 1, while the open flags, paths and file names count from 0,
    // hence the many store_ - 1. The clamp keeps that index within the flags even when the
    // viewer's current store is out of range.
    store_ = std::clamp(v_.CurrentUxfStore, 1, archiveviewer::kLegacyStores);
    v_.UxfStoreOpen[std::size_t(store_ - 1)] = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Drops a confirmation left over from an earlier search, so that it cannot be taken for this
    // window's.
    v_.FindConfirmed = 0;
    Menu_Restore->setEnabled(false);
    setWindowTitle(QString::fromStdString("Uxf" + std::to_string(store_)));
    DBGrid1->move(0, 0);
    ЗагрузитьСписокПациентов();
    DBGrid1->move(0, 0);
    QApplication::restoreOverrideCursor();
}

std::string Form_ArhDataMDB_UXF::DatabaseFile() const { return UxfBaseFile(v_.ctx.AppPath, store_ - 1); }

void Form_ArhDataMDB_UXF::ЗагрузитьСписокПациентов() {
    const int k = store_ - 1;
    if (!NewBaseFromDatFile(v_.ctx, v_.settings.UxfPaths[std::size_t(k)], k)) {
        failed_ = true;
        DBGrid1->hide();
    }
    // A database that cannot be opened or read is said once; the window stays, without a
    // list, and the program goes on.
    if (!db_.OpenReadOnly(DatabaseFile()) || !Bind(archivedb::AllPatients())) {
        // The reason comes from whichever step failed: the grid's error when the database did open
        // but the list could not be bound, otherwise the database's own.
        core::LogError(v_.ctx, DatabaseFile() + " cannot be read", db_.IsOpen() ? DBGrid1->Error() : db_.Error());
        archiveviewer::ShowViewerCritical(v_.ctx, kListNotOpened);
        failed_ = true;
        DBGrid1->hide();
    }
}

// Runs the selection in the grid. On failure bound_ keeps the previous selection, which
// Menu_Find_Click relies on. Captions and widths are applied again after each attempt, successful
// or not.
bool Form_ArhDataMDB_UXF::Bind(const archivedb::Selection& s) {
    if (!db_.IsOpen()) return false;
    const bool ok = DBGrid1->Bind(db_, s);
    if (ok) bound_ = s;
    ПостроитьКонтролы();
    return ok;
}

void Form_ArhDataMDB_UXF::ПостроитьКонтролы() {
    std::vector<std::string> captions;
    // Column keys are numbered from 1 with two digits: Column01, Column02 and so on.
    for (int c = 1; c <= archivedb::kPatientColumnCount; ++c)
        captions.push_back(core::LangTextNoFallback(v_.ctx, "Form_ArhData", "UXFDBGrid", "Column" + core::ZeroPad(std::int16_t(c), 2)));
    DBGrid1->SetCaptions(captions);
    УстановитьДлиныЛиста();
    Menu_Image->setText(Menu(v_, "Menu_Image_C"));
    Menu_Data->setText(Menu(v_, "Menu_Data_C"));
    Menu_Report->setText(Menu(v_, "Menu_Report_C"));
    Menu_ImageColor->setText(Menu(v_, "Menu_ImageColor_C"));
    Menu_Find->setText(Menu(v_, "Menu_Find_C"));
    Menu_Restore->setText(Menu(v_, "Menu_Restore_C"));
    Menu_Statistics->setText(Menu(v_, "Menu_Statistics_C"));
}

// The name takes the index from 0, so store 1 keeps its widths under KwlMDB_UXF0.
std::string Form_ArhDataMDB_UXF::WidthStem() const {
    return v_.ctx.AppPath + "\\KwlMDB_UXF" + std::to_string(store_ - 1);
}

// The file holds twips and the grid wants pixels: 1500 in the file becomes 100. This rereads the
// file on every Bind, so widths dragged by the user survive only if they were saved before.
void Form_ArhDataMDB_UXF::УстановитьДлиныЛиста() {
    std::vector<int> widths =
        archivedb::LegacyColumnWidths(archivedb::ReadWidthFile(WidthStem(), archivedb::NewLegacyWidthFile()));
    for (int& w : widths) w /= kTwips;
    DBGrid1->SetWidths(widths);
}

void Form_ArhDataMDB_UXF::СохранитьДлиныЛиста() {
    // Without a loaded list the grid's widths mean nothing, and writing them would overwrite the
    // good ones in the file.
    if (failed_ || DBGrid1->model()->columnCount() != archivedb::kPatientColumnCount) return;
    std::vector<int> widths = DBGrid1->Widths();
    for (int& w : widths) w *= kTwips;
    archivedb::WriteWidthFile(WidthStem(), archivedb::WidthFileValues(widths));
}

// Sets closed_ first, which is what keeps closeEvent and the destructor from both doing this work.
void Form_ArhDataMDB_UXF::Выход() {
    closed_ = true;
    СохранитьДлиныЛиста();
    // The window's own store, whichever window was activated last.
    v_.UxfStoreOpen[std::size_t(store_ - 1)] = false;
    db_.Close();
}

void Form_ArhDataMDB_UXF::closeEvent(QCloseEvent* e) {
    if (!closed_) Выход();
    e->accept();
}

// Makes this store the current one for the code that reads it from the viewer.
void Form_ArhDataMDB_UXF::Form_Activate() { v_.CurrentUxfStore = store_; }

void Form_ArhDataMDB_UXF::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    QWidget::changeEvent(e);
}

void Form_ArhDataMDB_UXF::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!isMinimized()) DBGrid1->setGeometry(0, 0, width(), height());
}

bool Form_ArhDataMDB_UXF::eventFilter(QObject* o, QEvent* e) {
    if (o == DBGrid1->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The menu pops up at a screen position, so the viewport's point is converted. The event
        // is not consumed; the grid still handles the release itself.
        DBGrid1_MouseUp(m->button(), DBGrid1->viewport()->mapToGlobal(m->position().toPoint()));
    }
    return QWidget::eventFilter(o, e);
}

void Form_ArhDataMDB_UXF::DBGrid1_MouseUp(Qt::MouseButton button, QPoint at) {
    if (button != Qt::RightButton || DBGrid1->isHidden()) return;
    Menu_ShotcatExport->setEnabled(true);
    Menu_ShotcatMain->popup(at);
}

bool Form_ArhDataMDB_UXF::НадоИскать() const { return CriterionGiven(v_.FindCriteria); }

long long Form_ArhDataMDB_UXF::RecordCount() {
    if (!db_.IsOpen() || bound_.sql.empty()) return -1;
    // Counts by wrapping the bound query as a subquery, so it needs the same parameters as that
    // query.
    platform::db::Recordset r = db_.OpenSql("SELECT COUNT(*) FROM (" + bound_.sql + ")", bound_.params);
    if (!r.IsOpen() || r.Eof()) return -1;
    return platform::db::IntOf(r.Field(0));
}

// The callers keep the dialog on their stack, so a runModal link must return only when it is done
// with it.
void Form_ArhDataMDB_UXF::ShowModal(QDialog& d) {
    if (links_.runModal)
        links_.runModal(d);
    else
        d.exec();
}

void Form_ArhDataMDB_UXF::DBGrid1_HeadClick(int column) {
    // A filtered list is not sorted, because the sorted selection covers all patients and would
    // silently drop the search.
    if (DBGrid1->Filtered() || !db_.IsOpen()) return;
    // Saved before binding, since Bind reads the widths back from the file; otherwise a column the
    // user has just resized would jump back.
    СохранитьДлиныЛиста();
    if (const std::optional<archivedb::Selection> sorted = archivedb::PatientsSortedBy(db_, column)) Bind(*sorted);
}

void Form_ArhDataMDB_UXF::Menu_Find_Click() {
    {
        Form_FindMDB_UXF dialog(v_, this);
        dialog.setWindowTitle("Find |" + windowTitle());
        ShowModal(dialog);
    }
    // Has to be taken while the old selection is still bound; it is compared below with the count
    // after the search.
    const long long before = RecordCount();
    if (v_.FindConfirmed != -1) return;
    // Only -1 counts as a confirmed search. It is reset at once so that one confirmation starts
    // one search.
    v_.FindConfirmed = 0;
    if (!НадоИскать() || !db_.IsOpen()) return;
    const archivedb::Selection previous = bound_;
    if (!Bind(LegacyPatientFind(v_.FindCriteria))) {
        Bind(previous);  // a failed query leaves the list as it was
        return;
    }
    // Only a search that leaves fewer rows counts as a filter: 120 rows cut to 7 lock sorting and
    // Find until Restore, while a search matching all 120 leaves both available.
    if (RecordCount() < before) {
        DBGrid1->SetFiltered(true);
        Menu_Find->setEnabled(false);
        Menu_Restore->setEnabled(true);
    }
}

void Form_ArhDataMDB_UXF::Menu_Restore_Click() {
    // Lifts the lock that a search puts on header sorting. Find and Restore are then switched
    // back, being enabled in turn.
    DBGrid1->SetFiltered(false);
    QPalette p = DBGrid1->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(kRestoredBackground));
    DBGrid1->setPalette(p);
    Menu_Find->setEnabled(true);
    Menu_Restore->setEnabled(false);
    Bind(archivedb::AllPatients());
}

void Form_ArhDataMDB_UXF::Menu_Statistics_Click() {
    archiveviewer::Form_Statistics box(v_, this);
    box.setWindowTitle(QString::fromStdString("Statistics |" + windowTitle().toStdString()));
    // A failed count arrives as -1 and is shown as 0.
    box.Label_String->setText(QString::fromStdString("Number of strings: " + std::to_string(std::max(0LL, RecordCount()))));
    ShowModal(box);
}

void Form_ArhDataMDB_UXF::Menu_ShotcatExport_Click() {
    ExportDatabase(v_.ctx, {DatabaseFile(), "uxf.mdb", v_.settings.PathAccess}, {links_.dialogs, links_.startProgram, {}});
}

void Form_ArhDataMDB_UXF::OpenObjectList(int kind) {
    // Cleared first, so that each early return below leaves no list behind from an earlier call.
    lastList_ = nullptr;
    const int row = DBGrid1->currentIndex().row();
    if (row < 0 || row >= DBGrid1->RowCount()) {
        // With no row selected only the report command says so; the two image commands just
        // return.
        if (kind == kUxfDocuments) archiveviewer::ShowViewerMessage(v_.ctx, "Reports is not found", MsgIcon::Critical);
        return;
    }
    // Each field is brought to a fixed width, so Propert is one character and can be compared
    // directly with the marks below.
    auto cell = [&](int c, std::size_t width) { return core::FixedWidthChars(DBGrid1->Cell(row, c), width); };
    const UxfPatient p{cell(0, 6), cell(1, 1), cell(2, 30), cell(3, 20), cell(4, 20), cell(5, 10), cell(6, 8), cell(7, 1)};
    if (p.Propert == "D") {
        archiveviewer::ShowViewerMessage(v_.ctx, "Patient is deleted!", MsgIcon::Warning);
        return;
    }
    if (p.Propert == "@") {
        archiveviewer::ShowViewerMessage(v_.ctx, "Patient is archival!", MsgIcon::Warning);
        return;
    }
    auto* list = new Form_ListImageUXF(v_, links_, p, kind, store_);
    lastList_ = list;
    if (links_.showChild) links_.showChild(list, list->windowTitle().toStdString());
}

}  // namespace archiveviewer::search
