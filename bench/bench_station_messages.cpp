// A physician's console taking up the capture station's rows, beside its anchor in the
// same run:
// - BM_ReadAndDelete1000: reading the 205 bytes of 1000 row files and deleting them (the
//   anchor).
// - BM_ReceiveTick1000Into9999: the receiver's tick over the same 1000 files into a book
//   list of 9,999 rows: each row found by its ExamId in the tick's index, never by a scan,
//   and the new ones added.
// Bound: the tick within 4 times the anchor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <unordered_set>

#include "bench/offscreen_app.h"
#include "core/app_context.h"
#include "core/control_text.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "testkit/temp_dir.h"
#include "workstation/exambook/exam_list_model.h"
#include "workstation/links/exam_row_exchange.h"
#include "workstation/links/exam_row_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBookRows = 9999;
constexpr int kFiles = 1000;

std::string Id(int i) {
    std::string n = std::to_string(i);
    return "00125010109000" + std::string(5 - n.size(), '0') + n;
}

links::ExamListRow Row(const std::string& id) {
    links::ExamListRow r;
    r.icon = "CHT";
    r.text = {"12", "08 09", "Petrov", "Ivan", "Petrovich", "1970", "M", "Worker", "Clinic", "", "Report", id,
              "Chest/Frontal"};
    return r;
}

// Half of the files name rows the book lists already, half new examinations.
struct Folder {
    Folder() {
        fs::create_directories(dir.path() / "work" / "Temp");
        fs::create_directories(dir.path() / "app" / "Error");
        ctx.AppPath = (dir.path() / "app").string();
        ctx.WorkPath = (dir.path() / "work").string();
        ctx.codePage = platform::CodePage::Cp1252;
        ctx.clock = &clock;
        s.ConsoleCur = 2;
        s.ConsoleNum = 2;
    }
    void Fill() const {
        for (int i = 0; i < kFiles; ++i) {
            const std::string id = Id(kBookRows - kFiles / 2 + i);
            const std::string bytes = links::EncodeExamListRow(Row(id), ctx.codePage);
            const fs::path p = dir.path() / "work" / "Temp" / links::ExamRowFileName(2, id);
            const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            (void)!::write(fd, bytes.data(), bytes.size());
            ::close(fd);
        }
    }
    testkit::TempDir dir;
    platform::ManualClock clock{{2025, 3, 8, 14, 10, 0, 0}};
    core::AppContext ctx;
    core::StationSettings s;
};

// The book's list as the running console's receiver reads and fills it.
struct BookList final : links::ExamRowList {
    BookList() : model(14) {
        std::array<std::string, exambook::kBookColumns> texts;
        for (int i = 0; i < kBookRows; ++i) {
            texts[11] = Id(i);
            texts[2] = "Patient" + std::to_string(i);
            model.AppendFixedRow(texts, "NPR", exambook::RowColour::Default);
        }
    }
    std::unordered_set<std::string> ListedExamIds() override {
        std::unordered_set<std::string> ids;
        ids.reserve(std::size_t(model.Rows()) * 2);
        for (int r = 0; r < model.Rows(); ++r) ids.insert(core::TrimAtControl(model.Text(r, 11)));
        return ids;
    }
    void AddRow(const std::string& icon, const std::array<std::string, 14>& text, bool red) override {
        model.AppendFixedRow(text, icon, red ? exambook::RowColour::Red : exambook::RowColour::Default);
    }
    void ReloadAfterRows() override {}
    exambook::ExamListModel model;
};

void BM_ReadAndDelete1000(benchmark::State& state) {
    Folder f;
    for (auto _ : state) {
        state.PauseTiming();
        f.Fill();
        state.ResumeTiming();
        char buffer[links::kExamListRowSize];
        for (const auto& e : fs::directory_iterator(f.dir.path() / "work" / "Temp")) {
            const int fd = ::open(e.path().c_str(), O_RDONLY);
            benchmark::DoNotOptimize(::read(fd, buffer, sizeof buffer));
            ::close(fd);
            ::unlink(e.path().c_str());
        }
    }
}
BENCHMARK(BM_ReadAndDelete1000)->Unit(benchmark::kMillisecond);

void BM_ReceiveTick1000Into9999(benchmark::State& state) {
    bench::App();
    Folder f;
    for (auto _ : state) {
        state.PauseTiming();
        f.Fill();
        BookList list;
        links::ExamRowReceiver receiver;
        state.ResumeTiming();
        const links::ReceiveTick t = receiver.Tick(f.ctx, f.s, list, "Not described");
        if (t.taken != kFiles || t.added != kFiles / 2) state.SkipWithError("rows lost");
    }
}
BENCHMARK(BM_ReceiveTick1000Into9999)->Unit(benchmark::kMillisecond);

}  // namespace
