#pragma once
// The database copy of the exam book: book.mdb in the program folder, a copy of the index
// of all archives (BigExamsPath\BibExams\bigexams.mdb, table Examination_Archives) with the
// working examinations appended. The copy is made beside book.mdb from a consistent
// snapshot of the source (the archive writer may be appending meanwhile), filled in one
// transaction, checked and only then renamed over the old book.mdb, which stays whole on
// any failure.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "platform/db/table_def.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/printing/export_tables.h"

namespace printing {

// The archive index table's 21 text fields, in their order.
const platform::db::TableDef& ExaminationArchivesTable();

std::string ArchiveDatabasePath(const core::AppContext& ctx);
std::string BookDatabasePath(const core::AppContext& ctx);

// The 21 values of an examination's row, in field order. An examination number outside
// 0 … 99 or a projection outside 0 … 9 is an ExportFailure.
std::vector<std::string> ArchiveRowOf(const examstore::ExamStore& store, const examstore::ExamRecord& exam,
                                      std::span<const std::string> examCaptions,
                                      std::span<const std::string> projectionCaptions, bool historyNumberAsSecondName);

// Without the archive database: the warning "Common database not exist!" and nothing
// written (false). Any other failure throws ExportFailure, book.mdb as it was.
bool CreateDatabaseForExport(const ExamBookSource& book, bool historyNumberAsSecondName, const std::string& path);

}  // namespace printing
