/*
 * Declares an adapter that holds nothing but a reference to the Workstation, so it can be made
 * before the book and remains usable after the book is dropped.
 */
#pragma once
// The main window's exam-list services over the examination book and its windows.
#include "workstation/shell/exam_list_services.h"

namespace shell {

struct Workstation;

class ExamListServicesImpl : public ExamListServices {
  public:
    explicit ExamListServicesImpl(Workstation& ws) : ws_(ws) {}

    DataChoice ShowForm_Archive() override;
    void УстановитьДлиныЛиста() override;
    void УстановитьДлиныЛистаЛаборанта() override;
    void УстановитьДлиныЛистаЗапросов() override;
    void СохранитьДлиныЛиста() override;
    void СохранитьДлиныЛистаЛаборанта() override;
    void СохранитьДлиныЛистаЗапросов() override;
    void ПодготовитьImageList() override;
    void ПодготовитьКнопкиРаботыСоСписком() override;
    void ПодготовитьМенюРаботыСоСписком() override;

  protected:
    // Borrowed, not owned: the Workstation has to outlive this object.
    Workstation& ws_;
};

}  // namespace shell
