/*
 * Compares the code page conversions with iconv, first byte by byte for both pages and then for
 * whole texts, and checks replacement characters, letter case and the choice of page by language.
 * The byte test is run once per page from a parameter that lists the bytes the page leaves
 * undefined. Those are checked against a fixed rule instead of the reference.
 */
#include "platform/sys/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {
namespace {

// The C library's converter is an independent reference for our tables.
std::string IconvToUtf8(const char* from, unsigned char byte, bool& ok) {
    // iconv_open takes the target encoding first and the source second.
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == iconv_t(-1)) {
        ok = false;
        return {};
    }
    char in[1] = {char(byte)};
    // Room to spare: a character of these pages takes at most 3 bytes in UTF-8.
    char out[8];
    char* inp = in;
    char* outp = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    // A byte the converter does not know makes it return -1, so ok tells the caller whether there
    // is a reference to compare with.
    ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != std::size_t(-1);
    iconv_close(cd);
    return std::string(out, std::size_t(outp - out));
}

// One run of the byte test: the page, the name iconv knows it by, and the bytes that have no
// character in it.
struct PageCase {
    CodePage cp;
    const char* iconvName;
    std::vector<unsigned char> undefined;
};

class CodePageBytes : public ::testing::TestWithParam<PageCase> {};

TEST_P(CodePageBytes, EveryByteMatchesTheReferenceAndRoundTrips) {
    const PageCase& c = GetParam();
    std::size_t compared = 0;
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<unsigned char>(b);
        std::string ansi(1, char(byte));
        std::string utf8 = FromAnsi(ansi, c.cp);
        // Undefined bytes take the branch below. Byte 0x98 in 1251 becomes U+0098, which UTF-8
        // writes as C2 98, so no stored byte is lost on a round trip.
        bool undefined = std::find(c.undefined.begin(), c.undefined.end(), byte) != c.undefined.end();
        if (undefined) {
            // The control character of the byte's own number, and back to the byte.
            EXPECT_EQ(utf8, std::string({char(0xC2), char(byte)})) << "byte " << b;
            EXPECT_EQ(ToAnsi(utf8, c.cp), ansi) << "byte " << b;
            continue;
        }
        EXPECT_EQ(ToAnsi(utf8, c.cp), ansi) << "byte " << b;
        bool ok = false;
        std::string reference = IconvToUtf8(c.iconvName, byte, ok);
        if (ok) {
            EXPECT_EQ(utf8, reference) << "byte " << b;
            ++compared;
        }
    }
    // Guards against a silent pass: if iconv lacked the page, no byte would be compared. 1251 must
    // give 255 comparisons and 1252 must give 251.
    EXPECT_EQ(compared, 256 - c.undefined.size());
}

INSTANTIATE_TEST_SUITE_P(Pages, CodePageBytes,
                         ::testing::Values(PageCase{CodePage::Cp1251, "CP1251", {0x98}},
                                           PageCase{
                                               CodePage::Cp1252, "CP1252", {0x81, 0x8D, 0x8F, 0x90, 0x9D}}));

// Whole texts into one reused string, longest first: what a record's fields go through at
// every load. The reference converts the same bytes at once.
TEST(CodePage, TextsIntoAReusedStringMatchTheReference) {
    auto reference = [](const std::string& ansi) {
        iconv_t cd = iconv_open("UTF-8", "CP1251");
        std::string out(ansi.size() * 4, '\0');
        char* in = const_cast<char*>(ansi.data());
        char* at = out.data();
        std::size_t inLeft = ansi.size(), outLeft = out.size();
        iconv(cd, &in, &inLeft, &at, &outLeft);
        iconv_close(cd);
        // outLeft is what iconv did not use, so the string is cut to the bytes written.
        out.resize(out.size() - outLeft);
        return out;
    };
    // The first text grows the string to 192 bytes; each later one must leave nothing of its
    // predecessor behind, the empty one included. The last holds the highest byte, which is
    // negative where char is signed.
    const std::string texts[] = {
        std::string(64, char(0x88)),                         // the euro sign, 3 bytes each
        "\xCF\xE5\xF2\xF0\xEE\xE2 \xC8\xE2\xE0\xED      ",  // Петров Иван and blanks
        "Smith \xB9 12\x96\xB9 14",                          // ASCII with № and –
        "plain",
        "",
        "\xFF",
    };
    std::string out;
    for (const std::string& ansi : texts) {
        FromAnsiInto(ansi, CodePage::Cp1251, out);
        EXPECT_EQ(out, reference(ansi)) << ansi;
        EXPECT_EQ(FromAnsi(ansi, CodePage::Cp1251), out);
    }
}

// Most of the alphabet runs in order from 0xC0 to 0xFF, but Ё and ё lie apart at 0xA8 and 0xB8.
TEST(CodePage, CyrillicBytesIn1251) {
    EXPECT_EQ(ToAnsi("АБВ", CodePage::Cp1251), "\xC0\xC1\xC2");
    EXPECT_EQ(ToAnsi("яЁё№", CodePage::Cp1251), "\xFF\xA8\xB8\xB9");
    EXPECT_EQ(FromAnsi("\xC0\xC1\xC2", CodePage::Cp1251), "АБВ");
}

TEST(CodePage, CharactersThePageLacksBecomeQuestionMarks) {
    // é is missing from 1251, while the euro sign has byte 0x88 there.
    EXPECT_EQ(ToAnsi("Aé€", CodePage::Cp1251), "A?\x88");
    EXPECT_EQ(ToAnsi("Жé", CodePage::Cp1252), "?\xE9");
    // The literal is split because b is a hex digit and would be read as part of the escape.
    EXPECT_EQ(ToAnsi("a\xFF"
                     "b",
                     CodePage::Cp1252),
              "a?b");  // broken UTF-8
    // One mark per character, not per byte: the two characters take six bytes in UTF-8.
    EXPECT_EQ(ToAnsi("日本", CodePage::Cp1251), "??");
}

TEST(CodePage, UpperAndLowerCase) {
    struct Case {
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"abc xyz 123", "ABC XYZ 123"},
        {"абвгдежзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
        {"ёђѓєѕіїјљњћќўџґ", "ЁЂЃЄЅІЇЈЉЊЋЌЎЏҐ"},
        {"àéöüçñþÿšœž", "ÀÉÖÜÇÑÞŸŠŒŽ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpperText(c.lower), c.upper);
        EXPECT_EQ(LowerText(c.upper), c.lower);
    }
    // In 1252 ÷ (0xF7) and × (0xD7) lie 0x20 apart as letter pairs do, so a plain offset rule
    // would wrongly change them.
    EXPECT_EQ(UpperText("ß÷×µ"), "ß÷×µ");                              // no single-byte upper case
    // The distance differs by letter: 0xE0 to 0xC0 is 0x20, but 0xB8 to 0xA8 is 0x10.
    EXPECT_EQ(UpperAnsi("\xE0\xB8z", CodePage::Cp1251), "\xC0\xA8Z");  // а ё z
    EXPECT_EQ(UpperAnsi("\xE0\xFF", CodePage::Cp1252), "\xC0\x9F");    // à ÿ
}

TEST(CodePage, LanguageChoosesThePage) {
    EXPECT_EQ(CodePageForLang("Rus"), CodePage::Cp1251);
    EXPECT_EQ(CodePageForLang("rUS"), CodePage::Cp1251);
    EXPECT_EQ(CodePageForLang("Eng"), CodePage::Cp1252);
    // The whole name must match, in any case; a longer word starting with it gets 1252.
    EXPECT_EQ(CodePageForLang("Russian"), CodePage::Cp1252);
}

}  // namespace
}  // namespace platform
