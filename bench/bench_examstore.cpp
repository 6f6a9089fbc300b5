// The examination list at its full size: load and save of 9,999 records (the merged save
// beside the plain one) and the end-marker scan of a damaged 11 MB list, each beside a
// plain read or write of the same bytes. The load and its read are timed in wall time: the
// user waits wall time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/examlist_load.h"
#include "workstation/examstore/examlist_save.h"

namespace {

namespace fs = std::filesystem;
using namespace examstore;

constexpr int kRecords = 9999;

struct Book {
    Book() {
        for (const char* sub : {"app/Error", "app/Lang", "work/Exams", "work/SaveExams", "work/Physdat"})
            fs::create_directories(dir / sub);
        ctx.AppPath = (dir / "app").string();
        ctx.WorkPath = (dir / "work").string();
        ctx.clock = &clock;
        ctx.messages = &boxes;
        settings.UserMode = 1;
        settings.ExamNumberSize = 4;
        ExamListHeader header = NewExamListHeader();
        header.recordCount = kRecords;
        bytes = ExamListHeaderToBytes(header, ctx.codePage);
        for (int i = 0; i < kRecords; ++i) {
            ExamRecord r = BlankExamRecord();
            char id[32];
            std::snprintf(id, sizeof id, "001202403%02d%09d", 1 + i % 28, i);
            r.ExamId = id;
            r.imageNumber = std::to_string(1000 + i % 9000);
            r.surname = "Петров";
            r.firstName = "Иван";
            r.address = "Москва, улица Ленина, дом 5, квартира 17";
            r.kv = 60 + i % 40;
            bytes += ExamRecordToBytes(r, ctx.codePage);
        }
        list = (dir / "work/Exams/exams.dat").string();
        testkit::WriteBytes(list, bytes);
    }

    testkit::TempDir dir;
    platform::ManualClock clock;
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    core::StationSettings settings;
    ExamStore store;
    std::string bytes;
    std::string list;
};

Book& TheBook() {
    static Book book;
    return book;
}

void BM_LoadExamList(benchmark::State& state) {
    Book& b = TheBook();
    testkit::WriteBytes(b.list, b.bytes);
    for (auto _ : state) {
        auto res = ЗагрузитьСписокСнимков(b.ctx, b.settings, b.store);
        if (res.result != 1 || b.store.ExamCount != kRecords) state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(b.bytes.size()));
}
BENCHMARK(BM_LoadExamList)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
    Book& b = TheBook();
    testkit::WriteBytes(b.list, b.bytes);
    std::string buffer(b.bytes.size(), '\0');
    for (auto _ : state) {
        int fd = ::open(b.list.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(b.bytes.size()));
}
BENCHMARK(BM_PlainRead)->UseRealTime()->Unit(benchmark::kMillisecond);

// The save as every change makes it: under the list lock the list file is read again and
// this station's changes merged into it.
void BM_SaveExamList(benchmark::State& state) {
    Book& b = TheBook();
    testkit::WriteBytes(b.list, b.bytes);
    ЗагрузитьСписокСнимков(b.ctx, b.settings, b.store);
    for (auto _ : state) {
        if (СохранитьФайлСнимковБыстро(b.ctx, b.settings, b.store) != 0) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(b.bytes.size()));
}
BENCHMARK(BM_SaveExamList)->Unit(benchmark::kMillisecond);

// The plain save beside it: no baseline, so the table replaces the list as it stands.
void BM_SaveExamListPlain(benchmark::State& state) {
    Book& b = TheBook();
    testkit::WriteBytes(b.list, b.bytes);
    ЗагрузитьСписокСнимков(b.ctx, b.settings, b.store);
    for (auto _ : state) {
        b.store.SavedList.Clear();
        if (СохранитьФайлСнимковБыстро(b.ctx, b.settings, b.store) != 0) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(b.bytes.size()));
}
BENCHMARK(BM_SaveExamListPlain)->Unit(benchmark::kMillisecond);

// The merged save when another station has saved in between: it edited every hundredth
// examination and removed the last one, and this station edited ten of its own.
void BM_SaveExamListMergingOtherStation(benchmark::State& state) {
    Book& b = TheBook();
    testkit::WriteBytes(b.list, b.bytes);
    std::string other = b.bytes;
    for (int i = 0; i < kRecords - 1; i += 100)
        other[kExamListHeaderSize + kExamRecordSize * std::size_t(i) + 36] ^= 1;
    ExamListHeader header = NewExamListHeader();
    header.recordCount = kRecords - 1;
    other.replace(0, kExamListHeaderSize, ExamListHeaderToBytes(header, b.ctx.codePage));
    other.resize(other.size() - kExamRecordSize);
    for (auto _ : state) {
        state.PauseTiming();
        testkit::WriteBytes(b.list, b.bytes);
        ЗагрузитьСписокСнимков(b.ctx, b.settings, b.store);
        for (int i = 50; i < 60; ++i) b.store.ExamList[std::size_t(i)].kv += 1;
        testkit::WriteBytes(b.list, other);
        state.ResumeTiming();
        if (СохранитьФайлСнимковБыстро(b.ctx, b.settings, b.store) != 0) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(b.bytes.size()));
    testkit::WriteBytes(b.list, b.bytes);
}
BENCHMARK(BM_SaveExamListMergingOtherStation)->Unit(benchmark::kMillisecond);

// The plain write, without and with the flush to disk that the save does twice.
void BM_PlainWrite(benchmark::State& state) {
    Book& b = TheBook();
    std::string path = (b.dir / "work/plain.dat").string();
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, b.bytes.data(), b.bytes.size()));
        if (state.range(0)) ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(b.bytes.size()));
}
BENCHMARK(BM_PlainWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The anchor of the save: the plainest fast way to replace the list file safely with the
// same bytes, one write of a temporary, its flush, the rename and the folder's flush.
void BM_DurableReplace(benchmark::State& state) {
    Book& b = TheBook();
    const std::string folder = (b.dir / "work").string(), temp = folder + "/.plain.tmp", target = folder + "/plain.dat";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, b.bytes.data(), b.bytes.size()));
        ::fsync(fd);
        ::close(fd);
        ::rename(temp.c_str(), target.c_str());
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(dir);
        ::close(dir);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(b.bytes.size()));
}
BENCHMARK(BM_DurableReplace)->Unit(benchmark::kMillisecond);

// A damaged list: one byte lost inside the first record shifts every record after it.
std::string DamagedBytes() {
    std::string damaged = TheBook().bytes;
    damaged.erase(300, 1);
    return damaged;
}

void BM_EndMarkerScan(benchmark::State& state) {
    std::string damaged = DamagedBytes();
    std::vector<ExamRecord> out(kExamListSlots);
    for (auto _ : state) {
        bool more = false;
        benchmark::DoNotOptimize(
            ScanForRecords(damaged, platform::CodePage::Cp1251, out.data(), kExamListSlots, more));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(damaged.size()));
}
BENCHMARK(BM_EndMarkerScan)->Unit(benchmark::kMillisecond);

// The whole load of the damaged file: kept aside, read, scanned.
void BM_LoadDamagedExamList(benchmark::State& state) {
    Book& b = TheBook();
    std::string damaged = DamagedBytes();
    testkit::WriteBytes(b.list, damaged);
    for (auto _ : state) {
        b.boxes.Clear();
        auto res = ЗагрузитьСписокСнимков(b.ctx, b.settings, b.store);
        if (res.result != 1 || b.store.ExamCount != kRecords - 1) state.SkipWithError("recovery failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(damaged.size()));
    testkit::WriteBytes(b.list, b.bytes);
}
BENCHMARK(BM_LoadDamagedExamList)->Unit(benchmark::kMillisecond);

}  // namespace
