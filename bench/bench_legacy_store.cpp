// A legacy store in the viewer, each beside the engine alone in the same run: the build of
// uxfbase0.mdb from 100,000 records beside the same rows through one prepared insert in
// one transaction; the store window's searches over 100,000 rows (Cyrillic surname and
// name beginnings, a case-history number, a contains pattern) read to the last row, beside
// the same statement stepped by sqlite3 itself.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archiveviewer/search/form_arh_data_mdb_uxf_query.h"
#include "archiveviewer/search/legacy_base_build.h"
#include "platform/db/database.h"
#include "platform/db/table_def.h"
#include "platform/db/table_model.h"
#include "bench/legacy_insert_anchor.h"
#include "testkit/temp_dir.h"
#include "workstation/archivedb/legacy_database.h"
#include "workstation/archivedb/legacy_record.h"
#include "archiveviewer/search/sql_pattern.h"
#include "workstation/archivedb/tests/man_dat_writer.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRecords = 100'000;

// Surnames and names spread over 16 Cyrillic beginnings each, so a beginning finds a
// sixteenth of the rows.
std::string Spread(const char* text, int i, int by) {
    std::string s = text;
    s[0] = char(0xC0 + (i / by) % 16);
    return s;
}

struct Store {
    testkit::TempDir dir;
    core::AppContext ctx;
    std::string store;
    Store() {
        ctx.AppPath = dir.path().string();
        ctx.LangCode = "Rus";
        store = (dir / "Uxf").string();
        fs::create_directories(store);
        std::string bytes;
        for (int i = 0; i < kRecords; ++i) {
            archivedb_test::ManRecord m = archivedb_test::Patient(Spread(archivedb_test::kIvanov, i, 1) + std::to_string(i), Spread(archivedb_test::kPyotr, i, 3),
                                                                  archivedb_test::kSergeevich, "12", "3", "1956",
                                                                  std::to_string(i));
            m.sex = std::uint8_t(1 + i % 2);
            m.address = std::string(archivedb_test::kMoscow) + ", " + std::to_string(i);
            bytes += archivedb_test::RecordBytes(m);
        }
        testkit::WriteBytes(fs::path(store) / "man.dat", bytes);
        archiveviewer::search::NewBaseFromDatFile(ctx, store, 0);
    }
    std::string Base() const { return archiveviewer::search::UxfBaseFile(ctx.AppPath, 0); }
};

Store& TheStore() {
    static Store s;
    return s;
}

void BM_LegacyBaseBuild(benchmark::State& state) {
    Store& s = TheStore();
    for (auto _ : state) {
        archivedb::LegacyBuildResult r;
        archiveviewer::search::NewBaseFromDatFile(s.ctx, s.store, 1, &r);
        if (r.written != kRecords) state.SkipWithError("build failed");
    }
}
BENCHMARK(BM_LegacyBaseBuild)->Unit(benchmark::kMillisecond);

void BM_LegacyBaseSqliteInsertAnchor(benchmark::State& state) {
    Store& s = TheStore();
    bench::LegacyInsertAnchor(state, fs::path(s.store) / "man.dat", kRecords, (s.dir / "anchor.mdb").string());
}
BENCHMARK(BM_LegacyBaseSqliteInsertAnchor)->Unit(benchmark::kMillisecond);

// The searches: 0 surname beginning, 1 name beginning, 2 case-history number, 3 address
// containing a text.
archivedb::Selection Search(int which) {
    selection::ArchiveIndexRecord c;
    c.sex = 3;
    c.analysisResult = 6;
    c.imageTaken = 2;
    if (which == 0) c.surname = "ив";
    if (which == 1) c.firstName = "пёт";  // П is 0xCF: one of the sixteen
    if (which == 2) c.contingent = "99999";
    if (which == 3) {
        using namespace archiveviewer::search;
        BoundConditions where;
        where.Like("Address", ContainsPattern("99, 9", TypedWildcards::Keep));
        return {"SELECT * FROM " + platform::db::QuoteName(std::string(archivedb::kPatientTable)) + where.Where() +
                    " ORDER BY NumPat",
                where.params};
    }
    return archiveviewer::search::LegacyPatientFind(c);
}

void BM_LegacySearch(benchmark::State& state) {
    Store& s = TheStore();
    platform::db::Database db;
    db.OpenReadOnly(s.Base());
    const archivedb::Selection sel = Search(int(state.range(0)));
    for (auto _ : state) {
        platform::db::TableModel rows(db, sel.sql, sel.params);
        if (!rows.Refresh()) state.SkipWithError(rows.Error().c_str());
        benchmark::DoNotOptimize(rows.rowCount());
    }
}
BENCHMARK(BM_LegacySearch)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The anchor: the same statement and values, every column of every row read by sqlite3.
void BM_LegacySearchSqliteAnchor(benchmark::State& state) {
    Store& s = TheStore();
    platform::db::Database registered;  // the engine's UPPER and LIKE for Cyrillic, as the grid has them
    registered.OpenReadOnly(s.Base());
    const archivedb::Selection sel = Search(int(state.range(0)));
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(registered.Handle(), sel.sql.c_str(), -1, &st, nullptr);
        for (std::size_t i = 0; i < sel.params.size(); ++i) {
            const std::string text = platform::db::TextOf(sel.params[i]);
            sqlite3_bind_text(st, int(i) + 1, text.data(), int(text.size()), SQLITE_TRANSIENT);
        }
        std::size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) bytes += std::size_t(sqlite3_column_bytes(st, c));
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_LegacySearchSqliteAnchor)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
