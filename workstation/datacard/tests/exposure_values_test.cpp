// The exposure boxes' rules as plain functions: mAs texts and the nearest mAs item, the kV,
// time and mAs entry checks, and the age the collimator's filter is chosen by.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "testkit/russian_numbers.h"
#include "testkit/temp_dir.h"
#include "workstation/datacard/exposure_checks.h"
#include "workstation/datacard/mas_text.h"

namespace datacard_test {
namespace {

using namespace datacard;
using V = ExposureVerdict;

// Point and comma must both work as the decimal sign whatever the process locale says. One decimal
// is kept, so "2.55" gives 2.5. Unreadable or blank text gives -1, while "-5" comes back as -5, so
// a caller has to treat negatives as no value.
TEST(MasValues, TextValueTheSameInEveryNumberFormat) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"5", 5},       {"25", 25},    {"100", 100},   {"2.5", 2.5},  {"2,5", 2.5}, {"12,5", 12.5},
        {"2.55", 2.5},  {" 12.5 ", 12.5}, {"-5", -5},  {"abc", -1},   {"2.x", -1},  {"", -1},
        {"  ", -1},     {"ab", -1},    {"500.5", 500.5}, {"0.5", 0.5},
    };
    testkit::TempDir dir;
    // The plain format has to come first, because the Russian one stays in force once it is set.
    for (const bool russian : {false, true}) {
        if (russian) {
            // Without these two checks the second pass could run in the old format and prove
            // nothing.
            ASSERT_TRUE(testkit::UseRussianNumbers(dir.path())) << "no Russian number format";
            ASSERT_EQ(std::strtod("2,5", nullptr), 2.5) << "the number format is not in effect";
        }
        for (const Case& c : cases)
            EXPECT_DOUBLE_EQ(ЧисленноеЗначениеMAS(c.text), c.value) << "'" << c.text << "' russian " << russian;
    }
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, "C");
}

TEST(MasValues, NearestItemByExactDistanceLaterWinsTies) {
    struct Case {
        const char* text;
        std::vector<std::string> items;
        int index;
    };
    const Case cases[] = {
        {"2.5", {"1", "4"}, 1},
        {"2.5", {"2", "3"}, 1},
        {"12.4", {"10.0", "12.0", "12.5", "16.0"}, 2},
        {"12,5", {"10.0", "12.0", "12.5", "16.0"}, 2},
        {"100", {"10.0", "12.5"}, 1},
        {"7", {"5", "abc", "8"}, 2},
        {"abc", {"1", "2"}, -1},
        {"-5", {"1", "2"}, -1},
        {"5", {}, -1},
        {"5", {"x", ""}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(НайтиБлижайшийИндексMAS(c.text, c.items), c.index) << c.text;
}

// The kV minimum is 40 on leaving but 1 while typing, since "120" begins with "1". An empty box
// passes in each of the checks.
TEST(ExposureChecks, KvTimeAndMasEntries) {
    struct Case {
        const char* box;
        const char* text;
        bool leaving;
        V verdict;
    };
    const Case cases[] = {
        {"kV", "35", false, V::Pass},        {"kV", "35", true, V::WarnRefocus},
        {"kV", "150", true, V::Pass},        {"kV", "1500", false, V::WarnInvalid},
        {"kV", "12.5", false, V::WarnClear}, {"kV", "-5", false, V::WarnClear},
        {"kV", "abc", false, V::WarnClear},  {"kV", "", false, V::Pass},
        {"kV", "0", false, V::Warn},         {"ms", "0", false, V::Warn},
        {"ms", "10000", false, V::WarnInvalid}, {"ms", "1000", false, V::Pass},
        {"mAs", "2.5", true, V::Pass},       {"mAs", "2,5", true, V::Pass},
        {"mAs", "500", true, V::Pass},       {"mAs", "500.5", true, V::WarnRefocus},
        {"mAs", "600", true, V::WarnRefocus}, {"mAs", "abc", true, V::WarnRefocus},
        {"mAs", " ", true, V::Pass},
    };
    for (const Case& c : cases) {
        const std::string box = c.box;
        // The mAs box has only a check on leaving, so its rows all set that flag. The time box
        // uses the same limits, 1 to 1000, for each row.
        V v = box == "mAs"  ? CheckMasOnLeave(c.text)
              : box == "kV" ? CheckExposureNumber(c.text, 3, c.leaving ? 40 : 1, 150, c.leaving)
                            : CheckExposureNumber(c.text, 4, 1, 1000, false);
        EXPECT_EQ(v, c.verdict) << c.box << " '" << c.text << "' leaving " << c.leaving;
    }
}

// Month and day matter at the twelve-year border: 2013 gives 12, or 11 while that birthday is
// still ahead. Elsewhere the plain year difference stands, as 2012-12-31 gives 13. A missing day
// or month takes nothing off, and a year in the future gives a negative age, not 255.
TEST(ExposureChecks, ChildAgeFromTheBirthDate) {
    const platform::LocalTime today{2025, 3, 5};
    struct Case {
        const char *year, *month, *day;
        int age;
    };
    const Case cases[] = {
        {"2013", "04", "01", 11},  // twelve years ago, birth month still to come
        {"2013", "03", "05", 12},  // twelfth birthday today
        {"2013", "03", "06", 11},  // twelfth birthday tomorrow
        {"2013", "02", "", 12},
        {"2013", "", "", 12},      // no month: the year difference counts
        {"2013", "03", "", 12},
        {"", "03", "05", 255},     // no year: an adult
        {"abcd", "", "", 255},
        {"2014", "01", "01", 11},
        {"2012", "12", "31", 13},
        {"2030", "", "", -5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterAge(c.year, c.month, c.day, today), c.age) << c.year << "-" << c.month << "-" << c.day;
}

}  // namespace
}  // namespace datacard_test
