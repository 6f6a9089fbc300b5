/*
 * Turns a press of the X-ray or add button, or of the repeat menu item, into one call of the
 * acquisition or data-card code, which reaches back to the window through callbacks built here.
 * ConnectXRayButtons stores the link table in ws.xrayLinks before it connects anything; presses,
 * repeats and ring-buffer slots then all run through WithXRayScope, which gathers the program's
 * values for a single call. The add button gets a fresh set of hooks at each press instead. The
 * callbacks refer to the Workstation and the window, and look up the book, the display and the
 * report editor only when they run, because these can be absent.
 */
#include "workstation/shell/xray_wiring.h"

#include <QApplication>
#include <QCursor>
#include <QListWidget>

#include "core/control_text.h"
#include "platform/sys/paths.h"
#include "platform/ui/wave_audio.h"
#include "workstation/acquisition/capture_repeat.h"
#include "workstation/acquisition/emulated_exposure.h"
#include "workstation/acquisition/form_capture.h"
#include "workstation/acquisition/form_ring_buffer.h"
#include "workstation/acquisition/generator_values.h"
#include "workstation/acquisition/wavelet_handover.h"
#include "workstation/acquisition/xray_button.h"
#include "workstation/examstore/dictionary_reload.h"
#include "workstation/exposure/exam_catalogue.h"
#include "workstation/links/gdt_exposure_record.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/gdt_wiring.h"
#include "workstation/shell/patient_data_check.h"
#include "workstation/shell/image_tools_wiring.h"
#include "workstation/shell/placeholder_links.h"
#include "workstation/shell/station_message_adapter.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

// The book's selected row, or −1.
int SelectedRow(const Form_Main& w) {
    // A list can have a current row that is not selected, so both are asked; a row that is merely
    // current counts as no selection.
    const int row = w.ListView_Exam->CurrentRow();
    return row >= 0 && w.ListView_Exam->RowSelected(row) ? row : -1;
}

// Without a selected row the result is an empty string, which a caller can't tell from an empty
// cell; hasSelectedRow answers that question separately.
std::string Column(const Form_Main& w, int column) {
    const int row = SelectedRow(w);
    return row >= 0 ? w.ListView_Exam->Text(row, column) : std::string();
}

// Does nothing when no row is selected, so a late write of a time or dose can't land in a wrong
// row by way of index −1.
void SetColumn(Form_Main& w, int column, const std::string& text) {
    if (const int row = SelectedRow(w); row >= 0) w.ListView_Exam->SetText(row, column, text);
}

// Pointer values other than the two busy ones remove the widget's own cursor rather than set an
// arrow: the X-ray button then shows the window's cursor again, which may itself still be a busy
// one.
void SetPointer(QWidget* widget, acquisition::MousePointer p) {
    switch (p) {
        case acquisition::MousePointer::Hourglass:
            widget->setCursor(Qt::WaitCursor);
            break;
        case acquisition::MousePointer::ArrowHourglass:
            widget->setCursor(Qt::BusyCursor);
            break;
        default:
            widget->unsetCursor();
            break;
    }
}

// The book's row of the examination, else its last row.
void SelectExamRow(Workstation& ws, const std::string& examId) {
    if (!ws.book) return;
    int item = ws.book->FindRowById(examId);
    if (item < 0) {
        const exambook::ExamListView* list = ws.book->Panel().ListView_Exam;
        const int rows = list ? list->RowCount() : 0;
        // An empty list has to leave here, or the fallback would select row −1. With 5 rows and an
        // unknown id the fallback is row 4.
        if (rows == 0) return;
        item = rows - 1;
    }
    ws.book->SelectRow(item);
    // The click handler is called with the same row just selected, so the rest of the book follows
    // the selection as after a user's click.
    ws.book->ListView_Exam_ItemClick(item);
}

// The refresh role of Command_AddString: after the capture station's write, with the
// dictionaries another station may have extended, and without forcing a reload unless a
// filter is to be lifted.
void RefreshListByButton(Workstation& ws, Form_Main& w) {
    w.CaptureMarkerWait();
    // The dictionaries are read again before the list is redrawn from them. If that ends in
    // EndProgram, the list, the filter flag and the filter timer stay as they were.
    if (examstore::ЗагрузитьСпискиЗаново(ws.ctx, ws.store) == examstore::ListLoadEnd::EndProgram) {
        ws.EndProgram();
        return;
    }
    if (!ws.book) return;
    if (!ws.store.ExamListFiltered) {
        ws.book->ОбновитьСписок(0);
        return;
    }
    // Lifting a filter takes the forced reload (1) and then undoes the filter's marks together:
    // the flag, the list's background and the timer. Leaving one behind would show a full list as
    // filtered, or the reverse.
    ws.book->ОбновитьСписок(1);
    ws.store.ExamListFiltered = false;
    // The palette is a copy with only its Base colour changed, so the list's other colours
    // survive.
    QPalette palette = w.ListView_Exam->palette();
    palette.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    w.ListView_Exam->setPalette(palette);
    w.Timer_DataIsFiltred->stop();
}

// The exposure road's scope on the program's values, for one call.
void WithXRayScope(Workstation& ws, const std::function<void(acquisition::XRayScope&)>& run) {
    // The captions and the spare state are locals that last for this call. Whatever run starts
    // must be finished with x when it returns; keeping x for a later timer or event would leave it
    // pointing at dead objects.
    core::CaptionCatalogue captions = exposure::CaptionView(ws.catalogue.catalogue);
    display::DisplayState spare;
    // Without a display the road works on a throwaway state, and what it writes to the view is
    // lost on return.
    display::DisplayState& view = ws.mainDisplay ? ws.mainDisplay->state() : spare;
    // The last value is null until LoadForm_Capture has run, and again once the capture window is
    // destroyed.
    acquisition::XRayScope x{ws.ctx,   ws.settings, ws.Acquisition(), ws.xrayState, ws.devices,
                             ws.store, view,        captions,         ws.xrayLinks, ws.capture.data()};
    run(x);
}

}  // namespace

void ShowRingBuffer(Workstation& ws, Form_Main& w) {
    display::DisplayState spare;
    display::DisplayState& view = ws.mainDisplay ? ws.mainDisplay->state() : spare;
    // An index outside the list gives a null examination: with 10,000 slots, both −1 and 10,000
    // do. Otherwise the pointer refers to the store's own record, so ExamList must not be resized
    // while the window is open.
    const auto i = ws.store.CurExamIndex;
    const examstore::ExamRecord* current =
        i >= 0 && i < std::int32_t(ws.store.ExamList.size()) ? &ws.store.ExamList[std::size_t(i)] : nullptr;
    acquisition::RingBufferScope scope{ws.ctx,
                                       ws.settings,
                                       ws.xrayState,
                                       ws.Acquisition().grava,
                                       &ws.devices,
                                       view,
                                       ws.xrayLinks,
                                       current,
                                       [&ws](const std::string& slot) { EmulateXRay(ws, slot); }};
    {
        // The inner block destroys the form before the image is reopened below. As a stack object
        // with a parent it must also go before w does, which the modal call ensures.
        acquisition::Form_RingBuffer form(std::move(scope), &w);
        form.ShowModal(ws.xrayLinks.runModal);
    }
    // A slot was the image library's current image: the selected examination's image comes
    // back, so that no window, render or preview of the main window lands in a slot.
    acquisition::Call(ws.xrayLinks.ОткрытьРастр1024);
}

void EmulateXRay(Workstation& ws, const std::string& slot) {
    WithXRayScope(ws, [&](acquisition::XRayScope& x) { acquisition::CommandXRayClickEmulate(x, slot); });
}

void RepeatCapture(Workstation& ws) {
    WithXRayScope(ws, [](acquisition::XRayScope& x) { acquisition::CaptureRepeat(x); });
}

// Each link keeps references to ws and w, not copies, so both must outlive the last call of a
// link. Members of ws that may be missing are tested inside the links, at the time of the call.
acquisition::XRayLinks MakeXRayLinks(Workstation& ws, Form_Main& w) {
    acquisition::XRayLinks l;
    l.setPointer = [&w](acquisition::MousePointer p) { SetPointer(&w, p); };
    l.setXRayButtonPointer = [&w](acquisition::MousePointer p) { SetPointer(w.Command_XRay, p); };
    l.enableXRayButton = [&w](bool on) { w.Command_XRay->setEnabled(on); };
    l.xrayButtonPicture = [&w] { return w.Command_XRay->icon().pixmap(w.Command_XRay->iconSize()); };
    l.useBuffer = [&w] { return w.Check_UseBuffer->isChecked(); };
    l.stopMessageTimer = [&w] { w.Timer_Message->stop(); };
    l.startMessageTimer = [&w] { w.Timer_Message->start(); };
    l.endProgram = [&ws] { ws.EndProgram(); };
    l.showRingBuffer = [&ws, &w] { ShowRingBuffer(ws, w); };

    l.hasSelectedRow = [&w] { return SelectedRow(w) >= 0; };
    // Column 11 holds the examination's id in the book and in the waiting list alike;
    // removeWaitingRow and the patient check below depend on the same number.
    l.selectedExamId = [&w] { return Column(w, 11); };
    l.selectedTimeColumn = [&w] { return Column(w, 1); };
    l.setSelectedTimeColumn = [&w](const std::string& t) { SetColumn(w, 1, t); };
    l.setSelectedDoseColumn = [&w](const std::string& t) { SetColumn(w, 9, t); };
    l.selectedItemText = [&w] { return Column(w, 0); };
    l.Command_AddString_Click = [&ws, &w] { PressAddString(ws, w); };
    l.removeWaitingRow = [&ws, &w](const std::string& examId) {
        bool removed = false;
        // Runs from the end because a removal shifts the later rows up. With matches in rows 1 and
        // 2, removing 2 leaves 1 in place; counting upwards would remove 1 and then step over the
        // other match. Every row with the id goes, not just the first.
        for (int i = w.ListView_Add->RowCount() - 1; i >= 0; --i) {
            if (w.ListView_Add->Text(i, 11) != examId) continue;
            w.ListView_Add->RemoveRow(i);
            removed = true;
        }
        // The empty-list picture appears only when this call took the last row, not when the list
        // was empty already.
        if (removed && w.ListView_Add->RowCount() == 0 && ws.book) ws.book->ShowWaitingListPicture("list_none");
        return removed;
    };

    l.setExposureLabels = [&w](const std::string& kv, const std::string& mas) {
        w.Lb_kV->setText(QString::fromStdString(kv));
        w.Lb_mAs->setText(QString::fromStdString(mas));
    };
    l.setStatusPanel6 = [&ws](const std::string& text) {
        // The array counts from 0, so panel 6 is element 5; the pointer is null while there is no
        // such label.
        if (QLabel* panel = ws.displayControls.StatusPanel[5]) panel->setText(QString::fromStdString(text));
    };
    l.fmain_PatientDataCheck = [&ws, &w](std::int32_t type) {
        const std::int32_t index = exambook::FindExamIndex(ws.store, Column(w, 11));
        // ExamCount, not the size of ExamList, is the limit, since the list also holds empty
        // slots. With 40 examinations, 0 to 39 are checked; any other index answers 1 without a
        // check.
        if (index < 0 || index >= ws.store.ExamCount) return std::int32_t(1);
        return fmain_PatientDataCheck(ws.store.ExamList[std::size_t(index)], type);
    };
    l.ИзменитьДанныеСнимковСнимокСделан = [&ws](std::int32_t index) {
        links::GdtStation st = GdtStationOf(ws);
        links::ИзменитьДанныеСнимковСнимокСделан(st, index);
    };
    // The new small preview joins the strip at once; the strip is made whole from the files
    // whenever an exam is chosen.
    l.addThumbnail = [&w](const std::string& caption, const std::string& file) {
        w.OvImageList1->Add(core::TrimAtControl(Column(w, 11)), file, caption);
    };
    l.RunWaveletDenoise = [&ws](const std::string& source, std::string& result,
                                const exposure::WaveletParams& params) {
        return acquisition::RunWaveletDenoise(ws.ctx, source, result, params);
    };
    l.RefreshPreview = [&ws] {
        if (ws.book && ws.book->display) ws.book->display->RefreshPreview();
    };

    // The display goes with the window and may be remade by its load: looked up at each call.
    auto display = [&ws](void (display::MainDisplay::*f)()) {
        // f is copied because it is this helper's parameter and is gone when the helper returns,
        // while the link lives on. With no display the link does nothing.
        return [&ws, f] {
            if (ws.mainDisplay) (ws.mainDisplay.get()->*f)();
        };
    };
    l.Picture_Main_Paint = display(&display::MainDisplay::Picture_Main_Paint);
    l.ПодсчитатьОтобразитьОбъемДанныхВесь =
        display(&display::MainDisplay::ПодсчитатьОтобразитьОбъемДанныхВесь);
    l.УстановитьНачальныеДанныеВыводаКартинки =
        display(&display::MainDisplay::УстановитьНачальныеДанныеВыводаКартинки);
    l.СохранитьШторки = display(&display::MainDisplay::СохранитьШторки);
    l.ОткрытьРастр1024 = display(&display::MainDisplay::ОткрытьРастр1024);
    l.ОтсечьВоздухАвтоматически = display(&display::MainDisplay::ОтсечьВоздухАвтоматически);
    l.ПереоткрытьIXO = display(&display::MainDisplay::ПереоткрытьIXO);
    l.НарисоватьТонкуюГистограмму = display(&display::MainDisplay::НарисоватьТонкуюГистограмму);
    l.УстановитьЛифтГамма = display(&display::MainDisplay::УстановитьЛифтГамма);
    l.УстановитьНегатив = display(&display::MainDisplay::УстановитьНегатив);
    l.УстановитьHF = display(&display::MainDisplay::УстановитьHF);
    ConnectImageTools(ws, l);
    // The capture sound plays to its end before the capture goes on.
    l.playSound = [](const std::string& path) { platform::ui::PlayWaveBlocking(path); };
    l.ПослатьСообщениеВрачу = [&ws] {
        if (StationMessages* m = StationMessagesOf(ws)) m->ПослатьСообщениеВрачу();
    };
    // Unlike the book and the display, requestLinks is not tested here: it must be in place before
    // this link is first called.
    l.ОбновитьЗапросы = [&ws] { ws.requestLinks->ОбновитьЗапросы(); };
    ConnectPlaceholders(ws, l);
    return l;
}

datacard::NewExamHooks MakeNewExamHooks(Workstation& ws, Form_Main& w) {
    datacard::NewExamHooks h;
    // These hooks only switch the two buttons off; the X-ray button comes back through the links'
    // enableXRayButton.
    h.disableExposureButtons = [&w] {
        w.Command_XRay->setEnabled(false);
        w.Command_AddString->setEnabled(false);
    };
    h.insertRow = [&ws](std::int32_t index) {
        if (ws.book) ws.book->ВставитьI_тыйСнимокВСписок(index);
    };
    h.selectRow = [&ws](const std::string& examId) { SelectExamRow(ws, examId); };
    h.openCard = [&ws] {
        if (ws.book) ws.book->Command_DataExam_Click();
    };
    h.showToolTab = [&w] {
        w.SSTab1->setCurrentIndex(0);
        w.Command_MedicalDisc->show();
    };
    h.refreshList = [&ws, &w] { RefreshListByButton(ws, w); };
    h.endProgram = [&ws] { ws.EndProgram(); };
    h.enableRenumberMenu = [&w] {
        // Covers both a window without the menu and a menu without this item.
        if (QAction* item = w.Menuc ? w.Menuc->Item("Menu_NewNumString") : nullptr) item->setEnabled(true);
    };
    h.createReport = [&ws](const std::string& examId) {
        if (ws.reportEditor) ws.reportEditor->СоздатьНачальныйПротокол(examId);
    };
    return h;
}

void PressXRay(Workstation& ws) {
    WithXRayScope(ws, [](acquisition::XRayScope& x) { acquisition::Command_XRay_Click(x); });
}

datacard::NewExamOutcome PressAddString(Workstation& ws, Form_Main& w) {
    // The button's current tooltip is an input, passed beside the two stored tips, so code that
    // rewrites the tooltip changes what this call receives. The button and the exposure road's
    // Command_AddString_Click link both come through here.
    return datacard::Command_AddString_Click(
        ws.ctx, ws.settings, ws.store, w.Command_AddString->toolTip().toStdString(), ws.values.AddStringTip0,
        ws.values.AddStringTip1, MakeNewExamHooks(ws, w));
}

void ConnectXRayButtons(Workstation& ws, Form_Main& w) {
    // Replaces the whole table, and does so before the connections, since a press reads
    // ws.xrayLinks.
    ws.xrayLinks = MakeXRayLinks(ws, w);
    // With w as context the connection ends when the window is destroyed. A second call for the
    // same window would connect again, and one click would then run twice.
    QObject::connect(w.Command_XRay, &QPushButton::clicked, &w, [&ws] { PressXRay(ws); });
    QObject::connect(w.Command_AddString, &QPushButton::clicked, &w, [&ws, &w] { PressAddString(ws, w); });
    if (QAction* repeat = w.Menuc ? w.Menuc->Item("Menu_RepeatCapture") : nullptr)
        QObject::connect(repeat, &QAction::triggered, &w, [&ws] { RepeatCapture(ws); });
}

void LoadForm_Capture(Workstation& ws, Form_Main& w) {
    // A QPointer turns null by itself when the window destroys the form, so a repeated load keeps
    // the existing form, while the load of a new main window makes another.
    if (ws.capture) return;
    acquisition::AcquisitionState& acq = ws.Acquisition();
    ws.capture = new acquisition::Form_Capture(ws.ctx, ws.settings, ws.xrayState, acq.grava, &ws.devices, &w);
}

}  // namespace shell
