/*
 * Builds the queries on the archive table and the preview paths of an examination. Search patterns
 * travel as bound parameters beside the SQL text, while table and column names are written into
 * the text itself. Only the sort needs an open database while its query is built, because it looks
 * the column up in the table's definition.
 */
#include "workstation/archivedb/archive_search.h"

#include <cctype>

#include "core/file_helpers.h"
#include "platform/db/like_pattern.h"
#include "platform/db/table_def.h"
#include "workstation/archivedb/search_patterns.h"

namespace archivedb {

namespace {

const std::string& Table() {
    static const std::string name = platform::db::QuoteName(std::string(kArchiveTable));
    return name;
}

}  // namespace

std::string ArchiveDatabaseFile(std::string_view bigExamsPath) {
    return std::string(bigExamsPath) + "\\BibExams\\bigexams.mdb";
}

Selection AllArchiveRows() { return {"SELECT * FROM " + Table() + " ORDER BY ID", {}}; }

// All ten conditions go into the query whichever criteria are filled in, so its shape stays the
// same and only the bound patterns differ.
Selection ArchiveFind(const ArchiveSearchCriteria& c) {
    using T = CriteriaText;
    const std::pair<const char*, std::string> conditions[] = {
        {"Name", StartsPattern(c.Get(T::FirstName))},
        {"SecondName", AnywherePattern(c.Get(T::SecondName))},
        {"Surname", StartsPattern(c.Get(T::Surname))},
        {"BirthDay", StartsPattern(c.Get(T::BirthYear))},
        {"SendBy", StartsPattern(c.Get(T::ReferringInstitution))},
        {"FinDiagn", StartsPattern(c.Get(T::FinalDiagnosis))},
        {"Physic", StartsPattern(c.Get(T::PhysicianName))},
        {"Projection", StartsPattern(c.Get(T::ProjectionName))},
        {"Sex", StartsPattern(SexLetter(c.sex))},
        {"Organ", StartsPattern(c.Get(T::OrganName))},
    };
    Selection s{"SELECT * FROM " + Table() + " WHERE ", {}};
    AppendLikeConditions(s, conditions);
    s.sql += " ORDER BY ID";
    return s;
}

// The SQL passed in must already end where a condition can follow, as after "WHERE ", and the list
// must not be empty, or the statement stays incomplete. Patterns are appended after parameters
// already in s, so earlier placeholders keep their values.
void AppendLikeConditions(Selection& s, std::span<const std::pair<const char*, std::string>> conditions) {
    bool first = true;
    for (const auto& [column, pattern] : conditions) {
        if (!first) s.sql += " AND ";
        first = false;
        s.sql += LikeCondition(column);
        s.params.emplace_back(pattern);
    }
}

std::optional<Selection> SortedByColumn(platform::db::Database& db, std::string_view table, int column) {
    const std::optional<platform::db::TableDef> def = db.ReadTableDef(std::string(table));
    // Positions count from 0: a table of 21 fields accepts 0 to 20. The check comes before the
    // field is indexed, and an unreadable definition gives nullopt too.
    if (!def || column < 0 || column >= int(def->fields.size())) return std::nullopt;
    return Selection{"SELECT * FROM " + platform::db::QuoteName(std::string(table)) + " ORDER BY " +
                         platform::db::QuoteName(def->fields[std::size_t(column)].name),
                     {}};
}

std::optional<Selection> ArchiveSortedBy(platform::db::Database& db, int column) {
    return SortedByColumn(db, kArchiveTable, column);
}

bool OpenArchiveDatabase(platform::db::Database& db, std::string_view path) { return db.OpenReadOnly(path); }

std::optional<ArchivePreviews> PreviewPaths(std::string_view bigExamsPath, std::string_view examId) {
    // The exact length also guarantees that the six characters cut out from position 3 exist.
    if (examId.size() != 19) return std::nullopt;
    // Dots and backslashes are refused, so the id cannot add a path step. The cast is needed
    // because isalnum is undefined for negative char values.
    for (char ch : examId)
        if (!std::isalnum(static_cast<unsigned char>(ch))) return std::nullopt;
    // For ABC2024051234567890 the month folder is 202405, and the picture is
    // sABC2024051234567890.bmp inside it.
    const std::string month(examId.substr(3, 6));
    const std::string id(examId);
    const std::string root(bigExamsPath);
    return ArchivePreviews{root + "\\TXT\\" + month + "\\" + id + ".txt",
                           root + "\\BMPS\\" + month + "\\s" + id + ".bmp",
                           root + "\\BMPS\\" + month + "\\s" + id + ".gif"};
}

std::string PreviewPicture(const ArchivePreviews& p) {
    if (core::FileExists(p.bmp) == 1) return p.bmp;
    if (core::FileExists(p.gif) == 1) return p.gif;
    return "";
}

}  // namespace archivedb
