#include "workstation/examstore/text_field.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace examstore {
namespace {

// One byte's character as UTF-8.
struct Utf8Char {
    char bytes[4];
    std::uint8_t size;
};

struct CodePageTables {
    std::array<Utf8Char, 256> decode;                // byte -> UTF-8
    std::array<std::int16_t, 0x800> encodeTwoByte;   // code point below 0x800 -> byte, or -1
    std::unordered_map<char32_t, char> encodeWider;  // the few characters from 0x800 up
};

char32_t FirstCodePoint(std::string_view utf8) {
    auto b = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(utf8[i])); };
    if (utf8.empty()) return 0xFFFD;
    if (b(0) < 0x80) return b(0);
    if (b(0) >= 0xF0 && utf8.size() >= 4)
        return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    if (b(0) >= 0xE0 && utf8.size() >= 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    if (utf8.size() >= 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    return 0xFFFD;
}

std::string Utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

CodePageTables MakeTables(platform::CodePage cp) {
    CodePageTables t;
    t.encodeTwoByte.fill(-1);
    for (int b = 0; b < 256; ++b) {
        std::string utf8(1, char(b));
        char32_t c = char32_t(b);
        if (b >= 0x80) {
            utf8 = platform::FromAnsi(utf8, cp);
            c = FirstCodePoint(utf8);
            if (c == 0xFFFD) {
                c = char32_t(b);  // undefined in this code page: keep the byte's own number
                utf8 = Utf8Of(c);
            }
            if (c < 0x800) {
                if (t.encodeTwoByte[c] < 0) t.encodeTwoByte[c] = std::int16_t(b);
            } else {
                t.encodeWider.emplace(c, char(b));
            }
        }
        Utf8Char& d = t.decode[std::size_t(b)];
        d.size = std::uint8_t(utf8.size());
        for (std::size_t i = 0; i < utf8.size() && i < sizeof d.bytes; ++i) d.bytes[i] = utf8[i];
    }
    return t;
}

const CodePageTables& TablesFor(platform::CodePage cp) {
    static const CodePageTables k1251 = MakeTables(platform::CodePage::Cp1251);
    static const CodePageTables k1252 = MakeTables(platform::CodePage::Cp1252);
    return cp == platform::CodePage::Cp1251 ? k1251 : k1252;
}

// The byte of a character above 127, '?' when the code page has none.
char EncodeChar(const CodePageTables& t, char32_t c) {
    if (c < 0x80) return '?';  // an overlong form of ASCII is no character of the page
    if (c < 0x800) return t.encodeTwoByte[c] < 0 ? '?' : char(t.encodeTwoByte[c]);
    auto it = t.encodeWider.find(c);
    return it != t.encodeWider.end() ? it->second : '?';
}

// Bytes from `from` that are plain ASCII, at most `limit`.
std::size_t AsciiRun(const char* from, std::size_t limit) {
    std::size_t n = 0;
    while (n + 8 <= limit) {
        std::uint64_t word;
        std::memcpy(&word, from + n, 8);
        if (word & 0x8080808080808080ull) break;
        n += 8;
    }
    while (n < limit && static_cast<unsigned char>(from[n]) < 0x80) ++n;
    return n;
}

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

}  // namespace

void DecodeTextFieldInto(std::string_view ansi, platform::CodePage cp, std::string& out) {
    const CodePageTables& t = TablesFor(cp);
    out.clear();
    for (std::size_t pos = 0; pos < ansi.size();) {
        const std::size_t run = AsciiRun(ansi.data() + pos, ansi.size() - pos);
        out.append(ansi.data() + pos, run);
        pos += run;
        if (pos == ansi.size()) break;
        const Utf8Char& d = t.decode[static_cast<unsigned char>(ansi[pos++])];
        out.append(d.bytes, d.size);
    }
}

std::string DecodeTextField(std::string_view ansi, platform::CodePage cp) {
    std::string out;
    out.reserve(ansi.size());
    DecodeTextFieldInto(ansi, cp, out);
    return out;
}

void EncodeTextField(std::string_view text, std::size_t width, platform::CodePage cp, char* out) {
    const CodePageTables& t = TablesFor(cp);
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size() && n < width;) {
        const std::size_t run = AsciiRun(text.data() + pos, std::min(text.size() - pos, width - n));
        std::memcpy(out + n, text.data() + pos, run);
        n += run;
        pos += run;
        if (pos == text.size() || n == width) break;
        std::size_t len = SequenceLength(static_cast<unsigned char>(text[pos]));
        if (pos + len > text.size()) len = text.size() - pos;
        out[n++] = len > 1 ? EncodeChar(t, FirstCodePoint(text.substr(pos, len))) : '?';
        pos += len;
    }
    if (n < width) std::memset(out + n, ' ', width - n);
}

std::string EncodeTextField(std::string_view text, std::size_t width, platform::CodePage cp) {
    std::string out(width, ' ');
    EncodeTextField(text, width, cp, out.data());
    return out;
}

std::size_t TextLength(std::string_view text) {
    std::size_t n = 0;
    for (char ch : text)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

std::string FitText(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t n = 0;
    std::size_t pos = 0;
    for (; pos < text.size() && n < width; ++n) {
        std::size_t len = SequenceLength(static_cast<unsigned char>(text[pos]));
        if (pos + len > text.size()) len = text.size() - pos;
        pos += len;
    }
    out.assign(text.substr(0, pos));
    out.append(width - n, ' ');
    return out;
}

}  // namespace examstore
