/*
 * Checks the card's decisions as plain functions, without a form or files. The tables give texts
 * or flags and the expected verdict for typing and leaving a date field, for the check before
 * saving, for required patient data, for guessing the sex, for mAs conversion and for which parts
 * of the card are open. The current year is passed in as 2025, so the results do not change with
 * the real date. The form tests meet the same rules again through the widgets.
 */
#include <gtest/gtest.h>

#include "workstation/datacard/card_rules.h"
#include "workstation/datacard/field_checks.h"
#include "workstation/datacard/mas_text.h"

namespace datacard_test {
namespace {

using namespace datacard;
using K = FieldVerdict::Kind;

// One text put to one date field. The flag leaving selects the check made when the field loses
// focus instead of the one made on each change.
struct DateCase {
    DateField field;
    bool leaving;
    const char* text;
    K kind;
    const char* result;  // the text after a cut
};

// Typing must let through beginnings of valid values, so month "0" passes as the start of "03" and
// is refused only on leaving. Likewise the years "85" and "1899" pass while typed and give
// RefuseKeep on leaving, whereas 2026 is refused at once because more digits cannot bring it back
// into range. Length is dealt with before the number: hour "1.5" has three characters and is cut
// to "1." instead of being refused as a fraction.
TEST(DateFields, ChangeAndLeaveRules) {
    const DateCase cases[] = {
        {DateField::Day, false, "3", K::Pass, ""},
        {DateField::Day, false, "31", K::Pass, ""},
        {DateField::Day, false, "315", K::Cut, "31"},
        {DateField::Day, false, "32", K::Refuse, ""},
        {DateField::Day, false, "-1", K::Refuse, ""},
        {DateField::Day, false, "x", K::Refuse, ""},
        {DateField::Day, false, "  ", K::Pass, ""},
        {DateField::Day, true, "0", K::Refuse, ""},
        {DateField::Month, false, "0", K::Pass, ""},
        {DateField::Month, true, "0", K::Refuse, ""},
        {DateField::Month, false, "13", K::Refuse, ""},
        {DateField::Year, false, "1899", K::Pass, ""},
        {DateField::Year, true, "1899", K::RefuseKeep, ""},
        {DateField::Year, false, "85", K::Pass, ""},
        {DateField::Year, true, "85", K::RefuseKeep, ""},
        {DateField::Year, false, "2026", K::Refuse, ""},  // one above the current year
        {DateField::Year, false, "2025", K::Pass, ""},
        {DateField::Year, false, "19999", K::Cut, "1999"},
        {DateField::Hour, false, "23", K::Pass, ""},
        {DateField::Hour, false, "24", K::Refuse, ""},
        {DateField::Hour, true, "24", K::Pass, ""},  // no check on leaving
        {DateField::Hour, false, "1.5", K::Cut, "1."},
        {DateField::Minute, false, "60", K::Refuse, ""},
    };
    for (const DateCase& c : cases) {
        FieldVerdict v = c.leaving ? CheckDateFieldLeave(c.field, c.text, 2025)
                                   : CheckDateFieldChange(c.field, c.text, 2025);
        EXPECT_EQ(v.kind, c.kind) << int(c.field) << " '" << c.text << "' leaving " << c.leaving;
        // The other rows leave the result column empty as a filler. Only a cut has its text
        // compared.
        if (c.kind == K::Cut) {
            EXPECT_EQ(v.text, c.result) << c.text;
        }
    }
    // The message depends on the field, not on the kind of error. The form test sees the day's key
    // as "S2038" when "315" is cut.
    EXPECT_EQ(DateFieldMessageKey(DateField::Day), "String2038");
    EXPECT_EQ(DateFieldMessageKey(DateField::Minute), "String2029");
}

// Empty fields are allowed, half-filled ones are not: a day needs its month and year, and an hour
// needs its minute. The kV limits are inclusive, so 40 and 150 pass while 39 and 151 fail, and
// "70.5" fails although it lies between them.
TEST(SaveCheck, YearsDatesTimeAndKv) {
    using F = SaveCheckResult::Focus;
    // Index 0 and 1 stand for the two dates of the card. Of the second date only the year is
    // varied here; its day and month stay empty.
    struct Case {
        const char *day0, *month0, *year0, *year1, *hour, *minute, *kv;
        bool ok;
        const char* key;
        F focus;
    };
    // A year error puts the focus on the date it was found in, Year0 or Year1. A kV error gives no
    // focus and is reported through kvInvalid instead.
    const Case cases[] = {
        {"", "", "", "", "", "", "", true, "", F::None},
        {"", "", "1980", "", "", "", "", true, "", F::None},  // a year alone is a date
        {"05", "", "1980", "", "", "", "", false, "String2008", F::Year0},
        {"05", "03", "", "", "", "", "", false, "String2008", F::Year0},
        {"", "", "1899", "", "", "", "", false, "String2007", F::Year0},
        {"", "", "abc", "", "", "", "", false, "String2007", F::Year0},
        {"", "", "", "2026", "", "", "", false, "String2007", F::Year1},
        {"", "", "", "", "12", "", "", false, "String2009", F::Hour},
        {"", "", "", "", "12", "30", "70", true, "", F::None},
        {"", "", "", "", "", "", "39", false, "String2004", F::None},
        {"", "", "", "", "", "", "151", false, "String2004", F::None},
        {"", "", "", "", "", "", "70.5", false, "String2004", F::None},
        {"", "", "", "", "", "", "1000", false, "String2004", F::None},
        {"", "", "", "", "", "", "40", true, "", F::None},
        {"", "", "", "", "", "", "150", true, "", F::None},
    };
    for (const Case& c : cases) {
        SaveCheckInput in;
        in.day = {c.day0, ""};
        in.month = {c.month0, ""};
        in.year = {c.year0, c.year1};
        in.hour = c.hour;
        in.minute = c.minute;
        in.kv = c.kv;
        in.currentYear = 2025;
        SaveCheckResult r = CheckSaveData(in);
        EXPECT_EQ(r.ok, c.ok) << c.year0 << "/" << c.kv;
        EXPECT_EQ(r.messageKey, c.key) << c.year0 << "/" << c.kv;
        EXPECT_EQ(r.focus, c.focus) << c.year0 << "/" << c.kv;
        // The flag must be set for the kV message and stay clear for each other outcome, or the
        // form would mark a correct kV as invalid.
        EXPECT_EQ(r.kvInvalid, std::string(c.key) == "String2004");
    }
}

// Type 0 demands nothing, not even a known sex. Type 1 is content with both names and the year but
// refuses a ticked unknown sex. Types 2 to 4 want more than the base record holds, and type 4
// passes once second name, day and month are filled in. The numbers 7 and -1, outside that range,
// accept the base record too.
TEST(PatientCheck, TypesAddRequiredFields) {
    // Second name, day and month are empty here; the full record adds just these three, so a
    // different verdict comes from them.
    PatientFields base{"Ivanov", "Ivan", "", "", "", "1980", false};
    PatientFields full{"Ivanov", "Ivan", "Ivanovich", "05", "03", "1980", false};
    PatientFields unknownSex = full;
    unknownSex.sexUnknownTicked = true;
    struct Case {
        std::int32_t type;
        const PatientFields* p;
        std::int32_t expected;
    };
    const Case cases[] = {
        {0, &unknownSex, 1}, {1, &base, 1}, {2, &base, -1}, {3, &base, -1},       {4, &base, -1},
        {4, &full, 1},       {7, &base, 1}, {-1, &base, 1}, {1, &unknownSex, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(f_PatientDataCheck(c.type, *c.p), c.expected) << c.type;
    PatientFields noYear = base;
    // A field of blanks counts as empty, which matters because records from the list file are
    // padded with blanks.
    noYear.birthYear = " ";
    EXPECT_EQ(f_PatientDataCheck(1, noYear), -1);
}

// The result 0 means no guess. Case and trailing blanks do not matter, as "MARIA " shows, but an
// ending alone is not enough: "ич" gives 0 and "Иванович" gives 2.
TEST(SexGuess, NameEndings) {
    EXPECT_EQ(GuessSexFromFirstName("Maria"), 1);
    EXPECT_EQ(GuessSexFromFirstName("MARIA "), 1);
    EXPECT_EQ(GuessSexFromFirstName("Мария"), 0);  // only the Latin letter counts
    EXPECT_EQ(GuessSexFromFirstName("Мариа"), 0);  // Cyrillic а
    EXPECT_EQ(GuessSexFromFirstName("Ia"), 0);     // too short
    EXPECT_EQ(GuessSexFromSecondName("Иванович"), 2);
    EXPECT_EQ(GuessSexFromSecondName("Ивановна"), 1);
    EXPECT_EQ(GuessSexFromSecondName("ич"), 0);
    EXPECT_EQ(GuessSexFromSecondName("Smith"), 0);
}

// With flag 1 the number counts tenths of a mAs, so 125 is shown as "12.5"; with flag 0 it counts
// whole mAs. Zero means no value and gives an empty box.
TEST(Mas, LoadTextAndSaveRule) {
    EXPECT_EQ(MasLoadText(125, 1), "12.5");
    EXPECT_EQ(MasLoadText(7, 1), "0.7");
    EXPECT_EQ(MasLoadText(100, 1), "10.0");
    EXPECT_EQ(MasLoadText(0, 1), "");
    EXPECT_EQ(MasLoadText(25, 0), "25");

    struct Case {
        const char* text;
        bool generator, tenths;
        std::int32_t mas, flag;
    };
    // Only the rows with a generator use this list. There "12" snaps to "12.5", which is 0.5 away
    // against 2 for "10.0", and is stored as 125 tenths.
    const std::vector<std::string> items = {"0.5", "2.5", "10.0", "12.5"};
    const Case cases[] = {
        {"25", false, false, 25, 0},   {"x", false, false, 0, 0},     {"2", false, true, 20, 1},
        {"12.5", false, true, 125, 1}, {"125", false, true, 1250, 1}, {"abc", false, true, 77, 1},
        {"12", true, true, 125, 1},    {"x", true, true, 0, 1},
    };
    for (const Case& c : cases) {
        // The last argument is the value held so far. Unreadable text in tenths without a
        // generator keeps it, so "abc" gives 77; the other unreadable rows give 0.
        MasValue v = MasFromText(c.text, c.generator, c.tenths, items, {77, 1});
        EXPECT_EQ(v.mas, c.mas) << c.text;
        EXPECT_EQ(v.tenths, c.flag) << c.text;
    }
    // The distances are 20, 5 and 20, so 25 is taken, and without tenths it is stored as it is.
    EXPECT_EQ(MasFromText("30", true, false, {"10", "25", "50"}, {}).mas, 25);
}

// Patient data are open before the image is taken, the analysis after it, and an archive closes
// both. Role 2 gets the analysis but neither patient, exposure nor body map; role 3 never gets the
// analysis. The body map stays enabled for roles 1 and 3 even in an archive. The full-result box
// needs an open analysis and no temp flag.
TEST(CardRules, RoleImageArchiveMatrix) {
    struct Case {
        // The first line holds the inputs, the second the expected state. OK starts disabled for a
        // taken image; in the form, choosing a result enables it.
        std::int32_t mode;
        bool taken, archive, temp;
        bool patient, xray, analysis, preLast, canReplace, ok, bodyMap, fullRes;
    };
    const Case cases[] = {
        {2, true, false, false, false, false, true, false, false, false, false, true},
        {2, true, false, true, false, false, true, false, false, false, false, false},
        {2, false, false, false, false, false, false, false, false, false, false, false},
        {3, true, false, false, false, true, false, false, true, false, true, false},
        {3, false, false, false, true, true, false, true, false, true, true, false},
        {1, true, false, false, false, true, true, false, true, false, true, true},
        {1, true, false, true, false, true, true, false, true, false, true, false},
        {1, false, false, false, true, true, false, true, false, true, true, false},
        {1, false, true, false, false, false, false, false, false, false, true, false},
        {3, false, true, false, false, false, false, false, false, false, true, false},
        {2, true, true, false, false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        CardState s = CardRules({c.mode, c.taken, c.archive, c.temp, false, 0});
        std::string row = std::to_string(c.mode) + (c.taken ? " taken" : " not taken") +
                          (c.archive ? " archive" : "") + (c.temp ? " temp" : "");
        EXPECT_EQ(s.patientOpen, c.patient) << row;
        EXPECT_EQ(s.xrayOpen, c.xray) << row;
        EXPECT_EQ(s.analysisOpen, c.analysis) << row;
        EXPECT_EQ(s.preLastPacEnabled, c.preLast) << row;
        EXPECT_EQ(s.canReplacePacEnabled, c.canReplace) << row;
        EXPECT_EQ(s.okEnabled, c.ok) << row;
        EXPECT_EQ(s.bodyMapEnabled, c.bodyMap) << row;
        EXPECT_EQ(s.fullResEnabled, c.fullRes) << row;
        EXPECT_TRUE(s.okVisible) << row;
    }
    // The last two inputs, a card locked elsewhere and read-only mode, hide OK whatever the role
    // allows. The form test shows that the button stays enabled while hidden.
    EXPECT_FALSE(CardRules({1, false, false, false, true, 0}).okVisible);
    EXPECT_FALSE(CardRules({1, false, false, false, false, 1}).okVisible);
}

}  // namespace
}  // namespace datacard_test
