#pragma once
// The object selection's two linked thresholds: while the link box is checked a moved
// slider takes the other one along at the gap the box was clicked with, as long as the
// other one stays within 0 … 1000; past that the other one stays where it is.
#include <cstdint>
#include <optional>

namespace imagetools {

inline constexpr std::int32_t kThresholdMax = 1000;

// Where the other slider goes when one slider moves to `value` (the lower one when
// `lowerMoved`); nothing when it stays.
std::optional<std::int32_t> LinkedThreshold(std::int32_t value, std::int32_t gap, bool lowerMoved, bool linked);

}  // namespace imagetools
