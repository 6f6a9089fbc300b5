#pragma once
// Texts of a data set go out in the character set it declares: ISO_IR 100 (Latin-1),
// ISO_IR 144 (Latin/Cyrillic), ISO_IR 192 (UTF-8), ISO_IR 6 or none (plain ASCII). A
// character the set cannot show becomes "?".
#include <string>
#include <string_view>

namespace platform::dicom {

enum class CharacterSet { Ascii, Latin1, Cyrillic, Utf8 };

// The set named by a Specific Character Set value; an unknown name gives ASCII, so that
// nothing is sent that a reader would decode wrongly.
CharacterSet CharacterSetFromTerm(std::string_view term);

// UTF-8 text in the bytes of the set.
std::string EncodeText(std::string_view utf8, CharacterSet set);

// Characters of UTF-8 text (malformed bytes count one each).
std::size_t CharacterCount(std::string_view utf8);
// The first `n` characters of UTF-8 text.
std::string FirstCharacters(std::string_view utf8, std::size_t n);

}  // namespace platform::dicom
