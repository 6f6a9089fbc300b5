#pragma once
// Station locks of examinations: the empty file <WorkPath>\<ExamId>.t<NN> says that console
// NN shows that examination and may change its image and report. Every console writes only
// its own files and reads the others'.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/housekeeping.h"
#include "core/station_settings.h"

namespace exambook {

std::string ExamLockPath(const core::AppContext& ctx, std::string_view examId, std::int32_t console);

// ПроверитьЗафиксироватьИсследование. Skipped (flag unchanged) on a single station, with
// archive data, [MAIN] ReadOnly or the assistant role. Otherwise the flag becomes true,
// with a warning naming the holder, when another console holds the exam; else this
// console takes its lock. The lock is taken create-exclusive and the other consoles are
// looked at again afterwards, so two consoles arriving at once never both edit: the one
// that finds the other's file gives its own up. A lock that cannot be created leaves the
// exam read-only too ("Network error!").
void ПроверитьЗафиксироватьИсследование(const core::AppContext& ctx, const core::StationSettings& s,
                                        core::DataMode mode, std::string_view examId,
                                        bool& ExamLockedElsewhere);

// УдалитьФиксациюИсследования: this console's lock of the exam, when several consoles
// share the work folder and no archive data are shown; a missing file is no failure.
void УдалитьФиксациюИсследования(const core::AppContext& ctx, const core::StationSettings& s,
                                 core::DataMode mode, std::string_view examId);

// Locks this console left behind in an earlier run (a crash, a power cut): removed at
// start, before the first exam is shown, so that the other consoles can edit them again.
// Only files named <19 digits>.t<NN> of this console are touched. The number removed.
std::int32_t RemoveOwnStaleLocks(const core::AppContext& ctx, const core::StationSettings& s,
                                 core::DataMode mode);

}  // namespace exambook
