/*
 * Turns a stored mAs number into the text of the box and the text back into a number. A stored
 * value is either whole mAs or tenths of it, and the flag beside it says which, so the two must
 * travel together. On the way back, the generator setting decides whether the text is read as
 * typed or replaced by the nearest entry of the box's list. The search for that entry compares
 * both sides through the same text reader, where a negative result means no value.
 */
#include "workstation/datacard/mas_text.h"

#include <cctype>
#include <cmath>
#include <algorithm>
#include <optional>

#include "core/control_text.h"
#include "core/utf8_chars.h"
#include "platform/sys/numtext.h"
#include "workstation/datacard/field_checks.h"

namespace datacard {
namespace {

// "<whole>.<digit>": the part before the last two characters numeric, then "." and a digit.
std::optional<std::int32_t> TenthsForm(std::string_view t) {
    // Three characters are the least that fit, so ".5" is refused. "12.5" gives 12 × 10 + 5 = 125;
    // a comma is not accepted here.
    if (t.size() < 3 || t[t.size() - 2] != '.' || !std::isdigit(static_cast<unsigned char>(t.back())))
        return std::nullopt;
    std::string_view whole = t.substr(0, t.size() - 2);
    if (!platform::IsNumeric(whole)) return std::nullopt;
    return WholeNumberOrZero(whole) * 10 + (t.back() - '0');
}

}  // namespace

std::string MasLoadText(std::int32_t mas, std::int32_t tenthsFlag) {
    if (mas == 0) return {};
    if (tenthsFlag == 0) return std::to_string(mas);
    // The remainder takes the sign of the number in C++; without abs, −125 would come out as
    // "-12.-5".
    return std::to_string(mas / 10) + "." + std::to_string(std::abs(mas % 10));
}

double ЧисленноеЗначениеMAS(std::string_view text) {
    const std::string t = core::TrimAtControl(text);
    if (t.empty()) return -1;
    const std::vector<std::string_view> chars = core::SplitUtf8Chars(t);
    const std::size_t n = chars.size();
    if (platform::IsNumeric(t)) {
        bool digitsInside = true;
        // Looks for a separator between the first and last characters. "125" has just digits
        // inside and is parsed as it stands; "2.5" goes on to the split below, so the result does
        // not depend on the local decimal sign.
        for (std::size_t i = 1; i + 1 < n; ++i)
            digitsInside = digitsInside && chars[i].size() == 1 && std::isdigit(static_cast<unsigned char>(chars[i][0]));
        if (n < 3 || digitsInside) return platform::ParseNumber(t).value_or(-1);
    } else if (n < 3) {
        return -1;
    }
    const std::string_view last = chars[n - 1];
    if (last.size() != 1 || !std::isdigit(static_cast<unsigned char>(last[0]))) return -1;
    // Cut at the start of the last but one character, not by bytes, so a separator of several
    // bytes is dropped whole.
    const std::string_view whole(t.data(), static_cast<std::size_t>(chars[n - 2].data() - t.data()));
    const std::optional<double> w = platform::IsNumeric(whole) ? platform::ParseNumber(whole) : std::nullopt;
    if (!w) return -1;
    return platform::RoundHalfEven(*w) + (last[0] - '0') / 10.0;
}

int НайтиБлижайшийИндексMAS(std::string_view text, const std::vector<std::string>& items) {
    // Values carry at most one decimal; in tenths the distances compare exactly.
    auto tenths = [](double v) { return std::llround(std::clamp(v, -1e15, 1e15) * 10); };
    // The clamp in the lambda above keeps value × 10 within 1e16, which fits a long long; llround
    // has no defined result beyond that type.
    const double a = ЧисленноеЗначениеMAS(text);
    if (a < 0) return -1;
    int result = -1;
    long long best = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double b = ЧисленноеЗначениеMAS(items[i]);
        if (b < 0) continue;
        const long long d = std::llabs(tenths(a) - tenths(b));
        // The first readable item is taken whatever its distance, as best holds none yet. For
        // "2.5" against "2.0" and "3.0" both distances are 5 tenths, and <= moves the result to
        // "3.0".
        if (result < 0 || d <= best) {
            result = static_cast<int>(i);
            best = d;
        }
    }
    return result;
}

MasValue MasFromText(std::string_view text, bool setGeneratorStateOn, bool masDivBy10,
                     const std::vector<std::string>& items, MasValue loaded) {
    std::string t(text);
    // What is stored is the list entry, not the typed text. In tenths, entry "12.5" gives 125 and
    // entry "16" gives 160.
    if (setGeneratorStateOn) {
        int i = НайтиБлижайшийИндексMAS(t, items);
        if (i < 0) return {0, masDivBy10 ? 1 : 0};
        const std::string& e = items[static_cast<std::size_t>(i)];
        if (masDivBy10) {
            if (auto v = TenthsForm(e)) return {*v, 1};
            return {WholeNumberOrZero(e) * 10, 1};
        }
        return {WholeNumberOrZero(e), 0};
    }
    if (!masDivBy10) return {platform::IsNumeric(t) ? WholeNumberOrZero(t) : 0, 0};
    // Too short for a digit, point and digit, so it is a whole number or nothing: "16" gives 160,
    // unreadable text 0.
    if (CharCount(t) < 3) return {platform::IsNumeric(t) ? WholeNumberOrZero(t) * 10 : 0, 1};
    if (auto v = TenthsForm(t)) return {*v, 1};
    if (platform::IsNumeric(t)) return {WholeNumberOrZero(t) * 10, 1};
    // Longer text that cannot be read leaves the record's number as it was, rather than clearing
    // it.
    return {loaded.mas, 1};
}

}  // namespace datacard
