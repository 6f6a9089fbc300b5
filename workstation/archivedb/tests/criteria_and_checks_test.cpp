/*
 * Checks the parts that need no database: how criteria are stored and tested for being given, how
 * typed years and months are judged, and how stored column widths are brought into bounds. Entry
 * checks and width functions are called with plain values, so the expected limits can be read from
 * the cases.
 */
#include <gtest/gtest.h>

#include "workstation/archivedb/column_widths.h"
#include "workstation/archivedb/entry_checks.h"
#include "workstation/archivedb/search_criteria.h"

namespace archivedb_test {
namespace {

using namespace archivedb;

TEST(SearchCriteria, TextsAreTrimmedAndHeldToTheirWidths) {
    ArchiveSearchCriteria c;
    c.Set(CriteriaText::BirthYear, "  19567 ");
    // Trimming comes before cutting; cutting the raw text to four characters first would leave two
    // blanks and 19.
    EXPECT_EQ(c.Get(CriteriaText::BirthYear), "1956");
    c.Set(CriteriaText::Surname, "  иванов");
    // Six Cyrillic letters take 12 bytes in UTF-8 but count as 6 of the 30 characters, which
    // leaves 24 blanks.
    EXPECT_EQ(c.Get(CriteriaText::Surname), "иванов" + std::string(24, ' ')) << "widths count characters";
    c.Set(CriteriaText::Contingent, "12345678901");
    EXPECT_EQ(c.Get(CriteriaText::Contingent), "1234567890");
}

TEST(SearchCriteria, AnyCriterionMeansASearch) {
    ArchiveSearchCriteria any;
    any.imageTaken = kAnyImageTaken;
    any.sex = kAnySex;
    any.result = kAnyResult;
    EXPECT_FALSE(НадоИскать(any));
    EXPECT_TRUE(НадоИскать(ArchiveSearchCriteria{})) << "codes 0 as at program start";
    ArchiveSearchCriteria c = any;
    c.sex = 0;
    EXPECT_TRUE(НадоИскать(c));
    c = any;
    c.texts[std::size_t(CriteriaText::ExamId)][0] = '\x01';  // empty before its control character
    EXPECT_FALSE(НадоИскать(c));
    c.Set(CriteriaText::DiscLabel, "A");
    EXPECT_TRUE(НадоИскать(c));
    EXPECT_EQ(SexLetter(1), "F");
    EXPECT_EQ(SexLetter(2), "M");
    EXPECT_EQ(SexLetter(0), "");
    EXPECT_EQ(SexLetter(3), "");
}

TEST(EntryChecks, BirthYearWhileTypingAndOnLeaving) {
    // A fixed current year keeps the upper limit stable: 2026 passes and 2027 does not.
    const int now = 2026;
    struct Case {
        const char* text;
        bool leaving;
        EntryVerdict verdict;
        const char* kept;
    };
    // While typing, 1 may still grow into a year and is accepted; on leaving, it is below 1880 and
    // the focus goes back. Text that is too long is cut, so 19567 keeps 1956.
    const Case cases[] = {
        {"", false, EntryVerdict::Accept, ""},         {"   ", true, EntryVerdict::Accept, ""},
        {"1", false, EntryVerdict::Accept, ""},        {"1", true, EntryVerdict::WarnRefocus, "1"},
        {"1879", true, EntryVerdict::WarnRefocus, "1879"}, {"1880", true, EntryVerdict::Accept, ""},
        {"2026", true, EntryVerdict::Accept, ""},      {"2027", false, EntryVerdict::WarnEmpty, ""},
        {"19567", false, EntryVerdict::WarnCut, "1956"}, {"0", false, EntryVerdict::WarnEmpty, ""},
        {"-5", false, EntryVerdict::WarnEmpty, ""},    {"19.5", false, EntryVerdict::WarnEmpty, ""},
        {"abc", true, EntryVerdict::WarnEmpty, ""},    {"1956.0", false, EntryVerdict::WarnCut, "1956"},
    };
    for (const Case& c : cases) {
        const EntryCheck r = CheckYearEntry(c.text, now, c.leaving);
        EXPECT_EQ(r.verdict, c.verdict) << "'" << c.text << "' leaving " << c.leaving;
        // For accepted entries the last column of the table is only a filler, so the text is not
        // compared.
        if (r.verdict != EntryVerdict::Accept) {
            EXPECT_EQ(r.text, c.kept) << c.text;
        }
    }
    // A 0 can begin a month such as 05, so it is refused only on leaving.
    EXPECT_EQ(CheckMonthEntry("0", false).verdict, EntryVerdict::Accept);
    EXPECT_EQ(CheckMonthEntry("0", true).verdict, EntryVerdict::WarnRefocus);
    EXPECT_EQ(CheckMonthEntry("13", false).verdict, EntryVerdict::WarnEmpty);
    EXPECT_EQ(CheckMonthEntry("123", false).text, "12");
}

TEST(ColumnWidths, StoredWidthsAreHeldWithinTheirBoundsAndMissingFilesGetDefaults) {
    std::vector<std::int16_t> stored(21, 120);
    // Widths are held between 20 and 500, so 5 becomes 20 and 900 becomes 500.
    stored[0] = 5;
    stored[1] = 900;
    const std::vector<int> w = ArchiveColumnWidths(stored);
    EXPECT_EQ(w[0], 20);
    EXPECT_EQ(w[1], 500);
    EXPECT_EQ(w[2], 120);
    EXPECT_EQ(ArchiveColumnWidths(std::nullopt), std::vector<int>(21, 100));
    // A file with the wrong number of widths is treated like a missing one: its values are not
    // used even in part.
    EXPECT_EQ(ArchiveColumnWidths(std::vector<std::int16_t>(3, 50)), std::vector<int>(21, 100));
    const std::vector<std::int16_t> legacy = NewLegacyWidthFile();
    EXPECT_EQ(std::count(legacy.begin(), legacy.end(), 1500), 19);
    EXPECT_EQ(legacy[19], 0);
    EXPECT_EQ(legacy[20], 0);
    EXPECT_EQ(LegacyColumnWidths(std::nullopt), std::vector<int>(19, 1500));
    // The legacy window has 19 columns but its file holds 21 values, so saving adds two.
    EXPECT_EQ(WidthFileValues(std::vector<int>(19, 900)).size(), 21u);
}

}  // namespace
}  // namespace archivedb_test
