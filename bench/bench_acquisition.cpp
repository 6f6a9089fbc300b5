// The exposure road: one whole capture with every processing step on (save, window,
// post-grab filter, low-frequency equalisation, corner fill, raw copy, backups, small
// preview) on the simulated camera, its fixed pauses left out by a clock that only counts
// them (counter fixed_waits_ms); the histogram-tail window alone; and the low-frequency step
// on a 2048² image. The bounds: the program's own work of a capture (Time) within 300 ms, and
// with the fixed waits, the press to the image shown, within 2.5 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "bench/offscreen_app.h"
#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/acquisition/capture_save.h"
#include "workstation/acquisition/histogram_window.h"
#include "workstation/acquisition/low_frequency_window.h"
#include "workstation/display/display_state.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/exposure/exposure_devices.h"
#include "workstation/exposure/exposure_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace acquisition;

using bench::App;

// Station puts together in a temporary folder what a capture needs: folders, settings files, the
// simulated camera, tables and an examination store. BM_FullCapture hands these parts to the
// capture through an XRayScope and sets the record anew before each pass; the manual clock adds up
// the waits, which are reported beside the measured time. The other two benchmarks need no Station
// and call their window functions directly on a phantom image.
void WriteText(const fs::path& f, const std::string& text) { testkit::WriteBytes(f, text); }

void WritePhantom(const fs::path& f) {
    const auto phantom = platform::ixo::MakeChestPhantom(3);
    platform::ixo::Error err;
    platform::ixo::WriteIxoFile(f, platform::ixo::NewHeader(), phantom.pixels, false, err);
}

struct Station {
    Station() : clock({2024, 3, 14, 9, 30, 0, 0}), devices(ctx, s, tables) {
        // The month folder 202403 fits the clock's start in March 2024, here and under backup; a
        // different start date needs a different folder.
        for (const char* sub : {"Error", "Lang", "Organ", "IXO", "BMP", "Orig", "BMPS/202403", "Exams"})
            fs::create_directories(dir / "app" / sub);
        for (const char* sub : {"IXO", "BMP", "BMPS/202403"}) fs::create_directories(dir / "backup" / sub);
        ctx.AppPath = (dir / "app").string();
        ctx.MainIniPath = ctx.AppPath + "/Lumbra.Ini";
        ctx.WorkPath = ctx.AppPath;
        ctx.BigExamsPath = ctx.AppPath;
        ctx.LangCode = "Eng";
        ctx.codePage = platform::CodePage::Cp1252;
        ctx.clock = &clock;
        ctx.messages = &boxes;
        s.XRayStation = 1;
        s.ConsoleNum = 1;
        s.SaveEditMaxMin = 1;
        s.UseBackup = 1;
        s.BackupPath = (dir / "backup").string();
        s.ExtendedArc = 1;
        s.ExtArcImageType = "bmp";
        s.CutColor = 5;
        s.MeasureMaxSizeMm = 370;
        s.FilterIniPath = ctx.AppPath + "/filtr.ini";
        // Made here and not in the initializer list, so that the context already has its paths,
        // clock and message boxes.
        acq = std::make_unique<AcquisitionState>(ctx);
        // The file must exist before GrabReset is given its path. A frame delay of 0 keeps the
        // camera's own delay out of the measurement.
        WriteText(dir / "app" / "c5810.ini", "[Camera]\r\nFrameDelayMs=0\r\n");
        acq->grava.GrabReset((dir / "app" / "c5810.ini").string());
        acq->grava.GrabSetPower(1);
        // Switches on the low-frequency step and the corner fill. The numbers 50, 20, 20 and 5 are
        // those BM_LowFrequencyWindow passes in, so that step is measured alone with the same
        // parameters.
        WriteText(dir / "app" / "Organ" / "OrganAuto01_01.ini",
                  "[PreprocLFF]\r\nUsePreprocLFF=1\r\nKoeffS=50\r\nApert=20\r\n"
                  "[Preprocessing]\r\nAnkleFill=5\r\nSquare=20\r\nHistEmission=5\r\n");
        store.ExamCount = 1;
        store.CurExamIndex = 0;
        // The wait is one tick: the frame is there at once.
        links.runModal = [](QDialog& d, QTimer&) { static_cast<Form_Capture&>(d).Timer_Capture_Timer(); };
    }

    testkit::TempDir dir;
    platform::ManualClock clock;
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    core::StationSettings s;
    exposure::ExposureTables tables;
    // Must stay below ctx, s and tables, which its constructor takes: members are built in the
    // order of declaration.
    exposure::ExposureDevices devices;
    std::unique_ptr<AcquisitionState> acq;
    XRayState xs;
    examstore::ExamStore store;
    display::DisplayState view;
    // Entry 0 is blank, so the record's numbers 1 and 1 fall on "Chest" and "Frontal". Both arrays
    // must be declared before captions, which is built from them.
    std::array<std::string, 2> exams{"", "Chest"}, projections{"", "Frontal"};
    core::CaptionCatalogue captions{exams, 2, {}, projections, 2};
    XRayLinks links;
};

void BM_FullCapture(benchmark::State& state) {
    // Qt needs its application object before the first widget, here Form_Capture, is built.
    App();
    Station st;
    XRayScope x{st.ctx, st.s, *st.acq, st.xs, st.devices, st.store, st.view, st.captions, st.links};
    Form_Capture form(st.ctx, st.s, st.xs, st.acq->grava, nullptr);
    x.capture = &form;
    // Counts the passes, by which the clock's advance is divided, with 1 as the least divisor. For
    // example, 5 captures that move the clock on by 6000 ms report 1200.
    std::int64_t n = 0;
    const std::int64_t waitsFrom = st.clock.MonotonicMs();
    for (auto _ : state) {
        // A blank record and a zero image count let each pass start from the same state and not
        // from what the last capture left.
        examstore::ExamRecord r = examstore::BlankExamRecord();
        r.ExamId = "0012024031409300000";
        r.organNumber = 1;
        r.projectionNumber = 1;
        st.store.ExamList[0] = r;
        st.store.OrigImageCount = 0;
        st.acq->grava.GrabStartInput();
        const std::int32_t result = ВыполнитьЗахват(x, r.ExamId);
        if (result != 1) state.SkipWithError("capture failed");
        ++n;
    }
    state.counters["captures"] = benchmark::Counter(double(n));
    // The devices' fixed waits of one capture, which the clock counts instead of waiting:
    // with them, the press to the image shown.
    state.counters["fixed_waits_ms"] = double(st.clock.MonotonicMs() - waitsFrom) / double(std::max<std::int64_t>(n, 1));
}
BENCHMARK(BM_FullCapture)->Unit(benchmark::kMillisecond);

void BM_HistogramTails(benchmark::State& state) {
    const auto phantom = platform::ixo::MakeChestPhantom(1);
    // One bin for each 16-bit value, 0 to 65535, so a pixel can serve as index. The counting is
    // done before the loop, so only the search for the tails is timed.
    std::vector<std::int32_t> h(65536, 0);
    for (auto v : phantom.pixels) ++h[v];
    for (auto _ : state) {
        std::int32_t low = 0, high = 0;
        НайтиMinMaxВГистограмме(h, low, high, 1000, 100);
        benchmark::DoNotOptimize(low);
        benchmark::DoNotOptimize(high);
    }
}
BENCHMARK(BM_HistogramTails)->Unit(benchmark::kMicrosecond);

void BM_LowFrequencyWindow(benchmark::State& state) {
    testkit::TempDir dir;
    const fs::path image = dir / "image.ixo", parking = dir / "pure.ixo";
    WritePhantom(parking);
    // Both buffers live outside the loop, so storage gained in one pass can be used again in the
    // next.
    std::vector<std::uint8_t> work;
    std::vector<std::int32_t> h(65536, 0);
    for (auto _ : state) {
        // The image file is written anew with the timer stopped: each pass gets the same input,
        // and making the phantom is not counted.
        state.PauseTiming();
        WritePhantom(image);
        state.ResumeTiming();
        LffInputs in;
        in.imagePath = image.string();
        in.parkingPath = parking.string();
        in.saveEditMaxMin = 1;
        in.koeffS = 50;
        in.apert = 20;
        in.square = 20;
        in.emission = 5;
        display::DisplayWindow w;
        benchmark::DoNotOptimize(MakeLowFrequencyWindow(in, work, h, w));
    }
}
BENCHMARK(BM_LowFrequencyWindow)->Unit(benchmark::kMillisecond);

}  // namespace
