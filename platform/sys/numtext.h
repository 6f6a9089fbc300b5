#pragma once
#include <cmath>
// The number and date text of the system: its number format ('.' as the decimal
// separator on every installation), half-to-even rounding, the integer division the
// programs use, fixed-point currency values and the text forms they are shown in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/clock.h"

namespace platform {

// Fixed-point currency: an int64 scaled by 10,000 (four decimals), range
// -922,337,203,685,477.5808 … 922,337,203,685,477.5807.
inline constexpr std::int64_t kCurrencyScale = 10000;

// Optional blanks, optional sign, digits with at most one '.', optional exponent
// (E or e, optional sign, digits), optional blanks. At least one digit before the exponent.
bool IsNumeric(std::string_view text);

// The value of a numeric text; nullopt when the text is not numeric or leaves double.
std::optional<double> ParseNumber(std::string_view text);

// The exact value of a numeric text rounded half-to-even to `decimals` places (0 … 18)
// and scaled by 10^decimals; nullopt when not numeric or outside int64.
std::optional<std::int64_t> ParseScaled(std::string_view text, int decimals);

// Sign of (value of text − value), computed exactly; nullopt when not numeric.
std::optional<int> CompareNumber(std::string_view text, std::int64_t value);

// Currency from text: ParseScaled with four decimals.
std::optional<std::int64_t> ParseCurrency(std::string_view text);
// Currency from a double, taken at its shortest decimal form so that 0.00005 is a tie.
std::optional<std::int64_t> ToCurrency(double v);
// Shortest text: no leading zeros, no trailing decimal zeros, no '.' for a whole number.
std::string FormatCurrency(std::int64_t scaled);
// The same exact text of scaled / 10^decimals (0 … 18).
std::string FormatScaled(std::int64_t scaled, int decimals);

// Half-to-even rounding: to a whole number, and to four decimals (by way of ToCurrency;
// the value itself when it is outside the currency range). The whole-number one runs per
// pixel in the picture code, so it is inline: below 2^52, adding and taking away 2^52 leaves
// no fraction bits and the default rounding of the sum is half to even.
inline double RoundHalfEven(double v) {
    constexpr double kTwo52 = 4503599627370496.0;
    const double a = std::fabs(v);
    if (!(a < kTwo52)) return v;  // whole already, infinite or NaN
    return std::copysign((a + kTwo52) - kTwo52, v);
}
double RoundHalfEven4(double v);

// a \ b: both operands rounded half-to-even to whole numbers, then the quotient truncated
// toward zero; nullopt for a divisor that rounds to 0.
std::optional<std::int64_t> IntDiv(double a, double b);

// A single-precision value as the system shows it: up to seven significant digits, no
// trailing zeros, exponent form ("1.234568E+07", "1E-05") from ten million up and below 0.0001.
std::string FormatSingle(float v);

// "dd.MM.yyyy" and "hh:mm:ss" (24-hour).
std::string FormatDate(const LocalTime& t);
std::string FormatTime(const LocalTime& t);

}  // namespace platform
