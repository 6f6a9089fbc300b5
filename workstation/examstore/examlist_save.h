#pragma once
// Saving the examination list after every change of the table, and the safety copies.
#include <cstdint>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/examstore/exam_store.h"

namespace examstore {

// Merges ExamFileHeader and the first recordCount records of ExamList into the list file
// as other stations left it (examlist_write.h), through this station's
// <WorkPath>\exams<NN>.tmp (kept afterwards: it holds the last saved list); bad
// identifiers are repaired on the way. The table itself is not changed by what the
// others saved; the next load shows it. Nothing is written with archive data shown or on a
// physician console. Every failure is logged (with WriteCodeError 1) and shown with its
// code, and leaves the old list file as it was. Returns 0, or the code of the failure.
std::int32_t СохранитьФайлСнимковБыстро(const core::AppContext& ctx, const core::StationSettings& settings,
                                        ExamStore& store);

// Refreshes the safety copies <WorkPath>\SaveExams\exams.dat and, with backups on,
// <BackupPath>\SaveExams\exams.dat. A list whose size does not match its count is never
// copied over a safety copy. Silent.
void СохранитьКопиюФайлаСнимков(const core::AppContext& ctx, const core::StationSettings& settings,
                                const ExamStore& store);

}  // namespace examstore
