#pragma once
// What the examination book asks of the subsystems around it. Each class does the least by
// default; the shell puts in adapters that delegate to the display pipeline, the report
// editor, the outside links, the data card and its own main window.
#include <cstdint>
#include <string>
#include <string_view>

#include "workstation/exambook/exam_rows.h"

namespace exambook {

struct Blinds {
    std::int32_t Left = 1;
    std::int32_t Top = 1;
    std::int32_t Right = 1023;
    std::int32_t Bottom = 1023;
};

class BookDisplay {
  public:
    virtual ~BookDisplay() = default;
    virtual void УстановитьНачальныеДанныеВыводаКартинки() {}
    // Opens and shows the image file; without write access when readOnly.
    virtual void ОткрытьРастр1024(const std::string& /*imagePath*/, bool /*readOnly*/) {}
    virtual void УстановитьЛифтГамма() {}
    virtual void УстановитьНегатив() {}
    virtual void УстановитьHF() {}
    virtual void ЗапретитьРедактированиеКартинки() {}
    virtual void РазрешитьРедактированиеКартинки() {}
    // PreviewMode: the 512 × 512 preview shown in place of the image.
    virtual bool PreviewMode() const { return false; }
    // Clears PreviewMode and releases its picture buffer.
    virtual void ReleasePreview() {}
    virtual void SSTab1_Click(int /*previousTab*/) {}
    virtual void ПодсчитатьОтобразитьОбъемДанныхВесь() {}
    virtual void RefreshPreview() {}
    // The blinds of the picture on screen, in display pixels.
    virtual Blinds CurrentBlinds() const { return {}; }
};

class BookReport {
  public:
    virtual ~BookReport() = default;
    virtual void СохранитьОчиститьПротокол(std::string_view /*examId*/) {}
    virtual void ПоказатьПротокол(const std::string& /*reportPath*/) {}
    // Empties RichTextBox_Report (text and embedded objects).
    virtual void ClearReport() {}
    // Top and height within Picture_Report; a disabled editor shows an earlier report.
    virtual void PlaceReport(int /*top*/, int /*height*/, bool /*enabled*/) {}
    // Sets Chck_Previous without running its click action.
    virtual void SetPreviousCheck(bool /*checked*/) {}
    // Caret to position 0 and the font state on the toolbar (RichTextBox_Report_Click).
    virtual void CaretToStart() {}
    virtual void ЗапретитьВставкиИзображенияВПротокол() {}
    virtual void РазрешитьВставкиИзображенияВПротокол() {}
    // Form_PrintNorm is open.
    virtual bool PrintNormOpen() const { return false; }
    virtual void ВставитьДанныеПечатиНормыВЛист() {}
};

class BookLinks {
  public:
    virtual ~BookLinks() = default;
    virtual void ПослатьSyng(std::int32_t /*recordIndex*/) {}
    virtual void ОтправитьРегистраторуРезультатыАнализа(std::int32_t /*recordIndex*/) {}
};

// The main window's side: its modal waits, timers, cursor, menus and the end of the program.
class BookWindow {
  public:
    virtual ~BookWindow() = default;
    // Form_ServerIsBusy shown modally with the console-message timer stopped meanwhile.
    virtual void CaptureMarkerWait() {}
    virtual void StopMessageTimer() {}
    // Restarts Timer_Message (the caller tests ConsoleNum > 1).
    virtual void StartMessageTimer() {}
    virtual void SetWaitCursor(bool /*busy*/) {}
    virtual void ПоказатьСортировку(int /*columnPosition*/) {}
    virtual void Command_AddString_Click() {}
    virtual void Menu_RestoreCurDatFile_Click() {}
    // Ends the program once the current step returns.
    virtual void EndProgram() {}
};

// Form_DataExam, shown modally on the store's CurrentExam.
class DataCardHost {
  public:
    virtual ~DataCardHost() = default;
    // True for OK: CurrentExam (or, for a physician, the result file) holds the card's values
    // and `texts` the row texts it leaves; false for Cancel. readOnly: another console holds
    // the exam, so the card offers no OK.
    virtual bool ShowForm_DataExam(CardRowTexts& /*texts*/, bool /*readOnly*/) { return false; }
};

// The last report template that applied its analysis result to the current exam.
struct TemplateResult {
    bool TemplateResultApplied = false;
    std::int32_t conclusionType = 0;  // 0 … 5
    std::string fullMark;             // "Full" or ""
};

}  // namespace exambook
