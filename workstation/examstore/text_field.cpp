#include "workstation/examstore/text_field.h"

#include <algorithm>
#include <bit>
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

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

Utf8Table MakeUtf8Table(platform::CodePage cp) {
    Utf8Table t{};
    for (int b = 0; b < 256; ++b) {
        const std::string_view form = platform::AnsiByteUtf8(static_cast<unsigned char>(b), cp);
        std::uint32_t packed = std::uint32_t(form.size()) << 24;
        for (std::size_t i = 0; i < form.size(); ++i)
            packed |= std::uint32_t(static_cast<unsigned char>(form[i])) << (8 * i);
        t.packed[std::size_t(b)] = packed;
        const bool usual = b < 0x80 ? form.size() == 1 : b >= 0xC0 ? form.size() == 2 : form.size() >= 2;
        if (!usual) t.usualLengths = false;
    }
    return t;
}

std::uint64_t Word(const char* at) {
    std::uint64_t w;
    std::memcpy(&w, at, 8);
    return w;
}

std::size_t HighByteCount(std::uint64_t w) {
    return std::size_t((((w & kHighBits) >> 7) * 0x0101010101010101ull) >> 56);
}

// Whether a byte of `w` lies in 0x80 … 0xBF, the only ones whose UTF-8 form may take three
// bytes (the letters above them take two in both code pages).
bool HasLowHighByte(std::uint64_t w) {
    const std::uint64_t x = (w & 0xC0C0C0C0C0C0C0C0ull) ^ kHighBits;  // 0 where the top bits are 10
    return (~(((x & 0x7F7F7F7F7F7F7F7Full) + 0x7F7F7F7F7F7F7F7Full) | x | 0x7F7F7F7F7F7F7F7Full)) != 0;
}

// The UTF-8 length of the first `end` bytes: a word at a time while every byte above 127
// is a letter of two bytes, else byte by byte.
std::size_t Utf8Length(const unsigned char* in, std::size_t end, const Utf8Table& t) {
    std::size_t len = 0, i = 0;
    bool uncertain = !t.usualLengths;
    for (; i + 8 <= end && !uncertain; i += 8) {
        const std::uint64_t w = Word(reinterpret_cast<const char*>(in) + i);
        len += 8 + HighByteCount(w);
        uncertain = HasLowHighByte(w);
    }
    if (uncertain) len = i = 0;
    for (; i < end; ++i) len += t.packed[in[i]] >> 24;
    return len;
}

// Where the bytes end that need the table: after the last one above 127.
std::size_t EndOfHighBytes(std::string_view ansi) {
    std::size_t end = ansi.size();
    for (; end >= 8; end -= 8) {
        const std::uint64_t high = Word(ansi.data() + end - 8) & kHighBits;
        if (high != 0) return end - 8 + std::size_t(63 - std::countl_zero(high)) / 8 + 1;
    }
    while (end > 0 && static_cast<unsigned char>(ansi[end - 1]) < 0x80) --end;
    return end;
}

}  // namespace

const Utf8Table& Utf8TableOf(platform::CodePage cp) {
    static const Utf8Table t1251 = MakeUtf8Table(platform::CodePage::Cp1251);
    static const Utf8Table t1252 = MakeUtf8Table(platform::CodePage::Cp1252);
    return cp == platform::CodePage::Cp1251 ? t1251 : t1252;
}

void DecodeTextFieldInto(std::string_view ansi, const Utf8Table& t, std::string& out) {
    static_assert(std::endian::native == std::endian::little, "a packed form is stored as it lies in memory");
    const auto* in = reinterpret_cast<const unsigned char*>(ansi.data());
    // Texts are blank-padded: the plain bytes after the last letter above 127 are copied
    // whole instead of going through the table byte by byte.
    const std::size_t end = EndOfHighBytes(ansi);
    const std::size_t tail = ansi.size() - end;
    // Sized exactly first, so a string that held a text of the same length (the same
    // record loaded again) keeps its size and storage.
    const std::size_t len = Utf8Length(in, end, t) + tail;
    if (out.size() != len) out.resize(len);
    char* o = out.data();
    // Each form is stored as a whole word; the next form or the tail overwrites what lies
    // past it. The form of the byte at `end` − 1 takes at least two bytes, so a word stays
    // inside the text for every byte but the last two when the tail is shorter than two.
    const std::size_t whole = !t.usualLengths || end == 0 ? 0 : tail >= 2 ? end : end - std::min(end, 2 - tail);
    std::size_t i = 0;
    for (; i < whole; ++i) {
        const std::uint32_t packed = t.packed[in[i]];
        std::memcpy(o, &packed, 4);
        o += packed >> 24;
    }
    for (; i < end; ++i) {
        const std::uint32_t packed = t.packed[in[i]];
        for (std::uint32_t k = 0; k < (packed >> 24); ++k) *o++ = char(packed >> (8 * k));
    }
    std::memcpy(o, ansi.data() + end, tail);
}

void DecodeTextFieldInto(std::string_view ansi, platform::CodePage cp, std::string& out) {
    DecodeTextFieldInto(ansi, Utf8TableOf(cp), out);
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
