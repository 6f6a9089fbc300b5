#include "workstation/examstore/text_field.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace examstore {
namespace {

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

// The byte of a character above 127, '?' when the code page has none.
char EncodeChar(char32_t c, platform::CodePage cp) {
    if (c < 0x80) return '?';  // an overlong form of ASCII is no character of the page
    const int b = platform::AnsiByteOf(c, cp);
    return b < 0 ? '?' : char(b);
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
    // Texts are blank-padded: the plain bytes after the last letter above 127 are copied
    // whole instead of going through the code page byte by byte.
    std::size_t end = ansi.size();
    for (std::uint64_t word; end >= 8; end -= 8) {
        std::memcpy(&word, ansi.data() + end - 8, 8);
        if (word & 0x8080808080808080ull) break;
    }
    while (end > 0 && static_cast<unsigned char>(ansi[end - 1]) < 0x80) --end;
    platform::FromAnsiInto(ansi.substr(0, end), cp, out);
    out.append(ansi.substr(end));
}

std::string DecodeTextField(std::string_view ansi, platform::CodePage cp) {
    std::string out;
    out.reserve(ansi.size());
    DecodeTextFieldInto(ansi, cp, out);
    return out;
}

void EncodeTextField(std::string_view text, std::size_t width, platform::CodePage cp, char* out) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size() && n < width;) {
        const std::size_t run = platform::AsciiRunLength(text.data() + pos, std::min(text.size() - pos, width - n));
        std::memcpy(out + n, text.data() + pos, run);
        n += run;
        pos += run;
        if (pos == text.size() || n == width) break;
        std::size_t len = SequenceLength(static_cast<unsigned char>(text[pos]));
        if (pos + len > text.size()) len = text.size() - pos;
        out[n++] = len > 1 ? EncodeChar(FirstCodePoint(text.substr(pos, len)), cp) : '?';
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
