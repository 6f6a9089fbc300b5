// Backup and restore of a work folder of 1,000 and of 10,000 files (previews, texts, reports
// and one Ixo image in fifty), beside their anchor in the same run:
// - BM_Backup/n/0 into an empty location, BM_Backup/n/1 into a location that holds the last
//   backup already; BM_Restore/n from a location back into the work folder.
// - BM_CopyTree/n/0 and /n/1: the anchor, `cp -a` of the same tree into an empty and into a
//   full location, then `sync`; BM_CopyAndRemoveTree/n, the restore's: `cp -a` of the
//   backup's tree, `rm -rf` of the tree it replaces, then `sync`.
// Compare in wall time: the run waits for the disk, as the operator does. The bound: each
// run within 1.5× `cp -a` of the same tree at both sizes, so that its cost grows linearly
// with the number of files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "backup/backup_run.h"
#include "backup/folder_tree.h"
#include "platform/sys/clock.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_list_header.h"

namespace {

namespace fs = std::filesystem;

class NoView final : public backup::RunView {
  public:
    void SetTitle(const std::string&) override {}
    void SetStepCount(int) override {}
    void ShowStep(int, const std::string&, int) override {}
    void ShowFileName(const std::string&) override {}
    void RunEnded() override {}
};

void Write(const fs::path& p, std::size_t bytes, char fill) {
    fs::create_directories(p.parent_path());
    testkit::WriteBytes(p, std::string(bytes, fill));
}

struct Station {
    testkit::TempDir tmp;
    int files = 0;
    platform::ManualClock clock{{2024, 3, 5, 9, 0, 0, 0}};
    fs::path App() const { return tmp / "app"; }
    fs::path Work() const { return tmp / "work"; }
    fs::path Basic() const { return tmp / "basic"; }

    explicit Station(int count) : files(count) {
        for (const fs::path& f : {App() / "Lang", App() / "Error", Work(), Basic()}) fs::create_directories(f);
        // Installed, the tool reads its texts; a text missing from the file is written into it.
        fs::copy_file(fs::path(XR_BACKUP_LANG_DIR) / "Backup.Eng", App() / "Lang" / "Backup.Eng");
        examstore::ExamListHeader h = examstore::NewExamListHeader();
        h.recordCount = 100;
        std::string list = examstore::ExamListHeaderToBytes(h, platform::CodePage::Cp1251);
        list += std::string(1116 * 100, ' ');
        Write(Work() / "Exams/exams.dat", 0, ' ');
        testkit::WriteBytes(Work() / "Exams/exams.dat", list);
        Write(Work() / "RTF/backup_t.rtf", 0, ' ');
        const int images = files / 50;
        for (int i = 0; i < images; ++i)
            Write(Work() / "IXO" / (std::to_string(i) + ".ixo"), 2 * 1024 * 1024 + 1024, 'i');
        const char* months[] = {"202401", "202402", "202403"};
        for (int i = 0; i < files - images - 1; ++i) {
            switch (i % 4) {
                case 0: Write(Work() / "BMP" / ("m" + std::to_string(i) + ".bmp"), 48 * 1024, 'b'); break;
                case 1: Write(Work() / "RTF" / (std::to_string(i) + ".rtf"), 6 * 1024, 'r'); break;
                case 2: Write(Work() / "TXT" / months[i % 3] / (std::to_string(i) + ".txt"), 2 * 1024, 't'); break;
                default: Write(Work() / "BMPS" / months[i % 3] / (std::to_string(i) + ".gif"), 24 * 1024, 'g'); break;
            }
        }
        std::system("sync");
    }

    // One whole run from `from` into `to` (mode 0 backup, 1 restore).
    bool Run(const fs::path& from, const fs::path& to, int mode) {
        backup::BackupState st;
        st.ctx.AppPath = App().string();
        st.ctx.MainIniPath = (App() / "lumbra.ini").string();
        st.ctx.LangCode = "Eng";
        st.ctx.clock = &clock;
        st.ctx.WorkPath = from.string();
        st.ctx.BigExamsPath = mode == 0 ? from.string() : to.string();
        st.BackupPath = to.string();
        st.BackupMode = mode;
        st.IgnoreCopyError = 0;
        st.CreateLogFile = 1;
        st.log.Start((App() / "Error/backup.log").string(), platform::CodePage::Cp1252);
        NoView view;
        backup::BackupRun run(st, view);
        while (!st.ended) run.ВыполнитьBACKUP();
        return !fs::exists(to / ".staging");
    }
};

// One station of each size, made once; the other size's goes first (its files would hold
// back the disk).
Station& TheStation(int files) {
    static std::unique_ptr<Station> s;
    if (!s || s->files != files) {
        s.reset();
        s = std::make_unique<Station>(files);
    }
    return *s;
}

void BM_Backup(benchmark::State& state) {
    Station& s = TheStation(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(1) == 0) fs::remove_all(s.Basic());
        else if (!fs::exists(s.Basic() / "IXO/0.ixo")) s.Run(s.Work(), s.Basic(), 0);
        fs::create_directories(s.Basic());
        std::system("sync");
        state.ResumeTiming();
        if (!s.Run(s.Work(), s.Basic(), 0)) state.SkipWithError("run failed");
    }
}

void BM_Restore(benchmark::State& state) {
    Station& s = TheStation(int(state.range(0)));
    const fs::path copy = s.tmp / "restored";
    for (auto _ : state) {
        state.PauseTiming();
        if (!fs::exists(s.Basic() / "IXO/0.ixo")) s.Run(s.Work(), s.Basic(), 0);
        fs::remove_all(copy);
        fs::create_directories(copy);
        std::system(("cp -a '" + s.Work().string() + "/.' '" + copy.string() + "' && sync").c_str());
        state.ResumeTiming();
        if (!s.Run(s.Basic(), copy, 1)) state.SkipWithError("restore failed");
    }
}

void BM_CopyTree(benchmark::State& state) {
    Station& s = TheStation(int(state.range(0)));
    const fs::path target = s.tmp / "cp";
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(1) == 0) fs::remove_all(target);
        fs::create_directories(target);
        if (state.range(1) == 1)
            std::system(("cp -a '" + s.Work().string() + "/.' '" + target.string() + "'").c_str());
        std::system("sync");
        state.ResumeTiming();
        std::system(("cp -a '" + s.Work().string() + "/.' '" + target.string() + "' && sync").c_str());
    }
}

// The restore's anchor: the same durable work the plainest way. The backup's tree is copied
// beside the work folder's, the replaced tree removed, then `sync`.
void BM_CopyAndRemoveTree(benchmark::State& state) {
    Station& s = TheStation(int(state.range(0)));
    const fs::path old = s.tmp / "old", target = s.tmp / "cp";
    for (auto _ : state) {
        state.PauseTiming();
        if (!fs::exists(s.Basic() / "IXO/0.ixo")) s.Run(s.Work(), s.Basic(), 0);
        fs::remove_all(target);
        fs::create_directories(target);
        std::system(("rm -rf '" + old.string() + "' && cp -a '" + s.Work().string() + "' '" + old.string() +
                     "' && sync").c_str());
        state.ResumeTiming();
        std::system(("cp -a '" + s.Basic().string() + "/.' '" + target.string() + "' && rm -rf '" + old.string() +
                     "' && sync").c_str());
    }
}

// Size by size, each run beside its anchor.
const bool registered = [] {
    const auto timed = [](benchmark::internal::Benchmark* b) {
        b->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    for (const int files : {1000, 10000}) {
        for (const int full : {0, 1}) {
            timed(benchmark::RegisterBenchmark("BM_Backup", BM_Backup)->Args({files, full}));
            timed(benchmark::RegisterBenchmark("BM_CopyTree", BM_CopyTree)->Args({files, full}));
        }
        timed(benchmark::RegisterBenchmark("BM_Restore", BM_Restore)->Arg(files));
        timed(benchmark::RegisterBenchmark("BM_CopyAndRemoveTree", BM_CopyAndRemoveTree)->Arg(files));
    }
    return true;
}();

}  // namespace
