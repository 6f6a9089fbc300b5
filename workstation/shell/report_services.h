#pragma once
// What the main window asks of the report editor. The report subsystem puts its own
// implementation in place; this one has no editor, so there is no report text to save.
#include <string_view>

namespace shell {

class ReportServices {
  public:
    virtual ~ReportServices() = default;

    virtual void НапечататьЭкранныеШрифты() {}
    virtual void ПодготовитьРедакторПротоколов() {}
    virtual void УстановитьFontRTIsReport() {}
    virtual void УстановитьFontListExam() {}
    virtual void СохранитьОчиститьПротокол(std::string_view /*examId*/) {}
};

}  // namespace shell
