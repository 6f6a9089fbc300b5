#pragma once
// The steps every new examination from an outside source shares, whether a worklist item or
// a practice- or hospital-system request: the frame number (refused when used up), a full
// table refused, a blank record with its identifier and the examination, projection and
// stand chosen on the request panel, then the append, list row, first report, selection,
// tool tab and the save of the list. The source fills in its own fields.
#include <cstdint>
#include <functional>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/datacard/new_exam.h"
#include "workstation/examstore/exam_store.h"

namespace dicom {

struct OutsideExamChoice {
    std::int32_t organNumber = 0;      // 0 when nothing is chosen
    std::int32_t projectionIndex = 0;  // 0 when nothing is chosen
    char standCode = ' ';
};
struct OutsideExamHooks {
    datacard::NewExamHooks rows;     // enableRenumberMenu, insertRow, createReport, selectRow, showToolTab
    std::function<void()> saveList;  // СохранитьФайлСнимковБыстро
};

// `fill` gets the blank record with identifier, frame number, codes and stand already set.
// Nothing changes unless the outcome is Created.
datacard::NewExamOutcome AddOutsideExamination(const core::AppContext& ctx, const core::StationSettings& settings,
                                               examstore::ExamStore& store, const OutsideExamChoice& choice,
                                               const std::function<void(examstore::ExamRecord&)>& fill,
                                               const OutsideExamHooks& hooks);

}  // namespace dicom
