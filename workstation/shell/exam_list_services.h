#pragma once
// What the main window asks of the exam store's windows that are not built into the store
// itself: the choice of the data at start, the list-column widths, the image lists and the
// list buttons and menus. The exam store puts its own implementation in place; this one
// offers the working data only and keeps the widths the window was built with.
#include <string>

namespace shell {

struct DataChoice {
    bool ArchiveMode = false;
    bool TempArchiveMode = false;
    std::string ArcDrive;  // the chosen archive location for archive data
};

class ExamListServices {
  public:
    virtual ~ExamListServices() = default;

    // Form_Archive, shown modally: the operator's choice of the data.
    virtual DataChoice ShowForm_Archive() { return {}; }
    virtual void УстановитьДлиныЛиста() {}
    virtual void УстановитьДлиныЛистаЛаборанта() {}
    virtual void УстановитьДлиныЛистаЗапросов() {}
    virtual void СохранитьДлиныЛиста() {}
    virtual void СохранитьДлиныЛистаЛаборанта() {}
    virtual void СохранитьДлиныЛистаЗапросов() {}
    virtual void ПодготовитьImageList() {}
    virtual void ПодготовитьКнопкиРаботыСоСписком() {}
    virtual void ПодготовитьМенюРаботыСоСписком() {}
};

}  // namespace shell
