// A report template applied at a clinic's scale, beside its anchor in the same run:
// - BM_ListSaveAlone: one save of a book of 9,999 examinations (СохранитьФайлСнимковБыстро).
// - BM_NormTemplateRole1: the norm action on that book under role 1: the template's text
//   and signature into the report, its conclusion into the record, the row and the list
//   file. The bound is 1.3 × the anchor.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <fstream>

#include "workstation/examstore/examlist_save.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/tests/ws_station.h"

namespace {

constexpr int kRecords = 9999;

struct Window {
    Window() {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        shell_test::EnsureQApplication();
        st.ws.settings.LoginFlag = '0';
        st.ws.settings.UserMode = 1;
        st.WriteList(kRecords, [](examstore::ExamRecord& r, int) {
            r.imageTaken = 1;
            r.organNumber = r.projectionNumber = 1;
            r.xrayDate = "01012025";
        });
        platform::ui::RichTextBox writer;
        writer.Caret().SetSelText("Lung fields clear.");
        writer.SaveFile((st.App() / "Template" / "Norm.rtf").string());
        std::string rid(84, '\0');
        rid[3] = 1;  // signature
        rid[4] = 1;  // conclusion
        rid[5] = 2;  // norm
        std::ofstream(st.App() / "Template" / "Norm.rid", std::ios::binary) << rid;
        shell::WireSubsystems(st.ws);
        shell::WireExamBookAndDisplay(st.ws);
        w = std::make_unique<shell::Form_Main>(st.ws);
        ok = w->Form_Load() == shell::LoadEnd::Shown && st.ws.reportAdditions && st.ws.store.CurExamIndex >= 0;
    }
    shell_test::WsStation st;
    std::unique_ptr<shell::Form_Main> w;
    bool ok = false;
};

Window& TheWindow() {
    static Window w;
    return w;
}

void BM_ListSaveAlone(benchmark::State& state) {
    Window& w = TheWindow();
    if (!w.ok) return state.SkipWithError("main window not loaded");
    for (auto _ : state) examstore::СохранитьФайлСнимковБыстро(w.st.ws.ctx, w.st.ws.settings, w.st.ws.store);
}
BENCHMARK(BM_ListSaveAlone)->Unit(benchmark::kMillisecond);

void BM_NormTemplateRole1(benchmark::State& state) {
    Window& w = TheWindow();
    if (!w.ok) return state.SkipWithError("main window not loaded");
    examstore::ExamStore& store = w.st.ws.store;
    for (auto _ : state) {
        state.PauseTiming();
        store.ExamList[std::size_t(store.CurExamIndex)].analysisResult = 0;
        w.st.ws.reportEditor->EmptyEditor();
        state.ResumeTiming();
        w.st.ws.reportAdditions->Command_TemplateNorm_Click();
        if (!w.st.ws.reportAdditions->TemplateConclusionTaken) state.SkipWithError("no conclusion taken");
    }
}
BENCHMARK(BM_NormTemplateRole1)->Unit(benchmark::kMillisecond);

}  // namespace
