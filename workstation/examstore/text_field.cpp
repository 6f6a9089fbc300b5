#include "workstation/examstore/text_field.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace examstore {
namespace {

struct CodePageTables {
    std::array<std::string, 256> decode;        // byte -> UTF-8
    std::unordered_map<char32_t, char> encode;  // code point -> byte, for bytes 0x80..0xFF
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
    for (int b = 0; b < 256; ++b) {
        if (b < 0x80) {
            t.decode[b] = std::string(1, char(b));
            continue;
        }
        std::string one(1, char(b));
        std::string utf8 = platform::FromAnsi(one, cp);
        char32_t c = FirstCodePoint(utf8);
        if (c == 0xFFFD) {
            c = char32_t(b);  // undefined in this code page: keep the byte's own number
            utf8 = Utf8Of(c);
        }
        t.decode[b] = utf8;
        t.encode.emplace(c, char(b));
    }
    return t;
}

const CodePageTables& TablesFor(platform::CodePage cp) {
    static const CodePageTables k1251 = MakeTables(platform::CodePage::Cp1251);
    static const CodePageTables k1252 = MakeTables(platform::CodePage::Cp1252);
    return cp == platform::CodePage::Cp1251 ? k1251 : k1252;
}

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

}  // namespace

std::string DecodeTextField(std::string_view ansi, platform::CodePage cp) {
    const CodePageTables& t = TablesFor(cp);
    std::string out;
    out.reserve(ansi.size());
    for (char ch : ansi) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else
            out += t.decode[b];
    }
    return out;
}

void EncodeTextField(std::string_view text, std::size_t width, platform::CodePage cp, char* out) {
    const CodePageTables& t = TablesFor(cp);
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size() && n < width;) {
        auto lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            out[n++] = char(lead);
            ++pos;
            continue;
        }
        std::size_t len = SequenceLength(lead);
        if (pos + len > text.size()) len = text.size() - pos;
        auto it = len > 1 ? t.encode.find(FirstCodePoint(text.substr(pos, len))) : t.encode.end();
        out[n++] = it != t.encode.end() ? it->second : '?';
        pos += len;
    }
    for (; n < width; ++n) out[n] = ' ';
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
