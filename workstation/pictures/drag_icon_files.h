#pragma once
// The two files of the program folder from which the drag icons are put together: the
// head of a 32 × 32, 256-colour icon (directory, bitmap header, a grey colour table, 1086
// bytes) and its mask (128 bytes, every pixel shown).
#include <string>

namespace pictures {

std::string IconHeadBytes();  // ico32.beg
std::string IconMaskBytes();  // ico32.end

}  // namespace pictures
