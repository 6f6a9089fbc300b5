/*
 * Rewrites a typed value into the text its value representation allows, or refuses it with a code.
 * ValueForVr is the entry: it trims the text, clears the output and picks one converter by
 * representation. The converters for several values split at the backslash, check each part and
 * join the results again. They share no state, and a refused call may leave part of a value in the
 * output, so callers must look at the code before they use the text.
 */
#include <cmath>
#include "platform/dicom/value_forms.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/dicom/charset.h"
#include "platform/dicom/uid.h"

namespace platform::dicom {

namespace {

constexpr std::uint32_t kPatientOrientation = 0x00200020;

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Empty parts are kept: "1\\2" with two backslashes gives "1", "" and "2", and an empty text gives
// one empty part. The number converters rely on this to refuse a gap in a list.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Callers check for digits and a length of at most two first, so the conversion can neither fail
// nor overflow.
int Number(std::string_view s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::string Pad2(std::string_view s) { return s.size() == 1 ? "0" + std::string(s) : std::string(s); }

std::int32_t Date(std::string_view t, std::string& out) {
    std::string_view y, m, d;
    if (AllDigits(t) && t.size() == 8) {
        y = t.substr(0, 4), m = t.substr(4, 2), d = t.substr(6, 2);
    } else {
        // The separator decides the order: 3/7/2024 has the month first and 7.3.2024 the day
        // first, and both give 20240307. A text with neither separator, such as 2024-03-07, stays
        // in one part and is refused.
        const char sep = t.find('/') != std::string_view::npos ? '/' : '.';
        const auto p = Split(t, sep);
        if (p.size() != 3) return kMalformedValue;
        if (sep == '/') m = p[0], d = p[1], y = p[2];
        else d = p[0], m = p[1], y = p[2];
    }
    if (!AllDigits(y) || y.size() != 4 || !AllDigits(m) || m.size() > 2 || !AllDigits(d) || d.size() > 2)
        return kMalformedValue;
    // The eight-digit form passes through these checks too, so 20241301 is refused for its month
    // 13.
    if (Number(m) < 1 || Number(m) > 12 || Number(d) < 1 || Number(d) > 31) return kMalformedValue;
    out = std::string(y) + Pad2(m) + Pad2(d);
    return kValueAccepted;
}

std::int32_t Time(std::string_view t, std::string& out) {
    std::string_view fraction;
    std::vector<std::string_view> p;
    if (t.find(':') != std::string_view::npos) {
        p = Split(t, ':');
        // The fraction may follow a point or a third colon: 9:05:07.25 and 9:05:07:25 both become
        // 090507.25. With only hours and minutes there is no place for a fraction, and 9:05
        // becomes 0905.
        if (p.size() == 3) {
            const std::size_t dot = p[2].find('.');
            if (dot != std::string_view::npos) fraction = p[2].substr(dot + 1), p[2] = p[2].substr(0, dot);
        } else if (p.size() == 4) {
            fraction = p[3];
            p.pop_back();
        } else if (p.size() != 2) {
            return kMalformedValue;
        }
    } else {
        std::string_view whole = t;
        const std::size_t dot = t.find('.');
        if (dot != std::string_view::npos) whole = t.substr(0, dot), fraction = t.substr(dot + 1);
        // Without colons each component needs both digits, as nothing else marks where one ends.
        // The limit of six also keeps p at three parts, the length of kLimits.
        if (!AllDigits(whole) || whole.size() % 2 != 0 || whole.size() > 6) return kMalformedValue;
        for (std::size_t i = 0; i < whole.size(); i += 2) p.push_back(whole.substr(i, 2));
        // A fraction belongs to the seconds, so 0905.5 is refused while 090507.5 is accepted.
        if (!fraction.empty() && p.size() != 3) return kMalformedValue;
    }
    static constexpr int kLimits[3] = {24, 60, 60};
    out.clear();
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (!AllDigits(p[i]) || p[i].size() > 2 || Number(p[i]) >= kLimits[i]) return kMalformedValue;
        out += Pad2(p[i]);
    }
    if (!fraction.empty()) {
        if (!AllDigits(fraction) || fraction.size() > 6) return kMalformedValue;
        out += "." + std::string(fraction);
    }
    return kValueAccepted;
}

// A decimal number as DICOM writes one: sign, digits, point, exponent; no hex, no infinity.
bool PlainNumber(const std::string& s) {
    // This closes what strtod would take beyond a decimal number, such as "inf", "nan" or "0x1F".
    // It checks only the characters; the callers find a wrong order, as in "1-2", by testing that
    // strtod read to the end.
    if (s.empty() || s.find_first_not_of("+-0123456789.eE") != std::string::npos) return false;
    return s.find_first_of("0123456789") != std::string::npos;
}

std::int32_t DecimalString(std::string_view t, std::string& out) {
    out.clear();
    for (std::string_view v : Split(t, '\\')) {
        std::string s(Trim(v));
        for (char& c : s)
            if (c == ',') c = '.';
        char* end = nullptr;
        // strtod reports a value out of range only through errno and never clears it, so an old
        // error would otherwise refuse a good number.
        errno = 0;
        const double d = std::strtod(s.c_str(), &end);
        if (!PlainNumber(s) || end != s.c_str() + s.size() || errno == ERANGE) return kMalformedValue;
        if (s.size() > 16) {
            char buf[32];
            // A number over 16 characters loses digits until it fits, since sign, point and
            // exponent take room as well. For -1.23456789012345678, 15 digits still give 17
            // characters, and 14 give -1.2345678901235, which is 16.
            for (int digits = 15; digits > 0; --digits) {
                std::snprintf(buf, sizeof buf, "%.*g", digits, d);
                if (std::string_view(buf).size() <= 16) break;
            }
            s = buf;
        }
        if (!out.empty()) out += '\\';
        out += s;
    }
    return kValueAccepted;
}

std::int32_t IntegerString(std::string_view t, std::string& out) {
    out.clear();
    for (std::string_view v : Split(t, '\\')) {
        v = Trim(v);
        std::string_view digits = v;
        if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
        // The length is limited before the conversion, so twelve characters cannot overflow a long
        // long and the range test below sees the true value.
        if (!AllDigits(digits) || v.size() > 12) return kMalformedValue;
        long long n = std::strtoll(std::string(v).c_str(), nullptr, 10);
        if (n > 2147483647LL || n < -2147483648LL) return kMalformedValue;
        if (!out.empty()) out += '\\';
        // Writing the number anew drops a plus sign and leading zeros: "+007" becomes "7".
        out += std::to_string(n);
    }
    return kValueAccepted;
}

std::int32_t Binary(DcmEVR vr, std::string_view t, std::string& out) {
    out.clear();
    for (std::string_view v : Split(t, '\\')) {
        v = Trim(v);
        std::string s(v);
        for (char& c : s)
            if (c == ',') c = '.';
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        if (!PlainNumber(s) || end != s.c_str() + s.size()) return kMalformedValue;
        // Only the four integer representations have a range and must be whole; for EVR_FL and
        // EVR_FD the number's form is all that is checked.
        const bool integral = vr == EVR_US || vr == EVR_SS || vr == EVR_UL || vr == EVR_SL;
        if (integral) {
            const double lo = vr == EVR_US || vr == EVR_UL ? 0 : vr == EVR_SS ? -32768 : -2147483648.0;
            const double hi = vr == EVR_US ? 65535 : vr == EVR_SS ? 32767 : vr == EVR_UL ? 4294967295.0 : 2147483647;
            // The range first: a cast of a value beyond any integer is undefined.
            if (!(d >= lo && d <= hi) || d != std::trunc(d)) return kMalformedValue;
        }
        if (!out.empty()) out += '\\';
        out += s;
    }
    return kValueAccepted;
}

std::string CodeString(std::string_view t) {
    std::string out;
    for (std::string_view v : Split(t, '\\')) {
        v = Trim(v);
        std::string s;
        for (char c : v) {
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            const bool allowed = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_';
            s.push_back(allowed ? c : '_');
        }
        // A character of several bytes is one character: one "_" for it.
        std::string once;
        // s has one entry for each byte of v, so the same index serves both. Continuation bytes of
        // UTF-8 are skipped, and "é", two bytes, leaves one "_".
        for (std::size_t i = 0; i < v.size(); ++i) {
            const auto b = static_cast<unsigned char>(v[i]);
            if (b >= 0x80 && (b & 0xC0) == 0x80) continue;
            once.push_back(s[i]);
        }
        // Each kept character is a single byte here, so the cut cannot split one. Blanks are
        // removed afterwards because the cut may leave one at the end.
        if (once.size() > 16) once.resize(16);
        while (!once.empty() && once.back() == ' ') once.pop_back();
        if (!out.empty()) out += '\\';
        out += once;
    }
    return out;
}

// Control characters other than those a long text may hold become blanks.
std::string Printable(std::string_view t, bool longText) {
    std::string s(t);
    for (char& c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 && !(longText && (c == '\r' || c == '\n' || c == '\t' || c == '\f'))) c = ' ';
    }
    return s;
}

std::int32_t LimitedText(std::string_view t, std::size_t limit, bool multi, bool longText, std::string& out) {
    // A long text keeps its leading blanks and line breaks, as they may be layout; blanks at the
    // end go in both cases.
    out = Printable(longText ? t : Trim(t), longText);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // The limit holds for each value by itself. Where multi is false a backslash is an ordinary
    // character and the whole text counts as one value.
    for (std::string_view v : multi ? Split(out, '\\') : std::vector<std::string_view>{out})
        if (CharacterCount(v) > limit) return kValueTooLong;
    return kValueAccepted;
}

}  // namespace

bool IsTextVr(DcmEVR vr) {
    return vr == EVR_SH || vr == EVR_LO || vr == EVR_ST || vr == EVR_LT || vr == EVR_UT || vr == EVR_PN ||
           vr == EVR_UC;
}

std::int32_t ValueForVr(DcmEVR vr, std::uint32_t tag, std::string_view text, std::string& out) {
    const std::string_view t = Trim(text);
    out.clear();
    switch (vr) {
        case EVR_DA: return t.empty() ? kValueAccepted : Date(t, out);
        case EVR_TM: return t.empty() ? kValueAccepted : Time(t, out);
        case EVR_DS: return t.empty() ? kValueAccepted : DecimalString(t, out);
        case EVR_IS: return t.empty() ? kValueAccepted : IntegerString(t, out);
        case EVR_US: case EVR_SS: case EVR_UL: case EVR_SL: case EVR_FL: case EVR_FD:
            return t.empty() ? kValueAccepted : Binary(vr, t, out);
        case EVR_CS:
            out = CodeString(t);
            // An orientation with any other letter is emptied but still accepted: "a\f" is stored
            // as "A\F", while "left" becomes "LEFT" and then nothing, because of E and T.
            if (tag == kPatientOrientation && out.find_first_not_of("APRLHF\\") != std::string::npos) out.clear();
            return kValueAccepted;
        case EVR_AS: out = CodeString(t); return out.size() > 4 ? kMalformedValue : kValueAccepted;
        case EVR_AE: return LimitedText(t, 16, true, false, out);
        case EVR_UI:
            out = std::string(t);
            return out.empty() || IsValidUid(out) ? kValueAccepted : kMalformedValue;
        case EVR_SH: return LimitedText(t, 16, true, false, out);
        case EVR_LO: return LimitedText(t, 64, true, false, out);
        case EVR_PN: {
            // The first limit covers a whole name, the loops below each group between "=" signs. A
            // name of 100 characters in one group passes the first and fails the second.
            const std::int32_t r = LimitedText(t, 64 * 5, true, false, out);
            if (r != kValueAccepted) return r;
            for (std::string_view name : Split(out, '\\'))
                for (std::string_view group : Split(name, '='))
                    if (CharacterCount(group) > 64) return kValueTooLong;
            return kValueAccepted;
        }
        // The long texts take the untrimmed text, not t, or their leading blanks would already be
        // lost.
        case EVR_ST: return LimitedText(text, 1024, false, true, out);
        case EVR_LT: return LimitedText(text, 10240, false, true, out);
        case EVR_UT: case EVR_UC: return LimitedText(text, 0xFFFFFFFEu, false, true, out);
        default: return kUnsupportedVr;
    }
}

}  // namespace platform::dicom
