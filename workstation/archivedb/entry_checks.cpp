/*
 * Judges the text of a date box and answers with a verdict and the text that goes with it. The
 * public checks only choose limits and pass them to one shared rule, which tests for blank, then
 * length, then range. The order matters, because an overlong number is cut before its range is
 * looked at.
 */
#include "workstation/archivedb/entry_checks.h"

#include <cstdlib>
#include <optional>

namespace archivedb {

namespace {

struct Number {
    double value;
    bool whole;
};

// A decimal number with an optional sign and fraction, blanks around it allowed.
std::optional<Number> ReadNumber(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    std::size_t digits = 0;
    bool point = false, fraction = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            ++digits;
            // Only a nonzero decimal makes a number fractional: "12.0" is whole, "12.5" is not.
            if (point && t[i] != '0') fraction = true;
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Turns away a lone sign or point.
    if (digits == 0) return std::nullopt;
    return Number{std::strtod(std::string(t).c_str(), nullptr), !fraction};
}

bool Blank(std::string_view t) { return t.find_first_not_of(' ') == std::string_view::npos; }

EntryCheck Check(std::string_view text, std::size_t maxLength, double low, double high, bool refocusOutside) {
    if (Blank(text)) return {};
    const std::optional<Number> n = ReadNumber(text);
    // Length counts the blanks too, so " 2024" with a limit of 4 is cut to " 202".
    if (n && n->value >= 0 && text.size() > maxLength) return {EntryVerdict::WarnCut, std::string(text.substr(0, maxLength))};
    if (n && n->whole) {
        if (n->value >= low && n->value <= high) return {};
        if (refocusOutside) return {EntryVerdict::WarnRefocus, std::string(text)};
    }
    return {EntryVerdict::WarnEmpty, ""};
}

}  // namespace

EntryCheck CheckYearEntry(std::string_view text, int currentYear, bool leaving) {
    // While typing, "19" must pass as the start of a year; on leaving it is below 1880 and gets
    // the focus back.
    return Check(text, 4, leaving ? 1880 : 1, currentYear, leaving);
}

EntryCheck CheckMonthEntry(std::string_view text, bool leaving) { return Check(text, 2, leaving ? 1 : 0, 12, leaving); }

EntryCheck CheckNumberEntry(std::string_view text, std::size_t maxLength, double low, double high,
                            bool refocusOutside) {
    return Check(text, maxLength, low, high, refocusOutside);
}

}  // namespace archivedb
