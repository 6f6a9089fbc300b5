/*
 * Normalises names and numbers and writes export fields in the context's code page. The name
 * functions split a text into UTF-8 characters, so a Cyrillic letter is compared and cased as a
 * unit; CapitalizeWords first tidies blanks and separators and leaves the casing to
 * CapitalizeAfterSeparators. The field writers build the whole field with its ending as UTF-8 and
 * pass it to WriteAnsi, which converts it and writes it at the handle. The caller's order of calls
 * is therefore the column order.
 */
#include "core/text_helpers.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/control_text.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/clock.h"
#include "platform/sys/codepage.h"
#include "platform/sys/numtext.h"

namespace core {

namespace {

// Texts are UTF-8; the routines work character by character.
std::vector<std::string> Chars(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // A character is one byte plus the continuation bytes (10xxxxxx) after it. Even malformed
        // input loses nothing: n starts at 1, so the loop always moves on and the pieces join back
        // to the input.
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string Joined(const std::vector<std::string>& chars) {
    std::string out;
    for (const std::string& c : chars) out += c;
    return out;
}

bool IsSeparator(const std::string& c) { return c == " " || c == "-" || c == "."; }

std::string TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// Collapses every run of `c` into one.
std::vector<std::string> Collapsed(const std::vector<std::string>& chars, const std::string& c) {
    std::vector<std::string> out;
    for (const std::string& ch : chars) {
        if (ch == c && !out.empty() && out.back() == c) continue;
        out.push_back(ch);
    }
    return out;
}

void WriteAnsi(const AppContext& ctx, const std::string& text, int handle) {
    const std::string ansi = platform::ToAnsi(text, ctx.codePage);
    if (!ansi.empty()) platform::FfWrite(handle, ansi.data(), std::int32_t(ansi.size()));
}

// Days since 1899-12-30; for dates before it the fraction still counts forward from midnight.
constexpr double kEpochDay = 25569;    // 1970-01-01
constexpr double kFirstDay = -657434;  // 0100-01-01
constexpr double kLastDay = 2958466;   // 10000-01-01

std::string DateText(double date) {
    // The range check also keeps the casts to integers below within bounds; NaN and infinities
    // give an empty text like 0.
    if (date == 0 || !std::isfinite(date) || date < kFirstDay || date >= kLastDay) return {};
    const double days = std::trunc(date);
    // The fraction is taken without its sign: -1.25 is day -1 (1899-12-29) at 06:00, not 18:00 of
    // the day before.
    const std::int64_t seconds = std::llround(std::fabs(date - days) * 86400.0);
    const std::int64_t ms = (std::int64_t(days) - std::int64_t(kEpochDay)) * 86400000 + seconds * 1000;
    const platform::LocalTime t = platform::EpochMsToLocalTime(ms);
    std::string out = platform::FormatDate(t);
    // A fraction that rounds up to 86400 seconds has already moved the date to the next midnight:
    // 45000.999999 gives 16.03.2023 without a time.
    if (seconds % 86400 != 0) out += " " + platform::FormatTime(t);
    return out;
}

}  // namespace

std::string CapitalizeAfterSeparators(std::string_view text) {
    std::vector<std::string> chars = Chars(text);
    if (chars.empty()) return {};
    if (chars.size() == 1) return platform::UpperText(chars[0]);
    chars = Chars(platform::LowerText(text));
    std::string out = platform::UpperText(chars[0]);
    bool wordStart = false;
    for (std::size_t i = 1; i < chars.size(); ++i) {
        if (IsSeparator(chars[i])) {
            out += chars[i];
            wordStart = true;
        } else if (wordStart) {
            out += platform::UpperText(chars[i]);
            wordStart = false;
        } else {
            out += chars[i];
        }
    }
    return out;
}

std::string CapitalizeWords(std::string_view text) {
    std::vector<std::string> chars = Chars(TrimBlanks(text));
    if (chars.empty()) return {};
    if (chars.size() == 1) return platform::UpperText(chars[0]);
    chars = Collapsed(chars, " ");
    // Dots are cut here but not at the end below, so ".ivanov" loses its dot and "ivanov i..i."
    // keeps the last one.
    std::size_t first = 0;
    while (first < chars.size() && IsSeparator(chars[first])) ++first;
    if (first == chars.size()) return {};
    std::size_t last = chars.size();
    while (last > first && (chars[last - 1] == " " || chars[last - 1] == "-")) --last;
    // Runs are collapsed only after the ends are cut: "i..i." becomes "i.i." and "a -- b" becomes
    // "a - b".
    chars = Collapsed(
        Collapsed({chars.begin() + std::ptrdiff_t(first), chars.begin() + std::ptrdiff_t(last)}, "-"), ".");
    if (chars.size() == 1) return platform::UpperText(chars[0]);

    // An inner hyphen stands between two blanks: "x-y", "x- y" and "x -y" become "x - y".
    std::vector<std::string> spaced;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const bool inner = chars[i] == "-" && i > 0 && i + 1 < chars.size();
        // The condition i > 0 guarantees that spaced already has an element for back(). For "x- y"
        // the left blank is added here, and the right one is not added below because it is there
        // already.
        if (inner && spaced.back() != " ") spaced.push_back(" ");
        spaced.push_back(chars[i]);
        if (inner && chars[i + 1] != " ") spaced.push_back(" ");
    }
    // The text now starts with a non-separator, so its first character is a word start.
    return CapitalizeAfterSeparators(TrimBlanks(Joined(spaced)));
}

std::string CapitalizeWordStarts(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Only leading blanks are dropped; a trailing one stays, as in "oBRIEN Jr. ", so the next
    // letter typed still follows a separator.
    const std::vector<std::string> chars = Chars(text.substr(first));
    if (chars.size() == 1) return platform::UpperText(chars[0]);
    std::string out = chars[0];
    for (std::size_t i = 1; i < chars.size(); ++i) {
        out += IsSeparator(chars[i - 1]) ? platform::UpperText(chars[i]) : chars[i];
    }
    return out;
}

std::string NormalizeNumberText(std::string_view text) {
    // A number beyond the currency range is kept as text.
    if (auto value = platform::ParseCurrency(text)) return platform::FormatCurrency(*value);
    return TrimBlanks(text);
}

std::string ReplaceChar(std::string_view text, std::string_view ch, std::string_view replacement) {
    const std::string cut = TrimAtControl(text);
    if (cut.empty()) return {};
    const std::vector<std::string> target = Chars(ch);
    if (target.size() != 1) return cut;
    std::string out;
    // Whole characters are compared, so a byte inside a Cyrillic letter never matches a one-byte
    // target, and the replacement is not searched again.
    for (const std::string& c : Chars(cut)) out += c == target[0] ? std::string(replacement) : c;
    return out;
}

// The text goes out as given: a separator inside it is not replaced here, unlike in
// WriteSeparatedField.
void WriteTextField(const AppContext& ctx, std::string_view text, std::string_view suffix, int handle) {
    WriteAnsi(ctx, std::string(text) + std::string(suffix), handle);
}

void WriteTextLine(const AppContext& ctx, std::string_view text, std::string_view, int handle) {
    WriteAnsi(ctx, std::string(text) + "\r\n", handle);
}

void WriteSeparatedField(const AppContext& ctx, std::string_view text, std::string_view separator,
                         std::string_view replacement, int handle) {
    // The replacement runs before the separator is appended; the other way round would replace the
    // field's own ending.
    WriteAnsi(ctx, ReplaceChar(text, separator, replacement) + std::string(separator), handle);
}

void WriteSeparatedLastField(const AppContext& ctx, std::string_view text, std::string_view separator,
                             std::string_view replacement, int handle) {
    WriteAnsi(ctx, ReplaceChar(text, separator, replacement) + "\r\n", handle);
}

void WriteDateField(const AppContext& ctx, double date, std::string_view separator, std::string_view,
                    int handle) {
    WriteAnsi(ctx, DateText(date) + std::string(separator), handle);
}

void WriteNumberField(const AppContext& ctx, float value, std::string_view separator, std::string_view,
                      int handle) {
    WriteAnsi(ctx, platform::FormatSingle(value) + std::string(separator), handle);
}

}  // namespace core
