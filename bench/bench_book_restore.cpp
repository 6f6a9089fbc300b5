// Restore database in the main window, beside its anchor in the same run:
// - BM_RestoreDatabase/n: n images (100, 1,000) in the work folder without rows; the restore
//   brings each back as a row, makes it current (the image opened and shown) and rewrites
//   its previews, then saves the list.
// - BM_PlainOpenAndRender/n: the anchor, the plainest same visible work: each of the n image
//   files read whole and its 1024 view and 512 and 256 previews rendered by a plain loop on
//   one thread (no image library, none of its helper threads).
// Compare the two in wall time: the operator waits for the whole restore; the bound: the
// restore within 5× the opening and rendering of its images. The CPU column is
// the timing thread's alone; user_ms and sys_ms are the whole process's (every thread) while
// each is timed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <vector>

#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/ixo_tags.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/codepage.h"
#include "workstation/examstore/exam_block_read.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/form_menuc.h"
#include "workstation/shell/tests/ws_station.h"

namespace {

namespace fs = std::filesystem;

void EnsureOffscreenApplication() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    shell_test::EnsureQApplication();
}

// The process's CPU time, user and kernel, in ms, and its page faults, added up over the
// spans it is running.
class ProcessCpu {
  public:
    void Start() { getrusage(RUSAGE_SELF, &from_); }
    void Stop() {
        rusage now{};
        getrusage(RUSAGE_SELF, &now);
        user_ += Ms(now.ru_utime) - Ms(from_.ru_utime);
        kernel_ += Ms(now.ru_stime) - Ms(from_.ru_stime);
        faults_ += double(now.ru_minflt - from_.ru_minflt);
    }
    void Report(benchmark::State& state) const {
        state.counters["user_ms"] = user_;
        state.counters["sys_ms"] = kernel_;
        state.counters["faults"] = faults_;
    }

  private:
    static double Ms(const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }
    rusage from_{};
    double user_ = 0, kernel_ = 0, faults_ = 0;
};

// Images, each with the block of its examination, under identifiers a minute apart. Each
// file is written once, with its block, as the station writes its images: a rewrite here
// would free an inode per image just before the timing, and the file system then skips
// those recently freed inodes at every file the restore creates.
std::vector<fs::path> WriteImages(shell_test::WsStation& st, int count) {
    const std::vector<std::uint16_t> pixels = platform::ixo::MakeChestPhantom(3).pixels;
    std::vector<fs::path> images;
    const std::int64_t start = platform::LocalTimeToEpochMs({2024, 6, 1, 8, 0, 0, 0});
    for (int i = 0; i < count; ++i) {
        examstore::ExamRecord r;
        r.ExamId = examstore::MakeExamId("001", platform::EpochMsToLocalTime(start + std::int64_t(i) * 60000));
        r.surname = "Restored" + std::to_string(i);
        // Taken at the time its identifier names, as the station writes its images.
        r.imageTaken = 1;
        examstore::TakeDateAndTimeFromId(r);
        platform::ixo::TagStore tags = *platform::ixo::TagStore::Parse(platform::ixo::NewHeader());
        tags.SetText("Other", "PatExam",
                     platform::ToAnsi(examstore::BuildExamHeaderBlock(r), st.ws.ctx.codePage));
        const fs::path image = st.Work() / "IXO" / (r.ExamId + ".ixo");
        platform::ixo::Error err;
        if (!platform::ixo::WriteIxoFile(image, tags.WriteInto(platform::ixo::NewHeader()), pixels, false, err))
            return {};
        images.push_back(image);
    }
    return images;
}

void BM_RestoreDatabase(benchmark::State& state) {
    EnsureOffscreenApplication();
    platform::ixo::ResetIxoLibrary();
    shell_test::WsStation st;
    // The logs stamp their entries by the clock; one that stands still, as a test's does,
    // would make every entry look for a free millisecond.
    platform::SystemClock clock;
    st.ws.ctx.clock = &clock;
    st.ws.settings.LoginFlag = '0';
    st.ws.settings.ExtendedArc = 1;
    st.ws.settings.ExtArcImageType = "gif";
    shell::WireSubsystems(st.ws);
    shell::WireExamBookAndDisplay(st.ws);
    const int images = int(state.range(0));
    WriteImages(st, images);
    // The images just written are on the disk before the timing: flushing 8 GB of them is
    // no part of the restore, and their dirty pages would hold back every file it writes.
    ::sync();
    ProcessCpu cpu;
    for (auto _ : state) {
        // The book as it stands before each restore: one examination of its own, no
        // rows for the images.
        state.PauseTiming();
        st.WriteList(1);
        st.ws.store = examstore::ExamStore{};
        auto w = std::make_unique<shell::Form_Main>(st.ws);
        if (w->Form_Load() != shell::LoadEnd::Shown) state.SkipWithError("load failed");
        state.ResumeTiming();
        cpu.Start();
        w->Menuc->Item("Menu_RestoreCurDatFile")->trigger();
        cpu.Stop();
        state.PauseTiming();
        if (st.ws.store.ExamCount != images + 1) state.SkipWithError("the images did not come back");
        w.reset();
        state.ResumeTiming();
    }
    cpu.Report(state);
    state.counters["images"] = double(state.range(0));
}
BENCHMARK(BM_RestoreDatabase)->Arg(100)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// One image opened and rendered the plainest fast way: the whole file read with one read
// into a buffer, its pixels (the file's last bytes) taken as they lie, the sums of its 2 x 2,
// 4 x 4 and 8 x 8 blocks each made from the one before, and each view the mean of its blocks
// through a table of the window, in plain loops on this thread.
class PlainRender {
  public:
    PlainRender() {
        constexpr int low = 1000, high = 16000;  // the library's window for an image without one
        for (int v = 0; v < 65536; ++v)
            lut_[std::size_t(v)] = std::uint8_t(v <= low ? 0 : v >= high ? 255 : (v - low) * 255 / (high - low));
    }
    bool OpenAndRender(const fs::path& image) {
        const int fd = ::open(image.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        bool read = ::fstat(fd, &st) == 0 && std::size_t(st.st_size) >= platform::ixo::kPixelBytes;
        if (read) {
            file_.resize(std::size_t(st.st_size));
            std::size_t at = 0;
            while (at < file_.size()) {
                const ssize_t got = ::read(fd, file_.data() + at, file_.size() - at);
                if (got <= 0) break;
                at += std::size_t(got);
            }
            read = at == file_.size();
        }
        ::close(fd);
        if (!read) return false;
        const auto* pixels =
            reinterpret_cast<const std::uint16_t*>(file_.data() + file_.size() - platform::ixo::kPixelBytes);
        Quarter(pixels, platform::ixo::kSide, sums2_);
        Quarter(sums2_.data(), platform::ixo::kSide / 2, sums4_);
        Quarter(sums4_.data(), platform::ixo::kSide / 4, sums8_);
        View(sums2_, platform::ixo::kSide / 2, 2);
        View(sums4_, platform::ixo::kSide / 4, 4);
        View(sums8_, platform::ixo::kSide / 8, 6);
        return true;
    }

  private:
    // The sums of the 2 x 2 blocks of a square of `side`.
    template <class T>
    static void Quarter(const T* from, int side, std::vector<std::uint32_t>& to) {
        const int half = side / 2;
        to.resize(std::size_t(half) * std::size_t(half));
        for (int y = 0; y < half; ++y) {
            const T* a = from + std::size_t(2 * y) * std::size_t(side);
            const T* b = a + side;
            std::uint32_t* out = to.data() + std::size_t(y) * std::size_t(half);
            for (int x = 0; x < half; ++x)
                out[x] = std::uint32_t(a[2 * x]) + a[2 * x + 1] + b[2 * x] + b[2 * x + 1];
        }
    }
    // The view of block sums of 2^shift pixels each, bottom row first as the views are kept.
    void View(const std::vector<std::uint32_t>& sums, int side, int shift) {
        view_.resize(sums.size());
        const std::uint32_t half = 1u << (shift - 1);
        for (int y = 0; y < side; ++y) {
            const std::uint32_t* in = sums.data() + std::size_t(y) * std::size_t(side);
            std::uint8_t* out = view_.data() + std::size_t(side - 1 - y) * std::size_t(side);
            for (int x = 0; x < side; ++x) out[x] = lut_[(in[x] + half) >> shift];
        }
    }
    std::vector<char> file_;
    std::vector<std::uint32_t> sums2_, sums4_, sums8_;
    std::vector<std::uint8_t> view_;
    std::array<std::uint8_t, 65536> lut_{};
};

void BM_PlainOpenAndRender(benchmark::State& state) {
    EnsureOffscreenApplication();
    shell_test::WsStation st;
    const std::vector<fs::path> images = WriteImages(st, int(state.range(0)));
    ::sync();  // as for the restore
    PlainRender render;
    ProcessCpu cpu;
    for (auto _ : state) {
        cpu.Start();
        for (const fs::path& image : images)
            if (!render.OpenAndRender(image)) state.SkipWithError("not opened");
        cpu.Stop();
    }
    cpu.Report(state);
    state.counters["images"] = double(state.range(0));
}
BENCHMARK(BM_PlainOpenAndRender)->Arg(100)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
