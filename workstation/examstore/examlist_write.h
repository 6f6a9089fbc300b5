#pragma once
// The safe writing of the examination list shared by the quick save and the rewrite from
// result files: the new list goes to <WorkPath>\exams.tmp, which is flushed and checked
// (size and count), and then replaces the list file in one rename, so that the list file
// is at every moment either the old list or the new one.
#include <cstdint>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/exam_store.h"

namespace examstore {

// Header and the first recordCount records of the table in file form; each record's
// identifier is checked on the way and a bad one repaired in the given form.
std::string BuildExamListBytes(const core::AppContext& ctx, const core::StationSettings& settings,
                               ExamStore& store, RepairForm form);

struct TempWriteResult {
    std::int32_t code = 0;       // 0, or 100836, 1008371, 100838, 100840, 100841, 100842, 100843, 100844
    int sysError = 0;            // errno of the failing step
    std::int32_t countRead = 0;  // the count found in the temporary file (100844)
};

// Deletes and recreates <WorkPath>\exams.tmp with `bytes`, flushes it to disk, checks its
// size against 284 + 1116 × recordCount and reads its count back.
TempWriteResult WriteExamListTemp(const core::AppContext& ctx, const std::string& bytes,
                                  std::int32_t recordCount);

// Replaces the list file by `bytes` in one rename, retried once after 55 ms; the old list
// stays in place when both attempts fail. A read-only mark on the list file is cleared
// first; attributesFailed tells that this did not work.
bool InstallExamList(const core::AppContext& ctx, const std::string& bytes, int& sysError,
                     bool& attributesFailed);

}  // namespace examstore
