#include "workstation/acquisition/histogram_window.h"

#include <cmath>

namespace acquisition {

namespace {

// total ÷ divisor held to four decimals, as the running sums are compared with it.
double TailTarget(std::int64_t total, std::int32_t divisor) {
    if (divisor == 0) return 0.0;
    const double scaled = std::nearbyint(static_cast<double>(total) * 10000.0 / divisor);
    return scaled / 10000.0;
}

}  // namespace

void НайтиMinMaxВГистограмме(std::span<const std::int32_t> histogram, std::int32_t& low, std::int32_t& high,
                             std::int32_t lowDivisor, std::int32_t highDivisor) {
    constexpr std::int32_t kBins = 65536;
    low = 0;
    high = kBins - 1;
    if (histogram.size() < static_cast<std::size_t>(kBins)) return;

    std::int64_t total = 0;
    for (std::int32_t i = 0; i < kBins; ++i) total += histogram[i];

    // Single precision running sums: exact for every partial sum of a 2048² image.
    const double lowTarget = TailTarget(total, lowDivisor);
    float sum = 0.0f;
    std::int32_t i = 0;
    while (static_cast<double>(sum) < lowTarget && i < kBins - 1) {
        sum += static_cast<float>(histogram[i]);
        ++i;
    }
    low = i;

    const double highTarget = TailTarget(total, highDivisor);
    sum = 0.0f;
    std::int32_t j = 0;
    while (static_cast<double>(sum) < highTarget && j < kBins - 2) {
        sum += static_cast<float>(histogram[kBins - 2 - j]);
        ++j;
    }
    high = kBins - 2 - j;

    if (high <= low) low = high - 1;
    // A window the display can use: never negative, never empty.
    if (low < 0) low = 0;
    if (high <= low) high = low + 1;
    if (high > kBins - 1) {
        high = kBins - 1;
        low = high - 1;
    }
}

}  // namespace acquisition
