/*
 * Takes the exposure list's time format from the main settings; a value outside 0 to 2, such as 5,
 * becomes 0.
 */
#include "workstation/acquisition/xray_state.h"

#include "core/settings_access.h"

namespace acquisition {

void LoadXRaySettings(const core::AppContext& ctx, XRayState& st) {
    const std::int32_t f = core::IniGetInt(ctx, "VIEW", "DD_HHOrMM.dd", 0);
    st.ListTimeFormat = f >= 0 && f <= 2 ? f : 0;
}

}  // namespace acquisition
