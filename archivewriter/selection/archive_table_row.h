#pragma once
// The row of the archive database for one index record: every text cut at its first
// control character, trimmed and upper-cased (Cyrillic too), "?" when nothing is left;
// dates as YYYY/MM/DD; sex and analysis result as their letters and names.
#include <array>
#include <string>
#include <string_view>

#include "archivewriter/selection/archive_index_record.h"
#include "archivewriter/selection/archive_table_definition.h"

namespace selection {

using ArchiveTableRow = std::array<std::string, kArchiveColumnCount>;

// `organName`: the full examination caption the archiving run keeps for a new record; a
// blank one leaves the record's 10-character organ name in the Organ column.
ArchiveTableRow ArchiveTableRowOf(const ArchiveIndexRecord& record, std::string_view organName);

// "NO", "REPORT", "NORM", "T_CONT", "P_CONT", "PAT" for 0 … 5, "NO_DATA" otherwise.
std::string_view AnalysisResultName(std::uint8_t code);

}  // namespace selection
