#pragma once
// The station's copy of the hospital worklist, DICOM.mdb in the program folder: made with
// its demonstration row at the first start in worklist mode, and old rows retired at each
// later start. The worklist client appends rows; nothing here ever deletes one.
#include <cstdint>
#include <string>

#include "core/app_context.h"

namespace dicom {

// Values of STATUS.
enum WorklistStatus : std::int16_t { kWorklistOpen = 1, kWorklistTaken = 2, kWorklistCancelled = 3, kWorklistRetired = 4 };

std::string WorklistDatabasePath(const core::AppContext& ctx);

// 1 made (any older file replaced), -1 after its message.
std::int32_t CreateWorklistDatabase(const core::AppContext& ctx);

// Retires rows by age in passes until at least 250 of 999 places are free (the last pass
// after the String1150 warning).
void CleanWorklistTable(const core::AppContext& ctx);

// year × 366 + month × 30.5 + day, halves to even; nullopt-like -1 when a part is no number.
std::int64_t WorklistDayNumber(int year, int month, int day);
// The day number of a stored YYYY/MM/DD date; -1 when its parts are no numbers.
std::int64_t WorklistDayNumber(const std::string& storedDate);

}  // namespace dicom
