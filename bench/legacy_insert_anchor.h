/*
 * Decodes the records into rows once, before the timing, then in each pass makes a new SQLite file
 * and fills it through the C API. The time therefore covers removing the old file, creating the
 * table, the inserts and the commit, but not the reading or decoding of the records.
 */
#pragma once
// The anchor of the legacy patient table's builds: the rows of a man.dat already made, put
// into a new file through one prepared insert in one transaction, the same table.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/db/table_def.h"
#include "platform/sys/codepage.h"
#include "testkit/temp_dir.h"
#include "workstation/archivedb/legacy_database.h"
#include "workstation/archivedb/legacy_record.h"

namespace bench {

inline void LegacyInsertAnchor(benchmark::State& state, const std::filesystem::path& manDat, int records,
                               const std::string& file) {
    std::vector<archivedb::PatientRow> rows;
    const std::string bytes = testkit::ReadBytes(manDat);
    // Record i starts at byte i × 605, so the third (i = 2) is read from 1210 and numbered 3. The
    // file must hold at least records × 605 bytes.
    for (int i = 0; i < records; ++i)
        rows.push_back(*archivedb::LegacyPatientRowOf(
            std::span<const std::uint8_t, 605>(reinterpret_cast<const std::uint8_t*>(bytes.data()) + i * 605, 605), i + 1,
            platform::CodePage::Cp1251));
    const std::string create = platform::db::CreateTableSql(archivedb::PatientArchivTable());
    std::string insert = "INSERT INTO PatientArchiv VALUES (?";
    for (int i = 1; i < archivedb::kPatientColumnCount; ++i) insert += ",?";
    insert += ")";
    for (auto _ : state) {
        std::filesystem::remove(file);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // Set before BEGIN, because SQLite does not change synchronous inside a transaction. FULL
        // makes the commit wait for the disk, and that wait is timed.
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, insert.c_str(), -1, &st, nullptr);
        for (const archivedb::PatientRow& r : rows) {
            for (int c = 0; c < archivedb::kPatientColumnCount; ++c)
                sqlite3_bind_text(st, c + 1, r[std::size_t(c)].data(), int(r[std::size_t(c)].size()), SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        // An unfinalized statement would make sqlite3_close refuse with SQLITE_BUSY and leave the
        // connection open.
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

}  // namespace bench
