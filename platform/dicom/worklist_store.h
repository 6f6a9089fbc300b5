#pragma once
// The worklist client's store: each answer stored once in table WORKLIST of DICOM.mdb.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dicom/worklist_answer.h"

namespace platform::dicom {

// Stores the rows not yet in the table (same patient, study, step and date) with status 1
// and the next item numbers, in one transaction; rows retired more than 30 days ago go.
// The count of new rows, or -1 when the database could not be opened or written (nothing
// is stored then).
std::int32_t StoreWorklistRows(const std::string& databasePath, const std::vector<WorklistRow>& rows);

}  // namespace platform::dicom
