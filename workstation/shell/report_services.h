#pragma once
// What the main window and the other subsystems ask of the report editor.
#include <string>
#include <string_view>

namespace platform::ui {
class RichTextBox;
}

namespace shell {

class ReportServices {
  public:
    virtual ~ReportServices() = default;

    virtual void НапечататьЭкранныеШрифты() = 0;
    virtual void ПодготовитьРедакторПротоколов() = 0;
    virtual void УстановитьFontRTIsReport() = 0;
    virtual void УстановитьFontListExam() = 0;
    virtual void СохранитьОчиститьПротокол(std::string_view examId) = 0;
    // Before a text insertion into the report: the user font at the caret.
    virtual void УстановитьFontRTReport() = 0;
    // The shown report's text, paragraphs ended by CR LF.
    virtual std::string ReportText() = 0;
    // The hidden editor RichTextBox_IsReport, for reading a report file without touching
    // the shown one; none while the main window is not loaded.
    virtual platform::ui::RichTextBox* HiddenEditor() = 0;
};

}  // namespace shell
