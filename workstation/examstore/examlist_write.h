#pragma once
// The safe writing of the examination list shared by the quick save and the rewrite from
// result files. Under the work folder's list lock the list file is read again, this
// station's changes are merged into it (examlist_merge.h), the result goes to this
// station's <WorkPath>\exams<NN>.tmp, which is flushed and checked (size and count), and
// then replaces the list file in one rename of a copy flushed beside it (written at the
// same time as the temporary), so that the list file is at every moment either the old
// list or the new one.
#include <cstdint>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/files.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/exam_store.h"

namespace examstore {

// Results of the merge itself; the other failures keep the codes of their steps.
inline constexpr std::int32_t kListLockBusy = -2;  // another station held the list lock too long
inline constexpr std::int32_t kListDamaged = -3;   // the list file cannot be merged into

// The table's first recordCount records as they stand, with no repair: the baseline a
// load leaves for the next save.
void TakeExamListBaseline(const core::AppContext& ctx, ExamStore& store);

// The file holds a whole list: at least a header, and a size of 284 + 1116 × its count.
bool ExamListFileIsWhole(const core::AppContext& ctx, const std::string& path);

struct TempWriteResult {
    std::int32_t code = 0;       // 0, or 100836, 1008371, 100838, 100840, 100841, 100842, 100843, 100844
    int sysError = 0;            // errno of the failing step
    std::int32_t countRead = 0;  // the count found in the temporary file (100844)
};

// Deletes and recreates this station's temporary list file with `bytes`, flushes it to
// disk, checks its size against 284 + 1116 × recordCount and reads its count back.
TempWriteResult WriteExamListTemp(const core::AppContext& ctx, const core::StationSettings& settings,
                                  const std::string& bytes, std::int32_t recordCount);

// Replaces the list file by `bytes` in one rename, retried once after 55 ms; the old list
// stays in place when both attempts fail. A read-only mark on the list file is cleared
// first; attributesFailed tells that this did not work. `written`, when it holds `bytes`
// already written and flushed beside the list file, is the first attempt's file.
bool InstallExamList(const core::AppContext& ctx, const std::string& bytes, int& sysError,
                     bool& attributesFailed, platform::StagedFile* written = nullptr);

struct ListSaveResult {
    std::int32_t code = 0;  // 0, kListLockBusy, kListDamaged, a code of WriteExamListTemp, or 10083
    TempWriteResult temp;
    int sysError = 0;  // of the failed replacement
    bool attributesFailed = false;
};

// The whole save of the header and the table's first recordCount records, each record's
// identifier checked on the way and a bad one repaired in the given form, in table order
// and before the list lock is taken. `ours` takes their file form (its storage reused) and
// is saved under the list lock. Without a baseline
// (no load yet) the table replaces the list as it is; so it does over a missing list, and
// over a damaged one only when that is the very file the table was rescued from. After a
// replacement the baseline is the table as written, and `ours` is left with the storage of
// the old baseline (its bytes are then no list). Edits that were dropped or lost to a lock
// holder are logged.
ListSaveResult SaveExamListMerged(const core::AppContext& ctx, const core::StationSettings& settings,
                                  ExamStore& store, RepairForm form, std::string& ours);

}  // namespace examstore
