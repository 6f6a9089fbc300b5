/*
 * Judges the texts of the card's boxes and returns verdicts, message keys and focus targets; it
 * changes no control itself. Date and time boxes share one table of limits and one Check, which is
 * looser while typing than on leaving. CheckSaveData looks at the boxes together before storing,
 * since each can pass alone and still not fit the others. Lengths are counted in UTF-8 characters,
 * not bytes.
 */
#include "workstation/datacard/field_checks.h"

#include <cmath>

#include "core/control_text.h"
#include "platform/sys/codepage.h"
#include "platform/sys/numtext.h"

namespace datacard {
namespace {

using platform::ui::MsgIcon;

struct FieldRule {
    std::size_t digits;
    int typingMin, typingMax;  // max −1: the current year
    int leaveMin, leaveMax;    // leaveMin −1: no check on leaving
    std::string_view key;
};

FieldRule RuleOf(DateField f) {
    switch (f) {
        case DateField::Day:
            return {2, 0, 31, 1, 31, "String2038"};
        case DateField::Month:
            return {2, 0, 12, 1, 12, "String2028"};
        case DateField::Year:
            return {4, 1, -1, 1900, -1, "String2007"};
        case DateField::Hour:
            return {2, 0, 23, -1, 0, "String2037"};
        case DateField::Minute:
            return {2, 0, 59, -1, 0, "String2029"};
    }
    return {};
}

std::string Trimmed(std::string_view text) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = text.find_last_not_of(' ');
    return std::string(text.substr(b, e - b + 1));
}

// The order matters: blank passes, a text that is negative or no number is refused, then come
// length, fraction and range. With length before range, "123" in the day box is cut to "12"
// instead of being emptied.
FieldVerdict Check(DateField f, std::string_view text, int currentYear, bool leaving) {
    FieldRule rule = RuleOf(f);
    if (Trimmed(text).empty()) return {};
    std::optional<double> v = platform::ParseNumber(text);
    if (!v || *v < 0) return {FieldVerdict::Refuse, {}};
    if (CharCount(text) > rule.digits) return {FieldVerdict::Cut, FirstChars(text, rule.digits)};
    double whole = platform::RoundHalfEven(*v);
    if (whole != *v) return {FieldVerdict::Refuse, {}};
    int lo = leaving ? rule.leaveMin : rule.typingMin;
    int hi = leaving ? rule.leaveMax : rule.typingMax;
    // A limit of −1 stands for the current year, so a year in the future is refused.
    if (hi < 0) hi = currentYear;
    if (whole < lo || whole > hi) {
        // "19" passes while a year is typed, since typing starts at 1, but on leaving it lies
        // below 1900; the text is kept so that it can be completed.
        if (leaving && f == DateField::Year) return {FieldVerdict::RefuseKeep, std::string(text)};
        return {FieldVerdict::Refuse, {}};
    }
    return {FieldVerdict::Pass, std::string(text)};
}

bool Blank(std::string_view text) { return Trimmed(text).empty(); }

}  // namespace

std::string_view DateFieldMessageKey(DateField f) { return RuleOf(f).key; }

FieldVerdict CheckDateFieldChange(DateField f, std::string_view text, int currentYear) {
    FieldVerdict v = Check(f, text, currentYear, false);
    if (v.kind == FieldVerdict::Pass) v.text = std::string(text);
    return v;
}

FieldVerdict CheckDateFieldLeave(DateField f, std::string_view text, int currentYear) {
    if (RuleOf(f).leaveMin < 0) return {FieldVerdict::Pass, std::string(text)};
    FieldVerdict v = Check(f, text, currentYear, true);
    if (v.kind == FieldVerdict::Pass) v.text = std::string(text);
    return v;
}

SaveCheckResult CheckSaveData(const SaveCheckInput& in) {
    auto fail = [](std::string key, MsgIcon icon, SaveCheckResult::Focus focus) {
        SaveCheckResult r;
        r.ok = false;
        r.messageKey = std::move(key);
        r.icon = icon;
        r.focus = focus;
        return r;
    };
    using Focus = SaveCheckResult::Focus;
    // Both years are judged before either date's completeness, and the first failure ends the
    // check, so the result carries one message.
    for (int row = 0; row < 2; ++row) {
        Focus focus = row == 0 ? Focus::Year0 : Focus::Year1;
        const std::string& y = in.year[row];
        if (auto v = platform::ParseNumber(y)) {
            double whole = platform::RoundHalfEven(*v);
            if (whole < 1900 || whole > in.currentYear) return fail("String2007", MsgIcon::Critical, focus);
        } else if (!Blank(y)) {
            return fail("String2007", MsgIcon::Critical, focus);
        }
    }
    for (int row = 0; row < 2; ++row) {
        Focus focus = row == 0 ? Focus::Year0 : Focus::Year1;
        bool d = !Blank(in.day[row]), m = !Blank(in.month[row]);
        // Without a year, day and month must be blank too; with a year, both or neither: 1960
        // alone is good, 1960 with a month but no day is not.
        bool good = Blank(in.year[row]) ? (!d && !m) : (d == m);
        if (!good) return fail("String2008", MsgIcon::Critical, focus);
    }
    if (Blank(in.hour) != Blank(in.minute)) return fail("String2009", MsgIcon::Critical, Focus::Hour);

    std::string kv = Trimmed(in.kv);
    if (kv.empty()) return {};
    std::optional<double> v = platform::ParseNumber(kv);
    // Without its outer blanks the text may have at most three characters, so "70" passes while
    // "0070" and "70.5" do not.
    bool good = v && *v == std::floor(*v) && *v >= 40 && *v <= 150 && CharCount(kv) <= 3;
    if (good) return {};
    SaveCheckResult r = fail("String2004", MsgIcon::Warning, Focus::None);
    r.kvInvalid = true;
    return r;
}

std::int32_t f_PatientDataCheck(std::int32_t checkType, const PatientFields& p) {
    if (checkType == 0) return 1;
    if (Blank(p.surname) || Blank(p.firstName) || Blank(p.birthYear) || p.sexUnknownTicked) return -1;
    // Type 2 adds the second name, type 3 the day and month of birth, type 4 both; any other
    // non-zero type asks only for the basic fields.
    bool needSecond = checkType == 2 || checkType == 4;
    bool needDayMonth = checkType == 3 || checkType == 4;
    if (needSecond && Blank(p.secondName)) return -1;
    if (needDayMonth && (Blank(p.birthDay) || Blank(p.birthMonth))) return -1;
    return 1;
}

bool ГласнаяКонцаИмениЛат_Женщина(std::string_view text) { return platform::UpperText(text) == "A"; }

namespace {

// The last `n` characters of a UTF-8 text.
std::string LastChars(std::string_view text, std::size_t n) {
    std::size_t count = CharCount(text);
    if (count <= n) return std::string(text);
    std::size_t skip = count - n, i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so the cut falls on a character's first
        // byte: "Иванович" has 8 characters, skip is 6, and the copy starts at byte 12 with "ич".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == skip) break;
            ++seen;
        }
    }
    return std::string(text.substr(i));
}

}  // namespace

int GuessSexFromFirstName(std::string_view text) {
    if (CharCount(text) <= 2) return 0;
    return ГласнаяКонцаИмениЛат_Женщина(LastChars(Trimmed(text), 1)) ? 1 : 0;
}

int GuessSexFromSecondName(std::string_view text) {
    if (CharCount(text) <= 2) return 0;
    // "Петровна" gives "НА" and so 1; an ending other than these two gives no guess.
    std::string end = platform::UpperText(LastChars(Trimmed(text), 2));
    if (end == "ИЧ") return 2;
    if (end == "НА") return 1;
    return 0;
}

std::int32_t WholeNumberOrZero(std::string_view text) {
    std::optional<double> v = platform::ParseNumber(text);
    if (!v) return 0;
    double whole = platform::RoundHalfEven(*v);
    // Tested before the cast, because converting a double outside the target's range is undefined
    // in C++.
    if (whole < -2147483648.0 || whole > 2147483647.0) return 0;
    return static_cast<std::int32_t>(whole);
}

std::string PairText(std::string_view pair) {
    const std::string t = core::TrimAtControl(pair);
    // Without this test letters would count as 0 and be shown as "00".
    if (!platform::IsNumeric(t)) return {};
    return core::ZeroPad(static_cast<std::int16_t>(WholeNumberOrZero(t)), 2);
}

std::size_t CharCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string FirstChars(std::string_view text, std::size_t n) {
    std::size_t seen = 0, i = 0;
    for (; i < text.size(); ++i) {
        // Stops at the first byte of character n, so no character is cut in half; a shorter text
        // comes back whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == n) break;
            ++seen;
        }
    }
    return std::string(text.substr(0, i));
}

}  // namespace datacard
