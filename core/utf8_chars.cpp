/*
 * Splits UTF-8 text into characters and builds cut or padded texts by counting those characters
 * instead of bytes. The other functions all go through SplitUtf8Chars, whose views point into the
 * given text, so that text must outlive them.
 */
#include "core/utf8_chars.h"

namespace core {

std::vector<std::string_view> SplitUtf8Chars(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, for example 0xD0 >> 5 is 6 and means two bytes; a stray
        // continuation byte counts alone.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + n > text.size()) n = 1;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                n = 1;
                break;
            }
        }
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::string MidChars(std::string_view text, std::size_t from, std::size_t n) {
    const std::vector<std::string_view> chars = SplitUtf8Chars(text);
    std::string out;
    // The difference i - from cannot wrap because i starts at from, whereas from + n could
    // overflow for a large n.
    for (std::size_t i = from; i < chars.size() && i - from < n; ++i) out += chars[i];
    return out;
}

std::string FixedWidthChars(std::string_view text, std::size_t width) {
    const std::vector<std::string_view> chars = SplitUtf8Chars(text);
    std::string out;
    for (std::size_t i = 0; i < chars.size() && i < width; ++i) out += chars[i];
    if (chars.size() < width) out.append(width - chars.size(), ' ');
    return out;
}

std::string PaddedChars(std::string_view text, std::size_t width) {
    std::string out(text);
    const std::size_t count = SplitUtf8Chars(text).size();
    if (count < width) out.append(width - count, ' ');
    return out;
}

}  // namespace core
