#pragma once
// Texts are UTF-8 in memory; "a character" of the stations' single-byte files is one code
// point here.
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The code points of a UTF-8 text as views into it (a malformed byte counts as one).
std::vector<std::string_view> SplitUtf8Chars(std::string_view text);

// The `n` characters of a text from character `from` (0-based), fewer where it ends.
std::string MidChars(std::string_view text, std::size_t from, std::size_t n);

// A text cut or padded with blanks to `width` characters (a fixed-width field).
std::string FixedWidthChars(std::string_view text, std::size_t width);

// A text padded with blanks to at least `width` characters; a longer one is kept whole.
std::string PaddedChars(std::string_view text, std::size_t width);

}  // namespace core
