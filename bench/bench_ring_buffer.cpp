// The ring buffer: one grab step (poll, save of the slot and its thumbnail, view, re-arm,
// and the paint that follows it) beside a plain write of the bytes such a step must put
// into files, which it must stay within twice of and inside the 110 ms tick: the camera
// library's save leaves the raw frame in Pure.ixo besides the slot image and its
// thumbnail, and the thumbnail is written again right after, so the anchor writes two
// images of 8 MB and the thumbnail twice. The emulated exposure of a slot beside a plain
// copy of the slot file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/offscreen_app.h"
#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/bitmap/save_image.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/clock.h"
#include "platform/sys/files.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/acquisition/acquisition_state.h"
#include "workstation/acquisition/emulated_exposure.h"
#include "workstation/acquisition/form_ring_buffer.h"
#include "workstation/display/display_state.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/exposure/exposure_devices.h"
#include "workstation/exposure/exposure_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace acquisition;

using bench::App;

struct Station {
    Station() : clock({2024, 3, 14, 9, 30, 0, 0}), devices(ctx, s, tables) {
        for (const char* sub : {"Error", "Lang", "Organ", "IXO", "BMP", "Exams", "RingBuffer"})
            fs::create_directories(dir / "app" / sub);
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
        s.UserMode = 2;
        acq = std::make_unique<AcquisitionState>(ctx);
        testkit::WriteBytes(dir / "app" / "c5810.ini", "[Camera]\r\nFrameDelayMs=0\r\n");
        acq->grava.GrabReset((dir / "app" / "c5810.ini").string());
        acq->grava.GrabSetPower(1);
        acq->grava.GrabStartInput();
        links.useBuffer = [] { return true; };
    }

    testkit::TempDir dir;
    platform::ManualClock clock;
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    core::StationSettings s;
    exposure::ExposureTables tables;
    exposure::ExposureDevices devices;
    std::unique_ptr<AcquisitionState> acq;
    XRayState xs;
    examstore::ExamStore store;
    display::DisplayState view;
    XRayLinks links;
};

void BM_RingGrabStep(benchmark::State& state) {
    App();
    Station st;
    Form_RingBuffer form(
        RingBufferScope{st.ctx, st.s, st.xs, st.acq->grava, nullptr, st.view, st.links, nullptr, {}});
    form.Form_Load();
    form.Timer_XRay->stop();  // the loop below gives the ticks
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        // The simulated camera makes its frame outside the measure: on the station the
        // detector does, and the step only reads it out.
        state.PauseTiming();
        st.acq->grava.GrabIsCaptured();
        state.ResumeTiming();
        form.Timer_XRay_Timer();
        QApplication::processEvents();  // the window paints what the step changed
    }
    if (!fs::exists(st.dir / "app" / "RingBuffer" / "b01.ixo")) state.SkipWithError("no frame saved");
}
BENCHMARK(BM_RingGrabStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// Anchor: the files of one grab step written as plain bytes: the slot image, the raw
// frame, and the thumbnail twice.
void BM_RawWriteOfAGrabStep(benchmark::State& state) {
    testkit::TempDir dir;
    const std::vector<std::uint8_t> thumbnail(256 * 256, 0);
    platform::SaveImage((dir / "t.bmp").string(), 256, 256, thumbnail, 0);
    const std::vector<char> bmp(std::size_t(fs::file_size(dir / "t.bmp")), 'x');
    const std::vector<char> image(platform::ixo::NewHeader().size() + platform::ixo::kPixelBytes, 'x');
    const auto write = [](const fs::path& file, const std::vector<char>& bytes) {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    for (auto _ : state) {
        write(dir / "Pure.ixo", image);
        write(dir / "b01.ixo", image);
        write(dir / "b01.bmp", bmp);
        write(dir / "b01.bmp", bmp);
    }
}
BENCHMARK(BM_RawWriteOfAGrabStep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmulatedExposure(benchmark::State& state) {
    App();
    Station st;
    platform::ixo::Error err;
    platform::ixo::WriteIxoFile(st.dir / "app" / "RingBuffer" / "b03.ixo", platform::ixo::NewHeader(),
                                platform::ixo::MakeChestPhantom(3).pixels, false, err);
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.ExamId = "0012024031409300000";
    st.store.ExamList[0] = r;
    st.store.ExamCount = 1;
    st.store.CurExamIndex = 0;
    std::string cell;
    st.links.hasSelectedRow = [] { return true; };
    st.links.selectedExamId = [&] { return r.ExamId; };
    st.links.selectedTimeColumn = [&] { return cell; };
    core::CaptionCatalogue captions{};
    XRayScope x{st.ctx, st.s, *st.acq, st.xs, st.devices, st.store, st.view, captions, st.links};
    const fs::path image = st.dir / "app" / "IXO" / (r.ExamId + ".ixo");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(image);
        st.store.ExamList[0].imageTaken = 0;
        state.ResumeTiming();
        CommandXRayClickEmulate(x, "b03");
    }
    if (!fs::exists(image)) state.SkipWithError("no image taken over");
}
BENCHMARK(BM_EmulatedExposure)->Unit(benchmark::kMillisecond);

// Anchor: the slot file copied as it is.
void BM_CopySlotFile(benchmark::State& state) {
    testkit::TempDir dir;
    platform::ixo::Error err;
    platform::ixo::WriteIxoFile(dir / "b03.ixo", platform::ixo::NewHeader(),
                                platform::ixo::MakeChestPhantom(3).pixels, false, err);
    const std::string from = (dir / "b03.ixo").string(), to = (dir / "copy.ixo").string();
    for (auto _ : state) platform::CopyFileTo(from, to, false);
}
BENCHMARK(BM_CopySlotFile)->Unit(benchmark::kMillisecond);

}  // namespace
