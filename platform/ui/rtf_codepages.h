#pragma once
// The Windows code pages that RTF font character sets name, for the \'hh bytes of a reader
// and the fallback bytes of the writer. Beside the stations' own 1251 and 1252, reports
// from other installations bring Central European, Greek, Turkish, Baltic and OEM text.
#include <string>
#include <string_view>

namespace platform::rtf {

// The code page of a \fcharset value; `ansiCodePage` (the document's \ansicpg) for the
// default set and for sets without a single-byte page of their own.
int CodePageOfCharset(int charset, int ansiCodePage);

// The \fcharset the writer declares for a station code page (204 for 1251, else 0).
int CharsetOfCodePage(int codePage);

// One byte of `codePage` appended as UTF-8; a byte the page leaves undefined stands for the
// control character of its own number. Unknown code pages read as 1252.
void AppendCodePageByte(unsigned char byte, int codePage, std::string& out);

// The byte of `c` in `codePage`, -1 when the page has none.
int CodePageByteOf(char32_t c, int codePage);

void AppendUtf8(char32_t c, std::string& out);
// The code point at `pos`, advancing it; a malformed byte reads as itself.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace platform::rtf
