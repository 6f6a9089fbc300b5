#pragma once
// A practice system's GDT request file as the capture station reads it: lines of three
// length digits (the whole line with its CR LF), four field digits, the content and CR LF.
// A file whose lines do not hold to that is no request: a half-written or forged file
// must not become one.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/clock.h"
#include "platform/sys/codepage.h"
#include "workstation/links/request_store.h"

namespace links {

// Larger request files are refused unread.
inline constexpr std::size_t kRequestFileLimit = 64 * 1024;

struct GdtRequestLine {
    std::string field;    // four digits
    std::string content;  // UTF-8
};

// The lines of a request file, or nothing when a line's length digits differ from its byte
// count, its field is not four digits, it holds a control character or lacks its CR LF, or
// the file is empty or too large; `fault` then says why.
std::optional<std::vector<GdtRequestLine>> ParseGdtRequest(std::string_view bytes, platform::CodePage cp,
                                                           std::string* fault = nullptr);

// The value of a search code: a field ("3101"), a field and the four-character sub-code its
// content begins with ("62303104"), or "62288900Code:"; "" when absent. The first matching
// line counts. Not trimmed.
std::string FindRequestField(const std::vector<GdtRequestLine>& lines, std::string_view code);

// The request store's values for a request, in the order of kRequestKeys.
std::array<std::string, kRequestKeys.size()> RequestValues(const std::vector<GdtRequestLine>& lines);

// What the practice system's synchronisation file names of a patient, cut to its widths.
struct GdtSearchTemplate {
    std::string surname, firstName, secondName;  // 30 each
    std::string birthYear;                       // 4
    std::string sex;                             // "2" male, "1" female, "0" otherwise
    std::string patientNumber;                   // 10
};
GdtSearchTemplate SearchTemplateOf(const std::vector<GdtRequestLine>& lines);

}  // namespace links
