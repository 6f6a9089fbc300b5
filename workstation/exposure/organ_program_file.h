#pragma once
// Organ programs: <AppPath>\Organ\OrganAuto<EE>_<PP>.ini per examination and projection,
// OrganAutoOther.ini for every pair without a file of its own, and the template
// OrganAutoOtherTemp.ini that nothing reads. The file in effect is looked up anew on every
// call, so a file added, removed or edited counts at the next read.
#include <cstdint>
#include <string>

#include "core/app_context.h"

namespace exposure {

struct OrganLookup {
    bool projection4Uses3 = true;  // projection 4 falls back to the file of projection 3
    bool withOther = true;         // OrganAutoOther.ini as the last step
};

std::string OrganFolder(const core::AppContext& ctx);
std::string OrganProgramFileOf(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);

// The first existing file of: the pair's own, (projection 4: projection 3's), projection 1's,
// OrganAutoOther.ini; "" when none exists.
std::string FindOrganProgram(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                             OrganLookup how = {});

// The organ program in effect for the pair, or MainIniPath when it has none.
std::string OrganProgramPath(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);

// Writes OrganAutoOtherTemp.ini with every key of an organ program and its default, unless
// the file exists (whatever it holds). Failures are not reported.
void CreateOrganTemplate(const core::AppContext& ctx);

}  // namespace exposure
