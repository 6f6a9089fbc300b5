#pragma once
// What the main window asks of the report editor. Until the editor is built the shell
// connects it to its placeholder (placeholder_links.h).
#include <string_view>

namespace shell {

class ReportServices {
  public:
    virtual ~ReportServices() = default;

    virtual void НапечататьЭкранныеШрифты() = 0;
    virtual void ПодготовитьРедакторПротоколов() = 0;
    virtual void УстановитьFontRTIsReport() = 0;
    virtual void УстановитьFontListExam() = 0;
    virtual void СохранитьОчиститьПротокол(std::string_view examId) = 0;
};

}  // namespace shell
