// The denoiser's processing of a 2048² image at three levels beside a memcpy of the same
// 8 MB; it must stay within 100 times that.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/ixofile/phantom.h"
#include "tools/wtdenoise/denoise.h"

namespace {

void BM_Denoise2048ThreeLevels(benchmark::State& state) {
    const auto phantom = platform::ixo::MakeChestPhantom(4).pixels;
    std::vector<std::uint16_t> pixels;
    wtdenoise::DenoiseParams p;
    p.levels = 3;
    p.thresholdFactor = 10;
    for (auto _ : state) {
        state.PauseTiming();
        pixels = phantom;
        state.ResumeTiming();
        wtdenoise::Denoise(pixels, 2048, 2048, p);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_Denoise2048ThreeLevels)->Unit(benchmark::kMillisecond);

// Anchor: the image's 8 MB copied in memory.
void BM_Memcpy8MB(benchmark::State& state) {
    const std::vector<std::uint16_t> from(2048 * 2048, 1234);
    std::vector<std::uint16_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 2);
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_Memcpy8MB)->Unit(benchmark::kMillisecond);

}  // namespace
