/*
 * Connects the main window's message controls, timers and waiting list to the message windows, the
 * receiver and the examination book. ConnectStationMessages routes the widget signals to the
 * StationMessages object found at the moment of the event. The handlers obtain the main window
 * through Window() and do nothing, or do less, when it is absent. The session's flags are set
 * around the modal message window and cleared after it, and messageWindow keeps a second one from
 * opening. For each receiving tick a short-lived BookRows lets the receiver read and extend the
 * examination list.
 */
#include "workstation/shell/station_message_adapter.h"

#include <QHeaderView>
#include <QLocale>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "platform/sys/codepage.h"
#include "workstation/examstore/dictionary_reload.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/exposure/exposure_parameters.h"
#include "workstation/links/station_message_files.h"
#include "workstation/links/waiting_list.h"
#include "workstation/shell/form_main.h"

namespace shell {

namespace {

// The receiving console's examination list, for one tick.
class BookRows final : public links::ExamRowList {
  public:
    explicit BookRows(Workstation& ws) : ws_(ws) {}

    std::unordered_set<std::string> ListedExamIds() override {
        std::unordered_set<std::string> ids;
        exambook::ExamListView* list = List();
        // Without a book no ids are reported, and AddRow drops its rows for the same reason.
        if (!list) return ids;
        ids.reserve(std::size_t(list->RowCount()) * 2);
        // Column 11 holds the examination id; the same column is searched when a message or a
        // waiting row is matched to the book.
        for (int r = 0; r < list->RowCount(); ++r) ids.insert(core::TrimAtControl(list->Text(r, 11)));
        return ids;
    }

    void AddRow(const std::string& icon, const std::array<std::string, links::kCarriedColumns + 1>& text,
                bool red) override {
        exambook::ExamListView* list = List();
        if (!list) return;
        std::array<std::string, exambook::kBookColumns> texts;
        // Copies as many columns as both arrays have; book columns beyond the carried ones stay
        // empty.
        for (std::size_t c = 0; c < texts.size() && c < text.size(); ++c) texts[c] = text[c];
        const std::string key = core::TrimAtControl(icon);
        // An icon name that the book's image list does not contain is replaced by kNoIcon, so the
        // model is not given a name without a picture.
        const std::string known = ws_.book->ImageList1.count(key) ? key : std::string(exambook::kNoIcon);
        list->Model().AppendFixedRow(texts, known, red ? exambook::RowColour::Red : exambook::RowColour::Default);
    }

    // The store is reloaded before the book refreshes its view.
    void ReloadAfterRows() override {
        examstore::ЗагрузитьСпискиЗаново(ws_.ctx, ws_.store);
        if (ws_.book) ws_.book->ОбновитьСписокСнимковПриСообщении();
    }

  private:
    exambook::ExamListView* List() const { return ws_.book ? ws_.book->Panel().ListView_Exam : nullptr; }
    Workstation& ws_;
};

}  // namespace

// Null when there is no book or its form is not a Form_Main, so callers have to test the result.
Form_Main* StationMessages::Window() const {
    return ws_.book ? dynamic_cast<Form_Main*>(ws_.book->Panel().Form_Main) : nullptr;
}

void StationMessages::ShowMessageWindow() {
    links::Form_Message window(ws_.ctx, ws_.settings, session, Window());
    // Set before Form_Load() and exec(): timers keep firing during the modal loop, and
    // Timer_Message_Timer and Command_Message_Click leave early while this is set.
    messageWindow = &window;
    window.Form_Load();
    // A message taken in between, or put aside as damaged, opens no empty window.
    if (!session.MessageSendMode && !window.MessageShown()) return;
    window.exec();
}

void StationMessages::Timer_Message_Timer() {
    // The window is modal and the timer keeps running under it: one at a time.
    if (messageWindow) return;
    if (core::FileExists(links::MessageRtfPath(ws_.ctx, ws_.settings.ConsoleCur)) != 1) return;
    // The flag holds for as long as the window is open, since ShowMessageWindow() returns only
    // after exec() has ended or no message could be shown.
    session.MessageWaiting = true;
    ShowMessageWindow();
    session.MessageWaiting = false;
}

void StationMessages::Command_Message_Click() {
    if (messageWindow) return;
    Form_Main* w = Window();
    // ShowMessageWindow() reads this flag: in send mode the window opens even when there is no
    // message to show.
    session.MessageSendMode = true;
    if (w) w->Timer_Message->stop();
    ShowMessageWindow();
    session.MessageSendMode = false;
    // The poll for incoming messages resumes only where there is more than one console; on a
    // single one the timer stays stopped after a message is sent.
    if (w && ws_.settings.ConsoleNum > 1) w->Timer_Message->start();
}

void StationMessages::Command_Syng_Click() {
    if (notesWindow) notesWindow->close();
    std::map<std::string, QIcon> icons = ws_.book ? ws_.book->ImageList1 : std::map<std::string, QIcon>{};
    // The window is not modal and calls this later, so it looks up the main window and the row
    // anew each time. It captures this adapter, which must therefore outlive the window. An id
    // that is not in the list changes nothing.
    auto select = [this](const std::string& examId) {
        Form_Main* w = Window();
        if (!w || !ws_.book) return;
        const int row = w->ListView_Exam->FindRow(11, examId);
        if (row < 0) return;
        w->ListView_Exam->SelectRow(row);
        ws_.book->ListViewExamItemClick(row);
        w->ListView_Exam->scrollTo(w->ListView_Exam->Model().index(row, 0));
    };
    auto* window = new links::Form_FromViewer(ws_.ctx, ws_.settings, std::move(icons), select, Window());
    // The window frees itself on closing, so nothing here deletes it; a new call closes the one
    // still open before it makes another.
    window->setAttribute(Qt::WA_DeleteOnClose);
    notesWindow = window;
    window->Form_Load();
    window->show();
}

void StationMessages::Timer_ОжиданиеПослания_Timer() {
    // The BookRows object is a temporary that dies at the end of this statement, so the receiver
    // may use it only during Tick().
    lastReceive = receiver_.Tick(ws_.ctx, ws_.settings, *std::make_unique<BookRows>(ws_),
                                 ws_.book ? ws_.book->texts.ExamTypeTexts[0] : std::string());
}

void StationMessages::Timer_DataIsFiltred_Timer() {
    Form_Main* w = Window();
    if (!w) return;
    // The counter runs through 0 … 9 and the label shows only at 1, which makes it visible for one
    // timer interval in ten.
    blinkCounter_ = (blinkCounter_ + 1) % 10;
    // Hidden before the filter is tested, so that the label does not stay on screen when the
    // filter has been lifted and the timer stops.
    w->Label_DataIsFiltred->hide();
    if (!ws_.store.ExamListFiltered) {
        w->Timer_DataIsFiltred->stop();
        return;
    }
    if (blinkCounter_ == 1) w->Label_DataIsFiltred->show();
}

void StationMessages::ПослатьСообщениеВрачу() {
    Form_Main* w = Window();
    // Only console 1 sends, and only with a current row in the examination list.
    if (!w || ws_.settings.ConsoleCur != 1) return;
    const int row = w->ListView_Exam->CurrentRow();
    if (row < 0) return;
    links::ExamListRow r;
    r.icon = w->ListView_Exam->Model().IconName(row);
    // Takes the texts as the list shows them, the first kCarriedColumns columns, together with the
    // row's icon name.
    for (int c = 0; c < links::kCarriedColumns; ++c) r.text[std::size_t(c)] = w->ListView_Exam->Text(row, c);
    links::ПослатьСообщениеВрачу(ws_.ctx, ws_.settings, r);
}

void StationMessages::ListView_Add_ColumnClick(int column) {
    Form_Main* w = Window();
    if (!w) return;
    // One direction serves all columns, so a click on another column flips it as well.
    waitingAscending_ = !waitingAscending_;
    w->ListView_Add->Model().SortByColumn(column, waitingAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void StationMessages::ListView_Add_ItemClick(int row) {
    Form_Main* w = Window();
    if (!w || !ws_.book || row < 0 || row >= w->ListView_Add->RowCount()) return;
    const std::string examId = w->ListView_Add->Text(row, 11);
    // An empty id is turned into "not found" without a search, because it could otherwise match a
    // book row whose own id is empty.
    const int item = examId.empty() ? -1 : w->ListView_Exam->FindRow(11, examId);
    if (item < 0) {
        examstore::ShowBox(ws_.ctx, "Examination is not found", platform::ui::MsgIcon::Critical);
        return;
    }
    w->ListView_Exam->SelectRow(item);
    w->ListView_Exam->scrollTo(w->ListView_Exam->Model().index(item, 0));
    ws_.book->ListView_Exam_ItemClick(item);
    const examstore::ExamStore& st = ws_.store;
    // The index is read after the book has handled the click and is checked against the count, so
    // a click that leaves no current examination ends here with the waiting text unchanged.
    if (st.CurExamIndex < 0 || st.CurExamIndex >= st.ExamCount) return;
    const examstore::ExamRecord& r = st.ExamList[std::size_t(st.CurExamIndex)];
    // The same number text as the book's exposure labels.
    const double mas = r.masTenths != 0 ? r.mas / 10.0 : double(r.mas);
    const std::string masText =
        QLocale::system().toString(mas, 'g', QLocale::FloatingPointShortest).toStdString();
    w->Text_Ochered->setText(QString::fromStdString(links::WaitingPickText(r.kv, masText)));
    // The caption tables are indexed with 0 … 99 for the organ and 0 … 9 for the projection.
    // Outside these the waiting text is already set, but the two boxes and the exposure parameters
    // stay as they were.
    if (r.organNumber < 0 || r.organNumber > 99 || r.projectionNumber < 0 || r.projectionNumber > 9) return;
    const exposure::ExamCatalogue& tables = ws_.catalogue.catalogue;
    // Leaves the box with this one entry, replacing whatever choices it held.
    auto show = [](QComboBox* c, const std::string& text) {
        c->clear();
        c->addItem(QString::fromStdString(core::TrimAtControl(text)));
        c->setCurrentIndex(0);
    };
    show(w->Combo_ObjExamL, tables.ExamCaptions[std::size_t(r.organNumber)]);
    show(w->Combo_ViewDirectL, tables.ProjectionCaptions[std::size_t(r.projectionNumber)]);
    // Local copies go into the call, so the stored examination record keeps its own values.
    std::int32_t kv = r.kv, masSent = r.mas, ffd = 0, filter = 0;
    exposure::SetExposureParameters(ws_.devices, r.organNumber, r.projectionNumber, kv, masSent, r.standCode,
                                    r.birthYear, r.birthMonth, ffd, filter, r.bodyBuild);
}

void StationMessages::ListView_Add_DblClick() {
    Form_Main* w = Window();
    if (!w || !ws_.book) return;
    // An empty list is announced only when the language is Russian; in other languages the double
    // click has no visible effect.
    if (w->ListView_Add->RowCount() == 0) {
        if (platform::UpperText(ws_.ctx.LangCode) == "RUS")
            examstore::ShowBox(ws_.ctx, "Список очередников пуст!", platform::ui::MsgIcon::Warning);
        return;
    }
    const int row = w->ListView_Add->CurrentRow();
    // A row without an examination id is passed over silently, so the error box of
    // ListView_Add_ItemClick does not appear for it.
    if (row < 0 || w->ListView_Add->Text(row, 11).empty()) return;
    ListView_Add_ItemClick(row);
    ws_.book->Command_DataExam_Click();
}

std::unique_ptr<StationMessageLinks> MakeStationMessages(Workstation& ws) { return std::make_unique<StationMessages>(ws); }

// Null when no message links are set or when they are of another class.
StationMessages* StationMessagesOf(Workstation& ws) { return dynamic_cast<StationMessages*>(ws.messageLinks.get()); }

void ConnectStationMessages(Workstation& ws, Form_Main& w) {
    Workstation* station = &ws;
    // Wraps an action so that the StationMessages object is looked up when the signal arrives and
    // not when it is connected; with none present the signal is ignored. The wrapper passes on the
    // signal's arguments, which is why the click actions take a bool they do not use. It keeps a
    // pointer to the workstation, which must outlive the window; the connections end with the
    // window.
    auto with = [station](auto act) {
        return [station, act](auto&&... args) {
            if (StationMessages* m = StationMessagesOf(*station)) act(*m, args...);
        };
    };
    QObject::connect(w.Command_Message, &QPushButton::clicked, &w,
                     with([](StationMessages& m, bool) { m.Command_Message_Click(); }));
    QObject::connect(w.Command_Syng, &QPushButton::clicked, &w,
                     with([](StationMessages& m, bool) { m.Command_Syng_Click(); }));
    QObject::connect(w.Toolbar31, &QToolBar::actionTriggered, &w, with([](StationMessages& m, QAction* a) {
                         if (a->objectName() == "task_load") m.ListView_Add_DblClick();
                     }));
    QObject::connect(w.ListView_Add, &QAbstractItemView::clicked, &w,
                     with([](StationMessages& m, const QModelIndex& i) { m.ListView_Add_ItemClick(i.row()); }));
    QObject::connect(w.ListView_Add, &QAbstractItemView::doubleClicked, &w,
                     with([](StationMessages& m, const QModelIndex&) { m.ListView_Add_DblClick(); }));
    // A header emits sectionClicked only while its sections are clickable, so sorting by column
    // depends on this.
    w.ListView_Add->header()->setSectionsClickable(true);
    QObject::connect(w.ListView_Add->header(), &QHeaderView::sectionClicked, &w,
                     with([](StationMessages& m, int column) { m.ListView_Add_ColumnClick(column); }));

    // Red Arial 36 bold, centred over the picture, the picture seen through it.
    QLabel* l = w.Label_DataIsFiltred;
    QFont f("Arial", 36);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setStyleSheet("color: red; background: transparent;");
    // Leaves 8 pixels on either side of the parent: a width of 1024 gives 1008. The label is never
    // narrower than 600, so a parent of 500 is overrun. The width is taken once, here, and does
    // not follow a later resize.
    const int width = l->parentWidget() ? l->parentWidget()->width() - 16 : 1000;
    l->setGeometry(8, 8, std::max(width, 600), 64);
}

}  // namespace shell
