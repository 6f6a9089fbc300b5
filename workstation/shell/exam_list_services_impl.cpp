/*
 * Passes the main window's exam-list requests on to the examination book and its column-width
 * functions. The window is not stored but reached through the book's panel at each call. While
 * there is no book, the width and list preparations do nothing, whereas the archive choice is
 * still offered.
 */
#include "workstation/shell/exam_list_services_impl.h"

#include "workstation/exambook/column_widths.h"
#include "workstation/exambook/form_archive.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

// The panel holds the window under a more general type, hence the cast. The result is null without
// a book and also when the panel's window is not a Form_Main.
Form_Main* WindowOf(const Workstation& ws) {
    return ws.book ? dynamic_cast<Form_Main*>(ws.book->Panel().Form_Main) : nullptr;
}

}  // namespace

DataChoice ExamListServicesImpl::ShowForm_Archive() {
    Form_Main* w = WindowOf(ws_);
    // Goes ahead with a null window too; the callback then has no Form5 to drop.
    exambook::ArchiveChoice c = exambook::ShowForm_Archive(ws_.ctx, ws_.settings, w, [w] {
        if (w) w->Form5.reset();
    });
    return {c.ArchiveMode, c.TempArchiveMode, c.ArcDrive};
}

void ExamListServicesImpl::УстановитьДлиныЛиста() {
    // A window found here proves that the book exists, so its Widths are used below without
    // another test.
    if (Form_Main* w = WindowOf(ws_))
        exambook::УстановитьДлиныЛиста(ws_.ctx, w->ListView_Exam, ws_.book->Widths);
}

void ExamListServicesImpl::УстановитьДлиныЛистаЛаборанта() {
    if (Form_Main* w = WindowOf(ws_)) exambook::УстановитьДлиныЛистаЛаборанта(ws_.ctx, w->ListView_Add);
}

void ExamListServicesImpl::УстановитьДлиныЛистаЗапросов() {
    if (Form_Main* w = WindowOf(ws_)) exambook::УстановитьДлиныЛистаЗапросов(ws_.ctx, w->ListView_Req);
}

void ExamListServicesImpl::СохранитьДлиныЛиста() {
    if (Form_Main* w = WindowOf(ws_))
        exambook::СохранитьДлиныЛиста(ws_.ctx, w->ListView_Exam, ws_.book->Widths);
}

void ExamListServicesImpl::СохранитьДлиныЛистаЛаборанта() {
    if (Form_Main* w = WindowOf(ws_)) exambook::СохранитьДлиныЛистаЛаборанта(ws_.ctx, w->ListView_Add);
}

void ExamListServicesImpl::СохранитьДлиныЛистаЗапросов() {
    if (Form_Main* w = WindowOf(ws_)) exambook::СохранитьДлиныЛистаЗапросов(ws_.ctx, w->ListView_Req);
}

void ExamListServicesImpl::ПодготовитьImageList() {
    if (ws_.book) ws_.book->ПодготовитьImageList();
}

void ExamListServicesImpl::ПодготовитьКнопкиРаботыСоСписком() {
    if (ws_.book) ws_.book->ПодготовитьКнопкиРаботыСоСписком();
}

void ExamListServicesImpl::ПодготовитьМенюРаботыСоСписком() {
    if (ws_.book) ws_.book->ПодготовитьМенюРаботыСоСписком();
}

}  // namespace shell
