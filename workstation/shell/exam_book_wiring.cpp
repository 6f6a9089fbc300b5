#include "workstation/shell/exam_book_wiring.h"

#include <QApplication>

#include "workstation/datacard/form_dataexam.h"
#include "workstation/exambook/book_events.h"
#include "workstation/exambook/column_widths.h"
#include "workstation/exambook/form_archive.h"
#include "workstation/pictures/button_pictures.h"
#include "workstation/shell/display_wiring.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/workstation.h"
#include "workstation/shell/xray_wiring.h"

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
        if (busy) {
            if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
            return;
        }
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        CopyBookValues(ws_);
    }
    void EndProgram() override { ws_.EndProgram(); }

  private:
    Workstation& ws_;
    Form_Main& w_;
};

// There is no report editor yet: the only report call is the save of the report of the exam
// left, which goes where the main window's own unload sends it.
class BookReportImpl : public exambook::BookReport {
  public:
    explicit BookReportImpl(Workstation& ws) : ws_(ws) {}
    void СохранитьОчиститьПротокол(std::string_view examId) override {
        ws_.report->СохранитьОчиститьПротокол(examId);
    }

  private:
    Workstation& ws_;
};

// Form_DataExam on the store's CurrentExam; its module values live as long as the book.
class DataCardHostImpl : public exambook::DataCardHost {
  public:
    DataCardHostImpl(Workstation& ws, Form_Main& window) : ws_(ws), w_(window) {}

    bool ShowForm_DataExam(exambook::CardRowTexts& texts, bool readOnly) override {
        datacard::DataCardEnv env(ws_.ctx, ws_.settings, ws_.store, ws_.catalogue, state_);
        env.devices = &ws_.devices;
        env.ExamLockedElsewhere = readOnly;
        // The card pauses the request refresh; it runs again only where the load started it.
        env.SetRequestTimer = [this](bool on) {
            if (!on)
                w_.Timer_ОбновитьЗапросы->stop();
            else if (ws_.values.RequestListsReady == 1)
                w_.Timer_ОбновитьЗапросы->start();
        };
        bool ok = datacard::ShowForm_DataExam(std::move(env), &w_);
        texts = {state_.EditedReferrerText, state_.EditedResultText, state_.EditedFullMark,
                 state_.EditedExtraText};
        return ok;
    }

  private:
    Workstation& ws_;
    Form_Main& w_;
    datacard::DataCardState state_;
};

Form_Main* WindowOf(const Workstation& ws) {
    return ws.book ? dynamic_cast<Form_Main*>(ws.book->Panel().Form_Main) : nullptr;
}

class ExamListServicesImpl : public ExamListServices {
  public:
    explicit ExamListServicesImpl(Workstation& ws) : ws_(ws) {}

    DataChoice ShowForm_Archive() override {
        Form_Main* w = WindowOf(ws_);
        exambook::ArchiveChoice c = exambook::ShowForm_Archive(ws_.ctx, ws_.settings, w, [w] {
            if (w) w->Form5.reset();
        });
        return {c.ArchiveMode, c.TempArchiveMode, c.ArcDrive};
    }
    void УстановитьДлиныЛиста() override {
        if (Form_Main* w = WindowOf(ws_))
            exambook::УстановитьДлиныЛиста(ws_.ctx, w->ListView_Exam, ws_.book->Widths);
    }
    void УстановитьДлиныЛистаЛаборанта() override {
        if (Form_Main* w = WindowOf(ws_)) exambook::УстановитьДлиныЛистаЛаборанта(ws_.ctx, w->ListView_Add);
    }
    void УстановитьДлиныЛистаЗапросов() override {
        if (Form_Main* w = WindowOf(ws_)) exambook::УстановитьДлиныЛистаЗапросов(ws_.ctx, w->ListView_Req);
    }
    void СохранитьДлиныЛиста() override {
        if (Form_Main* w = WindowOf(ws_))
            exambook::СохранитьДлиныЛиста(ws_.ctx, w->ListView_Exam, ws_.book->Widths);
    }
    void СохранитьДлиныЛистаЛаборанта() override {
        if (Form_Main* w = WindowOf(ws_)) exambook::СохранитьДлиныЛистаЛаборанта(ws_.ctx, w->ListView_Add);
    }
    void СохранитьДлиныЛистаЗапросов() override {
        if (Form_Main* w = WindowOf(ws_)) exambook::СохранитьДлиныЛистаЗапросов(ws_.ctx, w->ListView_Req);
    }
    void ПодготовитьImageList() override {
        if (ws_.book) ws_.book->ПодготовитьImageList();
    }
    void ПодготовитьКнопкиРаботыСоСписком() override {
        if (ws_.book) ws_.book->ПодготовитьКнопкиРаботыСоСписком();
    }
    void ПодготовитьМенюРаботыСоСписком() override {
        if (ws_.book) ws_.book->ПодготовитьМенюРаботыСоСписком();
    }

  private:
    Workstation& ws_;
};

}  // namespace

void AttachExamBookAndDisplay(Workstation& ws, Form_Main& w) {
    DetachExamBookAndDisplay(ws);
    ws.displayControls = DisplayControlsOf(w);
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
    if (w.Menuc) {
        p.Menu_Delete = w.Menuc->Item("Menu_Delete");
        p.Menu_NewString = w.Menuc->Item("Menu_NewString");
        p.Menu_RefreshList = w.Menuc->Item("Menu_RefreshList");
        p.Menu_NewNumString = w.Menuc->Item("Menu_NewNumString");
        p.Menu_PrintNorm = w.Menuc->Item("Menu_PrintNorm");
        p.Menu_ShowHideBook = w.Menuc->Menu_ShowHideBook;
        p.Menu_Shortcat = w.Menuc->Menu_List;
    }
    ws.book = std::make_unique<exambook::ExamBook>(ws.ctx, ws.settings, ws.store, p);
    for (const char* key : {"list_none", "list_ok"})
        ws.book->ImageList4[key] = QPixmap::fromImage(pictures::IndicatorPicture(key, 25));
    ws.book->display = MakeBookDisplay(ws);
    ws.book->report = std::make_unique<BookReportImpl>(ws);
    ws.book->window = std::make_unique<BookWindowImpl>(ws, w);
    ws.book->dataCard = std::make_unique<DataCardHostImpl>(ws, w);

    ws.mainDisplay = std::make_unique<display::MainDisplay>(ws.ctx, ws.settings, ws.store, ws.displayControls,
                                                            DisplayNeighboursOf(ws, w));
    exambook::ConnectBookEvents(*ws.book);
    QObject::connect(w.Command_DataExam, &QPushButton::clicked, &w, [&ws] {
        if (ws.book) ws.book->Command_DataExam_Click();
    });
    ConnectXRayButtons(ws, w);
}

void DetachExamBookAndDisplay(Workstation& ws) {
    ws.xrayLinks = {};
    ws.mainDisplay.reset();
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
    ws.examList = MakeExamListServices(ws);
    ws.display = MakeDisplayServices(ws);
}

std::unique_ptr<ExamListServices> MakeExamListServices(Workstation& ws) {
    return std::make_unique<ExamListServicesImpl>(ws);
}

}  // namespace shell
