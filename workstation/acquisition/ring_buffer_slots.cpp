/*
 * Turns slot numbers into names and paths, and gathers the grab settings into one limit and one
 * flag word.
 */
#include "workstation/acquisition/ring_buffer_slots.h"

#include <algorithm>
#include <cmath>

#include "core/control_text.h"
#include "core/settings_access.h"

namespace acquisition {

std::string RingSlotName(int slot) { return "b" + core::ZeroPad(static_cast<std::int16_t>(slot), 2); }

// Comparing with the generated names refuses "b5", "b16" and any name with a path in it.
bool IsRingSlotName(std::string_view name) {
    for (int i = 0; i < kRingSlots; ++i)
        if (name == RingSlotName(i)) return true;
    return false;
}

std::string RingSlotImagePath(const core::AppContext& ctx, std::string_view name) {
    return ctx.AppPath + "\\RingBuffer\\" + std::string(name) + ".ixo";
}

std::string RingSlotBitmapPath(const core::AppContext& ctx, std::string_view name) {
    return ctx.AppPath + "\\RingBuffer\\" + std::string(name) + ".bmp";
}

// The second remainder handles negative input: -1 gives slot 0, and -5 gives 12 instead of -4.
int NextRingSlot(int selected) { return ((selected + 1) % kRingSlots + kRingSlots) % kRingSlots; }

std::int32_t RingGrabTimeLimit(const core::AppContext& ctx) {
    return std::clamp(core::IniGetInt(ctx, "MAIN", "TimeLimitRingBuffer", 15), 1, 30);
}

// Rotate 1 and MakeDistortion 3 give 1 + 4 + 64 = 69. Only MakeDistortion is capped, and only from
// above; the other values enter the sum as read.
std::int32_t RingGrabPreProcFlags(const core::AppContext& ctx) {
    auto v = [&](const char* key) { return core::IniGetIntSave(ctx, "Preprocessing", key, 0); };
    const std::int32_t rotate = v("Rotate"), flip = v("FlipHor"),
                       distortion = std::min(v("MakeDistortion"), 1), clusters = v("ClustersElimination"),
                       r90 = v("Rotate90"), r270 = v("Rotate270");
    return rotate + 2 * flip + 4 * distortion + 8 * clusters + 16 * r90 + 32 * r270 + 64;
}

std::string PercentTip(double value) {
    return std::to_string(static_cast<long long>(std::nearbyint(value))) + "%";
}

}  // namespace acquisition
