/*
 * Converts between numeric text, doubles and scaled 64-bit integers. Text first becomes an exact
 * Decimal in ParseDecimal, and the scaled parsers and CompareNumber work on its digits in integer
 * arithmetic, so no binary rounding creeps in. Currency values are integers with four decimals,
 * and ToCurrency reaches them by way of text. Parsing, scaling and IntDiv report failure as
 * nullopt.
 */
#include "platform/sys/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform {
namespace {

using U128 = unsigned __int128;

// A numeric text's exact value: 0.digits × 10^point, digits without leading or trailing
// zeros (empty for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    long long point = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks may surround the number, but anything else left over rejects it, as does a mantissa
// without digits. "-012.50E1" collects the mantissa "01250" with 3 integer digits; trimming gives
// "125" and point 3 - 1 + 1 = 3, which is -0.125 × 10^3 = -125.
std::optional<Decimal> ParseDecimal(std::string_view s) {
    std::size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    Decimal d;
    if (i < n && (s[i] == '+' || s[i] == '-')) d.negative = s[i++] == '-';
    std::string mantissa;
    long long intDigits = 0;
    bool seenPoint = false;
    for (; i < n; ++i) {
        if (IsDigit(s[i])) {
            mantissa += s[i];
            if (!seenPoint) ++intDigits;
        } else if (s[i] == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (mantissa.empty()) return std::nullopt;
    long long exponent = 0;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        if (i == n || !IsDigit(s[i])) return std::nullopt;
        for (; i < n && IsDigit(s[i]); ++i) {
            // Beyond a million the value is 0 or out of every range anyway.
            if (exponent < 1000000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (expNegative) exponent = -exponent;
    }
    while (i < n && s[i] == ' ') ++i;
    if (i != n) return std::nullopt;

    std::size_t first = mantissa.find_first_not_of('0');
    if (first == std::string::npos) {
        // Zero drops its sign, so "-0" and "0" give the same Decimal.
        d.negative = false;
        return d;
    }
    std::size_t last = mantissa.find_last_not_of('0');
    d.digits = mantissa.substr(first, last - first + 1);
    d.point = intDigits - static_cast<long long>(first) + exponent;
    return d;
}

// |d| × 10^decimals rounded half-to-even; nullopt beyond 2^64.
std::optional<std::uint64_t> RoundedMagnitude(const Decimal& d, int decimals) {
    if (d.digits.empty()) return 0;
    long long point = d.point + decimals;
    // The first digit is never zero, so point 21 means at least 10^20, beyond 2^64. Up to 20
    // digits fit U128 easily and are checked after rounding.
    if (point > 20) return std::nullopt;
    U128 m = 0;
    for (long long k = 0; k < point; ++k) {
        std::size_t idx = static_cast<std::size_t>(k);
        m = m * 10 + U128(idx < d.digits.size() ? d.digits[idx] - '0' : 0);
    }
    // What is cut off: compare against one half.
    bool up = false;
    // A negative point means less than 0.1 of the last kept unit, which rounds to zero.
    if (point >= 0 && static_cast<std::size_t>(point) < d.digits.size()) {
        char next = d.digits[static_cast<std::size_t>(point)];
        bool more = static_cast<std::size_t>(point) + 1 < d.digits.size();
        // Digits carry no trailing zeros, so any digit after the 5 means more than half. At four
        // decimals "2.00005" is a tie on even 20000 and stays, while "2.00015" is a tie on odd
        // 20001 and becomes 20002.
        up = next > '5' || (next == '5' && (more || (m & 1) != 0));
    }
    if (up) ++m;
    if (m > U128(std::numeric_limits<std::uint64_t>::max())) return std::nullopt;
    return static_cast<std::uint64_t>(m);
}

std::optional<std::int64_t> SignedScaled(const Decimal& d, int decimals) {
    auto m = RoundedMagnitude(d, decimals);
    if (!m) return std::nullopt;
    constexpr std::uint64_t kMaxPositive = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    if (!d.negative) {
        if (*m > kMaxPositive) return std::nullopt;
        return static_cast<std::int64_t>(*m);
    }
    // The negative side reaches one further, to a magnitude of 2^63.
    if (*m > kMaxPositive + 1) return std::nullopt;
    return static_cast<std::int64_t>(0 - *m);  // two's complement wrap gives INT64_MIN exactly
}

}  // namespace

bool IsNumeric(std::string_view text) { return ParseDecimal(text).has_value(); }

std::optional<double> ParseNumber(std::string_view text) {
    auto d = ParseDecimal(text);
    if (!d) return std::nullopt;
    if (d->digits.empty()) return 0.0;
    // Rebuilt in one plain form because from_chars takes neither a leading "+" nor blanks.
    std::string form = (d->negative ? "-0." : "0.") + d->digits + "e" + std::to_string(d->point);
    double v = 0;
    auto [ptr, ec] = std::from_chars(form.data(), form.data() + form.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is no number.
        if (d->point < 0) return d->negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (ec != std::errc()) return std::nullopt;
    return v;
}

std::optional<std::int64_t> ParseScaled(std::string_view text, int decimals) {
    if (decimals < 0 || decimals > 18) return std::nullopt;
    auto d = ParseDecimal(text);
    if (!d) return std::nullopt;
    return SignedScaled(*d, decimals);
}

// Gives -1, 0 or 1 for text below, equal to or above value, without rounding. "2.5" against 2 has
// whole part 2 and a fraction left, so it gives 1; "-2.5" against -2 flips to -1.
std::optional<int> CompareNumber(std::string_view text, std::int64_t value) {
    auto d = ParseDecimal(text);
    if (!d) return std::nullopt;
    int textSign = d->digits.empty() ? 0 : d->negative ? -1 : 1;
    int valueSign = value == 0 ? 0 : value < 0 ? -1 : 1;
    if (textSign != valueSign) return textSign < valueSign ? -1 : 1;
    if (textSign == 0) return 0;
    // Same sign: compare magnitudes, then flip for negatives.
    std::uint64_t mag = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    int cmp;
    // At least 10^20, larger than the magnitude of any int64.
    if (d->point > 20) {
        cmp = 1;
    } else {
        U128 whole = 0;
        for (long long k = 0; k < d->point; ++k) {
            std::size_t idx = static_cast<std::size_t>(k);
            whole = whole * 10 + U128(idx < d->digits.size() ? d->digits[idx] - '0' : 0);
        }
        // Digits beyond the point are a nonzero fraction, since trailing zeros were removed.
        bool fraction = d->point < 0 || static_cast<std::size_t>(d->point) < d->digits.size();
        if (whole != U128(mag))
            cmp = whole > U128(mag) ? 1 : -1;
        else
            cmp = fraction ? 1 : 0;
    }
    return textSign < 0 ? -cmp : cmp;
}

std::optional<std::int64_t> ParseCurrency(std::string_view text) { return ParseScaled(text, 4); }

std::optional<std::int64_t> ToCurrency(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    char buf[64];
    // The shortest text that reads back as v decides the rounding, not its binary expansion:
    // 1.00015 is treated as an exact tie and gives 10002.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return std::nullopt;
    return ParseScaled(std::string_view(buf, std::size_t(ptr - buf)), 4);
}

std::string FormatScaled(std::int64_t scaled, int decimals) {
    // Out-of-range decimals are clamped here, whereas ParseScaled refuses them. 10^18 is the
    // largest power of ten below 2^63.
    decimals = std::clamp(decimals, 0, 18);
    std::uint64_t unit = 1;
    for (int i = 0; i < decimals; ++i) unit *= 10;
    bool negative = scaled < 0;
    // Negating as unsigned also works for INT64_MIN, which has no positive int64 counterpart.
    std::uint64_t mag =
        negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::string text = std::to_string(mag / unit);
    if (std::uint64_t frac = mag % unit; frac != 0) {
        std::string f = std::to_string(frac);
        // Restores the zeros that to_string loses: 10050 at four decimals leaves 50, padded to
        // "0050" and trimmed to "005", giving "1.005".
        f.insert(0, std::size_t(decimals) - f.size(), '0');
        f.erase(f.find_last_not_of('0') + 1);
        text += '.' + f;
    }
    return negative ? '-' + text : text;
}

std::string FormatCurrency(std::int64_t scaled) { return FormatScaled(scaled, 4); }

double RoundHalfEven4(double v) {
    auto c = ToCurrency(v);
    // Values that are not finite or do not fit the currency range come back unchanged.
    if (!c) return v;
    return static_cast<double>(*c) / static_cast<double>(kCurrencyScale);
}

std::optional<std::int64_t> IntDiv(double a, double b) {
    double ra = RoundHalfEven(a), rb = RoundHalfEven(b);
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The tests look at the rounded operands, so a divisor that rounds to zero is refused. The
    // limit must hold before the casts below, as converting a double outside the int64 range is
    // undefined.
    if (rb == 0 || !std::isfinite(ra) || !std::isfinite(rb) || std::fabs(ra) >= kLimit ||
        std::fabs(rb) >= kLimit)
        return std::nullopt;
    auto ia = static_cast<std::int64_t>(ra), ib = static_cast<std::int64_t>(rb);
    if (ib == -1 && ia == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
    return ia / ib;  // C++ division truncates toward zero
}

std::string FormatSingle(float v) {
    // Catches negative zero as well, which would otherwise print as "-0".
    if (v == 0) return "0";
    char buf[64];
    auto [ptr, ec] =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::general, 7);
    if (ec != std::errc()) return "0";
    std::string text(buf, std::size_t(ptr - buf));
    if (auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
}

std::string FormatDate(const LocalTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", t.day, t.month, t.year);
    return buf;
}

std::string FormatTime(const LocalTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

}  // namespace platform
