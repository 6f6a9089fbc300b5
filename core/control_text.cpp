/*
 * Pads numbers with zeros and cuts texts at control characters, each trimming function building on
 * the one before.
 */
#include "core/control_text.h"

#include <algorithm>

namespace core {

std::string ZeroPad(std::int16_t n, int width) {
    if (width < 2 || width > 7) return "";
    std::string digits = std::to_string(n);
    // For -42 and width 5 the count is 1, so four zeros precede the sign: "0000-42".
    int count = n < 0 ? 1 : static_cast<int>(digits.size());
    return std::string(static_cast<std::size_t>(std::max(0, width - count)), '0') + digits;
}

std::string CutAtControlUntrimmed(std::string_view text) {
    auto control =
        std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
    return std::string(text.begin(), control);
}

std::string CutAtControl(std::string_view text) {
    std::string s = CutAtControlUntrimmed(text);
    // With blanks only, npos + 1 wraps to 0 and everything is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string TrimAtControl(std::string_view text) {
    std::string s = CutAtControl(text);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

}  // namespace core
