// The exam-book export of 9,999 examinations: images.csv and studies.csv beside the same
// cells joined in memory and written to a file at once, and the database copy beside one prepared
// insert of the same rows in one transaction through the engine's own interface.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/sys/codepage.h"
#include "platform/sys/paths.h"
#include "testkit/temp_dir.h"
#include "workstation/printing/export_database_copy.h"
#include "workstation/printing/export_tables.h"

namespace {

namespace fs = std::filesystem;
constexpr int kExams = 9999;

// One temporary station serves every benchmark here: its folder, context and filled examination
// store. AppPath is the temporary folder itself, so the CSV files, the database copy and the
// anchors' files all land there.
struct Station {
    testkit::TempDir dir;
    core::AppContext ctx;
    examstore::ExamStore store;
    std::vector<std::string> exams{"!?", "Chest", "Knee R"}, projections{"!?", "PA", "LAT"};

    Station() {
        fs::create_directories(dir / "work" / "Physdat");
        fs::create_directories(dir / "work" / "BibExams");
        ctx.AppPath = dir.path().string();
        ctx.MainIniPath = (dir / "lumbra.ini").string();
        ctx.WorkPath = ctx.BigExamsPath = (dir / "work").string();
        ctx.LangCode = "Rus";
        // Each list holds a placeholder at index 0 and one real entry, so the counts below must be
        // 2 to match.
        for (auto* list : {&store.DepInList, &store.DiagList, &store.DepOutList, &store.PhysList, &store.LabList})
            *list = {{1, "!?"}, {1, "Первый"}};
        store.DepInCount = store.DiagCount = store.DepOutCount = store.PhysCount = store.LabCount = 2;
        for (int i = 0; i < kExams; ++i) {
            examstore::ExamRecord r = examstore::BlankExamRecord();
            char id[32];
            // Eleven fixed characters and eight digits make a 19-character id that differs for
            // each record: 42 gives ST12004051700000042.
            std::snprintf(id, sizeof id, "ST120040517%08d", i);
            r.ExamId = id;
            r.imageNumber = std::to_string(i % 9999 + 1);
            // Organ and projection alternate together: even records get 1 and 1, odd ones 2 and 2,
            // both within the three-entry caption lists.
            r.organNumber = 1 + i % 2;
            r.projectionNumber = 1 + i % 2;
            r.imageTaken = 1;
            // Three neighbouring records share a surname and a history number: 0, 1 and 2 are
            // patient 0, and the 9,999 records make 3,333 patients.
            r.surname = "Иванов" + std::to_string(i / 3);
            r.firstName = "Пётр";
            r.historyNumber = std::to_string(i / 3);
            r.xrayDate = "17052004";
            r.xrayTime = "09304512";
            r.doseText = "0,025";
            r.mas = 125;
            r.masTenths = 1;
            store.ExamList[std::size_t(i)] = r;
        }
        store.ExamCount = kExams;
        // The archive database gets its table but no rows. The handle is local, so it is gone
        // before the first timed export starts.
        platform::db::Database archive;
        archive.Create(printing::ArchiveDatabasePath(ctx), platform::db::kLocaleRussian);
        archive.CreateTable(printing::ExaminationArchivesTable());
    }

    // The source holds pointers to this station's context and store, so it must not outlive the
    // station. The organ callback ignores its arguments and gives every examination the same
    // equipment.
    printing::ExamBookSource Book() {
        printing::ExamBookSource b;
        b.ctx = &ctx;
        b.store = &store;
        b.examCaptions = exams;
        b.projectionCaptions = projections;
        b.organ = [](std::int32_t, std::int32_t) { return printing::OrganEquipment{1, 3, 35, 43}; };
        return b;
    }
    // The name is joined with a backslash, which is no separator for the POSIX calls and SQLite,
    // so ResolvePath has to turn it into a real path first.
    std::string Real(const std::string& name) const { return platform::ResolvePath(ctx.AppPath + "\\" + name).string(); }
};

// Built on the first call, which each benchmark makes before its loop, so filling the store is
// never timed.
Station& TheStation() {
    static Station st;
    return st;
}

// The cells of a table as the export wrote them, each with its separator or line end.
std::vector<std::string> CellsOf(const std::string& file) {
    std::string text;
    {
        const int fd = ::open(file.c_str(), O_RDONLY);
        char buf[1 << 16];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
        ::close(fd);
    }
    std::vector<std::string> cells;
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The separator stays with its cell: "a;b" and a line end become "a;" and "b" with the
        // line end, so joining the cells gives back the same bytes.
        if (text[i] == ';' || text[i] == '\n') {
            cells.push_back(text.substr(from, i + 1 - from));
            from = i + 1;
        }
    }
    return cells;
}

// Runs the real export once, untimed, to obtain the cells. The table name must be the file that
// the chosen export writes.
void RawWrites(benchmark::State& state, const std::string& table, bool studies) {
    Station& st = TheStation();
    const printing::ExamBookSource book = st.Book();
    if (studies) printing::CreateCSVFileStudy(book, "", "");
    else printing::CreateCSVFile(book, "", "");
    const std::vector<std::string> cells = CellsOf(st.Real(table));
    const std::string target = st.Real("raw.csv");
    // The plainest fast way: the cells joined in memory, then one write and its sync.
    for (auto _ : state) {
        // The text starts empty in each iteration, so the joining is timed along with the write
        // and the sync.
        std::string text;
        for (const std::string& c : cells) text += c;
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
        ::fsync(fd);
        ::close(fd);
    }
    state.counters["cells"] = double(cells.size());
}

void BM_ImagesCsv(benchmark::State& state) {
    Station& st = TheStation();
    const printing::ExamBookSource book = st.Book();
    for (auto _ : state) printing::CreateCSVFile(book, "", "");
}
void BM_ImagesCsvOneWrite(benchmark::State& state) { RawWrites(state, "images.csv", false); }

void BM_StudiesCsv(benchmark::State& state) {
    Station& st = TheStation();
    const printing::ExamBookSource book = st.Book();
    for (auto _ : state) printing::CreateCSVFileStudy(book, "", "");
}
void BM_StudiesCsvOneWrite(benchmark::State& state) { RawWrites(state, "studies.csv", true); }

void BM_DatabaseCopy(benchmark::State& state) {
    Station& st = TheStation();
    const printing::ExamBookSource book = st.Book();
    for (auto _ : state) printing::CreateDatabaseForExport(book, false, st.ctx.AppPath + "\\book.mdb");
}

// The same rows through one prepared insert in one transaction into a fresh file with the
// same table.
void BM_DatabaseOnePreparedInsert(benchmark::State& state) {
    Station& st = TheStation();
    std::vector<std::vector<std::string>> rows;
    // The rows are turned into texts before the loop, so the anchor times only the database work.
    for (int i = 0; i < kExams; ++i)
        rows.push_back(printing::ArchiveRowOf(st.store, st.store.ExamList[std::size_t(i)], st.exams, st.projections, false));
    const std::string file = st.Real("plain.mdb");
    std::string marks;
    // Three fields would give "?, ?, ?". The INSERT names no columns, so there must be one mark
    // for each column of the table.
    for (std::size_t f = 0; f < printing::ExaminationArchivesTable().fields.size(); ++f) marks += f ? ", ?" : "?";
    for (auto _ : state) {
        // Without this the second iteration would find the table and its rows already there. On
        // the first one there is no file, and remove simply returns false.
        fs::remove(file);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // Set before BEGIN, because SQLite does not change this level inside a transaction.
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        // The table as the archive index holds it, its field sizes checked by the file itself.
        sqlite3_exec(db, platform::db::CreateTableSql(printing::ExaminationArchivesTable()).c_str(), nullptr, nullptr,
                     nullptr);
        // Without an explicit transaction each insert would commit, and sync, on its own.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, ("INSERT INTO Examination_Archives VALUES (" + marks + ")").c_str(), -1, &insert, nullptr);
        for (const auto& row : rows) {
            // SQLite numbers parameters from 1, so field 0 binds to parameter 1.
            for (std::size_t f = 0; f < row.size(); ++f)
                sqlite3_bind_text(insert, int(f + 1), row[f].data(), int(row[f].size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // A stepped statement must be reset before new values can be bound to it.
            sqlite3_reset(insert);
        }
        // An unfinalized statement would make sqlite3_close refuse and leave the connection open.
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

// Without UseRealTime the iteration count follows CPU time, which leaves out waiting for the disk;
// the syncs show in the wall time column.
BENCHMARK(BM_ImagesCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImagesCsvOneWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudiesCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudiesCsvOneWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatabaseCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatabaseOnePreparedInsert)->Unit(benchmark::kMillisecond);

}  // namespace
