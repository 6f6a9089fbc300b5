// The main window's load with a full examination list, and its unload with the save.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "workstation/shell/tests/ws_station.h"

namespace {

constexpr int kExams = 9999;

void EnsureOffscreenApplication() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    shell_test::EnsureQApplication();
}

void BM_MainWindowLoad(benchmark::State& state) {
    EnsureOffscreenApplication();
    shell_test::WsStation st;
    st.WriteList(kExams);
    for (auto _ : state) {
        st.ws.store = examstore::ExamStore{};
        shell::Form_Main w(st.ws);
        if (w.Form_Load() != shell::LoadEnd::Shown) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(st.ws.store.ExamCount);
        state.PauseTiming();
        w.hide();
        state.ResumeTiming();
    }
    state.counters["exams"] = kExams;
}
BENCHMARK(BM_MainWindowLoad)->Unit(benchmark::kMillisecond);

void BM_MainWindowUnloadWithSave(benchmark::State& state) {
    EnsureOffscreenApplication();
    shell_test::WsStation st;
    st.WriteList(kExams);
    for (auto _ : state) {
        state.PauseTiming();
        st.ws.store = examstore::ExamStore{};
        st.ws.ended = false;
        auto w = std::make_unique<shell::Form_Main>(st.ws);
        w->Form_Load();
        state.ResumeTiming();
        w->Form_Unload();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["exams"] = kExams;
}
BENCHMARK(BM_MainWindowUnloadWithSave)->Unit(benchmark::kMillisecond);

}  // namespace
