/*
 * These tests pin how numbers turn into text and back: which strings count as numbers, how decimal
 * text becomes a scaled 64-bit integer, and how scaled integers, floats, dates and times are
 * printed. Ties go to the even neighbour throughout, and input that has no result in range gives
 * an empty optional. Most tests walk a table of cases, so a new edge case is usually one more row.
 * The tests share no state and can run in any order.
 */
#include "platform/sys/numtext.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstdint>
#include <limits>

namespace platform {
namespace {

// Blanks are accepted around a number but not inside it, so "  -12 " passes while "- 5" and "1
// 000" fail. A point needs a digit on at least one side, and an exponent needs digits both before
// and after the E.
TEST(NumText, IsNumericFollowsTheNumberFormat) {
    struct Case {
        const char* text;
        bool numeric;
    };
    const Case cases[] = {
        {"0", true},    {"  -12 ", true}, {"+7", true},     {"2.5", true},    {".5", true},  {"5.", true},
        {"1E5", true},  {"1.5e-3", true}, {"-2E+04", true}, {"", false},      {" ", false},  {"5 x", false},
        {"- 5", false}, {"1.2.3", false}, {"1,5", false},   {"E5", false},    {"1E", false}, {"1E+", false},
        {".", false},   {"12a", false},   {"&H10", false},  {"1 000", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNumeric(c.text), c.numeric) << '"' << c.text << '"';
}

TEST(NumText, ParseScaledRoundsHalfToEvenExactly) {
    struct Case {
        const char* text;
        int decimals;
        std::optional<std::int64_t> scaled;
    };
    // The last rows probe the ends of the 64-bit range, where the negative side reaches one unit
    // further: .5808 fits only with a minus. "922337203685477.58075" lies halfway between units
    // ending in 5807 and 5808, and the even one is already too large.
    const Case cases[] = {
        {"2.5", 0, 2},
        {"3.5", 0, 4},
        {"-2.5", 0, -2},
        {"-3.5", 0, -4},
        {"2.5000000000000000001", 0, 3},  // just above the half: a double would see 2.5
        {"12.7", 0, 13},
        {"0.00005", 4, 0},
        {"0.00015", 4, 2},
        {"0.000051", 4, 1},
        {"1.23456789E3", 4, 12345679},
        {"5E-30", 4, 0},
        {"922337203685477.5807", 4, std::numeric_limits<std::int64_t>::max()},
        {"-922337203685477.5808", 4, std::numeric_limits<std::int64_t>::min()},
        {"922337203685477.5808", 4, std::nullopt},
        {"922337203685477.58075", 4, std::nullopt},  // rounds up out of range
        {"1E30", 4, std::nullopt},
        {"abc", 4, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseScaled(c.text, c.decimals), c.scaled) << c.text;
}

TEST(NumText, CompareNumberIsExact) {
    // The result is the sign of text minus number, or empty when the text is no number.
    EXPECT_EQ(CompareNumber("2147483639", 2147483640), -1);
    // Doubles of this size are about 0.0000002 apart, so a comparison through a double would call
    // this pair equal.
    EXPECT_EQ(CompareNumber("2147483639.9999999999999", 2147483640), -1);
    EXPECT_EQ(CompareNumber("2147483640", 2147483640), 0);
    EXPECT_EQ(CompareNumber("2147483640.0000000001", 2147483640), 1);
    EXPECT_EQ(CompareNumber("-2147483648.5", -2147483648LL), -1);
    EXPECT_EQ(CompareNumber("-0", 0), 0);
    EXPECT_EQ(CompareNumber("-1", 1), -1);
    EXPECT_EQ(CompareNumber("1E40", 5), 1);
    EXPECT_EQ(CompareNumber("x", 5), std::nullopt);
}

// A currency value counts ten-thousandths, so 125000 prints as 12.5. Trailing zeros of the
// fraction go, zeros right after the point stay, and the minus survives a whole part of zero, as
// in -0.5.
TEST(NumText, CurrencyText) {
    struct Case {
        std::int64_t scaled;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {70000, "7"},
        {125000, "12.5"},
        {-5000, "-0.5"},
        {1, "0.0001"},
        {-10010, "-1.001"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685477.5807"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
    };
    // Each row is checked in both directions, so the printed text must lead back to the same
    // integer, even at both ends of the range.
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCurrency(c.scaled), c.text);
        EXPECT_EQ(ParseCurrency(c.text), c.scaled);
    }
    EXPECT_EQ(FormatCurrency(*ParseCurrency(" 007 ")), "7");
    EXPECT_EQ(FormatCurrency(*ParseCurrency("12.50")), "12.5");
    // 1000 / 5400 is 0.185185..., or 1851.85 ten-thousandths, which rounds to 1852.
    EXPECT_EQ(ToCurrency(1000.0 / 5400.0), 1852);
    // Other scales, as for a byte count in currency shown in millions.
    EXPECT_EQ(FormatScaled(12345678901234, 10), "1234.5678901234");
    // The digits are padded with zeros up to the scale: 5 becomes ten places, 0000000005, behind
    // "-0.".
    EXPECT_EQ(FormatScaled(-5, 10), "-0.0000000005");
    EXPECT_EQ(FormatScaled(40000000000000, 10), "4000");
    EXPECT_EQ(FormatScaled(42, 0), "42");
}

TEST(NumText, RoundingAndIntegerDivision) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
    EXPECT_EQ(RoundHalfEven(-7.6), -8);
    // Zero and negative zero compare equal, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(RoundHalfEven(-0.5)));
    // Near 2^52, where halves are the last representable fractions, and past it.
    constexpr double k51 = 2251799813685248.0, k52 = 4503599627370496.0;
    // Doubles from 2^51 up to 2^52 are 0.5 apart. k51 is even, so k51 + 0.5 falls back to it,
    // while k51 + 1.5 lies between k51 + 1 and k51 + 2 and goes up to the even one.
    EXPECT_EQ(RoundHalfEven(k51 + 0.5), k51);
    EXPECT_EQ(RoundHalfEven(k51 + 1.5), k51 + 2);
    EXPECT_EQ(RoundHalfEven(-(k52 - 0.5)), -k52);
    // From 2^52 on every double is whole, so even an odd value must come back unchanged.
    EXPECT_EQ(RoundHalfEven(k52 + 1), k52 + 1);
    EXPECT_EQ(RoundHalfEven(1e300), 1e300);
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
    EXPECT_EQ(RoundHalfEven(-INFINITY), -INFINITY);
    // 0.12345 is 1234.5 units of the fourth decimal and goes down to the even 1234; 0.12355 is
    // 1235.5 and goes up to 1236. The comparison allows a few units in the last place because such
    // decimals have no exact binary form.
    EXPECT_DOUBLE_EQ(RoundHalfEven4(0.12345), 0.1234);
    EXPECT_DOUBLE_EQ(RoundHalfEven4(0.12355), 0.1236);
    EXPECT_DOUBLE_EQ(RoundHalfEven4(1000.0 / 5400.0), 0.1852);

    struct Div {
        double a, b;
        std::optional<std::int64_t> q;
    };
    const Div divs[] = {
        {7, 2, 3},
        {-7, 2, -3},
        {7, -2, -3},
        {2.5, 1, 2},
        {3.5, 1, 4},
        {10, 2.5, 5},  // 10 \ 2 (2.5 rounds to 2)
        {10, 3.5, 2},  // 10 \ 4
        {5, 0.4, std::nullopt},
        {5, 0, std::nullopt},
    };
    for (const Div& d : divs) EXPECT_EQ(IntDiv(d.a, d.b), d.q) << d.a << " \\ " << d.b;
}

TEST(NumText, SingleText) {
    struct Case {
        float v;
        const char* text;
    };
    // Seven significant digits are kept, so 12345678 prints as 1.234568E+07. The rows also fix
    // where the exponent form begins: 9999999 and 0.0001 stay plain, 1.0e7 and 0.00001 do not.
    // Negative zero loses its sign.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {25.0f, "25"},
        {12.5f, "12.5"},
        {0.1f, "0.1"},
        {-1.25f, "-1.25"},
        {1.0f / 3.0f, "0.3333333"},
        {9999999.0f, "9999999"},
        {1.0e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {123.4567f, "123.4567"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatSingle(c.v), c.text) << c.v;
}

TEST(NumText, DateAndTimeText) {
    LocalTime t;
    t.year = 2026;
    t.month = 3;
    t.day = 7;
    t.hour = 9;
    t.minute = 5;
    t.second = 4;
    // Day, month, hour, minute and second are padded to two digits, and the hour runs on a 24-hour
    // clock.
    EXPECT_EQ(FormatDate(t), "07.03.2026");
    EXPECT_EQ(FormatTime(t), "09:05:04");
    t.hour = 23;
    EXPECT_EQ(FormatTime(t), "23:05:04");
}

}  // namespace
}  // namespace platform
