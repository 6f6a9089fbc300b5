// The archive viewer's image window beside its floors in the same run: the opening of an
// image against a memcpy of its 8 MiB, a contrast-drag step (table and full-size repaint)
// against a memcpy of the 1 MiB view, and the edge enhancement against one table pass over
// the view.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archiveviewer/viewers/legacy_bitmap.h"
#include "archiveviewer/viewers/view_display.h"
#include "archiveviewer/viewers/view_filters.h"
#include "archiveviewer/viewers/view_open.h"
#include "platform/helper/gui_draw.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/phantom.h"

namespace {

namespace ixo = platform::ixo;
using viewers::kViewBytes;

const ixo::Phantom& Chest() {
    static const ixo::Phantom p = ixo::MakeChestPhantom(3);
    return p;
}

// The phantom is written to the temp folder on the first call only; later calls return the stored
// path. BM_OpenImage calls this before its loop, so the writing is not timed.
const std::string& ChestFile() {
    static const std::string file = [] {
        const auto path = std::filesystem::temp_directory_path() / "bench_archive_viewer_chest.ixo";
        ixo::Error err;
        ixo::WriteIxoFile(path, ixo::NewHeader(), Chest().pixels, false, err);
        return path.string();
    }();
    return file;
}

// The library calls take no image argument: IxoMakeBmpBits renders what IxoOpenFile opened before
// it, so the order matters. The 2048 × 2048 image comes out as 1024 × 1024 bytes, 1,048,576 in
// all.
std::vector<std::uint8_t> View() {
    std::vector<std::uint8_t> view(kViewBytes);
    std::int32_t low = 0, high = 0, mid = 0, res = 0;
    platform::IxoOpenFile(ChestFile(), 0);
    platform::IxoMakeBmpBits(view, 2048, 2048, 2, 1, low, high, mid, res);
    return view;
}

void BM_Memcpy8MiB(benchmark::State& state) {
    std::vector<std::uint16_t> to(ixo::kPixelCount);
    for (auto _ : state) {
        std::memcpy(to.data(), Chest().pixels.data(), ixo::kPixelBytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy8MiB)->Unit(benchmark::kMicrosecond);

// The load's library calls: open, rotate, render with the stored window, histogram and band.
void BM_OpenImage(benchmark::State& state) {
    const std::string& file = ChestFile();
    std::vector<std::uint8_t> view(kViewBytes);
    std::vector<std::int32_t> hist(65536);
    for (auto _ : state) {
        // Opening again in each pass gives IxoRotate the image as stored, not as the pass before
        // left it. The rendering and the histogram follow the rotation and so work on the turned
        // image.
        platform::IxoOpenFile(file, 0);
        platform::IxoRotate(1);
        std::int32_t low = 0, high = 0, mid = 0, res = 0;
        platform::IxoMakeBmpBits(view, 2048, 2048, 2, 1, low, high, mid, res);
        // The buffer is reused, so the last pass's counts are cleared first; clearing all 65,536
        // entries, one for each 16-bit value, is part of the timed work.
        std::fill(hist.begin(), hist.end(), 0);
        platform::IxoCalcHist(hist, 100, 100, 1800, 1800);
        benchmark::DoNotOptimize(viewers::SliderBandOf(hist));
    }
}
BENCHMARK(BM_OpenImage)->Unit(benchmark::kMicrosecond);

void BM_Memcpy1MiB(benchmark::State& state) {
    const std::vector<std::uint8_t> from = View();
    std::vector<std::uint8_t> to(kViewBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kViewBytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy1MiB)->Unit(benchmark::kMicrosecond);

// One move of the contrast drag: the table, then the whole view drawn at 1023 × 1023.
void BM_DragStep(benchmark::State& state) {
    const std::vector<std::uint8_t> view = View();
    QImage box(1027, 1027, QImage::Format_Indexed8);
    float dy = 0;
    for (auto _ : state) {
        // dy grows before the call, to 15 in the first pass and 30 in the second, so a pass does
        // not simply repeat the arguments of the one before.
        const viewers::DragStep d = viewers::DragStepOf(1, 0, 500, dy += 15);
        const viewers::GreyTable table = viewers::DisplayTable(d.gain, d.shift, false);
        // GuiDrawImg is handed no table, so the palette has to be set before it draws.
        platform::GuiSetGrayPal(table);
        const viewers::DrawRect r = viewers::DrawRectOf(2, 0, 0);
        platform::GuiDrawImg(box, view, 1024, 1024, r.srcX, r.srcY, r.srcW, r.srcH, r.dstX, r.dstY, r.dstW, r.dstH);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

void BM_TablePass(benchmark::State& state) {
    const std::vector<std::uint8_t> view = View();
    std::vector<std::uint8_t> out(kViewBytes);
    const viewers::GreyTable table = viewers::DisplayTable(1.3f, 7, true);
    for (auto _ : state) {
        // The table is built before the loop, so the time is that of one lookup and one store for
        // each byte of the view.
        for (std::size_t i = 0; i < kViewBytes; ++i) out[i] = table[view[i]];
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TablePass)->Unit(benchmark::kMicrosecond);

void BM_Enhance(benchmark::State& state) {
    const std::vector<std::uint8_t> view = View();
    std::vector<std::uint8_t> out(kViewBytes, 0);
    const int r = int(state.range(0));
    for (auto _ : state) {
        // The bounds stay r pixels clear of the edges: r = 25 gives 25 to 998, and 998 + 25 = 1023
        // is the last column, so a neighbourhood reaching r pixels each way stays inside the view.
        viewers::ВычислитьЧетко(view, r, r, 1023 - r, 1023 - r, r, 100, 100, 0, out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Enhance)->Arg(5)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace
