#pragma once
// The font menus of the rich-text editors: face "Arial" with a Windows character set on
// each selected character, everything else of the character kept.
#include <QTextFormat>
#include <cstdint>

#include "platform/ui/rtf_qt.h"

class QTextEdit;

namespace core {

// The character set (the RTF \fcharset value: 0, 161, 162, 186, 204, 255 …) of a character,
// kept as an int property of its QTextCharFormat.
inline constexpr int kCharSetProperty = platform::ui::kCharSetProperty;

// Sets face and character set on every character of the selection, one at a time, keeping
// its size, style and colour; the selection is put back as it was. An empty selection
// changes nothing.
void RichSetFontEachChar(QTextEdit& box, std::uint8_t charSet);

}  // namespace core
