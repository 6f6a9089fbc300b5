#pragma once
// The index of all archives as the workstation reads it: the database the archive writer
// appends to (opened read-only, waiting for the writer's appends), the full list, the search
// by patient and examination criteria, the sort by a column and the previews of a row.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/database.h"
#include "workstation/archivedb/search_criteria.h"

namespace archivedb {

inline constexpr std::string_view kArchiveTable = "Examination_Archives";
inline constexpr int kArchiveColumnCount = 21;
inline constexpr int kArchiveExamIdColumn = 20;

// <BigExamsPath>\BibExams\bigexams.mdb
std::string ArchiveDatabaseFile(std::string_view bigExamsPath);

// A selection and its bound parameters.
struct Selection {
    std::string sql;
    std::vector<platform::db::Value> params;
};

// "column LIKE ?" for each pair, joined by AND, its pattern bound in the same order.
void AppendLikeConditions(Selection& s, std::span<const std::pair<const char*, std::string>> conditions);

// Every row of the table ordered by the field at the column's position in the table's own
// definition; nullopt for a position the table does not have.
std::optional<Selection> SortedByColumn(platform::db::Database& db, std::string_view table, int column);

// Every row in examination order.
Selection AllArchiveRows();

// The rows meeting every pattern of the criteria, in examination order: first name,
// surname, birth year, organ, projection and sex from their beginning, the second name
// anywhere; typed * and ? are the user's wildcards, every other character matches as
// typed, Cyrillic in any case (the archive's texts are stored upper-case).
Selection ArchiveFind(const ArchiveSearchCriteria& c);

// Every row ordered by the field at the column's position in the table's own definition;
// nullopt for a position the table does not have.
std::optional<Selection> ArchiveSortedBy(platform::db::Database& db, int column);

// Opens the database for reading only, shared with the archive writer, which may append
// meanwhile: a read waits up to the busy time-out for the writer's commit.
bool OpenArchiveDatabase(platform::db::Database& db, std::string_view path);

// The report text and small previews of an examination, named after its ExamId.
struct ArchivePreviews {
    std::string text;  // <BigExamsPath>\TXT\<yyyyMM>\<id>.txt
    std::string bmp;   // <BigExamsPath>\BMPS\<yyyyMM>\s<id>.bmp
    std::string gif;   // the same with .gif
};
// Nothing for a value that is not an ExamId of 19 letters and digits, since it becomes a
// path in the big-examinations folder.
std::optional<ArchivePreviews> PreviewPaths(std::string_view bigExamsPath, std::string_view examId);
// The picture to show: the BMP when it can be read, else the GIF, else "".
std::string PreviewPicture(const ArchivePreviews& p);

}  // namespace archivedb
