// Images into the book, each beside its anchor in the same run:
// - BM_PlainRead8MiB: reading an 8 MiB file into memory (the anchor of the tag scan).
// - BM_FindTagsValue8MiB: the scan for an attribute placed at the end of that file.
// - BM_FindTagsValueEvenImage8MiB: the scan of 8 MiB of 16-bit pixels all of the value 40
//   (28 00), with no attribute but three of the four bytes of Columns (28 00 11 00) at
//   every other position.
// - BM_PlainReadAndOpen: the plain read of a 2048² DICOM file plus the image library's
//   open of an Ixo image of the same size (the anchor of the outside open).
// - BM_ReadOutsideImage2048: the DICOM file made into the temporary image, written and
//   opened, as the book's Open... does it.
// - BM_TwoRendersAndWrites: the 256 and 512 renders of the current image and plain writes
//   (temporary file, rename) of the bytes a refresh leaves in its two files (the anchor of
//   the preview refresh).
// - BM_RefreshPreview: one preview refresh of the selected examination.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/files.h"
#include "testkit/temp_dir.h"
#include "workstation/exambook/outside_image.h"
#include "workstation/exambook/tests/book_station.h"

namespace {

namespace fs = std::filesystem;

// One read of the whole file into a buffer of its size.
std::string ReadWhole(const fs::path& file) {
    std::string bytes(std::size_t(fs::file_size(file)), '\0');
    std::FILE* f = std::fopen(file.c_str(), "rb");
    const std::size_t n = f ? std::fread(bytes.data(), 1, bytes.size(), f) : 0;
    if (f) std::fclose(f);
    bytes.resize(n);
    return bytes;
}

void WriteWhole(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// 8 MiB of pixel-like bytes with the Columns attribute as the last thing in it; or of
// 16-bit pixels of the value 40 and nothing else.
struct ScanFile {
    explicit ScanFile(bool evenImage = false) {
        std::string bytes(8u << 20, '\0');
        if (evenImage) {
            for (std::size_t i = 0; i < bytes.size(); i += 2) bytes[i] = 0x28;
        } else {
            for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 37) & 0x7F);
            bytes.replace(bytes.size() - 10, 4, "\x28\x00\x11\x00", 4);
        }
        file = dir.path() / "scan.bin";
        WriteWhole(file, bytes);
    }
    testkit::TempDir dir;
    fs::path file;
};

void BM_PlainRead8MiB(benchmark::State& state) {
    ScanFile f;
    for (auto _ : state) benchmark::DoNotOptimize(ReadWhole(f.file).size());
}
BENCHMARK(BM_PlainRead8MiB)->Unit(benchmark::kMillisecond);

void ScanForColumns(benchmark::State& state, const ScanFile& f) {
    for (auto _ : state) {
        std::FILE* file = std::fopen(f.file.c_str(), "rb");
        benchmark::DoNotOptimize(exambook::FindTagsValue(file, exambook::kColumnsTag));
        std::fclose(file);
    }
}

void BM_FindTagsValue8MiB(benchmark::State& state) { ScanForColumns(state, ScanFile()); }
BENCHMARK(BM_FindTagsValue8MiB)->Unit(benchmark::kMillisecond);

void BM_FindTagsValueEvenImage8MiB(benchmark::State& state) { ScanForColumns(state, ScanFile(true)); }
BENCHMARK(BM_FindTagsValueEvenImage8MiB)->Unit(benchmark::kMillisecond);

// A 2048² "DICOM" file as the reader sees it: the size attributes past byte 128, the
// 16-bit pixels at the end; and an Ixo image of the same pixels.
struct OutsideFiles {
    OutsideFiles() {
        std::string bytes(256, '\0');
        bytes.replace(128, 4, "DICM");
        const char tags[] = {0x28, 0x00, 0x10, 0x00, 'U', 'S', 2, 0, 0, 8, 0x28, 0x00, 0x11, 0x00, 'U', 'S', 2, 0, 0, 8};
        bytes.replace(200, sizeof tags, tags, sizeof tags);
        const platform::ixo::Phantom p = platform::ixo::MakeChestPhantom(5);
        for (std::uint16_t v : p.pixels) {
            bytes += char(v & 0xFF);
            bytes += char(v >> 8);
        }
        dicom = dir.path() / "chest.dcm";
        WriteWhole(dicom, bytes);
        ixo = dir.path() / "chest.ixo";
        platform::ixo::Error err;
        platform::ixo::WriteIxoFile(ixo, platform::ixo::NewHeader(), p.pixels, false, err);
        temp = dir.path() / "dcm_ixo_tmp.ixo";
    }
    testkit::TempDir dir;
    fs::path dicom, ixo, temp;
};

void BM_PlainReadAndOpen(benchmark::State& state) {
    OutsideFiles f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadWhole(f.dicom).size());
        benchmark::DoNotOptimize(platform::IxoOpenFile(f.ixo.string(), 0));
    }
}
BENCHMARK(BM_PlainReadAndOpen)->Unit(benchmark::kMillisecond);

void BM_ReadOutsideImage2048(benchmark::State& state) {
    OutsideFiles f;
    const std::string header = exambook::OutsideImageHeader();
    for (auto _ : state) {
        if (exambook::OpenOutsideImage(f.dicom.string(), false, f.temp.string(), header, 1) != exambook::OutsideRead::Ok)
            state.SkipWithError("the file was not opened");
    }
}
BENCHMARK(BM_ReadOutsideImage2048)->Unit(benchmark::kMillisecond);

// One station's book with one exposed examination, its image current.
struct PreviewBook {
    PreviewBook() : st(work.path(), 1, 1) {
        exambook_test::MakeWorkFolder(work.path());
        st.s.ExtendedArc = 1;
        st.s.ExtArcImageType = "gif";
        examstore::ExamRecord r = exambook_test::Exam(1, "Orlov");
        st.Add(r);
        st.Save();
        image = work.path() / "IXO" / (r.ExamId + ".ixo");
        platform::ixo::Error err;
        platform::ixo::WriteIxoFile(image, platform::ixo::NewHeader(), platform::ixo::MakeChestPhantom(2).pixels,
                                    false, err);
        st.Load();
        platform::IxoOpenFile(image.string(), 0);
    }
    struct OffscreenFirst {
        OffscreenFirst() {
            if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    } offscreenFirst;
    testkit::TempDir work;
    exambook_test::BookStation st;
    fs::path image;
    display::DisplayWindow window{2000, 12000, 7000, 0};
};

// The two renders and writes of the bytes one refresh leaves in its two files, written here
// plainly (a temporary file renamed, not waited for), as the refresh writes them.
void BM_TwoRendersAndWrites(benchmark::State& state) {
    PreviewBook b;
    display::DisplayWindow first = b.window;
    b.st.book->RefreshPreview(first);
    const std::string id = b.st.store.ExamList[0].ExamId;
    const std::string smallBytes =
        ReadWhole(fs::path(b.st.ctx.BigExamsPath) / "BMPS" / id.substr(3, 6) / ("s" + id + ".gif"));
    const std::string previewBytes = ReadWhole(b.work.path() / "BMP" / ("m" + id + ".bmp"));
    if (smallBytes.empty() || previewBytes.empty()) state.SkipWithError("the refresh wrote nothing");
    std::vector<std::uint8_t> small(256 * 256), preview(512 * 512);
    for (auto _ : state) {
        display::DisplayWindow w = b.window;
        platform::IxoMakeBmpBits(small, 2048, 2048, 8, 1, w.DisplayMin, w.DisplayMax, w.DisplayMid,
                                 w.ImageResolution);
        platform::IxoMakeBmpBits(preview, 2048, 2048, 4, 1, w.DisplayMin, w.DisplayMax, w.DisplayMid,
                                 w.ImageResolution);
        platform::WriteFileAtomic((b.work.path() / "small.gif").string(), smallBytes, platform::Durability::Cached);
        platform::WriteFileAtomic((b.work.path() / "preview.bmp").string(), previewBytes,
                                  platform::Durability::Cached);
    }
}
BENCHMARK(BM_TwoRendersAndWrites)->Unit(benchmark::kMillisecond);

void BM_RefreshPreview(benchmark::State& state) {
    PreviewBook b;
    for (auto _ : state) {
        display::DisplayWindow w = b.window;
        b.st.book->RefreshPreview(w);
    }
}
BENCHMARK(BM_RefreshPreview)->Unit(benchmark::kMillisecond);

}  // namespace
