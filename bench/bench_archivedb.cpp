// The legacy store's database and the search in the archives, each beside the engine alone:
// man.mdb built from 50,000 records of man.dat beside the same rows through one prepared
// insert in one transaction; a surname search over 100,000 archive rows until the grid's
// rows are there beside the same statement stepped by the engine itself.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/table_def.h"
#include "platform/db/table_model.h"
#include "platform/sys/codepage.h"
#include "bench/legacy_insert_anchor.h"
#include "testkit/temp_dir.h"
#include "workstation/archivedb/archive_search.h"
#include "workstation/archivedb/legacy_database.h"
#include "workstation/archivedb/legacy_record.h"

namespace {

namespace fs = std::filesystem;
constexpr int kPatients = 50'000;
constexpr int kArchiveRows = 100'000;

std::string Record(int i) {
    std::string r(archivedb::kLegacyRecordSize, '\0');
    auto put = [&r](std::size_t at, std::string_view t) { std::memcpy(r.data() + at, t.data(), t.size()); };
    put(0, "\xC8\xE2\xE0\xED\xEE\xE2" + std::to_string(i));
    put(30, "\xCF\xB8\xF2\xF0");
    put(50, "\xD1\xE5\xF0\xE3\xE5\xE5\xE2\xE8\xF7");
    put(70, "12");
    put(73, "03");
    put(76, "1956");
    put(81, std::to_string(i));
    r[89] = char(1 + i % 2);
    put(90, "\xCC\xEE\xF1\xEA\xE2\xE0, \xF3\xEB. \xCB\xE5\xED\xE8\xED\xE0, " + std::to_string(i));
    put(270, "engineer");
    put(398, "555-12-34");
    return r;
}

struct Store {
    testkit::TempDir dir;
    std::string manDat;
    Store() {
        fs::create_directories(dir / "UXF");
        std::string bytes;
        for (int i = 0; i < kPatients; ++i) bytes += Record(i);
        manDat = (dir / "UXF" / "man.dat").string();
        testkit::WriteBytes(manDat, bytes);
    }
};

Store& TheStore() {
    static Store s;
    return s;
}

void BM_ManMdbBuild(benchmark::State& state) {
    Store& s = TheStore();
    const std::string work = s.dir.path().string();
    for (auto _ : state) {
        const archivedb::LegacyBuildResult r = archivedb::BuildLegacyDatabase(
            {s.manDat, archivedb::LegacyDatabaseFile(work), archivedb::LegacyDatabaseTempFile(work, 1),
             std::string(archivedb::LegacyLocale("Rus"))});
        if (r.written != kPatients) state.SkipWithError("build failed");
    }
}
BENCHMARK(BM_ManMdbBuild)->Unit(benchmark::kMillisecond);

// The anchor: the rows already made, one prepared insert, one transaction, the same table.
void BM_ManMdbSqliteInsertAnchor(benchmark::State& state) {
    Store& s = TheStore();
    bench::LegacyInsertAnchor(state, s.manDat, kPatients, (s.dir / "anchor.mdb").string());
}
BENCHMARK(BM_ManMdbSqliteInsertAnchor)->Unit(benchmark::kMillisecond);

struct Archive {
    testkit::TempDir dir;
    std::string file;
    Archive() {
        fs::create_directories(dir / "BibExams");
        file = archivedb::ArchiveDatabaseFile(dir.path().string());
        sqlite3* db = nullptr;
        sqlite3_open((dir / "BibExams" / "bigexams.mdb").c_str(), &db);
        std::string create = "CREATE TABLE Examination_Archives (";
        for (const char* f : {"NumXRay", "Organ", "Projection", "DateXRay", "Surname", "Name", "SecondName", "BirthDay", "Sex",
                              "Kont", "Occupation", "SendBy", "Depart", "InDiagn", "AnalyseRes", "DirectTo", "FinDiagn",
                              "DateDiagn", "Physic", "ArcLabel", "ID"})
            create += std::string(f) + " TEXT(30),";
        create.back() = ')';
        sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Examination_Archives VALUES (?,'ГРУДНАЯ КЛЕТКА','ПРЯМАЯ','01.02.2024',?,'ПЁТР',"
                               "'СЕРГЕЕВИЧ','1956/03/12',?,'1','ИНЖЕНЕР','ПОЛИКЛИНИКА','ХИРУРГИЯ','','НОРМА','','','',"
                               "'ВРАЧ','ARC0001',?)", -1, &st, nullptr);
        for (int i = 0; i < kArchiveRows; ++i) {
            const std::string n = std::to_string(i % 10000), surname = (i % 100 ? "ПЕТРОВ" : "ИВАНОВ") + std::to_string(i);
            char id[24];
            std::snprintf(id, sizeof id, "0012024%02d01%08d", 1 + i % 12, i);
            sqlite3_bind_text(st, 1, n.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, surname.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, i % 2 ? "M" : "F", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, id, -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    archivedb::ArchiveSearchCriteria Criteria() const {
        archivedb::ArchiveSearchCriteria c;
        c.imageTaken = archivedb::kAnyImageTaken;
        c.result = archivedb::kAnyResult;
        c.sex = archivedb::kAnySex;
        c.Set(archivedb::CriteriaText::Surname, "иванов");
        return c;
    }
};

Archive& TheArchive() {
    static Archive a;
    return a;
}

// The window's road: the selection through the grid's model, rows ready to be drawn.
void BM_ArchiveSurnameSearch(benchmark::State& state) {
    Archive& a = TheArchive();
    platform::db::Database db;
    archivedb::OpenArchiveDatabase(db, a.file);
    const archivedb::Selection s = archivedb::ArchiveFind(a.Criteria());
    for (auto _ : state) {
        platform::db::TableModel model(db, s.sql, s.params);
        model.Refresh();
        benchmark::DoNotOptimize(model.data(model.index(0, 4)));
        if (model.rowCount() != kArchiveRows / 100) state.SkipWithError("wrong rows");
    }
}
BENCHMARK(BM_ArchiveSurnameSearch)->Unit(benchmark::kMillisecond);

// The anchor: the same statement and patterns stepped by the engine, every column read.
void BM_ArchiveSurnameSqliteAnchor(benchmark::State& state) {
    Archive& a = TheArchive();
    const archivedb::Selection s = archivedb::ArchiveFind(a.Criteria());
    sqlite3* db = nullptr;
    sqlite3_open_v2((a.dir / "BibExams" / "bigexams.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, s.sql.c_str(), -1, &st, nullptr);
    for (auto _ : state) {
        sqlite3_reset(st);
        for (std::size_t i = 0; i < s.params.size(); ++i) {
            const std::string& p = std::get<std::string>(s.params[i]);
            sqlite3_bind_text(st, int(i + 1), p.data(), int(p.size()), SQLITE_STATIC);
        }
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++rows;
        }
        if (rows != kArchiveRows / 100) state.SkipWithError("wrong rows");
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_ArchiveSurnameSqliteAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
