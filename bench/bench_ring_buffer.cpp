// The ring buffer: one grab step (poll, save of the slot and its thumbnail, view, re-arm)
// beside a plain write of the same 8 MB, which must stay within twice that and inside the
// 110 ms tick; the emulated exposure of a slot beside a plain copy of the slot file. The
// step itself writes two files of 8 MB (the grabber's raw frame and the slot) and reads the
// slot back for its view, so its floor is near three times the anchor.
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

const std::vector<char>& EightMegabytes() {
    static const std::vector<char> bytes(platform::ixo::kPixelBytes, 'x');
    return bytes;
}

void BM_RingGrabStep(benchmark::State& state) {
    App();
    Station st;
    Form_RingBuffer form(
        RingBufferScope{st.ctx, st.s, st.xs, st.acq->grava, nullptr, st.view, st.links, nullptr, {}});
    form.Form_Load();
    for (auto _ : state) {
        // The simulated camera makes its frame outside the measure: on the station the
        // detector does, and the step only reads it out.
        state.PauseTiming();
        st.acq->grava.GrabIsCaptured();
        state.ResumeTiming();
        form.Timer_XRay_Timer();
    }
}
BENCHMARK(BM_RingGrabStep)->Unit(benchmark::kMillisecond);

// Anchor: the slot's 8 MB written to a file as they are.
void BM_RawWrite8MB(benchmark::State& state) {
    testkit::TempDir dir;
    const std::string file = (dir / "raw.bin").string();
    for (auto _ : state) {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(EightMegabytes().data(), 1, EightMegabytes().size(), f);
        std::fclose(f);
    }
}
BENCHMARK(BM_RawWrite8MB)->Unit(benchmark::kMillisecond);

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
