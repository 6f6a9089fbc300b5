/*
 * Works out a linked slider's new position, widening to 64 bits so that adding or subtracting the
 * gap cannot overflow.
 */
#include "workstation/imagetools/binarisation_link.h"

namespace imagetools {

std::optional<std::int32_t> LinkedThreshold(std::int32_t value, std::int32_t gap, bool lowerMoved, bool linked) {
    if (!linked) return std::nullopt;
    const std::int64_t other = lowerMoved ? std::int64_t(value) + gap : std::int64_t(value) - gap;
    // 900 plus a gap of 200 gives 1100 and returns nothing; exactly 1000 still passes.
    if (other < 0 || other > kThresholdMax) return std::nullopt;
    return std::int32_t(other);
}

}  // namespace imagetools
