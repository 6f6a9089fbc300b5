/*
 * Compares names by turning UTF-8 into code points and upper-casing each one. FoldName gives the
 * full folded form, while SameNameNoCase answers identical and pure ASCII names without building
 * it.
 */
#include "platform/sys/name_fold.h"

#include "platform/sys/codepage.h"

namespace platform {
namespace {

// One code point from `s` at `pos`; invalid or overlong sequences give 0xDC00 + the byte.
char32_t NextCodePoint(std::string_view s, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 1) {
        ++pos;
        return b0;
    }
    // Bad input consumes one byte only, so decoding resumes at the next: C3 41 gives U+DCC3 and
    // then "A".
    if (len == 0 || pos + len > s.size()) return 0xDC00 + byte(pos++);
    // Masks off the length bits: 0x7F >> 2 leaves the low five bits of a two-byte lead.
    char32_t cp = b0 & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return 0xDC00 + byte(pos++);
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refusing encoded surrogates keeps ED B2 80, which would decode to U+DC80, distinct from a
    // stray byte 80.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xDC00 + byte(pos++);
    pos += len;
    return cp;
}

}  // namespace

std::u32string FoldName(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        out += UpperCodePoint(NextCodePoint(utf8, pos));
    }
    return out;
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
    if (a == b) return true;
    bool ascii = true;
    for (char c : a) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    for (char c : b) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (x >= 'a' && x <= 'z') x -= 32;
            if (y >= 'a' && y <= 'z') y -= 32;
            if (x != y) return false;
        }
        return true;
    }
    return FoldName(a) == FoldName(b);
}

}  // namespace platform
