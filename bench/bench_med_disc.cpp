// The medical disc beside its anchors in the same run. Adding 50 examinations (DICOM file,
// index section, DICOMDIR) beside CreateDICOM_File of the same 50 alone: within 1.3×. The
// ISO image of a 600 MB staging tree beside a raw copy of its bytes into one file (read and
// write, no in-kernel copy), flushed to the disk as the image is: within 2×. Every file
// lies in one temporary folder, removed on every exit path.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "tools/pyrel/iso_image.h"
#include "workstation/dicom/med_disc.h"
#include "workstation/dicom/tests/dicom_station.h"

namespace {

namespace fs = std::filesystem;
using dicom_test::DicomStation;

constexpr int kExams = 50;

bool EnoughSpace(benchmark::State& state, const fs::path& dir, std::int64_t bytes) {
    if (platform::FreeBytes(dir.string()) >= bytes) return true;
    state.SkipWithError("not enough free space in the temporary folder");
    return false;
}

// 50 examinations of one day, each with its image.
struct FiftyExams : DicomStation {
    FiftyExams() : drives(platform::DriveMap(dir / "drives")) {
        fs::create_directories(dir / "drives" / "C");
        for (int i = 0; i < kExams; ++i) {
            char id[20];
            std::snprintf(id, sizeof id, "001202503081410%04d", i);
            AddExam(id, 1000, 16000, 5400, std::uint32_t(i + 1));
        }
    }
    platform::ScopedDriveMap drives;
};

void BM_CreateDICOM_FileFiftyAnchor(benchmark::State& state) {
    FiftyExams s;
    if (!EnoughSpace(state, s.dir.path(), std::int64_t(kExams) * (9 << 20))) return;
    fs::create_directories(s.dir / "alone");
    for (auto _ : state)
        for (int i = 0; i < kExams; ++i)
            if (s.files.CreateDICOM_File((s.dir / "alone" / std::to_string(i)).string(), i) != 1)
                state.SkipWithError("CreateDICOM_File failed");
}
BENCHMARK(BM_CreateDICOM_FileFiftyAnchor)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AddFiftyToMedicalDisc(benchmark::State& state) {
    FiftyExams s;
    if (!EnoughSpace(state, s.dir.path(), std::int64_t(kExams) * (9 << 20))) return;
    std::vector<char> checked;
    dicom::MedDiscLinks l;
    l.rowCount = [&] { return kExams; };
    l.rowChecked = [&](int r) { return bool(checked[std::size_t(r)]); };
    l.rowExamId = [&](int r) { return s.store.ExamList[std::size_t(r)].ExamId; };
    l.uncheckRow = [&](int r) { checked[std::size_t(r)] = false; };
    l.createDicomFile = [&](const std::string& path, std::int32_t index) { return s.files.CreateDICOM_File(path, index); };
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(s.dir / "drives" / "C" / "MedDisk");
        checked.assign(kExams, true);
        dicom::MedicalDisc disc(s.ctx, s.store, s.catalogue, l);
        state.ResumeTiming();
        disc.AddImageInMedDisk();
        if (checked[kExams - 1]) state.SkipWithError("not all added");
    }
}
BENCHMARK(BM_AddFiftyToMedicalDisc)->Unit(benchmark::kMillisecond)->Iterations(3);

// A staging tree of 600 MB: 75 files of 8 MB, as 75 examinations would give.
struct BigTree {
    BigTree() {
        std::string bytes(8 << 20, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 2654435761u) >> 13);
        for (int i = 0; i < 75; ++i) {
            const fs::path f = root / "TARVIX" / "001" / ("202403" + std::to_string(10 + i / 25)) / std::to_string(10000000 + i);
            fs::create_directories(f.parent_path());
            bytes[0] = char(i);
            std::ofstream(f, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
            Flush(f);
        }
    }
    // On the disk before the timing starts, so that neither the anchor nor the image
    // shares the disk with the tree's own write-back.
    static void Flush(const fs::path& f) {
        const int fd = ::open(f.c_str(), O_RDONLY);
        ::fsync(fd);
        ::close(fd);
    }
    testkit::TempDir dir;
    fs::path root = dir.path() / "MedDisk";
};

void BM_RawCopyOfTreeAnchor(benchmark::State& state) {
    testkit::TempDir probe;
    if (!EnoughSpace(state, probe.path(), std::int64_t(1300) << 20)) return;
    BigTree t;
    for (auto _ : state) {
        const fs::path copy = t.dir.path() / "copy.bin";
        std::ofstream out(copy, std::ios::binary);
        std::vector<char> buf(1 << 20);
        for (const auto& e : fs::recursive_directory_iterator(t.root)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            while (in.read(buf.data(), std::streamsize(buf.size())) || in.gcount() > 0)
                out.write(buf.data(), in.gcount());
        }
        out.close();
        // On the disk, as the image must be before it is checked and burned.
        BigTree::Flush(copy);
        fs::remove(copy);
    }
}
BENCHMARK(BM_RawCopyOfTreeAnchor)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_IsoImageOfTree(benchmark::State& state) {
    testkit::TempDir probe;
    if (!EnoughSpace(state, probe.path(), std::int64_t(1300) << 20)) return;
    BigTree t;
    for (auto _ : state) {
        const fs::path image = t.dir.path() / "disc.iso";
        pyrel::ImageProgress progress;
        std::string why;
        if (!pyrel::WriteIsoImage(t.root, "MEDICALDISC", image, progress, why)) state.SkipWithError(why.c_str());
        fs::remove(image);
    }
}
BENCHMARK(BM_IsoImageOfTree)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
