// The image output's heavy steps beside an anchor measured in the same run: the print slot
// picture beside the display picture (both made from the view and written), the
// full-resolution GIF export beside the BMP one, the second monitor's copy beside the
// image library's own two renders, and its panned repaint beside the plain one.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "offscreen_app.h"
#include "platform/bitmap/save_image.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/phantom.h"
#include "testkit/temp_dir.h"
#include "workstation/display/display_lut.h"
#include "workstation/imagetools/display_pictures.h"
#include "workstation/imagetools/form_addmonitor.h"
#include "workstation/imagetools/image_export.h"
#include "workstation/imagetools/print_pictures.h"

namespace {

std::vector<std::uint8_t> Noise(std::size_t n) {
    std::mt19937 rng(5);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = std::uint8_t(rng() & 0xFF);
    return v;
}

struct Views {
    Views() {
        v.ViewBuffer1024 = view;
        for (int i = 0; i < 256; ++i) v.DisplayLut[std::size_t(i)] = std::uint8_t(255 - i);
        display::ПодготовитьПалитру(log);
    }
    std::vector<std::uint8_t> view = Noise(1024 * 1024);
    imagetools::PictureViews v;
    display::LogTableArray log{};
};

// The slot picture with all blinds open (shrunk, 1028 → 705) or a 400-pixel cut (enlarged),
// sharpened, and written as the print setup asks for it.
void BM_SlotPicture(benchmark::State& state) {
    testkit::TempDir dir;
    Views f;
    if (state.range(0) == 0) f.v.BlindLeftX = 300, f.v.BlindTopY = 200, f.v.BlindRightX = 700, f.v.BlindBottomY = 600;
    const std::string path = (dir / "picture_printE.bmp").string();
    for (auto _ : state) {
        const imagetools::SlotPictureResult made = imagetools::MakeSlotPicture(f.v, f.log, 1, 10, 0);
        benchmark::DoNotOptimize(imagetools::WritePictureFile(path, 708, 708, made.picture.pixels));
    }
}
BENCHMARK(BM_SlotPicture)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Anchor: the display picture of the same view.
void BM_SlotPicture_Anchor(benchmark::State& state) {
    testkit::TempDir dir;
    Views f;
    imagetools::DisplayPictures pictures;
    const std::string path = (dir / "MyPictE.bmp").string();
    for (auto _ : state) benchmark::DoNotOptimize(pictures.СоздатьКартинку1024(f.v, path));
}
BENCHMARK(BM_SlotPicture_Anchor)->Unit(benchmark::kMillisecond);

// The full-resolution export: cut through the table and written; GIF beside the BMP anchor.
void ExportFull(benchmark::State& state, const char* name) {
    testkit::TempDir dir;
    const std::vector<std::uint8_t> rendered = Noise(2048 * 2048);
    std::array<std::uint8_t, 256> lut{};
    for (int i = 0; i < 256; ++i) lut[std::size_t(i)] = std::uint8_t(i / 2 + 64);
    const std::string path = (dir / name).string();
    for (auto _ : state) {
        const imagetools::GreyPicture p = imagetools::ExportCut(rendered, 2048, 2, lut, 10, 16, 1013, 1013);
        benchmark::DoNotOptimize(platform::SaveImage(path, p.width, p.height, p.pixels, 0));
    }
}
void BM_ExportFullGif(benchmark::State& state) { ExportFull(state, "full.gif"); }
void BM_ExportFullGif_Anchor(benchmark::State& state) { ExportFull(state, "full.bmp"); }
BENCHMARK(BM_ExportFullGif)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFullGif_Anchor)->Unit(benchmark::kMillisecond);

// The current image for the second monitor.
struct OpenImage {
    OpenImage() {
        platform::ixo::Error err;
        platform::ixo::WriteIxoFile(dir / "a.ixo", platform::ixo::NewHeader(), platform::ixo::MakeChestPhantom(1).pixels,
                                    false, err);
        platform::IxoOpenFile((dir / "a.ixo").string(), 0);
    }
    static bool Render(std::span<std::uint8_t> pixels, std::int32_t reduction, std::int32_t& resolution) {
        std::int32_t low = 1000, high = 16000, mid = 0;
        return platform::IxoMakeBmpBits(pixels, 2048, 2048, reduction, 1, low, high, mid, resolution) >= 1;
    }
    testkit::TempDir dir;
};

std::unique_ptr<imagetools::Form_AddMonitor> Monitor(core::AppContext& ctx) {
    bench::App();
    imagetools::AddMonitorLinks l;
    l.Render = &OpenImage::Render;
    l.MainLut = [] { return display::LutArray{}; };
    return std::make_unique<imagetools::Form_AddMonitor>(ctx, std::move(l));
}

void BM_MonitorCopy(benchmark::State& state) {
    OpenImage image;
    core::AppContext ctx;
    ctx.AppPath = image.dir.path().string();
    auto form = Monitor(ctx);
    for (auto _ : state) form->ОткрытьКартинку(50, 25, 0, 0, 0, 10, 16, 1013, 1013);
}
BENCHMARK(BM_MonitorCopy)->Unit(benchmark::kMillisecond);

// Anchor: the library's own renders at reductions 2 and 1.
void BM_MonitorCopy_Anchor(benchmark::State& state) {
    OpenImage image;
    std::vector<std::uint8_t> view(1024 * 1024), full(2048 * 2048);
    for (auto _ : state) {
        std::int32_t resolution = 0;
        benchmark::DoNotOptimize(OpenImage::Render(view, 2, resolution));
        benchmark::DoNotOptimize(OpenImage::Render(full, 1, resolution));
    }
}
BENCHMARK(BM_MonitorCopy_Anchor)->Unit(benchmark::kMillisecond);

// The repaint of the panned full-resolution window beside the reduced view's (the anchor).
void MonitorRepaint(benchmark::State& state, bool full) {
    OpenImage image;
    core::AppContext ctx;
    ctx.AppPath = image.dir.path().string();
    auto form = Monitor(ctx);
    form->ОткрытьКартинку(50, 25, 0, 0, full ? -1 : 0, 10, 16, 1013, 1013);
    // The fill itself: the paint only marks the picture stale.
    for (auto _ : state) {
        form->Picture_Main_Paint();
        benchmark::DoNotOptimize(form->Picture_Main->Image().constBits());
    }
}
void BM_MonitorPanRepaint(benchmark::State& state) { MonitorRepaint(state, true); }
void BM_MonitorPanRepaint_Anchor(benchmark::State& state) { MonitorRepaint(state, false); }
BENCHMARK(BM_MonitorPanRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonitorPanRepaint_Anchor)->Unit(benchmark::kMicrosecond);

}  // namespace
