#pragma once
// Merging the physicians' analysis results (Physdat\<ExamId>.psd) into the records and
// rewriting the list file.
#include <cstdint>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/examstore/exam_store.h"

namespace examstore {

// 1 when the list was rewritten and every result file present was taken; −1 when a result
// file could not be read or was refused (not 38 bytes, values out of range; logged and
// left on disk), or when the list could not be written (the old list then stays). With
// archive data shown or on a physician console: 1 at once, nothing written.
std::int32_t ИзменитьФайлСнимковПоPhysDat(const core::AppContext& ctx, const core::StationSettings& settings,
                                          ExamStore& store);

}  // namespace examstore
