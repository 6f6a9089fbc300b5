#pragma once
// The zero-padded numbers of the disc viewer's rows.
#include <cstdint>
#include <string>

namespace discviewer {

// Width 2 to 7, else "". 0 gives `width` zeros; any other value gets zeros in front by
// thresholds: width − 1 up to 9, width − 2 up to 99 … none above 10^(width−1) − 1, so a
// value too wide for its column is written whole and a negative one keeps width − 1 zeros
// before its sign (−5 at width 4 is "000-5").
std::string ZeroPadNumber(std::int64_t value, std::int16_t width);

}  // namespace discviewer
