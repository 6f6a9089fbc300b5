/*
 * Gives ExamBook its five services without a picture, report or card window behind them. Calls
 * that a test may want to check leave a trace in public fields, queries return a fixed or settable
 * value, and the other methods have empty bodies. The book owns the objects, so a test that reads
 * the fields keeps a typed pointer to them, as BookStation does.
 */
#pragma once
// The book's neighbours in its own tests and benchmarks: each records what the book asks of
// it, or does nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workstation/exambook/exam_book.h"

namespace exambook_test {

struct OpenedImage {
    std::string path;
    bool readOnly;
};

class RecordingDisplay : public exambook::BookDisplay {
  public:
    void УстановитьНачальныеДанныеВыводаКартинки() override {}
    void УстановитьЛифтГамма() override {}
    void УстановитьНегатив() override {}
    void УстановитьHF() override {}
    bool PreviewMode() const override { return false; }
    void ReleasePreview() override {}
    void SSTab1_Click(int) override {}
    void ПодсчитатьОтобразитьОбъемДанныхВесь() override {}
    void RefreshPreview() override { ++previews; }
    // Calls are kept in order, so a test can check which image was opened last and whether it was
    // read only.
    void ОткрытьРастр1024(const std::string& path, bool readOnly) override {
        opened.push_back({path, readOnly});
    }
    void ЗапретитьРедактированиеКартинки() override { editing = false; }
    void РазрешитьРедактированиеКартинки() override { editing = true; }
    exambook::Blinds CurrentBlinds() const override { return blinds; }
    std::vector<OpenedImage> opened;
    // Holds the latest of the two editing calls, and starts as allowed.
    bool editing = true;
    int previews = 0;
    exambook::Blinds blinds;
};

class RecordingReport : public exambook::BookReport {
  public:
    // Copies the identifier into a string, because the view may not outlive the call.
    void СохранитьОчиститьПротокол(std::string_view id) override { saved.emplace_back(id); }
    void ПоказатьПротокол(const std::string& path) override { shown.push_back(path); }
    void ClearReport() override {}
    void PlaceReport(int, int, bool) override {}
    void SetPreviousCheck(bool) override {}
    void CaretToStart() override {}
    void ЗапретитьВставкиИзображенияВПротокол() override {}
    void РазрешитьВставкиИзображенияВПротокол() override {}
    bool PrintNormOpen() const override { return false; }
    void ВставитьДанныеПечатиНормыВЛист() override {}
    std::vector<std::string> saved, shown;
};

class RecordingWindow : public exambook::BookWindow {
  public:
    void CaptureMarkerWait() override {}
    void StopMessageTimer() override {}
    void StartMessageTimer() override {}
    void SetWaitCursor(bool) override {}
    void ПоказатьСортировку(int) override {}
    void Command_AddString_Click() override { ++newExams; }
    void Menu_RestoreCurDatFile_Click() override {}
    void EndProgram() override { ++ends; }
    int ends = 0;
    int newExams = 0;
};

class QuietLinks : public exambook::BookLinks {
  public:
    void ПослатьSyng(std::int32_t) override {}
    void ОтправитьРегистраторуРезультатыАнализа(std::int32_t, const exambook::TemplateResult&) override {}
};

class ScriptedCard : public exambook::DataCardHost {
  public:
    // The callback edits the card's texts in place and returns whether the card was accepted; with
    // no callback set the card counts as cancelled. The count and the read-only flag are stored
    // first, so the callback can already read them.
    bool ShowForm_DataExam(exambook::CardRowTexts& texts, bool readOnly) override {
        ++shows;
        lastReadOnly = readOnly;
        return answer ? answer(texts) : false;
    }
    std::function<bool(exambook::CardRowTexts&)> answer;
    int shows = 0;
    bool lastReadOnly = false;
};

// Every service of `book` given one of these.
inline void GiveRecordingServices(exambook::ExamBook& book) {
    // Assigning releases a service the book already held, so pointers taken to it earlier, such as
    // BookStation's display, must not be used afterwards.
    book.display = std::make_unique<RecordingDisplay>();
    book.report = std::make_unique<RecordingReport>();
    book.window = std::make_unique<RecordingWindow>();
    book.dataCard = std::make_unique<ScriptedCard>();
    book.links = std::make_unique<QuietLinks>();
}

}  // namespace exambook_test
