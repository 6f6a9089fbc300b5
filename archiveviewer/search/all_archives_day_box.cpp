/*
 * Checks what is typed into a day box and prepares the warning shown for it. DayBoxCorrection
 * returns a replacement text, or nullopt when nothing has to change; an empty string is a real
 * replacement that clears the box. Lengths are counted in UTF-8 characters, not bytes.
 */
#include "archiveviewer/search/all_archives_day_box.h"

#include <cmath>

#include "core/language.h"
#include "core/utf8_chars.h"
#include "platform/sys/numtext.h"

namespace archiveviewer::search {

namespace {

constexpr std::size_t kWarningWidth = 50;

std::string FirstChars(std::string_view text, std::size_t n) {
    std::string out;
    const std::vector<std::string_view> chars = core::SplitUtf8Chars(text);
    for (std::size_t i = 0; i < n && i < chars.size(); ++i) out += chars[i];
    return out;
}

}  // namespace

std::optional<std::string> DayBoxCorrection(std::string_view text, DayBoxEvent event) {
    // An empty or blank box is a valid state, not a wrong number.
    if (text.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;
    const std::optional<double> value = platform::IsNumeric(text) ? platform::ParseNumber(text) : std::nullopt;
    if (!value || *value < 0) return "";
    // Length is tested before the range, so "456" is first cut to "45" and only the next check
    // clears it as above 31.
    if (core::SplitUtf8Chars(text).size() > 2) return FirstChars(text, 2);
    if (*value != std::floor(*value)) return "";
    // "0" therefore passes while typing and is cleared when the box loses focus.
    const double lowest = event == DayBoxEvent::LostFocus ? 1 : 0;
    if (*value < lowest || *value > 31) return "";
    return std::nullopt;
}

std::string DayBoxWarning(const core::AppContext& ctx) {
    std::string text = FirstChars(core::LangTextNoFallback(ctx, "Form_DataExam", "Mesages", "String2038"), kWarningWidth);
    // FirstChars caps the text at 50 characters, so the subtraction cannot wrap; a text of 12
    // characters gets 38 blanks.
    return text + std::string(kWarningWidth - core::SplitUtf8Chars(text).size(), ' ');
}

}  // namespace archiveviewer::search
