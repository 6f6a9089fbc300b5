#pragma once
// Zero-padded numbers and texts cut at their first control character (a character below
// 32 in the single-byte form, in UTF-8 exactly the code points below 32). "Blanks" are
// spaces.
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The decimal text of `n` with zeros in front up to `width` (2 … 7) characters; a number
// with more digits comes back whole, a negative number counts as one digit. Any other
// width gives "".
std::string ZeroPad(std::int16_t n, int width);

// The text up to its first control character, trailing blanks removed.
std::string CutAtControl(std::string_view text);
// CutAtControl, then leading blanks removed too.
std::string TrimAtControl(std::string_view text);
// The text up to its first control character, blanks kept.
std::string CutAtControlUntrimmed(std::string_view text);

}  // namespace core
