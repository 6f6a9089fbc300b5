/*
 * Decodes UTF-8 one code point at a time and writes each in the bytes of the chosen set, with a
 * question mark where the set has none. NextCodePoint moves the index by at least one byte on
 * every call, which is what ends the loops of EncodeText and CharacterCount.
 */
#include "platform/dicom/charset.h"

#include <cstdint>

namespace platform::dicom {

namespace {

// The next code point of UTF-8 text; a malformed byte is taken as U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow: 0xD0 >> 5 is 6, so one. A continuation byte in
    // this place matches no pattern and gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + std::size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const auto n = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((n & 0xC0) != 0x80) {
            // Steps over the lead byte only, so a good character behind it is kept: 0xD0 0x41
            // gives U+FFFD and then "A".
            ++i;
            return 0xFFFD;
        }
        // Each following byte adds six bits: 0xD0 0x96 gives (0x10 << 6) | 0x16 = 0x416.
        c = (c << 6) | (n & 0x3F);
    }
    i += std::size_t(extra) + 1;
    return c;
}

int CyrillicByte(char32_t c) {
    if (c < 0xA0) return int(c);
    if (c == 0xA0) return 0xA0;
    if (c == 0xAD) return 0xAD;
    if (c == 0x2116) return 0xF0;
    if (c == 0xA7) return 0xFD;
    // The ranges leave out 0x40D, 0x450 and 0x45D, whose computed places 0xAD, 0xF0 and 0xFD
    // belong to the signs handled above. For example, 0x416 becomes 0x416 - 0x40E + 0xAE = 0xB6.
    if (c >= 0x401 && c <= 0x40C) return int(c - 0x401 + 0xA1);
    if (c >= 0x40E && c <= 0x44F) return int(c - 0x40E + 0xAE);
    if (c >= 0x451 && c <= 0x45C) return int(c - 0x451 + 0xF1);
    if (c == 0x45E || c == 0x45F) return int(c - 0x45E + 0xFE);
    return -1;
}

}  // namespace

CharacterSet CharacterSetFromTerm(std::string_view term) {
    while (!term.empty() && term.back() == ' ') term.remove_suffix(1);
    while (!term.empty() && term.front() == ' ') term.remove_prefix(1);
    if (term == "ISO_IR 100") return CharacterSet::Latin1;
    if (term == "ISO_IR 144") return CharacterSet::Cyrillic;
    if (term == "ISO_IR 192") return CharacterSet::Utf8;
    return CharacterSet::Ascii;
}

std::string EncodeText(std::string_view utf8, CharacterSet set) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t c = NextCodePoint(utf8, i);
        int byte = -1;
        switch (set) {
            case CharacterSet::Utf8:
                // U+FFFD can be a real character of the text or the mark of a malformed byte. Only
                // the real one, spelled out in its three bytes, is copied; the other falls through
                // to "?".
                if (c != 0xFFFD || utf8.substr(start, i - start) == "\xEF\xBF\xBD") {
                    out.append(utf8.substr(start, i - start));
                    continue;
                }
                break;
            case CharacterSet::Ascii: byte = c < 0x80 ? int(c) : -1; break;
            case CharacterSet::Latin1: byte = c < 0x100 ? int(c) : -1; break;
            case CharacterSet::Cyrillic: byte = CyrillicByte(c); break;
        }
        out.push_back(byte < 0 ? '?' : char(byte));
    }
    return out;
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++n) NextCodePoint(utf8, i);
    return n;
}

std::string FirstCharacters(std::string_view utf8, std::size_t n) {
    std::size_t count = 0, i = 0;
    // Stops only before a byte that starts a character, so no sequence is cut in two: 0xD0 0x96
    // 0x41 with n = 1 keeps two bytes. Text with fewer characters comes back whole.
    for (; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (count == n) break;
            ++count;
        }
    }
    return std::string(utf8.substr(0, i));
}

}  // namespace platform::dicom
