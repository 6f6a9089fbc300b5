#pragma once
// The capture station's daily safety copies of the examination list, the dictionaries and
// the index of all archives in <AppPath>\SaveConfig.
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/housekeeping.h"
#include "core/station_settings.h"

namespace shell {

struct SafetyCopy {
    std::string source;
    std::string target;
};

// The copies of a first start at this time, in their order (the archive index only on days
// whose number modulo 3 is 2).
std::vector<SafetyCopy> DailySafetyCopies(const core::AppContext& ctx, const platform::LocalTime& now);

// ЗарезервироватьТекущийExamsDat: once a day ([MAIN] CurDey, CurMonth), not for a physician
// nor for archive data. A copy that fails leaves its target out; the day keys are written
// in any case, so a day gets at most one set.
void ЗарезервироватьТекущийExamsDat(const core::AppContext& ctx, const core::StationSettings& s,
                                    core::DataMode mode);

}  // namespace shell
