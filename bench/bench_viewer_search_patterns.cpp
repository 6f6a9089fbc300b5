// The viewer's bound search patterns over 100,000 rows of a SQLite table (Cyrillic surname
// and name beginnings, a second name anywhere, a case-history number), each to the last row,
// beside SQLite's own full scan of the same table with a plain comparison.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "archiveviewer/search/sql_pattern.h"
#include "platform/db/database.h"
#include "testkit/temp_dir.h"

namespace {

using archiveviewer::search::BoundConditions;
using archiveviewer::search::PrefixPattern;
using archiveviewer::search::TypedWildcards;
using platform::db::Database;

testkit::TempDir& Folder() {
    static testkit::TempDir dir;
    return dir;
}

Database& Table() {
    static Database db;
    static const bool made = [] {
        db.Create((Folder() / "search.mdb").string(), "ru");
        db.Execute("CREATE TABLE PatientArchiv (Surname TEXT, Name TEXT, SecName TEXT, PatientID TEXT)");
        db.Execute("BEGIN");
        const char* surnames[] = {"ИВАНОВ", "ПЕТРОВА", "ИВАНЧЕНКО", "СИДОРОВ", "ЁЛКИНА", "KUZNETSOV"};
        const char* names[] = {"АННА", "ПЁТР", "ИВАН", "МАРИЯ"};
        for (int i = 0; i < 100000; ++i)
            db.Execute("INSERT INTO PatientArchiv VALUES (?, ?, ?, ?)",
                       {std::string(surnames[i % 6]) + std::to_string(i % 97), std::string(names[i % 4]),
                        std::string("НИКОЛАЕВИЧ") + std::to_string(i % 13), std::to_string(i)});
        db.Execute("COMMIT");
        return true;
    }();
    (void)made;
    return db;
}

std::string Count(const BoundConditions& c) {
    platform::db::Recordset rs = Table().OpenSql("SELECT count(*) FROM PatientArchiv" + c.Where(), c.params);
    return platform::db::TextOf(rs.Field(0));
}

void Run(benchmark::State& state, const BoundConditions& c) {
    Table();  // made once, outside the timing
    for (auto _ : state) benchmark::DoNotOptimize(Count(c));
    state.SetItemsProcessed(state.iterations() * 100000);
}

void BM_SurnameAndNameBeginnings(benchmark::State& state) {
    BoundConditions c;
    c.Like("Surname", PrefixPattern("иван", TypedWildcards::Keep));
    c.Like("Name", PrefixPattern("пё", TypedWildcards::Keep));
    Run(state, c);
}
BENCHMARK(BM_SurnameAndNameBeginnings)->Unit(benchmark::kMillisecond);

void BM_SecondNameAnywhere(benchmark::State& state) {
    BoundConditions c;
    c.Contains("SecName", "лаевич1", TypedWildcards::Literal);
    Run(state, c);
}
BENCHMARK(BM_SecondNameAnywhere)->Unit(benchmark::kMillisecond);

void BM_CaseHistoryNumber(benchmark::State& state) {
    BoundConditions c;
    c.Equal("PatientID", "99999");
    Run(state, c);
}
BENCHMARK(BM_CaseHistoryNumber)->Unit(benchmark::kMillisecond);

// The anchor: SQLite's full scan of the table comparing one column, through its C API on a
// connection of its own, the statement prepared once.
void BM_FullScanAnchor(benchmark::State& state) {
    Table();
    sqlite3* db = nullptr;
    sqlite3_stmt* count = nullptr;
    const std::string surname = "ИВАНОВ1";
    if (sqlite3_open_v2((Folder() / "search.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT count(*) FROM PatientArchiv WHERE Surname = ?", -1, &count, nullptr) !=
            SQLITE_OK) {
        state.SkipWithError("the table does not open");
        sqlite3_close(db);
        return;
    }
    for (auto _ : state) {
        sqlite3_reset(count);
        sqlite3_bind_text(count, 1, surname.data(), int(surname.size()), SQLITE_STATIC);
        if (sqlite3_step(count) != SQLITE_ROW) state.SkipWithError("no count");
        benchmark::DoNotOptimize(sqlite3_column_int64(count, 0));
    }
    sqlite3_finalize(count);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_FullScanAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
