#pragma once
// GDT lines and records as the practice system reads them: "<length><field><content>" CR LF,
// one byte a character in the station's code page, the whole record's byte count in its
// 8100 line.
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/codepage.h"

namespace links {

struct GdtLine {
    std::string field;    // four digits
    std::string content;  // UTF-8
};

// A content keeps three length digits: longer ones are cut.
inline constexpr std::size_t kGdtContentLimit = 990;
// Four digits of record length.
inline constexpr std::size_t kGdtRecordLimit = 9999;

// One line in code-page bytes. A character the code page lacks becomes '?', a control
// character a blank, so that no content can end its line early or forge another field.
std::string GdtLineText(std::string_view field, std::string_view content, platform::CodePage cp);

// The lines joined, every 8100 line holding "0" and the four-digit byte count of the whole
// record. Empty when the record would not fit its four digits.
std::string GdtRecordText(const std::vector<GdtLine>& lines, platform::CodePage cp);

}  // namespace links
