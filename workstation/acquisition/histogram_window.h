#pragma once
// Display window limits from the tails of a 65536-bin histogram: the low limit lies where
// 1/lowDivisor of all pixels is below it, the high limit where 1/highDivisor of them (the
// saturated bin 65535 never counted) is above it.
#include <cstdint>
#include <span>

namespace acquisition {

// `histogram` holds 65536 bins. The limits always come out as 0 ≤ low < high ≤ 65535, also
// for empty or single-valued histograms.
void НайтиMinMaxВГистограмме(std::span<const std::int32_t> histogram, std::int32_t& low, std::int32_t& high,
                             std::int32_t lowDivisor, std::int32_t highDivisor);

}  // namespace acquisition
