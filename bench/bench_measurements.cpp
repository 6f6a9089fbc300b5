// The measurements' interactive paths on the real main window (offscreen), each beside its
// anchor in the same run:
// - BM_RubberLine: one pointer move in the distance mode with a first point set (the
//   marked picture and the XOR line over it) beside BM_PlainRepaint, a repaint of the
//   picture from its view through the lookup table (bound 1.5×);
// - BM_PanStep: one pan step of the full-resolution view beside BM_PlainRepaintFull, the
//   same repaint of that view (bound 1.5×);
// - BM_PolygonArea: the strips, pixel count and density of a polygon over most of the view
//   beside BM_OnePassOverThePixels, the sum of the same box's view bytes (bound 5×).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>

#include "core/settings_reading.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/phantom.h"
#include "workstation/imagetools/polygon_area.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/tests/ws_station.h"

namespace {

struct Window {
    Window() {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        shell_test::EnsureQApplication();
        st.ws.settings.LoginFlag = '0';
        st.WriteList(1, [](examstore::ExamRecord& r, int) {
            r.imageTaken = 1;
            r.organNumber = r.projectionNumber = 1;
        });
        platform::ixo::Error err;
        platform::ixo::WriteIxoFile(st.Work() / "IXO" / (st.ws.store.ExamList[0].ExamId + ".ixo"),
                                    platform::ixo::NewHeader(), platform::ixo::MakeChestPhantom(3).pixels, false, err);
        core::ValidateMeasurementSection(st.ws.ctx, st.ws.settings);
        shell::WireSubsystems(st.ws);
        shell::WireExamBookAndDisplay(st.ws);
        w = std::make_unique<shell::Form_Main>(st.ws);
        ok = w->Form_Load() == shell::LoadEnd::Shown && st.ws.measurements;
        if (ok) w->SSTab1->setCurrentIndex(1);
    }
    imagetools::Measurements& m() { return *st.ws.measurements; }
    display::MainDisplay& d() { return *st.ws.mainDisplay; }
    shell_test::WsStation st;
    std::unique_ptr<shell::Form_Main> w;
    bool ok = false;
};

Window& TheWindow() {
    static Window w;
    return w;
}

void BM_PlainRepaint(benchmark::State& state) {
    Window& w = TheWindow();
    if (!w.ok) return state.SkipWithError("main window not loaded");
    for (auto _ : state) w.d().Picture_Main_Paint();
}
BENCHMARK(BM_PlainRepaint)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_RubberLine(benchmark::State& state) {
    Window& w = TheWindow();
    if (!w.ok) return state.SkipWithError("main window not loaded");
    w.m().controls().Option_MessDist->setChecked(true);
    float x = 202, y = 302;
    if (w.m().MeasureStep() == 0) w.m().Picture_Main_MouseDown(1, 0, x, y);
    int i = 0;
    for (auto _ : state) {
        ++i;
        w.m().Picture_Main_MouseMove(0, 0, float(300 + i % 400), float(400 + i % 300));
    }
    w.m().controls().Option_OffXRayMess->setChecked(true);
}
BENCHMARK(BM_RubberLine)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PlainRepaintFull(benchmark::State& state) {
    Window& w = TheWindow();
    if (!w.ok) return state.SkipWithError("main window not loaded");
    w.st.ws.displayControls.Check_BigResolution->setChecked(true);
    for (auto _ : state) w.d().Picture_Main_Paint();
}
BENCHMARK(BM_PlainRepaintFull)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PanStep(benchmark::State& state) {
    Window& w = TheWindow();
    if (!w.ok) return state.SkipWithError("main window not loaded");
    w.st.ws.displayControls.Check_BigResolution->setChecked(true);
    float x = 500, y = 500;
    w.m().Picture_Main_MouseDown(2, 0, x, y);
    int i = 0;
    for (auto _ : state) {
        ++i;
        // Back and forth over 200 pixels each way.
        const float step = float(i % 400 < 200 ? i % 200 : 200 - i % 200);
        w.m().Picture_Main_MouseMove(2, 0, 500 - step, 500 + step);
    }
    w.m().Picture_Main_MouseUp(2, 0, 500, 500);
}
BENCHMARK(BM_PanStep)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A 64-sided polygon of radius 480 round the view's centre.
display::PolygonState BigPolygon() {
    display::PolygonState p;
    std::int32_t n = 0;
    for (int k = 0; k <= 64; ++k) {
        const double a = 2 * M_PI * (k % 64) / 64;
        p.PolygonPoints[std::size_t(n++)] = std::int16_t(512 + std::lround(480 * std::cos(a)));
        p.PolygonPoints[std::size_t(n++)] = std::int16_t(512 + std::lround(480 * std::sin(a)));
    }
    p.PolygonCoordCount = n;
    display::РасчитатьМассивПарТочек(p);
    return p;
}

void BM_PolygonArea(benchmark::State& state) {
    const display::PolygonState p = BigPolygon();
    const std::vector<std::uint8_t> view(1024 * 1024, 90);
    double pixels = 0;
    for (auto _ : state) {
        const imagetools::PolygonCount c = imagetools::CountPolygon(p, view);
        benchmark::DoNotOptimize(imagetools::DensityOf(c));
        pixels = c.pixels;
    }
    state.counters["pixels"] = pixels;
}
BENCHMARK(BM_PolygonArea)->Unit(benchmark::kMicrosecond);

void BM_OnePassOverThePixels(benchmark::State& state) {
    const display::PolygonState p = BigPolygon();
    const std::vector<std::uint8_t> view(1024 * 1024, 90);
    for (auto _ : state) {
        double sum = 0, squares = 0;
        for (int line = p.PolygonMinY; line <= p.PolygonMaxY; ++line) {
            const std::uint8_t* row = view.data() + std::size_t(1023 - line) * 1024;
            for (int col = p.PolygonMinX; col <= p.PolygonMaxX; ++col) {
                sum += row[col];
                squares += double(row[col]) * row[col];
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(squares);
    }
}
BENCHMARK(BM_OnePassOverThePixels)->Unit(benchmark::kMicrosecond);

}  // namespace
