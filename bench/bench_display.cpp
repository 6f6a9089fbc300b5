// The display pipeline's two interactive paths on offscreen widgets: one slider step (lookup
// table and 1024² paint) and one window-marker release (store, re-render, both previews,
// fine histogram). Each reports its time as a multiple of a plain copy of the same bytes.
// A monitor test picture and each loupe pipeline are measured beside the slider step, the
// histogram window's marker release beside the main window's, its picture redraw beside a
// raw write of the same bytes.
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
#include "platform/sys/files.h"
#include "workstation/display/form_histogramm.h"
#include "workstation/display/loupe_pipelines.h"
#include "workstation/display/main_display.h"
#include "workstation/imagetools/loupe_sharpen.h"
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

// The slider step measured in the same run, for the benchmarks that report beside it.
double SliderStepSeconds(Bench& b) {
    constexpr int kReps = 20;
    const auto t0 = Clock::now();
    for (int i = 0; i < kReps; ++i) b.controls.FlatScrollBar_Contrast->setValue(10 + i);
    return std::chrono::duration<double>(Clock::now() - t0).count() / kReps;
}

// Each loupe pipeline on the displayed picture (the view through the lookup table), beside
// the slider step (x_slider). Argument: the ticked options as bits zoom, zoom1, contrast,
// structure.
void BM_LoupePipeline(benchmark::State& state) {
    Bench& b = Shared();
    const double slider = SliderStepSeconds(b);
    display::BytePicture view(1024, 1024);
    const auto& s = b.main->state();
    for (std::size_t i = 0; i < view.pixels.size(); ++i) view.pixels[i] = s.DisplayLut[s.ViewBuffer1024[i]];
    const int bits = int(state.range(0));
    const display::LoupeOptions o{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    const display::LoupeSharpen sharpen = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                              display::BytePicture& out) {
        imagetools::ByteGrid g(out.width, out.height);
        imagetools::ВычислитьЧетко(view.pixels, x0, y0, x1, y1, {5, 100, 100, 0}, g);
        out.pixels = std::move(g.pixels);
    };
    display::BytePicture out;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        display::ComputeLoupePicture(view, 300, 300, o, 2, false, sharpen, out);
        benchmark::DoNotOptimize(out.pixels.data());
    }
    const double each = std::chrono::duration<double>(Clock::now() - t0).count() / double(state.iterations());
    state.counters["x_slider"] = each / slider;
}
// none, structure, structure + norm, structure + zoom, structure + norm + zoom, zoom, norm,
// norm + zoom, norm + both boxes, both boxes
BENCHMARK(BM_LoupePipeline)->Arg(0)->Arg(8)->Arg(12)->Arg(9)->Arg(13)->Arg(1)->Arg(4)->Arg(5)->Arg(7)->Arg(3)
    ->Unit(benchmark::kMillisecond);

display::HistogramLinks HistogramBenchLinks() {
    display::HistogramLinks l;
    l.MainWindowText = [](const std::string&, const std::string& builtIn) { return builtIn; };
    l.HalveImageValues = [](display::DisplayWindow&) { return false; };
    l.Picture = [](const std::string&) { return QPixmap(); };
    return l;
}

// A histogram-window marker release (store, re-render, main marker, both previews, bar)
// beside the main window's own release (x_main).
void BM_HistogramMarkerRelease(benchmark::State& state) {
    Bench& b = Shared();
    constexpr int kReps = 10;
    const auto m0 = Clock::now();
    for (int i = 0; i < kReps; ++i) {
        b.main->Image_Max_MouseDown(0);
        b.main->Image_Max_MouseMove(i % 2 ? -300.0f : 300.0f);
        b.main->Image_Max_MouseUp();
    }
    const double mainRelease = std::chrono::duration<double>(Clock::now() - m0).count() / kReps;
    display::Form_Histogramm h(b.ctx, *b.main, HistogramBenchLinks(), &b.form);
    float step = 15 * 20;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        h.Image_Max_MouseDown(0);
        h.Image_Max_MouseMove(step);
        h.Image_Max_MouseUp();
        step = -step;
    }
    const double each = std::chrono::duration<double>(Clock::now() - t0).count() / double(state.iterations());
    state.counters["x_main"] = each / mainRelease;
}
BENCHMARK(BM_HistogramMarkerRelease)->Unit(benchmark::kMillisecond);

// The histogram picture redrawn through Temp\hist.bmp (a scale press) beside a raw write
// of the same bytes (x_write).
void BM_HistogramRedraw(benchmark::State& state) {
    Bench& b = Shared();
    std::filesystem::create_directories(b.dir / "Temp");
    display::Form_Histogramm h(b.ctx, *b.main, HistogramBenchLinks(), &b.form);
    const std::string bytes(1078 + 1024 * 502, char(200));
    const std::string raw = (b.dir / "Temp" / "raw.bmp").string();
    constexpr int kReps = 20;
    const auto w0 = Clock::now();
    for (int i = 0; i < kReps; ++i) platform::WriteFileAtomic(raw, bytes, platform::Durability::Cached);
    const double write = std::chrono::duration<double>(Clock::now() - w0).count() / kReps;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        h.Command_ReduceHistDown_Click();
        benchmark::DoNotOptimize(h.Columns().data());
    }
    const double each = std::chrono::duration<double>(Clock::now() - t0).count() / double(state.iterations());
    state.counters["x_write"] = each / write;
}
BENCHMARK(BM_HistogramRedraw)->Unit(benchmark::kMillisecond);
