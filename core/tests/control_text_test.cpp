/*
 * Checks zero-padding of numbers and three ways of cutting a text at its first control character.
 * The cutters differ in the blanks they drop: trailing ones, those on both sides, or none.
 */
#include "core/control_text.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// Widths 2 to 7 pad, the others tried give "". Longer numbers stay whole. A negative number gets
// width - 1 zeros before its sign, as if it had one digit: -123 at width 4 gives "000-123".
TEST(ControlText, ZeroPad) {
    struct Case {
        std::int16_t n;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {7, 3, "007"},     {12345, 3, "12345"},   {123, 2, "123"},        {0, 2, "00"}, {0, 4, "0000"},
        {0, 7, "0000000"}, {-5, 2, "0-5"},        {-123, 4, "000-123"},   {5, 8, ""},   {5, 1, ""},
        {5, -1, ""},       {32767, 7, "0032767"}, {-32768, 2, "0-32768"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZeroPad(c.n, c.width), c.text) << c.n << " width " << c.width;
}

TEST(ControlText, CutAtTheFirstControlCharacter) {
    struct Case {
        // A std::string, because one case holds a NUL that would end a plain C string.
        std::string text;
        const char* cut;
        const char* trimmed;
        const char* untrimmed;
    };
    const Case cases[] = {
        {"ab  \ncd", "ab", "ab", "ab  "},
        {"  ab ", "  ab", "ab", "  ab "},
        {"D:\\Data\tmore", "D:\\Data", "D:\\Data", "D:\\Data"},
        {"\x1F"
         "abc",
         "", "", ""},
        {std::string("x\0y", 3), "x", "x", "x"},
        {"Путь \x7F ok ", "Путь \x7F ok", "Путь \x7F ok", "Путь \x7F ok "},  // DEL is no control character
        {"   ", "", "", "   "},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutAtControl(c.text), c.cut) << c.text;
        EXPECT_EQ(TrimAtControl(c.text), c.trimmed) << c.text;
        EXPECT_EQ(CutAtControlUntrimmed(c.text), c.untrimmed) << c.text;
    }
}

}  // namespace
}  // namespace core
