// The image tools' heavy steps beside an anchor measured in the same run: the display
// picture beside a copy and a plain write of its megabyte, the crop's rewrite with the
// re-opening beside a plain write, sync and rename of the pixels, the loupe's sharpening at
// the middle-structure radius beside the small one, and the print sharpening beside one
// pass over its bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/phantom.h"
#include "testkit/temp_dir.h"
#include "workstation/imagetools/crop_burn.h"
#include "workstation/imagetools/crop_file.h"
#include "workstation/imagetools/display_pictures.h"
#include "workstation/imagetools/loupe_sharpen.h"

namespace {

std::vector<std::uint8_t> Noise(std::size_t n) {
    std::mt19937 rng(5);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = std::uint8_t(rng() & 0xFF);
    return v;
}

void RawWrite(const std::string& path, const void* data, std::size_t size, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    benchmark::DoNotOptimize(::write(fd, data, size));
    if (sync) ::fsync(fd);
    ::close(fd);
}

void BM_DisplayPicture1024(benchmark::State& state) {
    testkit::TempDir dir;
    const std::vector<std::uint8_t> view = Noise(1024 * 1024);
    imagetools::PictureViews v;
    v.ViewBuffer1024 = view;
    for (int i = 0; i < 256; ++i) v.DisplayLut[std::size_t(i)] = std::uint8_t(255 - i);
    imagetools::DisplayPictures pictures;
    const std::string path = (dir / "MyPictE.bmp").string();
    for (auto _ : state) benchmark::DoNotOptimize(pictures.СоздатьКартинку1024(v, path));
}
BENCHMARK(BM_DisplayPicture1024)->Unit(benchmark::kMillisecond);

// Anchor: the same megabyte copied and written plainly.
void BM_DisplayPicture1024_Anchor(benchmark::State& state) {
    testkit::TempDir dir;
    const std::vector<std::uint8_t> view = Noise(1024 * 1024);
    std::vector<std::uint8_t> copy(view.size());
    const std::string path = (dir / "raw.bmp").string();
    for (auto _ : state) {
        std::memcpy(copy.data(), view.data(), view.size());
        RawWrite(path, copy.data(), copy.size(), false);
    }
}
BENCHMARK(BM_DisplayPicture1024_Anchor)->Unit(benchmark::kMillisecond);

void BM_CropRewriteAndReopen(benchmark::State& state) {
    testkit::TempDir dir;
    const std::string path = (dir / "a.ixo").string();
    platform::ixo::Error err;
    platform::ixo::WriteIxoFile(dir / "a.ixo", platform::ixo::NewHeader(),
                                platform::ixo::MakeChestPhantom(1).pixels, false, err);
    platform::IxoOpenFile(path, 1);
    std::vector<std::uint8_t> pixels(imagetools::kIxoPixelBytes);
    platform::IxoCopyIxoBits(pixels, 2048, 2048);
    std::string header;
    imagetools::ReadImageHeader(path, header);
    for (auto _ : state) {
        imagetools::FillOutsideBlinds(pixels, 10, 16, 1013, 1008, 5);
        imagetools::RewriteImageFile(path, header, pixels);
        platform::IxoOpenFile(path, 1);
    }
}
BENCHMARK(BM_CropRewriteAndReopen)->Unit(benchmark::kMillisecond);

// Anchor: the 8 MB written plainly, synced and renamed into place.
void BM_CropRewriteAndReopen_Anchor(benchmark::State& state) {
    testkit::TempDir dir;
    const std::vector<std::uint8_t> pixels = Noise(imagetools::kIxoPixelBytes + 1024);
    const std::string temp = (dir / "a.tmp").string(), target = (dir / "a.ixo").string();
    for (auto _ : state) {
        RawWrite(temp, pixels.data(), pixels.size(), true);
        std::rename(temp.c_str(), target.c_str());
    }
}
BENCHMARK(BM_CropRewriteAndReopen_Anchor)->Unit(benchmark::kMillisecond);

// The loupe's 256 × 256 at radius 35, then at 5 as the anchor.
void BM_LoupeSharpen(benchmark::State& state) {
    const std::vector<std::uint8_t> picture = Noise(1024 * 1024);
    const imagetools::SharpenFactors f{std::int32_t(state.range(0)), 0, 100, 128};
    imagetools::ByteGrid out(256, 256);
    for (auto _ : state) {
        benchmark::DoNotOptimize(imagetools::ВычислитьЧетко(picture, 384, 384, 639, 639, f, out));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LoupeSharpen)->Arg(35)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_PrintSharpen(benchmark::State& state) {
    imagetools::ByteGrid source(708, 708), out, copy;
    source.pixels = Noise(708 * 708);
    const imagetools::SharpenFactors f{12, 100, 150, 0};
    for (auto _ : state) {
        imagetools::ВычислитьЧеткоFurPrint(source, f, out, copy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PrintSharpen)->Unit(benchmark::kMicrosecond);

// Anchor: one pass over the 708 × 708 bytes.
void BM_PrintSharpen_Anchor(benchmark::State& state) {
    const std::vector<std::uint8_t> source = Noise(708 * 708);
    for (auto _ : state) {
        std::uint64_t sum = std::accumulate(source.begin(), source.end(), std::uint64_t(0));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PrintSharpen_Anchor)->Unit(benchmark::kMicrosecond);

}  // namespace
