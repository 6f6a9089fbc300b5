#pragma once
// What the archive database windows need of the program: its paths and texts, the station's
// settings, and the search state shared by the windows for the whole run.
#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/archivedb/search_criteria.h"

namespace archivedb {

struct ArchiveWindowEnv {
    core::AppContext& ctx;
    const core::StationSettings& settings;
    ArchiveSearchState& state;
};

}  // namespace archivedb
