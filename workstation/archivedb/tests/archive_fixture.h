#pragma once
// An index of all archives as the archive writer leaves it: bigexams.mdb made and filled by
// the sqlite3 tool (not our layer) with the table of 21 sized text fields, texts upper-case.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/table_def.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"

namespace archivedb_test {

namespace fs = std::filesystem;

inline const std::vector<std::pair<const char*, int>>& ArchiveFields() {
    static const std::vector<std::pair<const char*, int>> f = {
        {"NumXRay", 4},  {"Organ", 30},     {"Projection", 15}, {"DateXRay", 10},  {"Surname", 30},   {"Name", 30},
        {"SecondName", 30}, {"BirthDay", 10}, {"Sex", 1},        {"Kont", 10},      {"Occupation", 20}, {"SendBy", 20},
        {"Depart", 10},  {"InDiagn", 20},   {"AnalyseRes", 10}, {"DirectTo", 20},  {"FinDiagn", 20},  {"DateDiagn", 10},
        {"Physic", 15},  {"ArcLabel", 11},  {"ID", 19}};
    return f;
}

inline std::string ArchiveSchemaSql() {
    platform::db::TableDef def{"Examination_Archives", {}};
    for (const auto& [name, size] : ArchiveFields()) def.fields.push_back({name, platform::db::FieldType::Text, size});
    return platform::db::CreateTableSql(def) + ";";
}

// One row: surname, first name, second name, birth day ("YYYY/MM/DD"), sex, organ,
// projection and ExamId; the other fields get plain values.
struct ArchiveRow {
    std::string surname, name, secondName, birthDay, sex, organ, projection, id;
};

inline std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

inline std::string InsertSql(const ArchiveRow& r, int n) {
    return "INSERT INTO Examination_Archives VALUES ('" + std::to_string(n % 10000) + "', " + Quoted(r.organ) + ", " +
           Quoted(r.projection) + ", '01.02.2024', " + Quoted(r.surname) + ", " + Quoted(r.name) + ", " +
           Quoted(r.secondName) + ", " + Quoted(r.birthDay) + ", " + Quoted(r.sex) +
           ", '1', 'ENGINEER', 'CITY CLINIC', 'SURGERY', 'FLU', 'NORM', 'HOME', 'HEALTHY', '02.02.2024', 'DOCTOR', "
           "'ARC0001', " + Quoted(r.id) + ");";
}

// Runs SQL through the sqlite3 tool on the file; the tool's output.
inline std::string Sqlite(const fs::path& db, const std::string& sql) {
    const testkit::ToolRun r = testkit::RunTool({"sqlite3", "-batch", db.string(), sql});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
}

inline fs::path MakeArchive(const fs::path& bigExams, const std::vector<ArchiveRow>& rows) {
    fs::create_directories(bigExams / "BibExams");
    const fs::path db = bigExams / "BibExams" / "bigexams.mdb";
    std::string sql = "PRAGMA journal_mode=DELETE; BEGIN; " + ArchiveSchemaSql();
    int n = 1;
    for (const ArchiveRow& r : rows) sql += InsertSql(r, n++);
    Sqlite(db, sql + "COMMIT;");
    return db;
}

}  // namespace archivedb_test
