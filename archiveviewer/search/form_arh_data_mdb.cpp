/*
 * Runs the window around one open database copy and the grid that shows its rows. The constructor
 * only builds grid, timer and menu, so Form_Load has to follow it to open the copy and bind all
 * rows; Выход takes everything down again. A change of rows goes through Bind, which keeps the
 * last accepted selection in shown_, and a successful one is followed by ПостроитьКонтролы for
 * captions and widths. The widths travel through the KwlMDB file: written before a header sort and
 * on leaving, read back whenever the captions are set.
 */
#include "archiveviewer/search/form_arh_data_mdb.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPalette>
#include <cmath>

#include "archiveviewer/search/all_archives_build.h"
#include "archiveviewer/search/all_archives_open.h"
#include "archiveviewer/shell/small_boxes.h"
#include "archiveviewer/shell/viewer_helpers.h"
#include "archiveviewer/shell/viewer_messages.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "platform/ui/rtf_qt.h"
#include "workstation/archivedb_windows/width_files.h"

namespace archiveviewer::search {

namespace {

// The [ListView] keys of the exam list window's language file that caption the columns.
constexpr std::array<const char*, kAllArchivesColumns> kHeaderKeys = {
    "OrdNum", "Organ", "Proj",  "DateXRay", "Surname", "TrimName", "TrimSecondName", "BirthDate", "Sex",      "Stat", "Occup",
    "In",     "Dep",   "InDiag", "Analyse", "Out",     "FinDiagn", "DiagnDate",      "Physic",    "ArcLabel", "ID"};

constexpr std::int16_t kDefaultWidthTwips = 1500;

// Grid clicks reach the window as the grid's own events.
class GridMouse final : public QObject {
  public:
    // Parented to the window, which therefore deletes it. It is installed on the viewport because
    // that is where a Qt item view receives its mouse events.
    GridMouse(Form_ArhDataMDB& w) : QObject(&w), w_(w) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            w_.DBGrid1_MouseUp(m->button(), m->globalPosition().toPoint());
        }
        // False passes the event on, so the grid still does its own handling of the click.
        return false;
    }

  private:
    Form_ArhDataMDB& w_;
};

}  // namespace

Form_ArhDataMDB::Form_ArhDataMDB(Viewer& v, MDIForm1& main, viewers::ShellViewerWindows& windows, QWidget* parent)
    : QWidget(parent), v_(v), main_(main), windows_(windows) {
    setObjectName("Form_ArhDataMDB");
    // The window deletes itself after closing, so it must be created with new and no pointer to it
    // may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    DBGrid1 = new archivedb::CaptionedGrid(this, "DBGrid1");
    DBGrid1->viewport()->installEventFilter(new GridMouse(*this));
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1_DblClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { DBGrid1_HeadClick(c); });
    SetFoundState(false);

    Timer1 = new QTimer(this);
    Timer1->setInterval(55);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    Menu_ShotcatMain = new QMenu(this);
    Menu_ShotcatMain->setObjectName("Menu_ShotcatMain");
    // An entry without a handler is connected to nothing; both such entries are disabled right
    // after they are made.
    const auto item = [this](const char* name, const char* text, void (Form_ArhDataMDB::*handler)()) {
        QAction* a = Menu_ShotcatMain->addAction(text);
        a->setObjectName(name);
        if (handler) connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    Menu_ShotcatExport1 = item("Menu_ShotcatExport1", "Export table", nullptr);
    Menu_ShotcatExport1->setEnabled(false);  // nothing builds a table export
    Menu_ShotcatExport = item("Menu_ShotcatExport", "Export database", &Form_ArhDataMDB::Menu_ShotcatExport_Click);
    Menu_ShotcatMain->addSeparator();
    Menu_Image = item("Menu_Image", "Image of Selection", &Form_ArhDataMDB::Menu_Image_Click);
    Menu_Data = item("Menu_Data", "Data of Selection", nullptr);
    Menu_Data->setEnabled(false);  // the index holds no data card to show
    Menu_Report = item("Menu_Report", "Report of Selection", &Form_ArhDataMDB::Menu_Report_Click);
    Menu_QuickView = item("Menu_QuickView", "Quick view of Selection", &Form_ArhDataMDB::Menu_QuickView_Click);
    Menu_ShotcatMain->addSeparator();
    Menu_Find = item("Menu_Find", "Find", &Form_ArhDataMDB::Menu_Find_Click);
    Menu_Restore = item("Menu_Restore", "Restore", &Form_ArhDataMDB::Menu_Restore_Click);
    Menu_ShotcatMain->addSeparator();
    Menu_Statistics = item("Menu_Statistics", "Statistics", &Form_ArhDataMDB::Menu_Statistics_Click);
}

// Covers a window destroyed without a close event, for instance together with its parent. The grid
// and the timer are child objects and still exist while this body runs.
Form_ArhDataMDB::~Form_ArhDataMDB() { Выход(); }

bool Form_ArhDataMDB::Form_Load() {
    setCursor(Qt::WaitCursor);
    // ShowQuickView tests the same setting again, since it can be called without the menu.
    if (v_.settings.ExtendedArc == 0) Menu_QuickView->setEnabled(false);
    v_.FindConfirmed = 0;
    Menu_Restore->setEnabled(false);
    setWindowTitle("All archives");
    DBGrid1->move(0, 0);
    WaitWhileCaptureMarker(v_, this);

    // Failed ends the load and Opened binds the rows. Any other result falls through to true with
    // nothing bound, and the grid is hidden when noDatabase_ is set.
    const ArchiveOpening opened = ЗагрузитьСписокСнимков(v_, archiveDb_, noDatabase_);
    if (opened == ArchiveOpening::Failed) {
        unsetCursor();
        return false;
    }
    if (opened == ArchiveOpening::Opened) {
        TraceCreateDb(v_, "Begin Set Data1.Recordset");
        if (!Bind(archivedb::AllArchiveRows())) {
            ShowViewerCritical(v_.ctx, 1005113);
            unsetCursor();
            return false;
        }
        TraceCreateDb(v_, "End Set Data1.Recordset");
        ПостроитьКонтролы();
    }
    if (noDatabase_) DBGrid1->hide();
    DBGrid1->move(0, 0);
    unsetCursor();
    return true;
}

void Form_ArhDataMDB::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A minimised window leaves the grid at its last geometry.
    if (!isMinimized()) DBGrid1->setGeometry(0, 0, width(), height());
}

void Form_ArhDataMDB::closeEvent(QCloseEvent* e) {
    // The database is closed here already, because the deletion asked for by WA_DeleteOnClose
    // comes only after this event.
    Выход();
    e->accept();
}

// A selection the engine refuses leaves the rows shown before. The grid reads only the rows
// it draws: nothing but this window writes its working copy.
bool Form_ArhDataMDB::Bind(const archivedb::Selection& s) {
    constexpr platform::db::Reading kAsShown = platform::db::Reading::AsShown;
    // shown_ changes only after the grid has accepted the selection, so it can be bound again when
    // a later one is refused. The caller still gets false then, even if the old rows came back.
    if (DBGrid1->Bind(archiveDb_, s, kAsShown)) return shown_ = s, true;
    DBGrid1->Bind(archiveDb_, shown_, kAsShown);
    return false;
}

// The grid's filtered flag is what Found reads, so this call also decides whether header clicks
// sort. The background colour only makes the state visible.
void Form_ArhDataMDB::SetFoundState(bool found) {
    DBGrid1->SetFiltered(found);
    QPalette p = DBGrid1->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(found ? kFoundBackground : kNormalBackground));
    DBGrid1->setPalette(p);
}

// Without a current cell the row asked for is -1; the image and quick view commands therefore test
// for an empty date before they go on.
std::string Form_ArhDataMDB::Cell(int column) const {
    return core::TrimAtControl(DBGrid1->Cell(DBGrid1->currentIndex().row(), column));
}

// The patient tree is built on the first tick, after the double click has been dealt with. The
// timer repeats, so Timer1_Timer stops it on each of its ways out.
void Form_ArhDataMDB::DBGrid1_DblClick() { Timer1->start(); }

void Form_ArhDataMDB::DBGrid1_HeadClick(int column) {
    // The sorted selection is made from the column alone and knows no search conditions, so
    // sorting a found list would bring back the rows the search left out.
    if (Found() || !archiveDb_.IsOpen()) return;
    // Must come before ПостроитьКонтролы, which sets the widths from the file again: columns
    // dragged since the last save would otherwise jump back.
    СохранитьДлиныЛиста();
    // The field's name comes from the table itself, never from anything typed.
    const std::optional<archivedb::Selection> sorted = archivedb::ArchiveSortedBy(archiveDb_, column);
    if (!sorted || !Bind(*sorted)) return;
    ПостроитьКонтролы();
}

void Form_ArhDataMDB::DBGrid1_MouseUp(Qt::MouseButton button, QPoint at) {
    if (button != Qt::RightButton) return;
    Menu_ShotcatExport->setEnabled(true);
    // The position is in screen coordinates, as popup expects, and popup returns without waiting
    // for a choice.
    Menu_ShotcatMain->popup(at);
}

// Takes the texts from the language file: the column key "Organ" is looked up as "Organ_T", the
// image entry as "Menu_Image_C". The two export entries keep the texts the constructor gave them.
void Form_ArhDataMDB::ПостроитьКонтролы() {
    std::vector<std::string> captions;
    for (const char* key : kHeaderKeys)
        captions.push_back(core::LangTextNoFallback(v_.ctx, "Form_ArhData", "ListView", std::string(key) + "_T"));
    DBGrid1->SetCaptions(captions);
    УстановитьДлиныЛиста();
    const auto caption = [this](QAction* a, const char* key) {
        a->setText(QString::fromStdString(core::LangTextNoFallback(v_.ctx, "Form_ArhData", "Menu", key)));
    };
    caption(Menu_Image, "Menu_Image_C");
    caption(Menu_Data, "Menu_Data_C");
    caption(Menu_Report, "Menu_Report_C");
    caption(Menu_QuickView, "Menu_QuickView_C");
    caption(Menu_Find, "Menu_Find_C");
    caption(Menu_Restore, "Menu_Restore_C");
    caption(Menu_Statistics, "Menu_Statistics_C");
}

void Form_ArhDataMDB::УстановитьДлиныЛиста() {
    const std::vector<std::int16_t> defaults(kAllArchivesColumns, kDefaultWidthTwips);
    // A file too short for every column counts as missing.
    const std::vector<std::int16_t> stored = archivedb::ReadWidthFile(v_.ctx.AppPath + "\\KwlMDB", defaults).value_or(defaults);
    std::vector<int> pixels;
    for (int i = 0; i < kAllArchivesColumns; ++i) {
        ColumnWidths[std::size_t(i)] = stored[std::size_t(i)];
        // The file holds twips and the grid takes whole pixels: the division drops any fraction,
        // and a negative stored width becomes 0.
        pixels.push_back(std::max(0, int(stored[std::size_t(i)]) / platform::ui::kTwipsPerPixel));
    }
    DBGrid1->SetWidths(pixels);
}

void Form_ArhDataMDB::СохранитьДлиныЛиста() {
    // With no open database the grid has no widths worth keeping, and the file stays as it was.
    if (noDatabase_ || !archiveDb_.IsOpen()) return;
    const std::vector<int> pixels = DBGrid1->Widths();
    // Fewer widths than columns would make a file that the next read counts as missing.
    if (pixels.size() < std::size_t(kAllArchivesColumns)) return;
    std::vector<std::int16_t> twips;
    for (int i = 0; i < kAllArchivesColumns; ++i) {
        const long w = std::lround(double(pixels[std::size_t(i)]) * platform::ui::kTwipsPerPixel);
        // The file keeps 16-bit widths. A column of 40000 twips is stored as 32767; unclamped it
        // would wrap to -25536 and come back with no width at all.
        ColumnWidths[std::size_t(i)] = std::int16_t(std::clamp<long>(w, 0, 32767));
        twips.push_back(ColumnWidths[std::size_t(i)]);
    }
    archivedb::WriteWidthFile(v_.ctx.AppPath + "\\KwlMDB", twips);
}

void Form_ArhDataMDB::Выход() {
    // Both the close event and the destructor come here; the flag leaves the work to the first.
    if (closed_) return;
    closed_ = true;
    Timer1->stop();
    // The order matters: the widths are saved only while the database is open, the grid lets go of
    // the database before it is closed, and the file is removed once nothing here holds it open.
    СохранитьДлиныЛиста();
    DBGrid1->Unbind();
    archiveDb_.Close();
    // The copy holds every patient of every archive: it does not outlive the window.
    RemoveAllArchivesWorkingCopy(v_);
    v_.AllArchivesShown = false;
}

}  // namespace archiveviewer::search
