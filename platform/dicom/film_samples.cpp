/*
 * Maps raw samples to film levels through a lookup table: values at or below the low bound become
 * 0, those at or above the high bound kFilmWhite, with a linear spread between them.
 */
#include "platform/dicom/print_client.h"

#include <algorithm>
#include <cmath>

namespace platform::dicom {

std::vector<std::uint16_t> FilmSamples(const std::vector<std::uint16_t>& samples, double low, double high,
                                       bool inverted) {
    // Written as a negation so that a NaN bound also falls back; equal bounds would divide by zero
    // below.
    if (!(high > low)) {
        low = 1000;
        high = 16000;
    }
    // One table for the 65536 sample values: the film is millions of samples.
    std::vector<std::uint16_t> table(65536);
    for (std::size_t v = 0; v < table.size(); ++v) {
        // With 1000 and 16000, sample 8500 gives 7500 / 15000, half of kFilmWhite.
        const double shown = std::clamp((double(v) - low) * kFilmWhite / (high - low), 0.0, double(kFilmWhite));
        const auto level = std::uint16_t(std::lround(shown));
        table[v] = inverted ? std::uint16_t(kFilmWhite - level) : level;
    }
    std::vector<std::uint16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [&](std::uint16_t s) { return table[s]; });
    return out;
}

}  // namespace platform::dicom
