#pragma once
// Once per start the main window keeps the workstation's logs from growing without end.
#include "core/app_context.h"

namespace core {

inline constexpr long long kLogSizeLimit = 1024000;

// Deletes the twelve trimmed logs that are larger than kLogSizeLimit (error.log is never
// touched), consumes the repair marker Error\idb.dat (then sets idRepairPending; it is never
// cleared here), and on the 1st of a month deletes Gen_error.log, Camera.log,
// IxoUpdate1.log and Capture.Log whatever their size. Failures are ignored.
void УдалитьLogFiles(const AppContext& ctx, bool& idRepairPending);

}  // namespace core
