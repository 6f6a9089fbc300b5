#pragma once
// What the main window asks of the exam store's windows that are not built into the store
// itself: the choice of the data at start, the list-column widths, the image lists and the
// list buttons and menus. Implemented by the shell over the examination book.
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
    virtual DataChoice ShowForm_Archive() = 0;
    virtual void УстановитьДлиныЛиста() = 0;
    virtual void УстановитьДлиныЛистаЛаборанта() = 0;
    virtual void УстановитьДлиныЛистаЗапросов() = 0;
    virtual void СохранитьДлиныЛиста() = 0;
    virtual void СохранитьДлиныЛистаЛаборанта() = 0;
    virtual void СохранитьДлиныЛистаЗапросов() = 0;
    virtual void ПодготовитьImageList() = 0;
    virtual void ПодготовитьКнопкиРаботыСоСписком() = 0;
    virtual void ПодготовитьМенюРаботыСоСписком() = 0;
};

}  // namespace shell
