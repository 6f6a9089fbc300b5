/*
 * Counts the zeros down from width − 1 against 9, 99, 999: 42 at width 4 passes only 9, so two
 * stay: "0042".
 */
#include "discviewer/zero_pad_number.h"

namespace discviewer {

std::string ZeroPadNumber(std::int64_t value, std::int16_t width) {
    if (width < 2 || width > 7) return {};
    if (value == 0) return std::string(std::size_t(width), '0');
    int zeros = width - 1;
    for (std::int64_t threshold = 9; zeros > 0 && value > threshold; threshold = threshold * 10 + 9) --zeros;
    return std::string(std::size_t(zeros), '0') + std::to_string(value);
}

}  // namespace discviewer
