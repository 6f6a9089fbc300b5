#pragma once
// The local worklist table the worklist client keeps: table WORKLIST of DICOM.mdb with its
// 23 fields, each answer of the worklist server turned into one row of texts in the
// table's forms and stored once.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/table_def.h"

class DcmItem;

namespace platform::dicom {

inline constexpr int kWorklistFieldCount = 23;

// The table in its field order; the index of a field is its grid column.
const platform::db::TableDef& WorklistTable();

// One answer as the table's texts (fields 2 … 21; 0, 1 and 22 are not texts), in UTF-8 from
// the answer's declared character set, cut to the field sizes. The Patient ID is whole.
using WorklistRow = std::array<std::string, kWorklistFieldCount>;
WorklistRow WorklistRowFromAnswer(DcmItem& answer);

// Stores the rows not yet in the table (same patient, study, step and date) with status 1
// and the next item numbers, in one transaction. The count of new rows, or -1 when the
// database could not be opened or written (nothing is stored then).
std::int32_t StoreWorklistRows(const std::string& databasePath, const std::vector<WorklistRow>& rows);

}  // namespace platform::dicom
