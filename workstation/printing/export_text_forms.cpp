/*
 * Turns raw record texts into the forms an export cell takes: cleaned upper-case text, a sex
 * letter, a width-limited field, a calendar day or a clock time. The functions share no state and
 * can be called in any order. Input of the wrong form gives an empty text or the zero date, while
 * the two upper-casing functions give a single blank for nothing.
 */
#include "workstation/printing/export_text_forms.h"

#include "core/control_text.h"
#include "core/utf8_chars.h"
#include "platform/sys/codepage.h"
#include "platform/sys/numtext.h"

namespace printing {

namespace {

// The result is a view into the caller's text. The cast to unsigned keeps UTF-8 bytes of 128 and
// above from comparing as negative and ending the text early.
std::string_view UpToControl(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) < 32) return text.substr(0, i);
    return text;
}

std::string_view TrimBlanks(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

std::string OrBlank(std::string text) { return text.empty() ? std::string(" ") : text; }

bool AllDigits(std::string_view t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string CutAtControlEscapeQuote(std::string_view text) {
    std::string out;
    for (char c : UpToControl(text)) {
        if (c == '\'') out += "``";
        else out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// TrimBlanks returns a view of a temporary string that lives until this whole expression ends;
// keeping that view in a variable would leave it dangling.
std::string UpperCleanOrBlank(std::string_view text) {
    return OrBlank(platform::UpperText(TrimBlanks(CutAtControlEscapeQuote(text))));
}

std::string UpperTrimAtControlOrBlank(std::string_view text) {
    return OrBlank(platform::UpperText(core::TrimAtControl(text)));
}

std::string SexCodeToLetter(std::int32_t code) {
    switch (code) {
        case 0: return "O";
        case 1: return "F";
        case 2: return "M";
        default: return "";
    }
}

// The width counts characters, so non-ASCII text goes through MidChars, as a cut by bytes could
// split a letter. Blanks go after the cut: "AB  CD" at width 4 gives "AB".
std::string FixedText(std::string_view value, std::size_t width) {
    // Plain ASCII, the common case, is cut by bytes.
    std::string out = platform::AsciiRunLength(value.data(), value.size()) == value.size()
                          ? std::string(value.substr(0, width))
                          : core::MidChars(value, 0, width);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The digit check comes first so that std::stoi cannot throw. "29022023" gives the zero date,
// "29022024" the day 2024, 2, 29.
ExportDate DateFromDdMmYyyy(std::string_view text) {
    if (text.size() != 8 || !AllDigits(text)) return {};
    const int day = std::stoi(std::string(text.substr(0, 2)));
    const int month = std::stoi(std::string(text.substr(2, 2)));
    const int year = std::stoi(std::string(text.substr(4, 4)));
    // The engine's dates run from the year 100 to 9999.
    if (year < 100 || month < 1 || month > 12 || day < 1) return {};
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day > last) return {};
    return {year, month, day};
}

std::string HourMinuteText(std::string_view hhmm) {
    if (!platform::IsNumeric(hhmm)) return "";
    return core::MidChars(hhmm, 0, 2) + ":" + core::MidChars(hhmm, 2, 2) + ":00.00";
}

// "14253007" gives "14:25:30.07".
std::string TimeOfDayText(std::string_view t) {
    if (!platform::IsNumeric(t)) return "";
    return core::MidChars(t, 0, 2) + ":" + core::MidChars(t, 2, 2) + ":" + core::MidChars(t, 4, 2) + "." + core::MidChars(t, 6, 2);
}

}  // namespace printing
