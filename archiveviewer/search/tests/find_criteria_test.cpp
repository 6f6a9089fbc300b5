// The criteria a search dialog hands over, as the bytes of the index record's layout.
#include "archiveviewer/search/find_criteria.h"

#include <gtest/gtest.h>

#include <functional>

#include "archiveviewer/shell/viewer.h"
#include "platform/sys/codepage.h"

namespace archiveviewer::search {
namespace {

// Turns what a person types into the search dialog into record bytes and checks them field by
// field. The first test fills a FindEntries, converts it with CriteriaFromEntries and cuts one
// field out of the serialized record by offset and width. The other two check how date parts are
// padded and which criteria count as a request to search. Comparing bytes instead of members also
// catches a field that lands in the wrong place or has the wrong width.
std::string Bytes(const FindCriteria& c) { return selection::ArchiveIndexRecordToBytes(c, platform::CodePage::Cp1251); }
std::string At(const std::string& bytes, std::size_t offset, std::size_t width) { return bytes.substr(offset, width); }
// Code page 1251 has one byte per Cyrillic letter, so widths count letters: a 10 byte organ field
// keeps ten letters, where UTF-8 would have room for five.
std::string Ansi(const char* utf8) { return platform::ToAnsi(utf8, platform::CodePage::Cp1251); }

TEST(FindCriteriaBytes, EntriesBecomeTheirFields) {
    struct Case {
        const char* what;
        std::function<void(FindEntries&)> fill;
        std::size_t offset, width;
        std::string bytes;
    };
    // Offsets count from zero. Text is trimmed, cut to its field and filled up with blanks; dates
    // take eight bytes as day, month, year, and a missing part stays blank, so a year alone gives
    // four blanks and "2005". The sex byte is the index of the first checked box, or 3 when none
    // is checked; the result byte is 6 when none is chosen. The zero byte is built with a count
    // because a string made from the literal "\0" would be empty.
    const Case cases[] = {
        {"untouched surname", [](FindEntries&) {}, 56, 30, std::string(30, ' ')},
        {"untouched X-ray date", [](FindEntries&) {}, 33, 8, std::string(8, ' ')},
        {"untouched diagnosis date", [](FindEntries&) {}, 276, 8, std::string(8, ' ')},
        {"untouched codes", [](FindEntries&) {}, 32, 1, "\x02"},
        {"surname trimmed", [](FindEntries& e) { e.surname = "  Иванов "; }, 56, 30, Ansi("Иванов") + std::string(24, ' ')},
        {"surname cut to 30", [](FindEntries& e) { e.surname = std::string(35, 'S'); }, 56, 30, std::string(30, 'S')},
        {"organ cut to 10", [](FindEntries& e) { e.organ = "Позвоночник шейный"; }, 7, 10, Ansi("Позвоночни")},
        {"projection cut to 15", [](FindEntries& e) { e.projection = "Left lateral oblique"; }, 17, 15, "Left lateral ob"},
        {"physician cut to 15", [](FindEntries& e) { e.physician = "Petrova-Sidorova A"; }, 284, 15, "Petrova-Sidorov"},
        {"institution cut to 20", [](FindEntries& e) { e.referringInstitution = std::string(25, 'I'); }, 185, 20,
         std::string(20, 'I')},
        {"final diagnosis cut to 20", [](FindEntries& e) { e.finalDiagnosis = std::string(22, 'D'); }, 256, 20,
         std::string(20, 'D')},
        {"occupation cut to 20", [](FindEntries& e) { e.occupation = std::string(25, 'o'); }, 165, 20, std::string(20, 'o')},
        {"birth day padded", [](FindEntries& e) { e.day[kBirthDate] = "5"; }, 146, 2, "05"},
        {"birth month padded", [](FindEntries& e) { e.month[kBirthDate] = " 3 "; }, 148, 2, "03"},
        {"birth year as typed", [](FindEntries& e) { e.year[kBirthDate] = "1957"; }, 150, 4, "1957"},
        {"diagnosis year alone", [](FindEntries& e) { e.year[kDiagnosisDate] = "2005"; }, 276, 8, "    2005"},
        {"X-ray day and month", [](FindEntries& e) {
             e.day[kXRayDate] = "7";
             e.month[kXRayDate] = "03";
         }, 33, 8, "0703    "},
        {"no sex box: any", [](FindEntries&) {}, 154, 1, "\x03"},
        {"first checked box wins", [](FindEntries& e) { e.sexChecked = {false, true, true}; }, 154, 1, "\x01"},
        {"box 0: not set", [](FindEntries& e) { e.sexChecked = {true, false, false}; }, 154, 1, std::string(1, '\0')},
        {"no result chosen", [](FindEntries&) {}, 235, 1, "\x06"},
        {"pathology", [](FindEntries& e) { e.result = 5; }, 235, 1, "\x05"},
    };
    for (const Case& c : cases) {
        FindEntries e;
        c.fill(e);
        EXPECT_EQ(At(Bytes(CriteriaFromEntries(e)), c.offset, c.width), c.bytes) << c.what;
    }
}

TEST(FindCriteriaBytes, DatePartsNormaliseAsTheBoxesShowThem) {
    EXPECT_EQ(NormalisedDayOrMonth("5"), "05");
    EXPECT_EQ(NormalisedDayOrMonth("12"), "12");
    // An empty or non-numeric entry becomes blanks of the full width, so the parts after it keep
    // their place in the date.
    EXPECT_EQ(NormalisedDayOrMonth(""), "  ");
    EXPECT_EQ(NormalisedDayOrMonth("x"), "  ");
    EXPECT_EQ(NormalisedYear(" 2005 "), "2005");
    EXPECT_EQ(NormalisedYear(""), "    ");
    // What a first Find wrote into the boxes reads back the same.
    EXPECT_EQ(NormalisedDayOrMonth("  "), "  ");
    EXPECT_EQ(NormalisedYear("    "), "    ");
}

TEST(FindCriteriaBytes, OnlyAGivenFieldAsksForASearch) {
    // Both ways of asking for nothing must agree: the default codes, 3 for sex and 6 for the
    // result, do not count as given.
    EXPECT_FALSE(CriterionGiven(Viewer::NoFindCriteria()));
    EXPECT_FALSE(CriterionGiven(CriteriaFromEntries(FindEntries{})));
    FindEntries sexZero;
    // Box 0 yields the value 0, which has to count as a choice and not as an empty field.
    sexZero.sexChecked = {true, false, false};
    EXPECT_TRUE(CriterionGiven(CriteriaFromEntries(sexZero)));
    FindEntries year;
    year.year[kXRayDate] = "2005";
    EXPECT_TRUE(CriterionGiven(CriteriaFromEntries(year)));
    FindCriteria controlOnly = Viewer::NoFindCriteria();
    controlOnly.surname = "\tIVANOV";  // cut at its control character: empty
    EXPECT_FALSE(CriterionGiven(controlOnly));
}

}  // namespace
}  // namespace archiveviewer::search
