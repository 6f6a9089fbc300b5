#pragma once
// The test that the image folder still takes a whole image: 9 MiB written into a test file.
#include <cstdint>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/examstore/exam_store.h"

namespace datacard {

// −1 while archive data are shown; 1 on other stations without a test; on station 1 the
// file <WorkPath>\IXO\testwrite.ix_ is made anew, nine blocks of 1 MiB are written, it is
// closed and deleted: 1 when all of that succeeded, else −1.
std::int32_t ПроверкаTestSize(const core::AppContext& ctx, const core::StationSettings& settings,
                              const examstore::ExamStore& store);

}  // namespace datacard
