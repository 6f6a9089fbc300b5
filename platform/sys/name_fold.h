#pragma once
// Letter case of file names. Names on disk are UTF-8; Windows finds a file whatever case
// its name is spelt in, Latin and Cyrillic alike, and so do the lookups built on this.
#include <string>
#include <string_view>

namespace platform {

// The name as upper-case code points. A byte that is no valid UTF-8 stays a code point of
// its own (U+DC80 … U+DCFF), so two names that differ in such bytes never compare equal.
std::u32string FoldName(std::string_view utf8);

bool SameNameNoCase(std::string_view a, std::string_view b);

}  // namespace platform
