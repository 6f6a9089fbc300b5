#pragma once
// Fixed-width text fields of the stored records: one byte a character in the station's
// code page on disk, UTF-8 in memory. Every one of the 256 byte values survives a round
// trip: a byte the code page leaves undefined is held as the C1 control of the same number.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/codepage.h"

namespace examstore {

// The characters of `ansi` as UTF-8 (one character a byte, padding kept).
std::string DecodeTextField(std::string_view ansi, platform::CodePage cp);
// The same into `out`, whose storage is reused.
void DecodeTextFieldInto(std::string_view ansi, platform::CodePage cp, std::string& out);

// The UTF-8 form of every byte of a code page, made once, for decoding many fields: each
// form's bytes from the lowest, its length in the top byte.
struct Utf8Table {
    std::array<std::uint32_t, 256> packed;
    // Plain bytes take one byte, the others at least two and the letters from 0xC0 on two,
    // as in both stations' code pages.
    bool usualLengths = true;
};
const Utf8Table& Utf8TableOf(platform::CodePage cp);
void DecodeTextFieldInto(std::string_view ansi, const Utf8Table& table, std::string& out);

// Writes `text` into exactly `width` bytes at `out`: cut when longer, blank-padded when
// shorter. A character the code page cannot show becomes '?'.
void EncodeTextField(std::string_view text, std::size_t width, platform::CodePage cp, char* out);

// The same as a string of `width` bytes.
std::string EncodeTextField(std::string_view text, std::size_t width, platform::CodePage cp);

// `text` cut or blank-padded to `width` characters (in memory, UTF-8).
std::string FitText(std::string_view text, std::size_t width);

// Number of characters of a UTF-8 text.
std::size_t TextLength(std::string_view text);

}  // namespace examstore
