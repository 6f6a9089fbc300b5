// The DICOM files of a 2048 × 2048 examination beside the anchor of the same run: a raw read
// of its image file and a raw write (flushed to the disk, as the files are) of as many bytes.
// CreateDICOM_File should stay within 2× the anchor, the export with remapping and scale
// marks within 3×. Every file lies in one temporary folder, removed on every exit path.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/sys/files.h"
#include "workstation/dicom/tests/dicom_station.h"

namespace {

using dicom_test::DicomStation;

constexpr const char* kId = "0012025030814100000";

bool EnoughSpace(benchmark::State& state, const DicomStation& s) {
    if (platform::FreeBytes(s.dir.path().string()) >= (std::int64_t(64) << 20)) return true;
    state.SkipWithError("less than 64 MB free in the temporary folder");
    return false;
}

void BM_RawReadWriteAnchor(benchmark::State& state) {
    DicomStation s;
    s.AddExam(kId);
    if (!EnoughSpace(state, s)) return;
    const std::string from = (s.Work() / "IXO" / (std::string(kId) + ".ixo")).string();
    const std::string to = (s.dir / "raw.bin").string();
    std::string bytes(std::size_t(std::filesystem::file_size(from)), '\0');
    for (auto _ : state) {
        std::ifstream in(from, std::ios::binary);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) state.SkipWithError("write");
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_RawReadWriteAnchor)->Unit(benchmark::kMillisecond);

void BM_CreateDICOM_File(benchmark::State& state) {
    DicomStation s;
    const int i = s.AddExam(kId);
    if (!EnoughSpace(state, s)) return;
    const std::string target = (s.dir / "exam.dcm").string();
    for (auto _ : state)
        if (s.files.CreateDICOM_File(target, i) != 1) state.SkipWithError("CreateDICOM_File failed");
}
BENCHMARK(BM_CreateDICOM_File)->Unit(benchmark::kMillisecond);

void BM_CreateDICOMFileRemapAndMarks(benchmark::State& state) {
    DicomStation s;
    s.AddExam(kId);
    if (!EnoughSpace(state, s)) return;
    s.files.env().DicomViewerMode = 0;
    const std::string target = (s.dir / "12345.dcm").string();
    for (auto _ : state)
        if (s.files.CreateDICOMFile(target) != 1) state.SkipWithError("CreateDICOMFile failed");
}
BENCHMARK(BM_CreateDICOMFileRemapAndMarks)->Unit(benchmark::kMillisecond);

}  // namespace
