/*
 * Builds and runs the list window for the examinations of one location, from load to close. The
 * constructor creates widgets and connects signals; Form_Load then takes the kind of list from the
 * pending flags in the shared Viewer, sets root_ and reads icons, dictionaries and the examination
 * file in that order. Records pass from WindowExams through BuildIndexRow into WindowIndexRows,
 * and AppendRows turns these, or WindowFoundRows in find mode, into model rows. A row change
 * reaches ListView1_ItemClick, which feeds the preview while v_.PreviewShown is set. Form_Unload
 * clears the open flag of the window's kind and saves the column widths.
 */
#include "archiveviewer/shell/form_arh_data.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "archiveviewer/shell/archive_locations.h"
#include "archiveviewer/shell/catalogue_tables.h"
#include "archiveviewer/shell/child_frame.h"
#include "archiveviewer/shell/exam_list_file.h"
#include "archiveviewer/shell/list_columns.h"
#include "archiveviewer/shell/preview_transform.h"
#include "archiveviewer/shell/small_boxes.h"
#include "archiveviewer/shell/viewer_helpers.h"
#include "archiveviewer/shell/viewer_pictures.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace archiveviewer {

namespace {

// Layout numbers and stored column widths are in twips; this factor converts them in both
// directions.
constexpr int kTwipsPerPixel = 15;
const QColor kNormalBackground(224, 224, 224), kFoundBackground(128, 255, 255);

// Integer division drops the remainder: Px(9900) is 660, Px(5600) is 373.
int Px(int twips) { return twips / kTwipsPerPixel; }

// A pick list whose critical message has been shown: the window closes.
struct DictionaryFailed {};

std::string Lang(const Viewer& v, const char* section, const std::string& key) {
    return core::LangTextNoFallback(v.ctx, "Form_ArhData", section, key);
}

}  // namespace

// Needs no list data: the caption stays at its default and the model stays empty until Form_Load
// runs. The child widgets have this window as parent, so Qt deletes them with it.
Form_ArhData::Form_ArhData(Viewer& v, MDIForm1* main, QWidget* parent) : QWidget(parent), v_(v), main_(main) {
    setObjectName("Form_ArhData");
    setWindowTitle(QString::fromStdString(caption_));
    resize(Px(9900), Px(5600));

    model = new ExamListModel(this);
    ListView1 = new QTreeView(this);
    ListView1->setObjectName("ListView1");
    ListView1->setModel(model);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setItemsExpandable(false);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setIconSize(QSize(20, 20));
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    ListView1->setAutoFillBackground(true);
    ListView1->setGeometry(0, 0, Px(9735), Px(4935));
    // The filter sits on two objects because key presses arrive at the view itself while mouse
    // releases arrive at its viewport; eventFilter tells them apart by the object.
    ListView1->installEventFilter(this);
    ListView1->viewport()->installEventFilter(this);

    Check_Preview = new QCheckBox("&Preview", this);
    Check_Preview->setObjectName("Check_Preview");
    Check_Preview->setGeometry(Px(120), Px(5160), Px(1575), Px(255));
    Check_Preview->hide();
    Check_Zoom = new QCheckBox("&Zoom", this);
    Check_Zoom->setObjectName("Check_Zoom");
    Check_Zoom->setGeometry(Px(1800), Px(5160), Px(1695), Px(255));
    Check_Zoom->hide();
    Check_Zoom->setEnabled(false);
    Label_Message = new QLabel(this);
    Label_Message->setObjectName("Label_Message");
    Label_Message->setGeometry(Px(3600), Px(5040), Px(3975), Px(495));
    Command_Close = new QPushButton("Close", this);
    Command_Close->setObjectName("Command_Close");
    Command_Close->setGeometry(Px(8160), Px(5040), Px(1575), Px(495));
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // Half a second between checks of the preview state. The timer is started in Form_Load, and
    // only for a current list that has rows.
    Timer1->setInterval(500);

    ImageList1.Add("NPR", QIcon(ViewerPicture("NPR")));

    Menu_ShotcatMain = new QMenu(this);
    Menu_ShotcatMain->setObjectName("Menu_ShotcatMain");
    // Runs in step with kListMenuDesign: entry i of the table creates the action stored through
    // actions[i]. Reordering one without the other ties a member such as Menu_Find to another
    // command, and a table longer than this array would index past its end.
    QAction** actions[] = {&Menu_Image, &Menu_Data,       &Menu_Report,  &Menu_QuickView, &Menu_Sound,
                           &Menu_Find,  &Menu_Restore,    &Menu_Statistics, &Menu_Refresh, &Menu_PhysicianMess};
    for (std::size_t i = 0; i < kListMenuDesign.size(); ++i) {
        const ListMenuEntry& e = kListMenuDesign[i];
        *actions[i] = Menu_ShotcatMain->addAction(QString::fromUtf8(e.caption));
        (*actions[i])->setObjectName(e.name);
        if (e.separatorAfter) Menu_ShotcatMain->addSeparator();
    }

    connect(Command_Close, &QPushButton::clicked, this, [this] { Command_Close_Click(); });
    // The signal is clicked, not toggled, so a setChecked call from code does not run the handler;
    // Timer1_Timer therefore calls it itself.
    connect(Check_Preview, &QCheckBox::clicked, this, [this] { Check_Preview_Click(); });
    connect(Check_Zoom, &QCheckBox::clicked, this, [this] { Check_Zoom_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListView1_ColumnClick(c); });
    connect(ListView1, &QTreeView::doubleClicked, this, [this] { ListView1_DblClick(); });
    // Must follow setModel, which gives the view a new selection model. Current-row changes cover
    // mouse, keyboard and SelectRow alike; the index is invalid when no row is current, for
    // instance after the rows are cleared.
    connect(ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                if (now.isValid()) ListView1_ItemClick(now.row());
            });
}

Form_ArhData::~Form_ArhData() = default;

void Form_ArhData::TimingMark(const char* step) const {
    if (v_.settings.LoadingTimingOn) LogTiming(v_, step);
}

void Form_ArhData::Warn(const std::string& text) const {
    ShowViewerMessage(v_.ctx, text, platform::ui::MsgIcon::Warning);
}

// Order matters here: the kind decides root_, root_ decides where icons and data are read, and the
// icons must be in the model before rows are added. A false return leaves the list hidden.
bool Form_ArhData::Form_Load() {
    TimingMark("Prepare");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor takes the wait cursor off again on each way out, the early false returns and
    // exceptions included.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    ListView1->hide();
    ПостроитьКонтролы();
    if (v_.settings.ExtendedArc == 0) Menu_QuickView->setEnabled(false);
    УстановитьДлиныЛиста();
    v_.FindConfirmed = 0;
    Menu_Restore->setEnabled(false);
    if (!v_.ctx.UserFont.empty()) {
        QFont f = ListView1->font();
        f.setFamily(QString::fromStdString(v_.ctx.UserFont));
        ListView1->setFont(f);
    }
    TimingMark("End Prepare");

    // Settings shared by temporary and archive lists, which offer neither refresh, physician
    // messages nor sound.
    auto others = [this] {
        Menu_Refresh->setVisible(false);
        Menu_PhysicianMess->setEnabled(false);
        Menu_Sound->setEnabled(false);
    };
    // The current list has precedence, then the temporary one, then the archives. The flag is
    // cleared as soon as it is taken, so the next window to load does not take the same request
    // again.
    if (v_.CurrentListPending) {
        kind_ = ExamListKind::Current;
        caption_ = kCurrentListCaption;
        v_.CurrentListPending = false;
        Menu_Refresh->setVisible(true);
        const bool notes = core::IniGetIntSave(v_.ctx, "MAIN", "MessFromViewer", 0) == 1 && v_.settings.UserMode != 3;
        Menu_PhysicianMess->setEnabled(notes);
        root_ = v_.ctx.WorkPath;
    } else if (v_.TemporaryListPending) {
        kind_ = ExamListKind::Temporary;
        caption_ = kTemporaryListCaption;
        v_.TemporaryListPending = false;
        others();
        root_ = v_.settings.TempDrive;
        // Comes before the list is read, because rows of this kind are resolved against
        // v_.location instead of v_.work.
        LoadLocationCatalogue(v_, root_);
    } else {
        // Finds the lowest pending archive and leaves the others alone: with slots 2 and 5
        // pending, n stops at 2 and slot 5 waits for another window.
        int n = 0;
        while (n < kArchiveLocations && !v_.ArchiveListPending[std::size_t(n)]) ++n;
        if (n == kArchiveLocations) return false;  // no opener asked for a list
        kind_ = ExamListKind::Archive;
        archiveNumber_ = n;
        root_ = v_.ArchivePaths[std::size_t(n)];
        caption_ = ArchiveListCaption(root_, n);
        v_.ArchiveListPending[std::size_t(n)] = false;
        others();
        LoadLocationCatalogue(v_, root_);
    }
    setWindowTitle(QString::fromStdString(caption_));
    TimingMark("Load data");

    // AppendRows replaces an icon code the model does not know with NPR, so loading the icons
    // after the rows would leave them all with that icon.
    ПодготовитьImageList();
    // The test compares paths, not the kind of list: whichever list has the working folder as its
    // root waits here before exams.dat is read.
    if (FromWorkFolder()) WaitWhileCaptureMarker(v_, main_);
    if (!ПодготовитьСписокСнимков(root_)) return false;
    TimingMark("End Load data");
    TimingMark("Create list");
    FillNormalRows();

    // Only the current list offers the preview. Selecting the last row also fires
    // ListView1_ItemClick, which returns at once unless v_.PreviewShown is already set.
    if (kind_ == ExamListKind::Current && RowCount() > 0) {
        SelectRow(RowCount() - 1);
        Check_Preview->show();
        Check_Zoom->show();
        Timer1->start();
    }
    // These three texts are set in code, not read from the language data; for other languages the
    // English ones from the constructor remain.
    if (platform::UpperText(v_.ctx.LangCode) == "RUS") {
        Command_Close->setText(QString::fromUtf8("Закрыть"));
        Check_Preview->setText(QString::fromUtf8("&Просмотр"));
        Check_Zoom->setText(QString::fromUtf8("&Увеличить"));
    }
    ListView1->show();
    TimingMark("End Create list");
    return true;
}

// Each file name is paired with a reference to its list, so loading fills the members of
// dictionaries directly. The first failed load throws and the files after it are not read.
// DictionaryFailed is local to this source file, so a caller elsewhere can catch it only with a
// catch-all.
void Form_ArhData::ЗагрузитьСпискиЗаново(const std::string& root) {
    struct File {
        const char* name;
        LocationDictionaries::List& list;
    };
    LocationDictionaries& d = dictionaries;
    for (const File f : {File{"diag.dat", d.diagnoses}, File{"depin.dat", d.referringInstitutions},
                         File{"depout.dat", d.referredTo}, File{"phys.dat", d.physicians},
                         File{"lab.dat", d.radiographers}}) {
        std::int32_t found = 0;
        if (ListFileLoadNoCreate(v_, root + "\\Dat\\" + f.name, f.list.entries, f.list.count, found) == ListLoad::Failed)
            throw DictionaryFailed{};
    }
}

// The dictionaries are loaded first because BuildIndexRow resolves the codes of each record
// through them. A missing or empty examination file returns before WindowExams is touched.
bool Form_ArhData::ПодготовитьСписокСнимков(const std::string& root) {
    try {
        ЗагрузитьСпискиЗаново(root);
        const std::string path = root + "\\Exams\\exams.dat";
        ViewerExamList list = ReadViewerExamList(path, v_.ctx.codePage);
        if (list.status == ViewerExamList::Status::Missing) {
            Warn(Lang(v_, "Message", "String1001"));
            return false;
        }
        TimingMark("Prepare list");
        if (list.status == ViewerExamList::Status::Empty) {
            Warn(Lang(v_, "Message", "String1002"));
            return false;
        }
        // A differing count is only a warning and the load goes on. With 120 in the header and 118
        // whole records in the file, both numbers are shown, along with how many records are
        // listed.
        if (list.CountsDiffer())
            Warn(path + " is damaged: its header names " + std::to_string(list.headerCount) +
                 " examinations, the file holds " + std::to_string(list.wholeRecords) + "; " +
                 std::to_string(list.records.size()) + " are listed.");
        TimingMark("Read file");
        TimingMark("End Read file");
        // Moves the records out, so nothing may count list.records after this point; the warning
        // above needs its size and has to come earlier.
        WindowExams = std::move(list.records);
        const CatalogueTables& tables = kind_ == ExamListKind::Current ? v_.work : v_.location;
        std::vector<selection::ArchiveIndexRecord> rows;
        rows.reserve(WindowExams.size());
        for (const examstore::ExamRecord& r : WindowExams)
            rows.push_back(BuildIndexRow(r, tables, dictionaries, v_.settings.ViewerSecNameOrID != 0));
        // Built in one pass over WindowExams, so the same index in both vectors means the same
        // examination.
        WindowIndexRows = std::move(rows);
        // Search results come from the rows just replaced and must not outlive them.
        WindowFoundRows.clear();
        TimingMark("End Prepare list");
        return true;
    } catch (const DictionaryFailed&) {
        return false;  // its critical message is shown
    } catch (...) {
        // Exceptions other than the dictionary one end here in a coded message, and the caller
        // sees the same false as for a missing file.
        ShowViewerCritical(v_.ctx, 1005111);
        return false;
    }
}

// Converts records into display rows, collects them and hands them to the model in one call. It
// does not clear the model first; FillNormalRows and FillFoundRows do that.
void Form_ArhData::AppendRows(bool found, int count) {
    const bool trimmed = !found && core::IniGetIntSave(v_.ctx, "MAIN", "ViewerTrimArchData", 0) != 0;
    const FoundRowTexts texts = found ? ReadFoundRowTexts(v_) : FoundRowTexts{};
    const auto& source = found ? WindowFoundRows : WindowIndexRows;
    std::vector<ExamListModel::Row> rows;
    rows.reserve(std::size_t(count));
    // The second bound caps the count: 50 asked for with 30 records present gives at most 30 rows.
    for (int i = 0; i < count && i < int(source.size()); ++i) {
        const selection::ArchiveIndexRecord& r = source[std::size_t(i)];
        // Skipped records make row numbers differ from vector indexes: if record 2 is hidden,
        // record 3 appears as row 2. Sorting shifts them further, so identify an examination by
        // its ID column, not by its row.
        if (RowIsHidden(r)) continue;
        ListRow row = found ? FoundRow(texts, r) : NormalRow(v_, r, trimmed);
        ExamListModel::Row m;
        for (std::size_t c = 0; c < std::size_t(kListColumns); ++c) m.text[c] = QString::fromStdString(row.text[c]);
        m.icon = QString::fromStdString(row.iconCode);
        if (!model->HasIcon(m.icon)) m.icon = "NPR";
        rows.push_back(std::move(m));
    }
    model->Append(std::move(rows));
}

void Form_ArhData::FillNormalRows() {
    model->Clear();
    AppendRows(false, int(WindowIndexRows.size()));
    SetFindModeMenus(false);
}

// The search must have filled WindowFoundRows beforehand; this only displays its first count
// entries.
void Form_ArhData::FillFoundRows(int count) {
    model->Clear();
    AppendRows(true, count);
    SetFindModeMenus(true);
}

// Keeps the flag, the background colour and the menu in step. Find and Refresh are disabled in
// find mode and Restore is enabled only there, so the user leaves a search result through Restore.
void Form_ArhData::SetFindModeMenus(bool findMode) {
    findMode_ = findMode;
    QPalette p = ListView1->palette();
    p.setColor(QPalette::Base, findMode ? kFoundBackground : kNormalBackground);
    ListView1->setPalette(p);
    Menu_Find->setEnabled(!findMode);
    Menu_Restore->setEnabled(findMode);
    Menu_Refresh->setEnabled(!findMode);
    ListView1->viewport()->update();
}

int Form_ArhData::RowCount() const { return model->rowCount(); }

// The current index alone is not enough, since Qt can keep a current row that is not selected;
// such a row gives −1.
int Form_ArhData::SelectedRow() const {
    const QModelIndex i = ListView1->selectionModel()->currentIndex();
    if (!i.isValid() || !ListView1->selectionModel()->isRowSelected(i.row(), {})) return -1;
    return i.row();
}

// Makes the row both current and selected, as SelectedRow requires. A number out of range changes
// nothing.
void Form_ArhData::SelectRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    const QModelIndex i = model->index(row, 0);
    ListView1->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView1->scrollTo(i);
}

// The range check lets callers pass the −1 of SelectedRow straight in and get an empty text back.
std::string Form_ArhData::SubItem(int row, int k) const {
    if (row < 0 || row >= RowCount() || k < 0 || k >= kListColumns) return "";
    return model->At(row).text[std::size_t(k)].toStdString();
}

// An ID that fails the check is returned as empty, so callers treat it just like having no
// selection.
std::string Form_ArhData::SelectedExamId() const {
    const std::string id = SelectedSubItem(kIdColumn);
    return IsSafeExamId(id) ? id : "";
}

std::string Form_ArhData::RowIconKey(int row) const {
    return row < 0 || row >= RowCount() ? "" : model->At(row).icon.toStdString();
}

// The new direction is the opposite of the one the model reports, whichever column is clicked:
// after a descending sort by column 2, a click on column 5 sorts ascending.
void Form_ArhData::ListView1_ColumnClick(int column) {
    const bool descending = !model->Descending();
    model->SortBy(column, descending);
    ListView1->header()->setSortIndicatorShown(true);
    ListView1->header()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Captions come from the language data under the column key plus "_T", except for the last column,
// which is fixed as "ID". Menu texts use the entry name plus "_C". MenuAction finds each entry
// because the constructor named the actions from this same table.
void Form_ArhData::ПостроитьКонтролы() {
    QStringList captions;
    for (int c = 0; c < kListColumns - 1; ++c)
        captions << QString::fromStdString(Lang(v_, "ListView", std::string(kListColumnsDesign[std::size_t(c)].key) + "_T"));
    captions << "ID";
    model->SetCaptions(captions);
    for (const ListMenuEntry& e : kListMenuDesign)
        MenuAction(e.name)->setText(QString::fromStdString(Lang(v_, "Menu", std::string(e.name) + "_C")));
}

// Separators are in actions() too, but they carry no object name and so do not match.
QAction* Form_ArhData::MenuAction(const char* name) const {
    for (QAction* a : Menu_ShotcatMain->actions())
        if (a->objectName() == name) return a;
    return nullptr;
}

// A stored width of 1500 becomes 100 pixels, and a negative one becomes 0. The vector is indexed
// unchecked, so it must hold at least kListColumns entries.
void Form_ArhData::УстановитьДлиныЛиста() {
    const std::vector<std::int16_t> widths = ReadListWidths(v_);
    for (int c = 0; c < kListColumns; ++c)
        ListView1->header()->resizeSection(c, std::max(0, int(widths[std::size_t(c)])) / kTwipsPerPixel);
}

// Multiplies whole pixels back into twips, so a stored 1510 is shown as 100 pixels and saved as
// 1500.
void Form_ArhData::СохранитьДлиныЛиста() {
    std::vector<int> twips;
    for (int c = 0; c < kListColumns; ++c) twips.push_back(ListView1->header()->sectionSize(c) * kTwipsPerPixel);
    SaveListWidths(v_, twips);
}

// The location's own icons are used if its Exams folder has at least one match; otherwise the
// program's ICO folder is searched. The two sets are never mixed.
void Form_ArhData::ПодготовитьImageList() {
    std::string folder = root_ + "\\Exams";
    std::vector<platform::FindEntry> found = platform::FindFiles(folder + "\\???.ico");
    if (found.empty()) {
        folder = v_.ctx.AppPath + "\\ICO";
        found = platform::FindFiles(folder + "\\???.ico");
    }
    QHash<QString, QIcon> icons;
    // The built-in picture goes in first, so the fallback of AppendRows exists even when no icon
    // file is found.
    icons.insert("NPR", ImageList1.Find("NPR"));
    for (const platform::FindEntry& f : found) {
        if (f.name == "NPR.ico" || f.name == "ico.ico" || (f.attributes & platform::kAttrDirectory)) continue;
        // The first three letters of the file name form the key: ABC.ico serves rows with icon
        // code ABC. A key already present keeps its first picture.
        const QString key = QString::fromStdString(f.name).left(3);
        if (icons.contains(key)) continue;
        const QPixmap picture(QString::fromStdString(platform::ResolvePath(folder + "\\" + f.name).string()));
        // An unreadable picture is left out, and rows with its code then show NPR.
        if (picture.isNull()) continue;
        const QIcon icon(picture);
        ImageList1.Add(key.toStdString(), icon);
        icons.insert(key, icon);
    }
    model->SetIcons(std::move(icons));
}

void Form_ArhData::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

void Form_ArhData::Form_Resize() {
    // Inside the main window the minimized state belongs to the enclosing frame, so the parent is
    // asked as well. Without this the controls would be laid out for the tiny minimized size.
    if (isMinimized() || (parentWidget() && parentWidget()->isMinimized())) return;
    const int w = width(), h = height();
    // Leaves 32 pixels below the list for the controls; a window lower than that gives a height of
    // 0 instead of a negative one.
    ListView1->setGeometry(0, 0, w, std::max(0, h - Px(480)));
    Command_Close->move(Command_Close->x(), h - Px(495));
    // The label ends at the window's lower edge rather than below it.
    Label_Message->setGeometry(Label_Message->x(), h - Px(425), Label_Message->width(), Px(425));
    Check_Preview->move(Check_Preview->x(), h - Px(375));
    Check_Zoom->move(Check_Zoom->x(), h - Px(375));
}

void Form_ArhData::Command_Close_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Label_Message->setText("Data close....");
    // Draws the message at once, since the event loop does not get to paint it before the close
    // work starts.
    Label_Message->repaint();
    // No member is used after this call, only static QApplication functions; keep it so, as
    // closing may end this window's life.
    CloseChild(*this);
    QApplication::restoreOverrideCursor();
}

void Form_ArhData::closeEvent(QCloseEvent* e) {
    Form_Unload();
    e->accept();
}

// The guard makes a repeated close event harmless: the flags, the saved widths and onUnload are
// handled once.
void Form_ArhData::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    Timer1->stop();
    switch (kind_) {
        case ExamListKind::Current:
            v_.CurrentListOpen = false;
            v_.PreviewShown = false;
            // preview_ is a QPointer and turns null when the preview is destroyed. The enclosing
            // frame is closed if there is one, otherwise the preview itself.
            if (preview_) {
                QWidget* frame = preview_->parentWidget() ? preview_->parentWidget() : preview_.data();
                frame->close();
            }
            break;
        case ExamListKind::Temporary: v_.TemporaryListOpen = false; break;
        case ExamListKind::Archive: v_.ArchiveListOpen[std::size_t(archiveNumber_)] = false; break;
    }
    СохранитьДлиныЛиста();
    if (onUnload) onUnload();
}

bool Form_ArhData::eventFilter(QObject* o, QEvent* e) {
    if (o == ListView1 && e->type() == QEvent::KeyPress && onKeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Both Return keys reach the handler as 13; other keys keep their Qt codes. If the handler
        // returns false, the list processes the key as usual.
        const int key = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? 13 : k->key();
        if (onKeyPress(key)) return true;
    }
    if (o == ListView1->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            if (onRightButton) onRightButton(m->position().toPoint());
            else Menu_ShotcatMain->popup(ListView1->viewport()->mapToGlobal(m->position().toPoint()));
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// The preview beside the current list.

void Form_ArhData::ShowQuickView() {
    if (v_.settings.ExtendedArc == 0) return;
    const int row = SelectedRow();
    // A selected row with a blank column 3 ends silently. Having no selection does not stop here:
    // its empty ID leads to the message below.
    if (row >= 0 && core::TrimAtControl(SubItem(row, 3)).empty()) return;
    const std::string id = SelectedExamId();
    QWidget* w = nullptr;
    if (!id.empty() && v_.windows) {
        if (FromWorkFolder()) WaitWhileCaptureMarker(v_, main_);
        w = v_.windows->CreateQuickViewWindow(id);
    }
    // Without a main window nothing takes over the new widget, so it is deleted here; deleting a
    // null pointer does nothing.
    if (!w || !main_) {
        delete w;
        ShowViewerMessage(v_.ctx, "Data is not found", platform::ui::MsgIcon::Critical);
        return;
    }
    main_->ShowChild(w, SubItem(row, 3) + " " + SubItem(row, 4) + " " + SubItem(row, 20) + " |Quick view", 0, 0);
}

void Form_ArhData::Check_Preview_Click() {
    if (Check_Preview->isChecked()) {
        // Set before ListView1_ItemClick is called below, which shows nothing while this flag is
        // off.
        v_.PreviewShown = true;
        if (!preview_ && v_.windows && main_) {
            preview_ = main_->ShowChild(v_.windows->CreatePreviewWindow(), "Preview", 0, 0);
            if (preview_ && preview_->parentWidget()) {
                QWidget* frame = preview_->parentWidget();
                // Keeps 100 pixels free at the right: an area 1200 wide and a frame 400 wide give
                // x = 700. A frame too wide for the area starts at 0.
                frame->move(std::max(0, main_->mdiArea->width() - frame->width() - Px(1500)), 0);
            }
        }
        Check_Zoom->setEnabled(true);
        // With no row selected this passes −1; the ID is then empty and the preview receives an
        // empty path.
        if (RowCount() > 0) ListView1_ItemClick(SelectedRow());
        activateWindow();
        setFocus();
    } else {
        if (preview_) {
            QWidget* frame = preview_->parentWidget() ? preview_->parentWidget() : preview_.data();
            frame->close();
        }
        v_.PreviewShown = false;
        Check_Zoom->setEnabled(false);
        ListView1->setFocus();
    }
}

void Form_ArhData::Check_Zoom_Click() {
    if (RowCount() > 0) ListView1_ItemClick(SelectedRow());
    ListView1->setFocus();
}

// Brings the check boxes back in line when v_.PreviewShown has been cleared while Preview is still
// ticked, so the tick can lag behind by about half a second.
void Form_ArhData::Timer1_Timer() {
    if (v_.PreviewShown) return;
    if (Check_Preview->isChecked()) {
        Check_Preview->setChecked(false);
        Check_Preview_Click();
    }
    Check_Zoom->setEnabled(false);
}

void Form_ArhData::ListView1_ItemClick(int row) {
    if (kind_ != ExamListKind::Current || !v_.PreviewShown || !v_.windows) return;
    auto show = [this](const std::string& path) {
        if (preview_) v_.windows->ShowPreviewPicture(preview_, path);
    };
    try {
        if (FromWorkFolder()) WaitWhileCaptureMarker(v_, main_);
        const std::string id = SubItem(row, kIdColumn);
        std::string file = root_ + "\\BMP\\m" + id + ".bmp";
        // The ID becomes part of a file name, so it is checked before the disk is asked for that
        // file.
        if (!IsSafeExamId(id) || core::FileExists(file) <= 0) return show("");
        // The rotation follows from the organ and projection texts shown in columns 1 and 2,
        // turned back into their numbers.
        const std::int32_t rotation = OrganRotateDefaultBasic(v_, НайтиНомерОрганаWork(v_, SubItem(row, 1)),
                                                              НайтиНомерПроекцииWork(v_, SubItem(row, 2)));
        // The turned or enlarged picture goes to one temporary file that is overwritten each time,
        // and the stored picture stays as it is. If the conversion fails, the unturned picture is
        // shown.
        if (rotation > 0 || Check_Zoom->isChecked()) {
            const std::string turned = v_.ctx.AppPath + "\\Temp\\RotImage.bmp";
            if (ПовернутьУвеличитьКартинку(file, turned, rotation) > 0) file = turned;
        }
        show(file);
    } catch (...) {
        // An exception on the way gives the preview an empty path, so it is not left with the
        // picture of another row.
        show("");
    }
}

// Only code 1 counts as success. Another code, say 7, is appended to the error text and reported
// as −1, which the caller's test for a value above 0 rejects.
int Form_ArhData::ПовернутьУвеличитьКартинку(const std::string& source, const std::string& target,
                                              std::int32_t rotation) {
    const std::int32_t code = RotateZoomPreview(source, target, rotation, Check_Zoom->isChecked());
    if (code == 1) return 1;
    ShowViewerMessage(v_.ctx, v_.ctx.ErrorText + std::to_string(code), platform::ui::MsgIcon::Warning);
    return -1;
}

}  // namespace archiveviewer
