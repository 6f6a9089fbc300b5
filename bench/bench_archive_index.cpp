// The index of all archives and its database, each beside the plain work underneath: 40
// records appended to an index of 100,000 (read whole, grown, written through the
// temporary file and renamed) beside reading, writing and syncing the same bytes; and the
// table rebuilt from 100,000 records beside the engine inserting the same 21 texts per row
// through one prepared statement in one transaction.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "archivewriter/selection/archive_database.h"
#include "archivewriter/selection/archive_index_file.h"
#include "archivewriter/selection/archive_record_build.h"
#include "archivewriter/selection/archive_table_definition.h"
#include "archivewriter/selection/archive_table_row.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_record.h"

namespace {

namespace fs = std::filesystem;
using namespace selection;
constexpr int kRecords = 100'000;
constexpr int kDisc = 40;

examstore::ExamRecord Exam(int i) {
    examstore::ExamRecord e = examstore::BlankExamRecord();
    e.ExamId = "0012026121" + std::to_string(500000000 + i);
    e.imageNumber = "001 ";
    e.organNumber = i % 100;
    e.projectionNumber = i % 10;
    e.xrayDate = "12052003";
    e.surname = "Иванов" + std::to_string(i);
    e.firstName = "Пётр";
    e.secondName = "Сергеевич";
    e.birthDay = "07";
    e.birthMonth = "11";
    e.birthYear = "1950";
    e.sex = std::uint8_t(1 + i % 2);
    e.analysisResult = std::uint8_t(i % 6);
    e.diagDate = "13052003";
    return e;
}

struct Big {
    testkit::TempDir dir;
    std::vector<std::string> captions = std::vector<std::string>(100, "Шейный отдел позвоночника");
    std::vector<std::string> projections = std::vector<std::string>(10, "Прямая");
    std::vector<std::string> icons = std::vector<std::string>(1000, "NPR");
    ArchiveRecordSources sources{&captions, &projections, &icons, {}, {}, {}, {}, {}, false};
    ArchiveIndexPaths paths = ArchiveIndexPathsOf(dir.path().string());
    std::vector<examstore::ExamRecord> disc;
    std::string indexBytes;
    ArchiveIndexRows rows;

    Big() {
        fs::create_directories(dir / "BibExams");
        for (int i = 0; i < kRecords; ++i) {
            const auto b = BuildArchiveRecord(Exam(i), sources, "20261215090");
            rows.Append(ArchiveIndexRecordToBytes(b->record, platform::CodePage::Cp1251), "");
        }
        rows.header.count = kRecords;
        indexBytes = ArchiveIndexHeaderToBytes(rows.header) + rows.records;
        for (int i = 0; i < kDisc; ++i) disc.push_back(Exam(kRecords + i));
    }
    void ResetIndex() const { testkit::WriteBytes(platform::ResolvePath(paths.index), indexBytes); }
};

Big& TheBig() {
    static Big b;
    return b;
}

void BM_AppendFortyRecords(benchmark::State& state) {
    Big& b = TheBig();
    for (auto _ : state) {
        state.PauseTiming();
        b.ResetIndex();
        state.ResumeTiming();
        ArchiveIndexRows rows;
        if (ReadArchiveIndex(b.paths.index, rows, kDisc) != IndexRead::Ok) state.SkipWithError("index does not read");
        std::string bytes(kArchiveIndexRecordSize, ' ');
        for (const auto& e : b.disc) {
            auto built = BuildArchiveRecord(e, b.sources, "20261215100");
            ArchiveIndexRecordToBytes(built->record, platform::CodePage::Cp1251, bytes.data());
            rows.Append(bytes, std::move(built->organCaption));
        }
        if (WriteArchiveIndex(b.paths, rows) != IndexWrite::Ok) state.SkipWithError("index not written");
        state.PauseTiming();
        if (platform::FileSize(b.paths.index) != ArchiveIndexFileSize(kRecords + kDisc))
            state.SkipWithError("index of the wrong size");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AppendFortyRecords)->Unit(benchmark::kMillisecond);

// The anchor: the same bytes read whole, written to a new file, synced and renamed over
// the index.
void BM_RawReadWriteSync(benchmark::State& state) {
    Big& b = TheBig();
    const std::string tmp = (b.dir / "raw.tmp").string(), target = platform::ResolvePath(b.paths.index).string();
    const std::string extra(kArchiveIndexRecordSize * kDisc, 'x');
    for (auto _ : state) {
        state.PauseTiming();
        b.ResetIndex();
        state.ResumeTiming();
        std::string bytes(b.indexBytes.size(), '\0');
        bytes.reserve(b.indexBytes.size() + extra.size());
        const int in = ::open(target.c_str(), O_RDONLY);
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(in, bytes.data() + got, bytes.size() - got);
            if (n <= 0) break;
            got += std::size_t(n);
        }
        ::close(in);
        bytes += extra;
        const int out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(out, bytes.data(), bytes.size()));
        ::fsync(out);
        ::close(out);
        std::rename(tmp.c_str(), target.c_str());
    }
}
BENCHMARK(BM_RawReadWriteSync)->Unit(benchmark::kMillisecond);

void BM_RebuildTable(benchmark::State& state) {
    Big& b = TheBig();
    NoProgress progress;
    ArchiveDatabaseCall call{b.paths.database, "Rus", platform::CodePage::Cp1251, nullptr, &progress, {}};
    for (auto _ : state)
        if (RebuildArchiveDatabase(call, b.rows, b.rows.Count()) != DatabaseWrite::Ok) state.SkipWithError("rebuild");
}
BENCHMARK(BM_RebuildTable)->Unit(benchmark::kMillisecond);

// The anchor: the rows' texts made beforehand, inserted by the engine alone into the same
// table.
void BM_EngineInsertsSameRows(benchmark::State& state) {
    Big& b = TheBig();
    std::vector<ArchiveTableRow> texts;
    for (std::int32_t i = 0; i < b.rows.Count(); ++i)
        texts.push_back(ArchiveTableRowOf(b.rows.Record(i), platform::CodePage::Cp1251, ""));
    // The same table, with the sizes it holds every writer to.
    const std::string create = platform::db::CreateTableSql(ArchiveTableDef());
    std::string insert = "INSERT INTO Examination_Archives VALUES (";
    for (std::size_t c = 0; c < kArchiveColumnCount; ++c) insert += c ? ", ?" : "?";
    insert += ")";
    const std::string file = (b.dir / "engine.mdb").string();
    for (auto _ : state) {
        std::remove(file.c_str());
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, insert.c_str(), -1, &st, nullptr);
        for (const ArchiveTableRow& row : texts) {
            for (std::size_t c = 0; c < kArchiveColumnCount; ++c)
                sqlite3_bind_text(st, int(c + 1), row[c].data(), int(row[c].size()), SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_EngineInsertsSameRows)->Unit(benchmark::kMillisecond);

}  // namespace
