// Restore database in the main window, beside its anchor in the same run:
// - BM_RestoreDatabase/n: n images (100, 1,000) in the work folder without rows; the restore
//   brings each back as a row, makes it current (the image opened and shown) and rewrites
//   its previews, then saves the list.
// - BM_OpenAndRender/n: the anchor, the image library alone doing that visible work: n
//   opens, each with the 1024 view and the 512 and 256 previews rendered.
// Compare the two in wall time: the operator waits for the whole restore; the bound: the
// restore within 5× the opening and rendering of its images. The CPU column is
// the timing thread's alone; user_ms and sys_ms are the whole process's (every thread) while
// each is timed.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

#include "platform/ixofile/ixo_calls.h"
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

void BM_OpenAndRender(benchmark::State& state) {
    EnsureOffscreenApplication();
    platform::ixo::ResetIxoLibrary();
    shell_test::WsStation st;
    const std::vector<fs::path> images = WriteImages(st, int(state.range(0)));
    ::sync();  // as for the restore
    std::vector<std::uint8_t> view(1024 * 1024), preview(512 * 512), small(256 * 256);
    ProcessCpu cpu;
    for (auto _ : state) {
        cpu.Start();
        for (const fs::path& image : images) {
            if (platform::IxoOpenFile(image.string(), 1) < 1) state.SkipWithError("not opened");
            for (auto [buffer, k] : {std::pair{&view, 2}, std::pair{&preview, 4}, std::pair{&small, 8}}) {
                std::int32_t low = 0, high = 0, mid = 0, resolution = 0;
                platform::IxoMakeBmpBits(*buffer, 2048, 2048, k, 1, low, high, mid, resolution);
            }
        }
        cpu.Stop();
    }
    cpu.Report(state);
    state.counters["images"] = double(state.range(0));
}
BENCHMARK(BM_OpenAndRender)->Arg(100)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
