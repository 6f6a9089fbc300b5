#pragma once
// Single-byte code pages of the stations' files. Texts are UTF-8 in memory and
// code page 1251 (Russian) or 1252 on disk; conversion happens at the boundary.
#include <string>
#include <string_view>

namespace platform {

enum class CodePage { Cp1251, Cp1252 };

// The code page of a language's own files (the language files, an installation in that
// language): 1251 when the code is "Rus" in any letter case, else 1252. Stored data are
// read in the station's code page (station_codepage.h), never in this one.
CodePage CodePageForLang(std::string_view langCode);

// UTF-8 to single-byte text; a character the code page lacks becomes '?'.
std::string ToAnsi(std::string_view utf8, CodePage cp);
// Single-byte text to UTF-8; a byte the code page leaves undefined becomes the control
// character of its own number (0x98 in 1251 is U+0098), which ToAnsi turns back into it.
std::string FromAnsi(std::string_view ansi, CodePage cp);
// The same into `out`, reusing its storage.
void FromAnsiInto(std::string_view ansi, CodePage cp, std::string& out);

// One character at a time, for codecs of fixed-width fields, from tables made once: the
// UTF-8 form of a byte (1 to 3 bytes), and the byte of a code point, -1 when the code page
// has none.
std::string_view AnsiByteUtf8(unsigned char byte, CodePage cp);
int AnsiByteOf(char32_t c, CodePage cp);

// The number of bytes at `from`, at most `limit`, that are plain ASCII (below 128): the
// runs every conversion copies unchanged.
std::size_t AsciiRunLength(const char* from, std::size_t limit);

// The upper case of one Latin or Cyrillic letter; any other character unchanged.
char32_t UpperCodePoint(char32_t c);

// Upper and lower case of Latin and Cyrillic text (UTF-8 in, UTF-8 out).
std::string UpperText(std::string_view utf8);
std::string LowerText(std::string_view utf8);

// Upper case of single-byte text in its own code page (the keys that databases and
// the ini names compare).
std::string UpperAnsi(std::string_view ansi, CodePage cp);
unsigned char UpperAnsiByte(unsigned char byte, CodePage cp);

}  // namespace platform
