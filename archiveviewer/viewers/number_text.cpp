/*
 * Parses an unsigned decimal by splitting it at the first separator and adding the two digit runs.
 * Signs, exponents and inner blanks are refused, and the output is written only once the whole
 * text has passed.
 */
#include "archiveviewer/viewers/number_text.h"

#include <cmath>

namespace viewers {

namespace {

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Adds up in double, so a long digit run loses precision instead of overflowing an integer.
double DigitsValue(std::string_view s) {
    double v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

}  // namespace

std::int32_t НайтиЧисло(std::string_view text, double& number) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return -1;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const auto separator = text.find_first_of(".,");
    if (separator == std::string_view::npos) {
        if (!AllDigits(text)) return -1;
        number = DigitsValue(text);
        return 1;
    }
    const std::string_view whole = text.substr(0, separator), fraction = text.substr(separator + 1);
    if (!AllDigits(whole) || !AllDigits(fraction)) return -1;  // also a second separator
    // " 3,25 " becomes 3 + 25 / 10^2 = 3.25. Both sides need digits, so ".5" and "5." have already
    // been refused.
    number = DigitsValue(whole) + DigitsValue(fraction) / std::pow(10.0, double(fraction.size()));
    return 1;
}

}  // namespace viewers
