/*
 * Puts the examination book and the image display onto the main window's controls and links them
 * through small adapters that the book owns. Attaching drops what an earlier attach made, builds
 * the book, then the display, then the tools and the button and menu connections, and ends by
 * gathering the names of links left empty. Detaching takes the same objects down with the book
 * after the rest. Values cross in two directions: captions and tooltips go into the book, and the
 * current image, the lock verdict and the blinds come back out when the book reports "not busy".
 */
#include "workstation/shell/exam_book_wiring.h"

#include <QApplication>
#include <QHeaderView>
#include <optional>

#include "workstation/datacard/form_dataexam.h"
#include "workstation/exambook/book_events.h"
#include "workstation/exambook/column_widths.h"
#include "workstation/exambook/form_archive.h"
#include "workstation/pictures/button_pictures.h"
#include "workstation/shell/book_menu_wiring.h"
#include "workstation/shell/export_wiring.h"
#include "workstation/shell/med_disc_wiring.h"
#include "workstation/shell/print_wiring.h"
#include "workstation/shell/image_output_wiring.h"
#include "workstation/shell/display_wiring.h"
#include "workstation/shell/exam_list_services_impl.h"
#include "workstation/shell/gdt_wiring.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/report_wiring.h"
#include "workstation/shell/form_menuc.h"
#include "workstation/shell/link_check.h"
#include "workstation/shell/histogram_wiring.h"
#include "workstation/shell/image_tools_wiring.h"
#include "workstation/shell/placeholder_links.h"
#include "workstation/shell/workstation.h"
#include "workstation/shell/xray_wiring.h"
#include "workstation/shell/station_message_adapter.h"

namespace shell {

namespace {

// The book's side of the main window.
class BookWindowImpl : public exambook::BookWindow {
  public:
    BookWindowImpl(Workstation& ws, Form_Main& window) : ws_(ws), w_(window) {}

    void CaptureMarkerWait() override { w_.CaptureMarkerWait(); }
    void StopMessageTimer() override { w_.Timer_Message->stop(); }
    void StartMessageTimer() override { w_.Timer_Message->start(); }
    // One pointer state, not a stack: the book's steps nest and each ends with "not busy",
    // whichever control started it; the window's copies of the book's values follow then.
    void SetWaitCursor(bool busy) override {
        // Two busy calls in a row still leave one override cursor. The first "not busy" removes
        // it, together with any override cursor that other code has pushed.
        if (busy) {
            if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
            return;
        }
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        // Runs even when no wait cursor was up, so the window's copies are refreshed at the end of
        // a nested step as well as at the end of the whole action.
        CopyBookValues(ws_);
    }
    void EndProgram() override { ws_.EndProgram(); }
    // The book's empty list on the capture station starts a new examination by itself.
    void Command_AddString_Click() override { PressAddString(ws_, w_); }
    void Menu_RestoreCurDatFile_Click() override {
        // ws.restore is dropped before the book in the detach, so the command does nothing once it
        // is gone.
        if (ws_.restore) ws_.restore->Menu_RestoreCurDatFile_Click();
    }
    // The header's own sort mark stands for the "sort" icon; the other columns show none.
    void ПоказатьСортировку(int columnPosition) override {
        QHeaderView* header = w_.ListView_Exam->header();
        header->setSortIndicatorShown(true);
        // Column positions count from 1 and the header's sections from 0: position 3 marks section
        // 2.
        header->setSortIndicator(columnPosition - 1, Qt::AscendingOrder);
    }

  private:
    // Borrowed, as is the window: the adapter belongs to ws.book, and both have to outlive it.
    Workstation& ws_;
    Form_Main& w_;
};

// Form_DataExam on the store's CurrentExam; its module values live as long as the book.
class DataCardHostImpl : public exambook::DataCardHost {
  public:
    DataCardHostImpl(Workstation& ws, Form_Main& window) : ws_(ws), w_(window) {}

    bool ShowForm_DataExam(exambook::CardRowTexts& texts, bool readOnly) override {
        // The environment is made anew for each opening, so it takes up the current worklist flag,
        // while state_ is shared by all openings. The card writes its edited texts there, which is
        // why they can still be read after env has been moved away.
        datacard::DataCardEnv env = MakeDataCardEnv(ws_, w_, state_);
        env.ExamLockedElsewhere = readOnly;
        bool ok = datacard::ShowForm_DataExam(std::move(env), &w_);
        // texts is overwritten whatever the card returned, so the return value has to be looked at
        // and not the texts alone.
        texts = {state_.EditedReferrerText, state_.EditedResultText, state_.EditedFullMark,
                 state_.EditedExtraText};
        return ok;
    }

  private:
    Workstation& ws_;
    Form_Main& w_;
    datacard::DataCardState state_;
};

// Form_Menuc's label menu for the open card: its commands reach that card while the menu is
// up, and are greyed where the card's layout may not change.
void PopupLabelMenu(Workstation& ws, Form_Main& w, datacard::DataCardState& state, datacard::Form_DataExam& card,
                    const QPoint& at) {
    if (!w.Menuc) return;
    Form_Menuc& m = *w.Menuc;
    QAction* rename = m.Item("Menu_RenameLabel");
    QAction* hide = m.Item("Menu_HideLabel");
    QAction* show = m.Item("Menu_ShowLabel");
    const bool open = card.CanChangeLayout();
    for (QAction* a : {rename, hide, show}) a->setEnabled(open);
    // The three actions belong to the window's menu and outlive this call. Tying the connections
    // to this local object ends them on return; otherwise each opening would add another set, and
    // the old ones would refer to a card that may be closed.
    QObject scope;
    QObject::connect(hide, &QAction::triggered, &scope, [&] { card.СкрытьОбъект(state.LabelMenuIndex); });
    QObject::connect(show, &QAction::triggered, &scope, [&] { card.ПоказатьОбъект(state.LabelMenuIndex); });
    QObject::connect(rename, &QAction::triggered, &scope, [&] {
        // The index is fixed before the question is asked, so the label whose name is offered is
        // the one renamed, even if LabelMenuIndex changes meanwhile.
        const std::int16_t index = state.LabelMenuIndex;
        std::optional<std::string> answer = ws.inputs->Ask("Введите новое название", "Переименовать поле",
                                                           platform::ui::InputEcho::Plain, card.ПоказатьИмяМетки(index));
        // A cancelled question and an empty answer both leave the old name.
        if (answer && !answer->empty()) card.ПереименоватьМетку(index, *answer);
    });
    // exec() returns after the menu has closed and the chosen action has run, so the references
    // captured above are valid throughout.
    m.Menu_Labels->exec(at);
}

}  // namespace

void AttachExamBookAndDisplay(Workstation& ws, Form_Main& w) {
    // Clears the objects of an earlier attach but not the connections made on the window below.
    // Attaching twice to one window would therefore make one click on Command_DataExam run its
    // handler twice.
    DetachExamBookAndDisplay(ws);
    ws.displayControls = DisplayControlsOf(w);
    // Has to come before the panel is filled, because Picture_Frame is taken from
    // ws.displayControls and not from the window.
    display::CreateMissingControls(ws.displayControls);

    exambook::ExamBookPanel p;
    p.Form_Main = &w;
    p.ListView_Exam = w.ListView_Exam;
    p.ListView_Add = w.ListView_Add;
    p.Picture_ListIsNotEmpty = w.Picture_ListIsNotEmpty;
    p.Command_ShowListExam = w.Command_ShowListExam;
    p.Command_AddString = w.Command_AddString;
    p.Picture_Main = w.Picture_Main;
    p.Picture_Frame = ws.displayControls.Picture_Frame;
    p.Frame_Palette = w.Frame_Palette;
    p.SSTab1 = w.SSTab1;
    p.Label_InfoFrame = w.Label_InfoFrame;
    p.OvImageList1 = w.OvImageList1;
    p.Lb_kV = w.Lb_kV;
    p.Lb_mAs = w.Lb_mAs;
    p.Image_Frame = w.Image_Frame;
    // Without the menu form these panel entries keep their defaults.
    if (w.Menuc) {
        p.Menu_Delete = w.Menuc->Item("Menu_Delete");
        p.Menu_NewString = w.Menuc->Item("Menu_NewString");
        p.Menu_RefreshList = w.Menuc->Item("Menu_RefreshList");
        p.Menu_NewNumString = w.Menuc->Item("Menu_NewNumString");
        p.Menu_PrintNorm = w.Menuc->Item("Menu_PrintNorm");
        p.Menu_ShowHideBook = w.Menuc->Menu_ShowHideBook;
        p.Menu_Shortcat = w.Menuc->Menu_Shortcat;
        p.Menu_Thumhals = w.Menuc->Menu_Thumhals;
    }
    ws.book = std::make_unique<exambook::ExamBook>(ws.ctx, ws.settings, ws.store, p);
    for (const char* key : {"list_none", "list_ok"})
        ws.book->ImageList4[key] = QPixmap::fromImage(pictures::IndicatorPicture(key, 25));
    // The adapter is given ws and not the display itself, which does not exist until further down.
    ws.book->display = MakeBookDisplay(ws);
    ws.book->report = MakeBookReport(ws);
    ws.book->links = MakeGdtBookLinks(ws);
    ws.book->window = std::make_unique<BookWindowImpl>(ws, w);
    ws.book->dataCard = std::make_unique<DataCardHostImpl>(ws, w);

    // Kept in a local because the same set is checked for empty links at the end.
    display::DisplayNeighbours neighbours = DisplayNeighboursOf(ws, w);
    ws.mainDisplay = std::make_unique<display::MainDisplay>(ws.ctx, ws.settings, ws.store, ws.displayControls,
                                                            neighbours);
    ws.imageTools = MakeImageTools(ws, w);
    ws.loupe = MakeLoupe(ws, w);
    ws.measurements = MakeMeasurements(ws, w);
    ws.reportEditor = MakeReportEditor(ws, w);
    ws.reportAdditions = MakeReportAdditions(ws, w);
    ConnectHistogramOption(ws, w);
    // Comes after the book's adapters are in place, so an event cannot reach a book that lacks its
    // window or data card.
    exambook::ConnectBookEvents(*ws.book);
    ConnectBookMenu(ws, w);
    ConnectExport(ws, w);
    ConnectPrint(ws, w);
    ConnectMedicalDisc(ws, w);
    ConnectImageOutput(ws, w);
    // The connection hangs on the window and can outlast the book; a click after a detach finds
    // ws.book empty and does nothing.
    QObject::connect(w.Command_DataExam, &QPushButton::clicked, &w, [&ws] {
        if (ws.book) ws.book->Command_DataExam_Click();
    });
    ConnectXRayButtons(ws, w);
    ConnectStationMessages(ws, w);

    // The names from the services, the display's neighbours, the new-examination hooks and the
    // data card are collected first, so RequireConnected gets them in one list and not one at a
    // time.
    std::vector<std::string> missing = UnconnectedServices(ws);
    for (const auto& more : {UnconnectedLinks(neighbours), UnconnectedLinks(MakeNewExamHooks(ws, w))})
        missing.insert(missing.end(), more.begin(), more.end());
    // This environment is built just to be checked; the spare state keeps the check away from the
    // values of the real card.
    datacard::DataCardState spare;
    for (std::string& n : UnconnectedLinks(MakeDataCardEnv(ws, w, spare))) missing.push_back(std::move(n));
    // If this throws, the objects made above stay in ws until the next detach.
    RequireConnected(missing);
}

// The callbacks keep references to ws, the window and, for the label menu, `state`, so all three
// have to outlive the environment.
datacard::DataCardEnv MakeDataCardEnv(Workstation& ws, Form_Main& w, datacard::DataCardState& state) {
    datacard::DataCardEnv env(ws.ctx, ws.settings, ws.store, ws.catalogue, state);
    env.devices = &ws.devices;
    env.CardFromWorklist = ws.values.boolWklstItemTake;
    // The record only: the book writes the row from the card's texts once the card is closed.
    env.ИзменитьДанныеПослеРедактирования = [&ws] {
        examstore::ExamStore& store = ws.store;
        const std::int32_t index = exambook::FindExamIndex(store, store.CurrentExam.ExamId);
        // The range test comes before the cast: a negative index turned into std::size_t would
        // become a huge one.
        if (index >= 0 && index < store.ExamCount) store.ExamList[std::size_t(index)] = store.CurrentExam;
    };
    // The card pauses the request refresh; it runs again only where the load started it.
    env.SetRequestTimer = [&ws, &w](bool on) {
        if (!on)
            w.Timer_ОбновитьЗапросы->stop();
        else if (ws.values.RequestListsReady == 1)
            w.Timer_ОбновитьЗапросы->start();
    };
    env.FindExamByListNumber = [&ws, &w](const std::string& number) -> std::int32_t {
        // A list row is not a store index. The number is looked up in column 0, the examination's
        // id is read from column 11 of that row, and the id gives the place in the store; -1 means
        // the number is not in the list.
        const int row = w.ListView_Exam->FindRow(0, number);
        if (row < 0) return -1;
        return exambook::FindExamIndex(ws.store, w.ListView_Exam->Text(row, 11));
    };
    env.PopupMenu_Labels = [&ws, &w, &state](datacard::Form_DataExam& card, const QPoint& at) {
        PopupLabelMenu(ws, w, state, card, at);
    };
    env.ShowForm_ArhDataMDB_UXF = [&ws](const std::string& number) { return ws.legacyStore->ChooseLegacyPatient(number); };
    env.ОбновитьЗапросы = [&ws] { ws.requestLinks->ОбновитьЗапросы(); };
    env.Commn_SendToAPRIS_Click = [&ws](datacard::Form_DataExam& card) { ws.requestLinks->Commn_SendToAPRIS_Click(card); };
    env.CreateDICOMFile = [&ws](const std::string& target) { return ws.DicomFiles().CreateDICOMFile(target, 6); };
    ConnectPlaceholders(ws, env);
    return env;
}

// What was made on top of the book goes before it, and the control set goes last, since the
// display was constructed from it. It also runs at the start of a first attach, when the members
// are still empty.
void DetachExamBookAndDisplay(Workstation& ws) {
    ws.xrayLinks = {};
    ws.measurements.reset();
    ws.reportAdditions.reset();
    ws.reportEditor.reset();
    ws.loupe.reset();
    DetachImageOutput(ws);
    ws.imageTools.reset();
    ws.mainDisplay.reset();
    ws.deletion.reset();
    ws.restore.reset();
    ws.restoreExt.reset();
    ws.append.reset();
    ws.outsideOpen.reset();
    ws.bookCommands.reset();
    ws.book.reset();
    ws.displayControls = {};
}

void CopyBookTexts(Workstation& ws) {
    if (!ws.book) return;
    exambook::ExamBook& b = *ws.book;
    const MainWindowValues& v = ws.values;
    b.texts.SexText1 = v.SexText1;
    b.texts.SexText2 = v.SexText2;
    b.texts.ExamTypeTexts = v.ExamTypeTexts;
    const exposure::ExamCatalogue& c = ws.catalogue.catalogue;
    // assign() replaces the old captions, so the second call, made with the catalogue loaded, does
    // not append to the first.
    b.texts.ExamCaptions.assign(c.ExamCaptions.begin(), c.ExamCaptions.end());
    b.texts.ProjectionCaptions.assign(c.ProjectionCaptions.begin(), c.ProjectionCaptions.end());
    b.texts.ExamIconTable.assign(c.ExamIconTable.begin(), c.ExamIconTable.end());
    b.ShowListExamTip0 = v.ShowListExamTip0;
    b.ShowListExamTip1 = v.ShowListExamTip1;
    b.AddStringTip1 = v.AddStringTip1;
    // The book tells its two views apart by the button's tooltip alone. Without the two texts
    // in the language file it would count itself shown and never open an image, so it gets
    // the program's own texts, and the button the image view's, where the load starts.
    if (b.ShowListExamTip0 == b.ShowListExamTip1) {
        // Two empty texts are equal and end up here, and so does one text given for both views;
        // one empty and one filled text pass as different.
        b.ShowListExamTip0 = "Hide the examination book";
        b.ShowListExamTip1 = "Show the examination book";
        if (QPushButton* button = b.Panel().Command_ShowListExam)
            button->setToolTip(QString::fromStdString(b.ShowListExamTip0));
    }
}

void CopyBookValues(Workstation& ws) {
    if (!ws.book) return;
    ws.values.CurImagePath = ws.book->CurImagePath;
    ws.values.ExamLockedElsewhere = ws.book->ExamLockedElsewhere;
    CopyDisplayBlinds(ws);
}

void WireExamBookAndDisplay(Workstation& ws) {
    // Both services are given just ws, so they can be made before there is a book; the exam-list
    // one looks for ws.book at each call.
    ws.examList = MakeExamListServices(ws);
    ws.display = MakeDisplayServices(ws);
}

std::unique_ptr<ExamListServices> MakeExamListServices(Workstation& ws) {
    return std::make_unique<ExamListServicesImpl>(ws);
}

}  // namespace shell
