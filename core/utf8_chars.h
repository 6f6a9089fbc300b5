#pragma once
// Texts are UTF-8 in memory; "a character" of the stations' single-byte files is one code
// point here.
#include <string_view>
#include <vector>

namespace core {

// The code points of a UTF-8 text as views into it (a malformed byte counts as one).
std::vector<std::string_view> SplitUtf8Chars(std::string_view text);

}  // namespace core
