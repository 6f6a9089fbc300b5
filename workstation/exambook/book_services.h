#pragma once
// What the examination book asks of the subsystems around it. Every method is the shell's to
// implement: its adapters delegate to the display pipeline, the report editor, the outside
// links, the data card and its own main window, or to the placeholder of a provider not
// built yet.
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
    virtual void УстановитьНачальныеДанныеВыводаКартинки() = 0;
    // Opens and shows the image file; without write access when readOnly.
    virtual void ОткрытьРастр1024(const std::string& imagePath, bool readOnly) = 0;
    virtual void УстановитьЛифтГамма() = 0;
    virtual void УстановитьНегатив() = 0;
    virtual void УстановитьHF() = 0;
    virtual void ЗапретитьРедактированиеКартинки() = 0;
    virtual void РазрешитьРедактированиеКартинки() = 0;
    // PreviewMode: the 512 × 512 preview shown in place of the image.
    virtual bool PreviewMode() const = 0;
    // Clears PreviewMode and releases its picture buffer.
    virtual void ReleasePreview() = 0;
    virtual void SSTab1_Click(int previousTab) = 0;
    virtual void ПодсчитатьОтобразитьОбъемДанныхВесь() = 0;
    virtual void RefreshPreview() = 0;
    // Holds the drawing of the picture until released: a run of rows shows only its last.
    virtual void HoldPictures(bool /*held*/) {}
    // The blinds of the picture on screen, in display pixels.
    virtual Blinds CurrentBlinds() const = 0;
    // Whether an examination of this organ and projection is shown with the negative on.
    virtual bool ShownNegative(std::int32_t /*organ*/, std::int32_t /*projection*/) const { return false; }
};

class BookReport {
  public:
    virtual ~BookReport() = default;
    virtual void СохранитьОчиститьПротокол(std::string_view examId) = 0;
    virtual void ПоказатьПротокол(const std::string& reportPath) = 0;
    // Empties RichTextBox_Report (text and embedded objects).
    virtual void ClearReport() = 0;
    // Top and height within Picture_Report; a disabled editor shows an earlier report.
    virtual void PlaceReport(int top, int height, bool enabled) = 0;
    // Sets Chck_Previous without running its click action.
    virtual void SetPreviousCheck(bool checked) = 0;
    // Caret to position 0 and the font state on the toolbar (RichTextBox_Report_Click).
    virtual void CaretToStart() = 0;
    virtual void ЗапретитьВставкиИзображенияВПротокол() = 0;
    virtual void РазрешитьВставкиИзображенияВПротокол() = 0;
    // Form_PrintNorm is open.
    virtual bool PrintNormOpen() const = 0;
    virtual void ВставитьДанныеПечатиНормыВЛист() = 0;
};

struct TemplateResult;

class BookLinks {
  public:
    virtual ~BookLinks() = default;
    virtual void ПослатьSyng(std::int32_t recordIndex) = 0;
    virtual void ОтправитьРегистраторуРезультатыАнализа(std::int32_t recordIndex, const TemplateResult& t) = 0;
};

// The main window's side: its modal waits, timers, cursor, menus and the end of the program.
class BookWindow {
  public:
    virtual ~BookWindow() = default;
    // Form_ServerIsBusy shown modally with the console-message timer stopped meanwhile.
    virtual void CaptureMarkerWait() = 0;
    virtual void StopMessageTimer() = 0;
    // Restarts Timer_Message (the caller tests ConsoleNum > 1).
    virtual void StartMessageTimer() = 0;
    virtual void SetWaitCursor(bool busy) = 0;
    virtual void ПоказатьСортировку(int columnPosition) = 0;
    virtual void Command_AddString_Click() = 0;
    virtual void Menu_RestoreCurDatFile_Click() = 0;
    // Ends the program once the current step returns.
    virtual void EndProgram() = 0;
};

// Form_DataExam, shown modally on the store's CurrentExam.
class DataCardHost {
  public:
    virtual ~DataCardHost() = default;
    // True for OK: CurrentExam (or, for a physician, the result file) holds the card's values
    // and `texts` the row texts it leaves; false for Cancel. readOnly: another console holds
    // the exam, so the card offers no OK.
    virtual bool ShowForm_DataExam(CardRowTexts& texts, bool readOnly) = 0;
};

// The last report template that applied its analysis result to the current exam.
struct TemplateResult {
    bool TemplateResultApplied = false;
    std::int32_t conclusionType = 0;  // 0 … 5
    std::string fullMark;             // "Full" or ""
    std::int32_t finalDiagIndex = 0;  // into DiagList
    std::int32_t physicianIndex = 0;  // into PhysList
};

}  // namespace exambook
