// The image library's whole-image operations beside their floors: a plain memcpy (or
// read) of the same bytes, and for the window render DCMTK's DicomImage.
#include <benchmark/benchmark.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmimgle/dcmimage.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/ixo_render.h"
#include "platform/ixofile/phantom.h"

namespace {

namespace ixo = platform::ixo;

// Built on the first call and kept until the process ends, so the benchmarks share one set of
// pixels. They get it by const reference, without a copy of the 2048 × 2048 picture.
const ixo::Phantom& Chest() {
    static const ixo::Phantom p = ixo::MakeChestPhantom(1);
    return p;
}

// The lambda runs at the first call only; later callers just get the path. Callers ask for it
// before their timed loop, which keeps the writing out of the figures. Nothing here deletes the
// file afterwards.
const std::string& ChestFile() {
    static const std::string file = [] {
        const auto path = std::filesystem::temp_directory_path() / "bench_ixofile_chest.ixo";
        ixo::Error err;
        ixo::WriteIxoFile(path, ixo::NewHeader(), Chest().pixels, false, err);
        return path.string();
    }();
    return file;
}

// Call it after the loop, when iterations() holds the final count; n is the bytes of one
// iteration. The renders and the halving pass the source size, not that of their smaller output,
// so their rates compare directly with the memcpy floor.
void Bytes(benchmark::State& state, std::size_t n) {
    state.SetBytesProcessed(std::int64_t(state.iterations() * n));
}

// Floors.
void BM_Memcpy8MiB(benchmark::State& state) {
    std::vector<std::uint16_t> to(ixo::kPixelCount);
    for (auto _ : state) {
        std::memcpy(to.data(), Chest().pixels.data(), ixo::kPixelBytes);
        benchmark::ClobberMemory();
    }
    Bytes(state, ixo::kPixelBytes);
}
BENCHMARK(BM_Memcpy8MiB)->Unit(benchmark::kMicrosecond);

void BM_ReadFile(benchmark::State& state) {
    const std::string& file = ChestFile();
    std::vector<char> to(ixo::kPixelBytes + 1024);
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        std::size_t got = 0;
        // read may deliver less than asked, so each turn continues at offset got. End of file (0)
        // or an error (-1) leaves the loop, and got keeps what had arrived.
        while (got < to.size()) {
            const ssize_t n = ::read(fd, to.data() + got, to.size() - got);
            if (n <= 0) break;
            got += std::size_t(n);
        }
        ::close(fd);
        benchmark::DoNotOptimize(got);
    }
    Bytes(state, to.size());
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMicrosecond);

// Open + render as the programs do it when an examination is selected. The opening shares
// its bands with helper threads: the CPU column counts the whole process's time.
void BM_OpenRender(benchmark::State& state) {
    const int k = int(state.range(0));
    const std::string& file = ChestFile();
    // One byte per output pixel, with k dividing each side: k = 2 gives 1024 × 1024 = 1,048,576
    // bytes, k = 4 gives 512 × 512 = 262,144.
    std::vector<std::uint8_t> view(std::size_t(2048 / k) * (2048 / k));
    ixo::ResetIxoLibrary();
    for (auto _ : state) {
        // Set anew in every iteration, so each render starts from the same window even if the call
        // changes its arguments.
        std::int32_t lo = 1000, hi = 16000, mid = 0, res = 0;
        platform::IxoOpenFile(file, 0);
        platform::IxoMakeBmpBits(view, 2048, 2048, k, 1, lo, hi, mid, res);
        benchmark::DoNotOptimize(view.data());
    }
    Bytes(state, ixo::kPixelBytes);
}
// UseRealTime bases the iteration count and the byte rate on wall time; otherwise the summed CPU
// time of the helper threads would set them.
BENCHMARK(BM_OpenRender)->Arg(2)->Arg(4)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

// Render alone: the window fixed (table built once) and changed at every call.
void BM_Render(benchmark::State& state) {
    const int k = int(state.range(0));
    const bool newWindow = state.range(1) != 0;
    ixo::ResetIxoLibrary();
    // The render call names no image: it works on the one the library has open, so the opening
    // must come first. Here it stays outside the loop.
    platform::IxoOpenFile(ChestFile(), 0);
    std::vector<std::uint8_t> view(std::size_t(2048 / k) * (2048 / k));
    std::int32_t step = 0;
    for (auto _ : state) {
        // With newWindow set, lo runs from 1000 to 1255 and then wraps to 1000, so two successive
        // calls never share a window. Without it, step stays 0 and lo stays 1000.
        std::int32_t lo = 1000 + (newWindow ? (step++ & 255) : 0), hi = 16000, mid = 0, res = 0;
        platform::IxoMakeBmpBits(view, 2048, 2048, k, 1, lo, hi, mid, res);
        benchmark::DoNotOptimize(view.data());
    }
    Bytes(state, ixo::kPixelBytes);
}
BENCHMARK(BM_Render)->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({4, 0})->Unit(benchmark::kMicrosecond);

void BM_DcmtkRender(benchmark::State& state) {
    DcmDataset data;
    data.putAndInsertUint16(DCM_Rows, 2048);
    data.putAndInsertUint16(DCM_Columns, 2048);
    data.putAndInsertUint16(DCM_BitsAllocated, 16);
    data.putAndInsertUint16(DCM_BitsStored, 16);
    data.putAndInsertUint16(DCM_HighBit, 15);
    // 0 declares the samples unsigned; as signed ones, values above 32767 would be read as
    // negative.
    data.putAndInsertUint16(DCM_PixelRepresentation, 0);
    data.putAndInsertUint16(DCM_SamplesPerPixel, 1);
    data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    data.putAndInsertUint16Array(DCM_PixelData, Chest().pixels.data(), ixo::kPixelCount);
    DicomImage image(&data, EXS_LittleEndianExplicit);
    std::vector<std::uint8_t> out(ixo::kPixelCount);
    std::int32_t step = 0;
    for (auto _ : state) {
        // DCMTK takes centre and width: (1000 + 16000) / 2 = 8500 and 16000 - 1000 = 15000, the
        // same window as in the renders above. The centre alternates between 8500 and 8501, so
        // each call brings a new window.
        image.setWindow(8500.0 + (step++ & 1), 15000.0);
        image.getOutputData(out.data(), out.size(), 8);
        benchmark::DoNotOptimize(out.data());
    }
    Bytes(state, ixo::kPixelBytes);
}
BENCHMARK(BM_DcmtkRender)->Unit(benchmark::kMicrosecond);

void BM_Histogram(benchmark::State& state) {
    ixo::ResetIxoLibrary();
    platform::IxoOpenFile(ChestFile(), 0);
    // One counter for each possible 16-bit value, 0 to 65535.
    std::vector<std::int32_t> counts(65536);
    for (auto _ : state) {
        platform::IxoCalcHist(counts, 0, 0, 2048, 2048);
        benchmark::DoNotOptimize(counts.data());
    }
    Bytes(state, ixo::kPixelBytes);
}
BENCHMARK(BM_Histogram)->Unit(benchmark::kMicrosecond);

void BM_Rotate(benchmark::State& state) {
    ixo::ResetIxoLibrary();
    platform::IxoOpenFile(ChestFile(), 0);
    for (auto _ : state) {
        // There is no output buffer and no re-opening between iterations: the call acts on the
        // image held by the library.
        platform::IxoRotate(int(state.range(0)));
        benchmark::ClobberMemory();
    }
    Bytes(state, ixo::kPixelBytes);
}
BENCHMARK(BM_Rotate)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_ReduceHalf(benchmark::State& state) {
    std::vector<std::uint16_t> small(ixo::kReducedSide * ixo::kReducedSide);
    for (auto _ : state) {
        // Works on plain pointers, so no file has to be open. No sizes are passed either: the
        // source must hold the full picture and small must have room for kReducedSide squared
        // values.
        ixo::ReduceHalf(Chest().pixels.data(), small.data());
        benchmark::DoNotOptimize(small.data());
    }
    Bytes(state, ixo::kPixelBytes);
}
BENCHMARK(BM_ReduceHalf)->Unit(benchmark::kMicrosecond);

}  // namespace
