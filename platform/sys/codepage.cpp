/*
 * Converts text between UTF-8 and the pages 1251 and 1252, and changes letter case in either form.
 * The slow per-character functions at the top define the mapping; lookup tables for each page are
 * filled from them on first use and then only read. ToAnsi and FromAnsiInto copy leading ASCII
 * unchanged and take the rest through those tables. Case changes of UTF-8 go through MapText,
 * those of single bytes through a 256-entry table.
 */
#include "platform/sys/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Serves two purposes: it marks empty table slots, and DecodeUtf8 returns it for malformed input.
// ByteToCodePoint never returns it, so no byte maps to it.
constexpr char32_t kUndefined = 0xFFFD;

// Bytes 0x80..0xBF of 1251 (C0..FF are U+0410..U+044F); below 0x80 both pages are ASCII.
constexpr std::array<char32_t, 64> kCp1251High = {
    0x0402,     0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC,     0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452,     0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    kUndefined, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0,     0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401,     0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0,     0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451,     0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// Bytes 0x80..0x9F of 1252 (A0..FF are U+00A0..U+00FF).
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC,     kUndefined, 0x201A, 0x0192, 0x201E, 0x2026,     0x2020, 0x2021,      // 80
    0x02C6,     0x2030,     0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,  // 88
    kUndefined, 0x2018,     0x2019, 0x201C, 0x201D, 0x2022,     0x2013, 0x2014,      // 90
    0x02DC,     0x2122,     0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178,      // 98
};

// A byte the code page leaves undefined stands for the control character of its own number
// (U+0098 for 0x98 in 1251), as Windows converts it, so that it survives a round trip.
char32_t ByteToCodePoint(unsigned char b, CodePage cp) {
    if (b < 0x80) return b;
    // In 1251 byte 0xC1 gives U+0411 by arithmetic, while 0xB8 is looked up at index 0x38 and
    // gives U+0451.
    char32_t c = cp == CodePage::Cp1251 ? (b >= 0xC0 ? char32_t(0x0410 + (b - 0xC0)) : kCp1251High[b - 0x80])
                                        : (b >= 0xA0 ? char32_t(b) : kCp1252High[b - 0x80]);
    return c == kUndefined ? char32_t(b) : c;
}

// Reverse lookup; -1 when the code page has no byte for the character.
int CodePointToByte(char32_t c, CodePage cp) {
    if (c < 0x80) return int(c);
    if (c == kUndefined) return -1;  // also marks the tables' empty slots
    // The way back for undefined bytes: U+0098 gives 0x98 in 1251. U+0080 does not pass there, as
    // byte 0x80 means U+0402, and it ends up at -1.
    if (c >= 0x80 && c < 0xA0 && ByteToCodePoint(static_cast<unsigned char>(c), cp) == c) return int(c);
    if (cp == CodePage::Cp1251) {
        if (c >= 0x0410 && c <= 0x044F) return int(0xC0 + (c - 0x0410));
        for (std::size_t i = 0; i < kCp1251High.size(); ++i)
            if (kCp1251High[i] == c) return int(0x80 + i);
        return -1;
    }
    if (c >= 0xA0 && c <= 0xFF) return int(c);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == c) return int(0x80 + i);
    return -1;
}

// One code point from UTF-8 at `pos`; a malformed sequence yields U+FFFD for one byte.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int len = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    // A sequence cut off by the end of the text is malformed; this test also keeps the reads below
    // inside the view.
    if (len == 0 || pos + std::size_t(len) > s.size()) {
        ++pos;
        return kUndefined;
    }
    // Drops the length bits of the lead byte. For D0 90 the mask is 0x1F, which leaves 0x10, and
    // the next byte makes it 0x410.
    char32_t c = b0 & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        unsigned char b = byte(pos + std::size_t(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kUndefined;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Longer forms than needed are refused, such as E0 80 80 for zero, and so are surrogates.
    // Two-byte forms need no test, since their lead bytes start at C2.
    bool overlong = (len == 3 && c < 0x800) || (len == 4 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return kUndefined;
    }
    pos += std::size_t(len);
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

char32_t LowerCodePoint(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c < 0x80) return c;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no small form.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x0410 && c <= 0x042F)) return c + 0x20;
    // This block of Cyrillic lies 0x50 from its small letters, not 0x20: U+0401 becomes U+0451.
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
    switch (c) {
        case 0x0178:
            return 0x00FF;
        case 0x0160:
            return 0x0161;
        case 0x0152:
            return 0x0153;
        case 0x017D:
            return 0x017E;
        case 0x0490:
            return 0x0491;
        default:
            return c;
    }
}

template <typename Map>
std::string MapText(std::string_view utf8, Map map) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t start = pos;
        char32_t c = DecodeUtf8(utf8, pos);
        // Only a malformed byte gives U+FFFD after one step. A genuine U+FFFD takes three bytes
        // and goes on to be mapped.
        if (c == kUndefined && pos == start + 1) {
            out += utf8[start];  // malformed bytes pass through untouched
            continue;
        }
        AppendUtf8(out, map(c));
    }
    return out;
}

using ByteTable = std::array<unsigned char, 256>;

ByteTable MakeUpperTable(CodePage cp) {
    ByteTable t{};
    for (int b = 0; b < 256; ++b) {
        // Goes by way of the code point: in 1251 byte 0xB8 is U+0451, whose capital U+0401 is byte
        // 0xA8.
        int u = CodePointToByte(UpperCodePoint(ByteToCodePoint(static_cast<unsigned char>(b), cp)), cp);
        // A byte whose capital the page lacks stays as it is, so upper-casing never loses a
        // character.
        t[std::size_t(b)] = static_cast<unsigned char>(u < 0 ? b : u);
    }
    return t;
}

const ByteTable& UpperTable(CodePage cp) {
    static const ByteTable t1251 = MakeUpperTable(CodePage::Cp1251);
    static const ByteTable t1252 = MakeUpperTable(CodePage::Cp1252);
    return cp == CodePage::Cp1251 ? t1251 : t1252;
}

// Conversion tables made once from the functions above: one entry a byte for the way in;
// for the way out one a code point below 0x800 and a sorted list of the few above.
struct ConversionTables {
    // Four bytes an entry, though at most three are used, so that FromAnsiInto can copy every
    // entry with one fixed-size move.
    std::array<std::array<char, 4>, 256> utf8{};
    std::array<std::uint8_t, 256> utf8Size{};
    // Signed and wider than a byte, to hold -1 beside the values 0 to 255.
    std::array<std::int16_t, 0x800> byteOf{};
    std::vector<std::pair<char32_t, std::uint8_t>> wideByteOf;
};

ConversionTables MakeConversion(CodePage cp) {
    ConversionTables t;
    for (int b = 0; b < 256; ++b) {
        std::string one;
        const char32_t c = ByteToCodePoint(static_cast<unsigned char>(b), cp);
        AppendUtf8(one, c);
        for (std::size_t i = 0; i < one.size(); ++i) t.utf8[std::size_t(b)][i] = one[i];
        t.utf8Size[std::size_t(b)] = std::uint8_t(one.size());
        if (c >= 0x800) t.wideByteOf.emplace_back(c, std::uint8_t(b));
    }
    for (char32_t c = 0; c < 0x800; ++c) t.byteOf[c] = std::int16_t(CodePointToByte(c, cp));
    // ByteOf searches this list by halving and needs it in order of code point.
    std::sort(t.wideByteOf.begin(), t.wideByteOf.end());
    return t;
}

const ConversionTables& Conversion(CodePage cp) {
    // Built on the first call, after which references into the tables stay valid; the language
    // makes this initialization happen once even with several threads.
    static const ConversionTables t1251 = MakeConversion(CodePage::Cp1251);
    static const ConversionTables t1252 = MakeConversion(CodePage::Cp1252);
    return cp == CodePage::Cp1251 ? t1251 : t1252;
}

int ByteOf(const ConversionTables& t, char32_t c) {
    if (c < 0x800) return t.byteOf[c];
    // Paired with byte 0, the key sorts no later than any entry for `c`, so the search lands on
    // that entry or on the next larger code point.
    auto it = std::lower_bound(t.wideByteOf.begin(), t.wideByteOf.end(), std::make_pair(c, std::uint8_t(0)));
    return it != t.wideByteOf.end() && it->first == c ? int(it->second) : -1;
}

}  // namespace

// Case pairs of the letters the two code pages hold.
char32_t UpperCodePoint(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0x80) return c;
    // The reverse of LowerCodePoint, with the division sign 0xF7 left out. 0xDF and 0xFF are
    // outside the range too: the first stays unchanged, the second has its capital at U+0178
    // below.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x0430 && c <= 0x044F)) return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    switch (c) {
        case 0x00FF:
            return 0x0178;
        case 0x0161:
            return 0x0160;
        case 0x0153:
            return 0x0152;
        case 0x017E:
            return 0x017D;
        case 0x0491:
            return 0x0490;
        default:
            return c;
    }
}

CodePage CodePageForLang(std::string_view langCode) {
    // The length is tested first, so other codes are settled without a conversion; "rus" and "RUS"
    // both pass.
    bool rus = langCode.size() == 3 && UpperText(langCode) == "RUS";
    return rus ? CodePage::Cp1251 : CodePage::Cp1252;
}

std::string ToAnsi(std::string_view utf8, CodePage cp) {
    const ConversionTables& t = Conversion(cp);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t run = AsciiRunLength(utf8.data() + pos, utf8.size() - pos);
        out.append(utf8.data() + pos, run);
        pos += run;
        // DecodeUtf8 must not be called at the end of the text, which a closing ASCII run reaches.
        if (pos == utf8.size()) break;
        const char32_t c = DecodeUtf8(utf8, pos);
        const int b = ByteOf(t, c);
        // A valid character the page lacks gives one '?', however many bytes it had; malformed
        // input gives one for each byte skipped.
        out += b < 0 ? '?' : char(b);
    }
    return out;
}

std::string FromAnsi(std::string_view ansi, CodePage cp) {
    std::string out;
    FromAnsiInto(ansi, cp, out);
    return out;
}

void FromAnsiInto(std::string_view ansi, CodePage cp, std::string& out) {
    const std::size_t ascii = AsciiRunLength(ansi.data(), ansi.size());
    if (ascii == ansi.size()) {
        out.assign(ansi);
        return;
    }
    // Room for the longest form, three bytes a character, and the four bytes every table
    // entry is copied as; the string is cut to what was written.
    const ConversionTables& t = Conversion(cp);
    // The last entry starts at most at ascii + 3 * (n - 1) for n remaining bytes and is copied as
    // four, hence the one extra. A single byte 0xC0 needs 3 + 1 = 4.
    const std::size_t room = ascii + 3 * (ansi.size() - ascii) + 1;
    // Only ever grows here, so a reused string is not refilled when it is already long enough.
    if (out.size() < room) out.resize(room);
    char* at = out.data();
    std::memcpy(at, ansi.data(), ascii);
    at += ascii;
    // Names mix letters and blanks byte by byte: one table step for every byte, ASCII too,
    // keeps the loop free of branches.
    for (std::size_t pos = ascii; pos < ansi.size(); ++pos) {
        const auto b = static_cast<unsigned char>(ansi[pos]);
        // Writes four bytes but moves on by the true size; the next entry overwrites the surplus,
        // and the final resize cuts off the last.
        std::memcpy(at, t.utf8[b].data(), 4);
        at += t.utf8Size[b];
    }
    out.resize(std::size_t(at - out.data()));
}

std::string_view AnsiByteUtf8(unsigned char byte, CodePage cp) {
    // The returned view points into the static table, so it may outlive the call.
    const ConversionTables& t = Conversion(cp);
    return {t.utf8[byte].data(), t.utf8Size[byte]};
}

int AnsiByteOf(char32_t c, CodePage cp) { return ByteOf(Conversion(cp), c); }

std::size_t AsciiRunLength(const char* from, std::size_t limit) {
    std::size_t n = 0;
    // Tests eight bytes at once by their top bits. A word with any bit set ends this loop, and the
    // byte loop below finds the exact place; it also handles a tail of fewer than eight.
    while (n + 8 <= limit) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, since `from + n` need not be aligned.
        std::memcpy(&word, from + n, 8);
        if (word & 0x8080808080808080ull) break;
        n += 8;
    }
    while (n < limit && static_cast<unsigned char>(from[n]) < 0x80) ++n;
    return n;
}

std::string UpperText(std::string_view utf8) { return MapText(utf8, UpperCodePoint); }
std::string LowerText(std::string_view utf8) { return MapText(utf8, LowerCodePoint); }

unsigned char UpperAnsiByte(unsigned char byte, CodePage cp) { return UpperTable(cp)[byte]; }

std::string UpperAnsi(std::string_view ansi, CodePage cp) {
    const ByteTable& t = UpperTable(cp);
    std::string out(ansi);
    // One byte for one byte, so the length and the positions of fixed-width fields stay the same.
    for (char& ch : out) ch = char(t[static_cast<unsigned char>(ch)]);
    return out;
}

}  // namespace platform
