/*
 * Connects the DICOM worklist query, the image storage and the print module to the main window.
 * Small adapter classes wrap the network clients: they pass on the connection fields before a call
 * and hand the clients' events to a Message handler. DicomNetwork is driven by Timer_DICOM_Timer,
 * which builds the clients when needed and starts queries and server checks; the outcomes come
 * back later in the two Message methods. Flags in ws.values carry the state between ticks, events
 * and clicks. AttachWindow has to come first, because the clients are stored in the window.
 */
#include "workstation/shell/dicom_network.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QTimer>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/db/database.h"
#include "platform/dicom/network_clients.h"
#include "platform/dicom/worklist_store.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/main_thread.h"
#include "workstation/dicom/print_images.h"
#include "workstation/dicom/network_messages.h"
#include "workstation/dicom/print_module.h"
#include "workstation/dicom/worklist_database.h"
#include "workstation/dicom/worklist_item.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/links/request_panel_message.h"
#include "workstation/pictures/button_pictures.h"
#include "workstation/exposure/exposure_combos.h"
#include "workstation/shell/exposure_services_impl.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/workstation.h"
#include "workstation/shell/xray_wiring.h"

namespace shell {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgDefault;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// fromStdString reads the bytes as UTF-8, so text in the station's code page has to be converted
// before it gets here.
QString Q(const std::string& s) { return QString::fromStdString(s); }
const char* Flag(bool b) { return b ? "True" : "False"; }

// Events of the clients' threads run on the user-interface thread, in the order posted.
platform::dicom::PostToOwner UiThread() { return platform::ui::RunOnMainThread; }

// Built anew from the connection's fields at each use, so an address or timeout assigned after the
// object was created counts from the next call on.
platform::dicom::Peer PeerOf(const DicomConnection& c) {
    return platform::dicom::Peer{c.ServerAddress, c.ServerPort, c.ServerAETitle, c.LocalAETitle, c.Timeout};
}

std::string PeerText(const DicomConnection& c) { return dicom::PeerText(PeerOf(c)); }

// The worklist connection over the network client. The client is given UiThread(), so its events
// reach Message on the user-interface thread and the handler may touch widgets directly.
class WorklistClientObject final : public WorklistObject {
  public:
    explicit WorklistClientObject(std::string characterSet) : client_(UiThread()) {
        client_.UndeclaredCharacterSet = std::move(characterSet);
        client_.Message = [this](std::int16_t reason) {
            // The handler is copied before the call, so it stays alive even if Message is replaced
            // while it runs. An empty Message drops the event.
            if (auto handler = Message) handler(reason);
        };
    }
    void SetQueryKey(const std::string& text, std::uint32_t tag) override {
        WorklistObject::SetQueryKey(text, tag);
        client_.SetQueryKey(text, tag);
    }
    std::int16_t ConnectAndSend() override {
        // The fields are passed on here and not in the constructor, because Timer_DICOM_Timer
        // fills them only after CreateWorklist has returned.
        client_.peer = PeerOf(*this);
        client_.ProgramPath = ProgramPath;
        return client_.ConnectAndSend();
    }
    void Disconnect() override { client_.Disconnect(); }

  private:
    platform::dicom::WorklistClient client_;
};

// Plays two parts: the connection object the window holds and the writer that
// CreateDICOM_Storage_Tobe fills. DataSet returns the object itself, so the examination goes out
// through the same client whose server SetClassIOD has checked.
class StorageClientObject final : public StorageObject, public dicom::StorageClient {
  public:
    StorageClientObject() : client_(UiThread()) {
        client_.Message = [this](std::int16_t reason, const std::string& number) {
            if (auto handler = Message) handler(reason, number);
        };
    }
    std::int16_t SetClassIOD(std::int16_t kind) override {
        client_.peer = PeerOf(*this);
        return client_.SetClassIOD(kind);
    }
    dicom::StorageClient* DataSet() override { return this; }
    std::int32_t FreeDataSet(std::int16_t number) override { return client_.FreeDataSet(number); }
    void Disconnect() override { client_.Disconnect(); }
    std::int32_t NewDataSet() override { return client_.NewDataSet(); }
    std::int32_t SetTagValue(std::string_view text, std::uint32_t tag, std::int16_t number) override {
        return client_.SetTagValue(text, tag, number);
    }
    std::int32_t SetImageData(const std::uint8_t* pixels, std::int64_t bytes, std::int32_t a, std::int32_t b,
                              std::int16_t number) override {
        return client_.SetImageData(pixels, bytes, a, b, number);
    }
    std::int32_t Send(std::int16_t number) override {
        // Refreshed here as well as in SetClassIOD, so a send uses the current address even if the
        // fields changed after the last check.
        client_.peer = PeerOf(*this);
        return client_.Send(number);
    }

  private:
    platform::dicom::StorageClient client_;
};

// The print module: its window asks for image n, which the workstation fills with the
// current examination as the view shows it.
class PrintModuleObject final : public PrintObject {
  public:
    explicit PrintModuleObject(Workstation& ws) : ws_(ws), module_(ws.ctx) {
        module_.GetImage = [this](std::int16_t n) { objPrintOBJ_GetImage(n); };
    }
    std::int32_t ShowPrintDialog() override {
        module_.ProgramPath = ProgramPath;
        return module_.ShowPrintDialog();
    }
    dicom::PrintModule& Module() { return module_; }

  private:
    // Runs whenever the print window asks for an image. NewImage comes first, then
    // SupplyPrintImage fills that number and reports through the callback, which passes it on to
    // ImageReady. Without a main display the view keeps its default values.
    void objPrintOBJ_GetImage(std::int16_t number) {
        dicom::PrintView view;
        if (ws_.mainDisplay) {
            const display::DisplayState& s = ws_.mainDisplay->state();
            view.blinds = s.blinds;
            view.fullResolution = s.FullResolutionOn;
            view.panX = s.PanLeft;
            view.panY = s.PanTop;
        }
        dicom::DicomFiles& files = ws_.DicomFiles();
        module_.NewImage(number);
        dicom::SupplyPrintImage(files.env(), files.imageBuffer(), module_, number, view,
                                [this](std::int16_t n) { module_.ImageReady(n); });
    }
    Workstation& ws_;
    dicom::PrintModule module_;
};

// The worklist selection for the grid: the 23 fields in table order (the row id kept
// aside for the take), read whole at each reload.
class WorklistGridModel final : public QAbstractTableModel {
  public:
    // The begin and end calls must enclose the exchange of the rows, or the view would go on using
    // indexes into the old ones. A reset also clears the view's current row, so a caller that
    // needs the row has to read it before reloading.
    void Reset(platform::db::Recordset rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    // A table has no child rows, so a valid parent has to answer 0; columnCount follows the same
    // rule.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows_.RecordCount());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : platform::dicom::kWorklistFieldCount;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Grid column 22 stays blank in every role; its text is still delivered by Row.
        if (!index.isValid() || index.column() == 22) return {};
        if (role == Qt::BackgroundRole && index.column() == 2 &&
            dicom::WorklistNameUnreadable(platform::db::TextOf(rows_.At(index.row(), 3))))
            return QColor(255, 190, 190);  // a name that did not arrive: marked before anyone takes it
        if (role != Qt::DisplayRole) return {};
        // Record column 0 is the row id, so grid column n shows record column n + 1: the name
        // marked above in grid column 2 is read from record column 3.
        return Q(platform::db::TextOf(rows_.At(index.row(), index.column() + 1)));
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // Before SetCaption has run, captions_ is empty and the base class supplies its default
        // header, the section number.
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(captions_.size()))
            return captions_[std::size_t(section)];
        return QAbstractTableModel::headerData(section, o, role);
    }
    void SetCaption(int column, const QString& text) {
        // The first caption makes room for all 23, so captions may arrive in any order; column has
        // to lie in 0 to 22.
        if (captions_.size() < 23) captions_.resize(23);
        captions_[std::size_t(column)] = text;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
    // Returns the fields without the row id, so index n of the result is the same field as grid
    // column n: record column 16 becomes entry 15.
    std::vector<std::string> Row(int row) const {
        std::vector<std::string> columns;
        for (int c = 1; c <= platform::dicom::kWorklistFieldCount; ++c)
            columns.push_back(platform::db::TextOf(rows_.At(row, c)));
        return columns;
    }
    // The key for status updates: it names the same request whatever the sort order, which the
    // grid row does not.
    std::int64_t RowId(int row) const { return platform::db::IntOf(rows_.At(row, 0)); }

  private:
    platform::db::Recordset rows_;
    std::vector<QString> captions_;
};

// Holds what the worklist and storage work share: the window, the grid's rows, the open database,
// the sort field and the examination being sent. The client objects themselves belong to the
// window, and a null pointer there makes the timer build a new one while that service is in use.
class DicomNetwork final : public DicomObjects {
  public:
    DicomNetwork(Workstation& ws, std::unique_ptr<DicomObjects> print) : ws_(ws), print_(std::move(print)) {}

    void AttachWindow(Form_Main& w) override {
        w_ = &w;
        // The view does not take ownership of its model; grid_ stays a member of this object.
        w.DBGrid1->setModel(&grid_);
        // The timer has to repeat, because Timer_Wklst_Timer lets one tick pass, acts on the next
        // and stops the timer itself.
        w.Timer_Wklst->setSingleShot(false);
        QObject::connect(w.DBGrid1, &QTableView::clicked, &w, [this] { DBGrid1_Click(); });
        QObject::connect(w.DBGrid1, &QTableView::doubleClicked, &w, [this] { DBGrid1_DblClick(); });
        QObject::connect(w.DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, &w,
                         [this](int column) { DBGrid1_HeadClick(std::int16_t(column)); });
        QObject::connect(w.Command_ImageSendToServer, &QPushButton::clicked, &w,
                         [this] { Command_ImageSendToServer_Click(); });
    }

    std::unique_ptr<WorklistObject> CreateWorklist() override {
        auto o = std::make_unique<WorklistClientObject>(
            core::IniGetStr(ws_.ctx, "DICOM", "WklstCharacterSet", "ISO_IR 100"));
        // The handler is set before the object is handed out, so an event of the first query
        // already finds it.
        o->Message = [this](std::int16_t reason) { objWklstCSU_Message(reason); };
        return o;
    }
    std::unique_ptr<StorageObject> CreateStorage() override {
        auto o = std::make_unique<StorageClientObject>();
        o->Message = [this](std::int16_t reason, const std::string& number) { objStorageCSU_Message(reason, number); };
        return o;
    }
    std::unique_ptr<PrintObject> CreatePrintModule() override { return std::make_unique<PrintModuleObject>(ws_); }
    // The one call that is passed on to the object given at construction; the others are answered
    // here.
    std::int32_t CreateTestDICOMFile() override { return print_->CreateTestDICOMFile(); }
    std::int32_t CreateWorklistDatabase() override { return dicom::CreateWorklistDatabase(ws_.ctx); }
    void CleanWorklistTable() override { dicom::CleanWorklistTable(ws_.ctx); }
    void WklstStartLoopOrConSend() override;
    void LoadWorklistGrid() override;
    void Timer_DICOM_Timer() override;
    void Timer_Wklst_Timer() override;
    void Command_ImageSendToServer_Click() override;
    void DBGrid1_Click() override;
    void DBGrid1_DblClick() override;
    void DBGrid1_HeadClick(std::int16_t column) override;
    // Before a database has been opened the grid counts as empty.
    std::int32_t WorklistGridRowCount() override { return worklistDatabase_ ? grid_.rowCount() : 0; }
    void CancelWorklistGridRow() override;

  private:
    void objWklstCSU_Message(std::int16_t reason);
    void objStorageCSU_Message(std::int16_t reason, const std::string& number);
    void TakeWorklistItem();
    void SetWorklistGridCaptions();
    void SetWorklistGridWidths();
    bool SelectWorklistRows();
    // The key is kept on the label as the property "picture" beside the pixmap, so the state shown
    // can be read back by name. The picture is made for the label's width at this moment.
    void ShowIndicator(QLabel* label, const char* key) {
        label->setProperty("picture", key);
        label->setPixmap(QPixmap::fromImage(pictures::IndicatorPicture(key, label->width())));
    }
    // Moving the pointer out leaves objWklstCSU null at once, although the object lives on until
    // the event loop runs again. The next tick therefore builds a new client if the worklist is
    // still in use. The shared_ptr is there because a lambda holding a unique_ptr could not be
    // copied.
    void ReleaseWorklist() {
        if (!w_ || !w_->objWklstCSU) return;
        w_->objWklstCSU->Disconnect();
        // Dropped after this event: the client may be the one whose event runs now.
        QTimer::singleShot(0, qApp, [keep = std::shared_ptr<WorklistObject>(std::move(w_->objWklstCSU))] {});
    }
    // Does not disconnect, unlike ReleaseWorklist: both callers have already done so.
    void ReleaseStorage() {
        if (!w_ || !w_->objStorageCSU) return;
        QTimer::singleShot(0, qApp, [keep = std::shared_ptr<StorageObject>(std::move(w_->objStorageCSU))] {});
    }
    void StoreStamps();
    void Beeps(int n) {
        for (int i = 0; i < n; ++i) QApplication::beep();
    }
    // Sets the tip, the enabled state and the line under the button together, so they cannot
    // contradict each other. The line is red unless stored is true, which turns it green; an empty
    // label clears an older error.
    void SetSendButton(bool enabled, const std::string& tip, const std::string& label, bool stored = false) {
        w_->Command_ImageSendToServer->setToolTip(Q(tip));
        w_->Command_ImageSendToServer->setEnabled(enabled);
        w_->Label_StoreError->setText(Q(label));
        w_->Label_StoreError->setStyleSheet(stored ? "color: rgb(0, 110, 0);" : "color: rgb(160, 0, 0);");
    }
    std::string Today() const {
        const platform::LocalTime t = ws_.ctx.clock->Now();
        return std::to_string(t.year) + "/" + core::ZeroPad(std::int16_t(t.month), 2) + "/" +
               core::ZeroPad(std::int16_t(t.day), 2);
    }

    Workstation& ws_;
    std::unique_ptr<DicomObjects> print_;
    Form_Main* w_ = nullptr;
    WorklistGridModel grid_;
    std::unique_ptr<platform::db::Database> worklistDatabase_;  // WorklistDatabase
    std::string sortField_;                                     // WorklistSortField
    dicom::WorklistItemRecord item_;                            // WorklistItem
    // Counts the ticks of Timer_DICOM_Timer; the storage server is looked at on each sixth.
    std::int64_t tickCount_ = 0;                                // DicomTickCount
    // 0 after a finished display, 1 once the first tick after a click has passed.
    int wklstTicks_ = 0;
    bool worklistFailureTold_ = false;  // a box was shown for the present run of failures
    // The examination whose answer is awaited. The id is kept with the index because the list may
    // change before the answer comes, and the index alone could then mean another examination.
    std::int32_t sentExamIndex_ = 0;
    std::string sentExamId_;
};

// Starts one query if none is running. WorklistDatabaseReady is the gate: a successful start
// closes it, and the outcome events in objWklstCSU_Message open it again, so a tick during a
// running query passes without effect. A failed start leaves the gate open and drops the client.
void DicomNetwork::WklstStartLoopOrConSend() {
    MainWindowValues& v = ws_.values;
    if (!v.WorklistDatabaseReady || !w_ || !w_->objWklstCSU) return;
    const core::AppContext& ctx = ws_.ctx;
    const std::int16_t r = w_->objWklstCSU->ConnectAndSend();
    if (r == 0) {
        v.boolWklstSCUSend = true;
        const platform::LocalTime t = ctx.clock->Now();
        platform::WriteProfileString(ctx.MainIniPath, "DICOM", "WklstRequestLastTime",
                                     core::ZeroPad(std::int16_t(t.hour), 2) + ":" +
                                         core::ZeroPad(std::int16_t(t.minute), 2) + ":" +
                                         core::ZeroPad(std::int16_t(t.second), 2),
                                     ctx.codePage);
        ShowIndicator(w_->Picture_RequestIsConnect, "req_ok");
        v.WorklistDatabaseReady = false;
    } else {
        w_->objWklstCSU->Disconnect();
        v.boolWklstSCUSend = false;
        ReleaseWorklist();
        // Codes 42 to 45 leave boolWklstSCUUse on, so the next tick builds a new client and tries
        // again, without a box. Any other code, 41 or 46 for example, switches the worklist off
        // and shows one; otherwise the box would return with each tick.
        const bool transient = r >= 42 && r <= 45;
        if (!transient) v.boolWklstSCUUse = false;
        ShowIndicator(w_->Picture_RequestIsConnect, "req_none");
        const std::string text = "WorklistIsNotConnectedError_" + std::to_string(r);
        core::LogDicomWorklist(ctx, text);
        w_->Text_Request->setPlainText(Q(text));
        if (!transient)
            examstore::ShowBox(ctx, "DICOM Worklist connection is failed, Code error: " + std::to_string(r),
                               MsgIcon::Critical);
    }
    core::LogDicomWorklist(ctx, "WklstStartLoopOrConSend: ConnectAndSend:" + std::to_string(r));
    core::LogDicomWorklist(ctx, std::string("WklstStartLoopOrConSend:  bWklstSendResult:") + Flag(v.boolWklstSCUSend) +
                                    ", bDICOMWklstUse=" + Flag(v.boolWklstSCUUse));
}

void DicomNetwork::StoreStamps() {
    const core::AppContext& ctx = ws_.ctx;
    const platform::LocalTime t = ctx.clock->Now();
    const std::string hm = core::ZeroPad(std::int16_t(t.hour), 2) + ":" + core::ZeroPad(std::int16_t(t.minute), 2) + ":";
    platform::WriteProfileString(ctx.MainIniPath, "DICOM", "WklstRequestLastTime",
                                 hm + core::ZeroPad(std::int16_t(t.second), 2), ctx.codePage);
    platform::WriteProfileString(ctx.MainIniPath, "DICOM", "WklstReceiveLastTime",
                                 hm + core::ZeroPad(std::int16_t(t.second + 1), 2), ctx.codePage);
}

// Sorts the client's events by number. 2 to 19 except 10 are failures: the client is dropped, but
// the worklist stays in use, so the next tick starts with a new one. 20 and 21 are answers, and 21
// also reloads the grid. 22 switches the worklist off, and 23 ends only this connection. Any other
// number, such as 10, is just logged.
void DicomNetwork::objWklstCSU_Message(std::int16_t reason) {
    MainWindowValues& v = ws_.values;
    if (!w_) return;
    if (reason >= 2 && reason <= 19 && reason != 10) {
        // The person learns which server failed and why: on the panel at each failure, in a
        // box at the first of a run of failures (the query repeats every tick).
        if (w_->objWklstCSU) {
            // The text and the log line are made before ReleaseWorklist below, since the server's
            // address is read from the client that is dropped there.
            const std::string text =
                dicom::PeerOutcomeText(ws_.ctx, "DicomWorklistFailed", PeerOf(*w_->objWklstCSU), reason);
            core::LogDicomWorklist(ws_.ctx, "WorklistQueryFailed: " + PeerText(*w_->objWklstCSU) + " " +
                                                std::to_string(reason));
            w_->Text_Request->setPlainText(Q(text));
            if (!worklistFailureTold_) examstore::ShowBox(ws_.ctx, text, MsgIcon::Warning);
            worklistFailureTold_ = true;
        }
        v.boolWklstSCUSend = false;
        v.WorklistDatabaseReady = true;
        ReleaseWorklist();
        ShowIndicator(w_->Picture_RequestIsConnect, "req_none");
    } else if (reason == 20 || reason == 21) {
        // An answer ends the run of failures, so the next failure shows a box again.
        worklistFailureTold_ = false;
        v.boolWklstSCUSend = true;
        v.WorklistDatabaseReady = true;
        ShowIndicator(w_->Picture_RequestIsConnect, "req_ok");
        if (reason == 21) {
            // The new rows are shown after the 5000 ms the client is given to finish writing;
            // a single-shot timer, so the window stays usable meanwhile.
            QTimer::singleShot(5000, w_, [this] {
                if (!w_) return;
                // The lamp stays on until the user clicks a row, which turns it off in
                // DBGrid1_Click.
                ShowIndicator(w_->Picture_NewRequest, "lamp_on");
                LoadWorklistGrid();
            });
        }
        StoreStamps();
    } else if (reason == 22) {
        v.boolWklstSCUSend = false;
        ReleaseWorklist();
        v.WorklistDatabaseReady = true;
        Beeps(3);
        // With this flag off Timer_DICOM_Timer passes the worklist by, so no further query follows
        // by itself.
        v.boolWklstSCUUse = false;
        ShowIndicator(w_->Picture_RequestIsConnect, "req_none");
    } else if (reason == 23) {
        v.boolWklstSCUSend = true;
        // The client is disconnected but kept in the window, so the next tick sends its query
        // through the same object.
        if (w_->objWklstCSU) w_->objWklstCSU->Disconnect();
        v.boolWklstSCUSend = false;
        v.WorklistDatabaseReady = true;
        ShowIndicator(w_->Picture_RequestIsConnect, "req_ok");
    }
    core::LogDicomWorklist(ws_.ctx, "objWklstCSU_Message:" + std::to_string(reason) +
                                        ", boolWklstSCUSend:" + Flag(v.boolWklstSCUSend));
}

// Reads the rows again with the current request option, sort field and day. The database must be
// open. If the selection fails, the grid keeps its former rows and the result is false.
bool DicomNetwork::SelectWorklistRows() {
    const std::int32_t option = core::IniGetIntSave(ws_.ctx, "DICOM", "WklstRequestOption", 0);
    platform::db::Recordset rows = worklistDatabase_->OpenSql(dicom::WorklistSelection(option, sortField_),
                                                              {dicom::WorklistDayPattern(Today())});
    if (!rows.IsOpen()) return false;
    grid_.Reset(std::move(rows));
    return true;
}

// Opens the worklist database afresh and shows its rows. It runs on each worklist tick and again
// after event 21. A file that does not exist yet is no error: the grid is left as it is.
void DicomNetwork::LoadWorklistGrid() {
    if (!w_) return;
    const core::AppContext& ctx = ws_.ctx;
    if (core::FileSizeOrMissing(dicom::WorklistDatabasePath(ctx)) < 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The new connection is opened beside the old one and replaces it only on success, so a failed
    // opening leaves the earlier database usable for taking and cancelling rows.
    auto db = std::make_unique<platform::db::Database>();
    const bool opened = db->Open(platform::ResolvePath(dicom::WorklistDatabasePath(ctx)).string());
    if (opened) worklistDatabase_ = std::move(db);
    if (!opened || !SelectWorklistRows()) {
        QApplication::restoreOverrideCursor();
        core::LogDicomWorklist(ctx, std::string("Load Worklist: OpenDatabase is failed") + Flag(ws_.values.boolWklstSCUUse));
        w_->Text_Request->setPlainText("OpenDatabase is failed");
        return;
    }
    SetWorklistGridCaptions();
    QApplication::restoreOverrideCursor();
}

// Captions come from the language texts Column01_T to Column23_T, numbered from 1 while the grid
// counts from 0. The widths are applied again each time, so a column width changed by hand lasts
// only until the next call.
void DicomNetwork::SetWorklistGridCaptions() {
    for (int i = 1; i <= 23; ++i)
        grid_.SetCaption(i - 1, Q(core::LangText(ws_.ctx, "Form_Main", "DWlstDBGrid",
                                                 "Column" + core::ZeroPad(std::int16_t(i), 2) + "_T")));
    SetWorklistGridWidths();
}

void DicomNetwork::SetWorklistGridWidths() {
    if (!w_) return;
    for (int i = 1; i <= 23; ++i) {
        const std::string value = core::LangText(ws_.ctx, "Form_Main", "DWlstDBGrid",
                                                 "Column" + core::ZeroPad(std::int16_t(i), 2) + "_W");
        const std::string t = core::TrimAtControl(value);
        // Only one to six digits are accepted, so stoi can neither throw nor overflow. Any other
        // value leaves the column as it is. 1500 gives 100 pixels.
        if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 6) continue;
        const int twips = std::stoi(t);
        // Twips: 15 a pixel; 0 hides the column.
        w_->DBGrid1->setColumnHidden(i - 1, twips == 0);
        if (twips > 0) w_->DBGrid1->setColumnWidth(i - 1, twips / 15);
    }
}

void DicomNetwork::DBGrid1_HeadClick(std::int16_t column) {
    if (!worklistDatabase_) return;
    const std::string field = dicom::WorklistFieldName(column);
    // A column without a field name cannot be sorted by; the click is ignored and the former order
    // stays.
    if (field.empty()) return;
    // Kept in the object, so the reloads by the timer hold the chosen order.
    sortField_ = field;
    if (!SelectWorklistRows()) return;
    SetWorklistGridCaptions();
}

void DicomNetwork::DBGrid1_Click() {
    if (!w_) return;
    ShowIndicator(w_->Picture_NewRequest, "lamp_off");
    // start() on a running timer begins the interval again, so quick clicks through the rows put
    // off the display of the details.
    w_->Timer_Wklst->start();
}

// Shows the two descriptions of the current row on the second tick after a click. If a reload has
// cleared the current row meanwhile, the text is left alone, and the timer stops in either case.
void DicomNetwork::Timer_Wklst_Timer() {
    if (!w_) return;
    if (wklstTicks_ <= 0) {
        ++wklstTicks_;
        return;
    }
    const int row = w_->DBGrid1->currentIndex().row();
    if (row >= 0 && row < grid_.rowCount()) {
        const std::vector<std::string> c = grid_.Row(row);
        // Entries 15 and 21 are the grid's columns of the same numbers, counted from 0.
        w_->Text_Request->setPlainText(Q("SPS Description: " + core::TrimAtControl(c[15]) +
                                         "\r\nRP Description: " + core::TrimAtControl(c[21])));
    }
    wklstTicks_ = 0;
    w_->Timer_Wklst->stop();
}

// Taking a request adds an examination to the list, so it is refused with a panel message for
// archive data and for user mode 2.
void DicomNetwork::DBGrid1_DblClick() {
    if (ws_.store.ArchiveMode || ws_.settings.UserMode == 2) {
        links::ShowPanelMessage(ws_.ctx, links::kRequestFunctionOff);
        return;
    }
    TakeWorklistItem();
    SetWorklistGridCaptions();
}

// Marks the current request as cancelled, or the first one if no row is current. If the update
// fails, the grid is not reloaded and the row stays visible.
void DicomNetwork::CancelWorklistGridRow() {
    if (!w_ || !worklistDatabase_ || grid_.rowCount() == 0) return;
    const int current = w_->DBGrid1->currentIndex().row();
    const int row = current >= 0 && current < grid_.rowCount() ? current : 0;
    if (!worklistDatabase_->Execute("UPDATE WORKLIST SET STATUS=? WHERE rowid=?",
                                    {std::int64_t{dicom::kWorklistCancelled}, grid_.RowId(row)}))
        return;
    // The grid lists open and taken rows only: the cancelled one leaves it.
    SelectWorklistRows();
    SetWorklistGridCaptions();
}

// Turns the current request, or the first if none is current, into a new examination. The order
// matters: the row's fields are copied out before the reload, because afterwards the same row
// number may mean another request. The request is marked as taken before the examination is added,
// so a failed update adds nothing.
void DicomNetwork::TakeWorklistItem() {
    if (!w_ || !worklistDatabase_) return;
    const int row = w_->DBGrid1->currentIndex().row() >= 0 ? w_->DBGrid1->currentIndex().row() : 0;
    if (grid_.rowCount() == 0) {
        links::ShowPanelMessage(ws_.ctx, links::kRequestListEmpty);
        return;
    }
    const std::vector<std::string> columns = grid_.Row(row);
    // The same field and test that colour the grid's name column. No is the default button, and
    // only a clear Yes goes on with such a name.
    if (dicom::WorklistNameUnreadable(columns[2]) &&
        examstore::ShowBox(ws_.ctx, examstore::MainWindowMessage(ws_.ctx, "WorklistNameUnreadable"), MsgIcon::Warning,
                           MsgButtons::YesNo, MsgDefault::Second) != MsgResult::Yes)
        return;
    item_ = dicom::WorklistItemFromRow(columns);
    // The record holds the station's code page: what it cannot hold becomes "?" there only.
    const std::string name = item_.Surname + "^" + item_.FirstName + "^" + item_.SecondName;
    // Converting to the code page and back shows whether a character is lost. This only writes a
    // log line; the item keeps the full name and the take goes on.
    if (platform::FromAnsi(platform::ToAnsi(name, ws_.ctx.codePage), ws_.ctx.codePage) != name)
        core::LogDicomWorklist(ws_.ctx, "WorklistItem " + std::to_string(grid_.RowId(row)) +
                                            ": characters of the name the station's code page cannot hold become ?");
    // The row is taken: status 2, by its row id.
    if (!worklistDatabase_->Execute("UPDATE WORKLIST SET STATUS=? WHERE rowid=?",
                                    {std::int64_t{dicom::kWorklistTaken}, grid_.RowId(row)}))
        return;
    SelectWorklistRows();
    SetWorklistGridWidths();

    // Stays on while the examination is added and the book's command runs, and is cleared on the
    // last line. A return added in between would leave it on.
    ws_.values.boolWklstItemTake = true;
    dicom::WorklistExamChoice choice;
    // The organ can be looked up only through this implementation's panel; with any other exposure
    // object organNumber keeps its default.
    if (auto* exposure = dynamic_cast<ExposureServicesImpl*>(ws_.exposure.get()))
        choice.organNumber = exposure::НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(
            ws_.catalogue.catalogue, exposure->Panel(), w_->Combo_ObjExam->currentIndex());
    // A combo box without a selection answers -1, which becomes the first projection here.
    choice.projectionIndex = std::max(0, w_->Combo_ViewDirect->currentIndex());
    const std::string stand = ws_.catalogue.PanelStandCode;
    // A missing stand code is passed on as a blank, since the first character of an empty string
    // is no code.
    choice.standCode = stand.empty() ? ' ' : stand[0];
    dicom::WorklistExamHooks hooks;
    hooks.rows = MakeNewExamHooks(ws_, *w_);
    // Handed over as a callback, so the list is saved from within the adding of the examination
    // and not before it.
    hooks.saveList = [this] { examstore::СохранитьФайлСнимковБыстро(ws_.ctx, ws_.settings, ws_.store); };
    dicom::ДобавитьИсследованиеПоЗапросуWorklist(ws_.ctx, ws_.settings, ws_.store, item_, choice, hooks);
    w_->Text_Request->clear();
    if (ws_.book) ws_.book->Command_DataExam_Click();
    ws_.values.boolWklstItemTake = false;
}

// The heartbeat of both services. The worklist is served on each tick: an existing client starts a
// query, a missing one is first built from the [DICOM] settings. The storage server follows on
// ticks 6, 12, 18 and so on. Changed worklist settings take effect only when a new client is
// built.
void DicomNetwork::Timer_DICOM_Timer() {
    MainWindowValues& v = ws_.values;
    const core::AppContext& ctx = ws_.ctx;
    ++tickCount_;
    if (!w_) return;
    if (v.boolWklstSCUUse) {
        if (w_->objWklstCSU) {
            WklstStartLoopOrConSend();
            // The query has only been started at this point, so this shows the rows already in the
            // database; its own answer is shown after event 21.
            LoadWorklistGrid();
        } else {
            const platform::LocalTime t = ctx.clock->Now();
            v.boolWklstSCUUse = false;
            auto o = CreateWorklist();
            o->ServerPort = core::IniGetInt(ctx, "DICOM", "WklstServerPort", 104);
            o->ServerAddress = core::IniGetStr(ctx, "DICOM", "WklstServerAddress", "");
            o->ServerAETitle = core::IniGetStr(ctx, "DICOM", "WklstServerAETitle", "DICOMServer");
            o->LocalAETitle = core::IniGetStr(ctx, "DICOM", "WklstLocalAETitle", "Tarvix");
            o->LocalPort = core::IniGetInt(ctx, "DICOM", "WklstLocalPort", 104);
            o->ProgramPath = ctx.AppPath;
            o->TimerPeriod = core::IniGetInt(ctx, "DICOM", "WklstTimer", 60);
            o->Timeout = core::IniGetInt(ctx, "DICOM", "WklstTimeout", 180000);
            o->Active = true;
            o->SetQueryKey(std::to_string(t.year) + "/" + core::ZeroPad(std::int16_t(t.month), 2) + "/" +
                               core::ZeroPad(std::int16_t(t.day), 2),
                           0x00400002);
            // The station's own title narrows the query only when WklstRequestAETitle is 1;
            // otherwise today's date is the only key set here.
            if (core::IniGetInt(ctx, "DICOM", "WklstRequestAETitle", 0) == 1)
                o->SetQueryKey(core::IniGetStr(ctx, "DICOM", "WklstLocalAETitle", "Tarvix"), 0x00400001);
            w_->objWklstCSU = std::move(o);
            // Cleared for the new client, so the stamp stays empty until a query has been started.
            platform::WriteProfileString(ctx.MainIniPath, "DICOM", "WklstRequestLastTime", "", ctx.codePage);
            v.boolWklstSCUUse = true;
            ShowIndicator(w_->Picture_RequestIsConnect, "req_ok");
            core::LogDicomWorklist(ctx, "Timer_DICOM: boolWklstSCUUse:True");
            WklstStartLoopOrConSend();
            LoadWorklistGrid();
        }
    }
    if (tickCount_ % 6 != 0 || !v.StorageInUse) return;
    // A server known to be ready is not asked again; the check resumes after a send or a failure
    // has cleared StorageReady.
    if (v.StorageReady) {
        core::LogDicomStore(ctx, "TimerCheckStorage: boolStorageCSURec is True");
        return;
    }
    // Built once and used again by later checks; ReleaseStorage makes the pointer null after a
    // failed send or a failure event.
    if (!w_->objStorageCSU) {
        auto o = CreateStorage();
        o->Active = true;
        o->ServerPort = core::IniGetInt(ctx, "DICOM", "StorageCSUServerPort", 104);
        o->ServerAddress = core::IniGetStr(ctx, "DICOM", "StorageCSUServerAddress", "");
        o->ServerAETitle = core::IniGetStr(ctx, "DICOM", "StorageCSUServerAETitle", "DICOMServer");
        o->LocalAETitle = core::IniGetStr(ctx, "DICOM", "StorageCSULocalAETitle", "Tarvix");
        o->LocalPort = core::IniGetInt(ctx, "DICOM", "StorageCSULocalPort", 104);
        o->Timeout = core::IniGetInt(ctx, "DICOM", "StorageCSUTimeout", 180000);
        o->ProgramPath = ctx.AppPath;
        w_->objStorageCSU = std::move(o);
        core::LogDicomStore(ctx, "TimerCheckStorage: objStorageCSU Is New");
    }
    // Serves as the test of the connection: a result below 1 means that the server can be used.
    // With code 3, for example, the button is disabled and shows "Error: 3", while StorageInUse
    // stays on and keeps the checks going.
    const std::int16_t code = w_->objStorageCSU->SetClassIOD(0);
    if (code < 1) {
        v.StorageInUse = v.StorageReady = true;
        SetSendButton(true, "Send to DICOM server", "");
    } else {
        // Only the readiness goes: the server is checked again on the next sixth tick.
        v.StorageReady = false;
        SetSendButton(false, "StorageSCPIsNotConnectedError_" + std::to_string(code), "Error: " + std::to_string(code));
        core::LogDicomStore(ctx, "TimerCheckStorageError: SetClassIOD:" + std::to_string(code));
    }
}

// Sends the current examination and returns before the server's answer. The answer arrives in
// objStorageCSU_Message, which finds the examination through sentExamIndex_ and sentExamId_. An
// index outside the list ends the call without a message.
void DicomNetwork::Command_ImageSendToServer_Click() {
    if (!w_) return;
    MainWindowValues& v = ws_.values;
    const core::AppContext& ctx = ws_.ctx;
    examstore::ExamStore& store = ws_.store;
    if (store.CurExamIndex < 0 || store.CurExamIndex >= store.ExamCount) return;
    const examstore::ExamRecord& r = store.ExamList[std::size_t(store.CurExamIndex)];
    if (r.imageTaken != 1) {
        examstore::ShowBox(ctx, examstore::MainWindowMessage(ctx, "String1093"), MsgIcon::Warning);
        return;
    }
    // State "5" is written when the server has confirmed the image, so a second send needs a Yes;
    // No is the default.
    if (r.dicomState == "5" &&
        examstore::ShowBox(ctx, examstore::MainWindowMessage(ctx, "String1092"), MsgIcon::Warning, MsgButtons::YesNo,
                           MsgDefault::Second) != MsgResult::Yes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    core::LogDicomStore(ctx, "StorageCSU: Begin");
    // The pointer is null when no storage client exists at the moment; it is passed on together
    // with StorageInUse.
    dicom::StorageClient* client = w_->objStorageCSU ? w_->objStorageCSU->DataSet() : nullptr;
    const std::int32_t result = ws_.DicomFiles().CreateDICOM_Storage_Tobe(client, v.StorageInUse);
    core::LogDicomStore(ctx, "StorageCSU: End. CreateDICOM_Storage=" + std::to_string(result));
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (result <= 0) {
        examstore::ShowBox(ctx, examstore::MainWindowMessage(ctx, "String1111"), MsgIcon::Warning);
        // For -2 only the message is shown: the connection, the readiness and the button stay as
        // they were. Any other result of 0 or less drops the client, so a later check starts with
        // a new one.
        if (result == -2) return;
        if (w_->objStorageCSU) w_->objStorageCSU->Disconnect();
        v.StorageReady = false;
        core::LogDicomStore(ctx, "StorageCSU: strStorageSCPIsNotConnectedError_" + std::to_string(result));
        w_->Command_ImageSendToServer->setEnabled(false);
        w_->Label_StoreError->setText(Q("Error: " + std::to_string(result)));
        ReleaseStorage();
        QApplication::beep();
        return;
    }
    Beeps(2);
    // Noted before the answer can be handled, because the user may select another examination
    // meanwhile and CurExamIndex then no longer names the one sent.
    sentExamIndex_ = store.CurExamIndex;
    sentExamId_ = store.ExamList[std::size_t(store.CurExamIndex)].ExamId;
    // No second send before the answer; the display's state follows StorageReady.
    v.StorageReady = false;
    w_->Command_ImageSendToServer->setEnabled(false);
}

// Handles the outcome of a send. A failure drops the client and disables the button, and the
// timer's next check starts with a new client. Success keeps the client, enables the button and
// marks the examination as stored. The second argument is not used.
void DicomNetwork::objStorageCSU_Message(std::int16_t reason, const std::string&) {
    if (!w_) return;
    MainWindowValues& v = ws_.values;
    const core::AppContext& ctx = ws_.ctx;
    v.StorageInUse = true;
    core::LogDicomStore(ctx, "objStorageCSU_Message:" + std::to_string(reason) + ", boolStorageCSURec:" +
                                 Flag(v.StorageReady));
    // 20 and 21 are the successes. 5 or 22 is a failure, and from 22 on it also beeps three times;
    // 10 or 1 is neither and only gets logged.
    const bool failed = (reason >= 2 && reason <= 19 && reason != 10) || reason > 21;
    if (failed) {
        // The image did not arrive: the person is told which server and why, not only a code.
        const std::int32_t code =
            reason == platform::dicom::kStorageNoDataSet ? std::int32_t(platform::dicom::kNetBadDataSet) : reason;
        if (w_->objStorageCSU) {
            core::LogDicomStore(ctx, "StorageFailed: " + PeerText(*w_->objStorageCSU) + " " + std::to_string(reason));
            examstore::ShowBox(ctx, dicom::PeerOutcomeText(ctx, "DicomSendFailed", PeerOf(*w_->objStorageCSU), code),
                               MsgIcon::Warning);
            w_->objStorageCSU->Disconnect();
        }
        v.StorageReady = false;
        SetSendButton(false, "StorageSCPIsNotConnectedEvent_" + std::to_string(reason), "Event: " + std::to_string(reason));
        ReleaseStorage();
        if (reason > 21) Beeps(3);
    } else if (reason == 20 || reason == 21) {
        if (w_->objStorageCSU) {
            // The data set is given back while the client is still connected; the object itself
            // stays for the next send.
            w_->objStorageCSU->FreeDataSet(0);
            w_->objStorageCSU->Disconnect();
        }
        // Said under the button until the next check of the server.
        SetSendButton(true, "Send to DICOM server", examstore::MainWindowMessage(ctx, "DicomStored"), true);
        v.StorageReady = true;
        examstore::ExamStore& store = ws_.store;
        // The mark is set only if the index still lies in the list, holds the same id and the book
        // finds that id. If the list was reordered or the examination removed, nothing is marked,
        // instead of the wrong entry.
        if (sentExamIndex_ >= 0 && sentExamIndex_ < store.ExamCount &&
            store.ExamList[std::size_t(sentExamIndex_)].ExamId == sentExamId_ && ws_.book &&
            ws_.book->FindRowById(core::TrimAtControl(sentExamId_)) >= 0) {
            // Saved at once, so the mark survives whatever ends the program next.
            store.ExamList[std::size_t(sentExamIndex_)].dicomState = "5";
            examstore::СохранитьФайлСнимковБыстро(ctx, ws_.settings, store);
        }
    }
    core::LogDicomStore(ctx, std::string("objStorageCSU: boolStorageCSURec:") + Flag(v.StorageReady));
}

}  // namespace

// ws is kept by reference and has to outlive the result; print passes into its ownership.
std::unique_ptr<DicomObjects> MakeDicomNetwork(Workstation& ws, std::unique_ptr<DicomObjects> print) {
    return std::make_unique<DicomNetwork>(ws, std::move(print));
}

}  // namespace shell
