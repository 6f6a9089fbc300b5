// The display pipeline's two interactive paths on offscreen widgets: one slider step (lookup
// table and 1024² paint) and one window-marker release (store, re-render, both previews,
// fine histogram). Each reports its time as a multiple of a plain copy of the same bytes.
// A monitor test picture is measured beside the slider step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/offscreen_app.h"
#include "workstation/exambook/exam_list_view.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/phantom.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/display/main_display.h"
#include "workstation/shell/screen_test_patterns.h"

namespace {

using Clock = std::chrono::steady_clock;

double CopySeconds(std::size_t bytes) {
    std::vector<std::uint8_t> from(bytes, 1), to(bytes);
    constexpr int kReps = 50;
    const auto t0 = Clock::now();
    for (int i = 0; i < kReps; ++i) {
        from[std::size_t(i)] = std::uint8_t(i);
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(Clock::now() - t0).count() / kReps;
}

using bench::App;

struct Bench {
    Bench() {
        std::filesystem::create_directories(dir / "work" / "IXO");
        ctx.AppPath = dir.path().string();
        ctx.MainIniPath = (dir / "Lumbra.Ini").string();
        ctx.WorkPath = (dir / "work").string();
        ctx.messages = &boxes;
        settings.SaveEditMaxMin = 1;
        settings.BlindMinLeft = 10;
        settings.BlindMinTop = 16;
        settings.BlindMaxRight = 1013;
        settings.BlindMaxBottom = 1008;
        store.ExamList[0].ExamId = "0011226120000000001";
        store.ExamList[0].imageTaken = 1;
        store.CurExamIndex = 0;
        image = (dir / "work" / "IXO" / "0011226120000000001.ixo").string();
        platform::ixo::Error err;
        platform::ixo::WriteIxoFile(image, platform::ixo::NewHeader(),
                                    platform::ixo::MakeChestPhantom(2).pixels, false, err);
        controls.form = &form;
        display::CreateMissingControls(controls);
        auto* list = new exambook::ExamListView(exambook::kBookColumns, &form);
        std::array<std::string, exambook::kBookColumns> texts;
        texts[1] = "16.12.2026 10:00";
        texts[11] = "0011226120000000001";
        list->Model().AppendFixedRow(texts, exambook::kNoIcon, exambook::RowColour::Default);
        list->SelectRow(0);
        controls.ListView_Exam = list;
        // Stand-in of the exam book's preview refresh: the 512 and 256 pictures.
        neighbours.RefreshPreview = [this] {
            auto& w = main->state().window;
            std::int32_t lo = w.DisplayMin, hi = w.DisplayMax, mid = w.DisplayMid, res = w.ImageResolution;
            platform::IxoMakeBmpBits(preview512, 2048, 2048, 4, 1, lo, hi, mid, res);
            platform::IxoMakeBmpBits(preview256, 2048, 2048, 8, 1, lo, hi, mid, res);
        };
        main = std::make_unique<display::MainDisplay>(ctx, settings, store, controls, neighbours);
        main->ПодготовитьПалитру();
        main->УстановитьШторкиИсходно();
        main->УстановитьНачальныеДанныеВыводаКартинки();
        main->ОткрытьРастр1024();
    }

    struct AppFirst {
        AppFirst() { App(); }
    } appFirst;
    testkit::TempDir dir;
    core::AppContext ctx;
    core::StationSettings settings;
    examstore::ExamStore store;
    platform::ui::ScriptedMessageBoxes boxes;
    QWidget form;
    display::DisplayControls controls;
    display::DisplayNeighbours neighbours;
    std::vector<std::uint8_t> preview512 = std::vector<std::uint8_t>(512 * 512);
    std::vector<std::uint8_t> preview256 = std::vector<std::uint8_t>(256 * 256);
    std::string image;
    std::unique_ptr<display::MainDisplay> main;
};

Bench& Shared() {
    static Bench b;
    return b;
}

void Report(benchmark::State& state, Clock::time_point t0, std::size_t bytes) {
    const double each = std::chrono::duration<double>(Clock::now() - t0).count() / double(state.iterations());
    state.counters["x_copy"] = each / CopySeconds(bytes);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

void BM_SliderStep(benchmark::State& state) {
    Bench& b = Shared();
    int v = 10;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        b.controls.FlatScrollBar_Contrast->setValue(v);
        v = v == 150 ? 10 : v + 1;
        benchmark::DoNotOptimize(b.main->state().picture.constBits());
    }
    Report(state, t0, 1024 * 1024);
}
BENCHMARK(BM_SliderStep)->Unit(benchmark::kMillisecond);

// The slider step's floor: one lookup-table pass over the shown 1024 × 1024 picture into
// the 32-bit picture the screen takes.
void BM_LutPass(benchmark::State& state) {
    Bench& b = Shared();
    std::array<QRgb, 256> grey{};
    QImage out(1024, 1024, QImage::Format_RGB32);
    const std::vector<std::uint8_t>& view = b.main->state().ViewBuffer1024;
    for (auto _ : state) {
        for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = qRgb(int(i), int(i), int(i));
        for (int y = 0; y < 1024; ++y) {
            const std::uint8_t* src = view.data() + std::size_t(1023 - y) * 1024;
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < 1024; ++x) line[x] = grey[src[x]];
        }
        benchmark::DoNotOptimize(out.constBits());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * 1024 * 1024);
}
BENCHMARK(BM_LutPass)->Unit(benchmark::kMillisecond);

void BM_MarkerRelease(benchmark::State& state) {
    Bench& b = Shared();
    float step = 15 * 20;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        b.main->Image_Max_MouseDown(0);
        b.main->Image_Max_MouseMove(step);
        b.main->Image_Max_MouseUp();
        step = -step;
    }
    Report(state, t0, platform::ixo::kPixelBytes);
}
BENCHMARK(BM_MarkerRelease)->Unit(benchmark::kMillisecond);

// A monitor test picture as the menu draws it: the buffer filled and drawn through the
// palette. Beside the slider step of the same picture (x_slider, as a multiple of
// it, measured here in the same run).
void BM_ScreenTest(benchmark::State& state) {
    Bench& b = Shared();
    auto sliderSeconds = [&b] {
        constexpr int kReps = 20;
        const auto t0 = Clock::now();
        for (int i = 0; i < kReps; ++i) b.controls.FlatScrollBar_Contrast->setValue(10 + i);
        return std::chrono::duration<double>(Clock::now() - t0).count() / kReps;
    };
    const double slider = sliderSeconds();
    std::vector<std::uint8_t> view(shell::kViewBytes);
    const auto t0 = Clock::now();
    for (auto _ : state) {
        shell::FillGreyLevels120(view);
        shell::ShowTestPicture(*b.main, view);
        benchmark::DoNotOptimize(b.main->state().picture.constBits());
    }
    const double each = std::chrono::duration<double>(Clock::now() - t0).count() / double(state.iterations());
    state.counters["x_slider"] = each / slider;
}
BENCHMARK(BM_ScreenTest)->Unit(benchmark::kMillisecond);

}  // namespace
