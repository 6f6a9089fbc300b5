// The viewer's all-archives window over 100,000 archived examinations, each beside the
// engine alone in the same run: the database built from the index beside one prepared
// insert of the same rows in one transaction; a Find to the last row (Cyrillic surname
// prefix; second name anywhere) beside the same statement and values stepped through the
// engine's C interface; the opening (working copy and the grid's rows) beside a plain copy
// of the file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archiveviewer/search/all_archives_build.h"
#include "archiveviewer/search/all_archives_find.h"
#include "archiveviewer/search/all_archives_open.h"
#include "archivewriter/selection/archive_index_record.h"
#include "archivewriter/selection/archive_table_row.h"
#include "platform/db/table_model.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"

namespace {

namespace fs = std::filesystem;
// Generates an index file, has the viewer build its database from it once, and then times the
// viewer's functions and their anchors. TheStation() creates this shared station at its first use,
// before a timed loop starts, and the benchmarks work on its folder and database.
// BM_AllArchivesBuild deletes and rebuilds that database; since the records depend on the row
// number alone, the Find and Open benchmarks meet the same contents afterwards.
constexpr int kRows = 100'000;
// The record loop picks from these with i % 8 and from the second names with i % 5, so an array's
// length and its divisor must change together.
const char* const kSurnames[] = {"Иванов", "Петров", "Сидоров", "Смирнов", "Кузнецов", "Попов", "Васильев", "Новиков"};
const char* const kSecondNames[] = {"Петровна", "Ивановна", "Сергеевич", "Андреевич", "Олеговна"};

struct Station {
    testkit::TempDir dir;
    platform::ui::ScriptedMessageBoxes boxes;
    archiveviewer::Viewer v;
    std::string database;
    Station() {
        fs::create_directories(dir / "big" / "BibExams");
        fs::create_directories(dir / "app" / "Temp");
        v.ctx.AppPath = (dir / "app").string();
        v.ctx.BigExamsPath = (dir / "big").string();
        v.ctx.LangCode = "Rus";
        v.ctx.messages = &boxes;
        selection::ArchiveIndexHeader h;
        // Must equal the number of records appended below, since the header states it for the
        // whole file.
        h.count = kRows;
        std::string bytes = selection::ArchiveIndexHeaderToBytes(h);
        for (int i = 0; i < kRows; ++i) {
            selection::ArchiveIndexRecord r;
            // Keeps the number within four digits: row 9998 gives 9998, row 9999 starts again at
            // 0.
            r.frameNumber = std::to_string(i % 9999);
            r.organName = "ГРУДЬ";
            r.projectionName = "ПРЯМАЯ";
            r.xrayDate = "25122004";
            r.surname = std::string(kSurnames[i % 8]) + std::to_string(i);
            r.firstName = "Анна";
            r.secondName = kSecondNames[i % 5];
            r.birthDay = "07";
            r.birthMonth = "03";
            r.birthYear = std::to_string(1930 + i % 70);
            r.sex = std::uint8_t(1 + i % 2);
            r.analysisResult = std::uint8_t(i % 6);
            // 500 rows share a disc: row 1234 gets ARC_2, the last row ARC_199.
            r.discLabel = "ARC_" + std::to_string(i / 500);
            std::string id = std::to_string(i);
            // Pads the row number to ten digits, so the identifier always has 19 characters: row
            // 42 ends in 0000000042. With kRows at 100,000 a number has at most five digits, so
            // the subtraction cannot wrap.
            r.ExamId = "001200412" + std::string(10 - id.size(), '0') + id;
            bytes += selection::ArchiveIndexRecordToBytes(r, platform::CodePage::Cp1251);
        }
        testkit::WriteBytes(dir / "big" / "BibExams" / "bigexams.dat", bytes);
        // Despite its ending this is a SQLite file; the Find anchor opens it with the engine
        // directly.
        database = (dir / "big" / "BibExams" / "bigexams.mdb").string();
        // Built here too, so that Find and Open have a database even when the build benchmark is
        // filtered out.
        archiveviewer::search::NewBaseFromDatFile(v);
    }
};

Station& TheStation() {
    static Station s;
    return s;
}

void BM_AllArchivesBuild(benchmark::State& state) {
    Station& s = TheStation();
    for (auto _ : state) {
        // Each pass has to build from nothing. The deletion is inside the timed part, as it is in
        // the anchor.
        fs::remove(s.database);
        if (!archiveviewer::search::NewBaseFromDatFile(s.v)) state.SkipWithError("build failed");
    }
}
BENCHMARK(BM_AllArchivesBuild)->Unit(benchmark::kMillisecond);

// The anchor: the rows already made, one prepared insert in one transaction, the same table.
void BM_AllArchivesBuildInsertAnchor(benchmark::State& state) {
    Station& s = TheStation();
    const std::string bytes = testkit::ReadBytes(s.dir / "big" / "BibExams" / "bigexams.dat");
    std::vector<selection::ArchiveTableRow> rows;
    // The index is a 31-byte header followed by records of 329 bytes, so record 2 starts at 31 +
    // 658 = 689. The decoding happens before the loop and is not timed.
    for (int i = 0; i < kRows; ++i)
        rows.push_back(selection::ArchiveTableRowOf(std::string_view(bytes).substr(31 + 329 * std::size_t(i), 329),
                                                    platform::CodePage::Cp1251, ""));
    // The same table, with the sizes it holds every writer to.
    const std::string create = platform::db::CreateTableSql(selection::ArchiveTableDef());
    // Gives one placeholder per column, with a comma before each but the first; three columns
    // would give (?, ?, ?).
    std::string insert = "INSERT INTO Examination_Archives VALUES (";
    for (std::size_t c = 0; c < selection::kArchiveColumnCount; ++c) insert += c ? ", ?" : "?";
    insert += ")";
    const std::string file = (s.dir / "anchor.db").string();
    for (auto _ : state) {
        fs::remove(file);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // Full synchronisation makes the commit wait for the disk, so the anchor's time includes
        // the real writing.
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, insert.c_str(), -1, &st, nullptr);
        for (const auto& row : rows) {
            // SQLite counts parameters from 1, hence c + 1. SQLITE_STATIC means the engine keeps
            // only the pointer; that holds because rows outlives the statement.
            for (std::size_t c = 0; c < row.size(); ++c)
                sqlite3_bind_text(st, int(c + 1), row[c].data(), int(row[c].size()), SQLITE_STATIC);
            sqlite3_step(st);
            // A stepped statement must be reset before new values can be bound for the next row.
            sqlite3_reset(st);
        }
        // Before the close, because sqlite3_close refuses a connection that still has statements.
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_AllArchivesBuildInsertAnchor)->Unit(benchmark::kMillisecond);

archivedb::Selection FindOf(int which) {
    selection::ArchiveIndexRecord c;
    // The generated rows have sex 1 or 2 and results 0 to 5, so 3 and 6 equal none of them. As the
    // find still has to return rows, these values act as no condition.
    c.sex = 3;
    c.analysisResult = 6;
    c.imageTaken = 2;
    // "иван" finds every eighth row, 12,500 in all, although the names begin with a capital. "овн"
    // is in three of the five second names, which makes 60,000 rows.
    if (which == 0) c.surname = "иван";
    else c.secondName = "овн";
    return *archiveviewer::search::AllArchivesFind(c);
}

// The grid's rows of the selection, all read.
void BM_AllArchivesFind(benchmark::State& state) {
    Station& s = TheStation();
    platform::db::Database db;
    db.OpenReadOnly(s.database);
    const archivedb::Selection find = FindOf(int(state.range(0)));
    for (auto _ : state) {
        // The model is made anew in each pass, so preparing the statement is timed, as it is in
        // the anchor.
        platform::db::TableModel rows(db, find.sql, find.params);
        if (!rows.Refresh() || rows.rowCount() == 0) state.SkipWithError("find failed");
        benchmark::DoNotOptimize(rows.rowCount());
    }
}
BENCHMARK(BM_AllArchivesFind)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The anchor: the same statement and values stepped to the last row, every cell read.
void BM_AllArchivesFindSqliteAnchor(benchmark::State& state) {
    Station& s = TheStation();
    sqlite3* db = nullptr;
    sqlite3_open_v2(s.database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const archivedb::Selection find = FindOf(int(state.range(0)));
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, find.sql.c_str(), -1, &st, nullptr);
        for (std::size_t i = 0; i < find.params.size(); ++i) {
            // Works only while the find's values are all text: std::get throws for another type.
            // The reference keeps the bound memory valid, since find outlives the statement.
            const std::string& p = std::get<std::string>(find.params[i]);
            sqlite3_bind_text(st, int(i + 1), p.data(), int(p.size()), SQLITE_STATIC);
        }
        std::size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                bytes += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c))).size();
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_AllArchivesFindSqliteAnchor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The window's opening: the working copy made and opened, the grid bound as the window binds
// it, and the cells of its first screen (a full-height window's rows) read.
void BM_AllArchivesOpen(benchmark::State& state) {
    Station& s = TheStation();
    constexpr int kFirstScreenRows = 64;
    for (auto _ : state) {
        platform::db::Database copy;
        bool noDatabase = false;
        if (archiveviewer::search::ЗагрузитьСписокСнимков(s.v, copy, noDatabase) !=
            archiveviewer::search::ArchiveOpening::Opened)
            state.SkipWithError("opening failed");
        // The row count must be the full 100,000 although only the cells of the first 64 rows are
        // read below.
        platform::db::TableModel rows(copy, archivedb::AllArchiveRows().sql, {}, platform::db::Reading::AsShown);
        if (!rows.Refresh() || rows.rowCount() != kRows) state.SkipWithError("grid not bound");
        std::size_t bytes = 0;
        for (int r = 0; r < kFirstScreenRows; ++r)
            for (int c = 0; c < rows.columnCount(); ++c) bytes += rows.data(rows.index(r, c)).toString().size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_AllArchivesOpen)->Unit(benchmark::kMillisecond);

void BM_AllArchivesOpenFileCopyAnchor(benchmark::State& state) {
    Station& s = TheStation();
    // The same target serves each pass, so overwrite_existing is needed: without it the second
    // copy would throw.
    const fs::path to = s.dir / "copy.mdb";
    for (auto _ : state) fs::copy_file(s.database, to, fs::copy_options::overwrite_existing);
}
BENCHMARK(BM_AllArchivesOpenFileCopyAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
