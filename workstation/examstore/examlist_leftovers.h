#pragma once
// What a killed save of this station left in the work folder, removed at the next start.
#include "core/app_context.h"
#include "core/station_settings.h"

namespace examstore {

// The hidden temporaries of the list file, its safety copy and its backup copies that an
// ended process of this computer made, and this station's temporary list file when it
// does not hold a whole list (a save was killed while writing it). Other stations' files
// and a whole temporary list, which the load may still need, stay.
void RemoveLeftoverListTemporaries(const core::AppContext& ctx, const core::StationSettings& settings);

}  // namespace examstore
