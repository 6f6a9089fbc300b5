// The archive database as another program reads it: the sqlite3 program reads back the
// table, its locale and every value rule.
#include <gtest/gtest.h>

#include "archivewriter/selection/archive_database.h"
#include "archivewriter/selection/archive_table_row.h"
#include "index_fixture.h"

namespace {

using namespace selection;
using namespace selection_test;

// A fresh folder and call description for each test. The order of the members matters: `call`
// takes its path from `dir` and points at `boxes` and `progress`, and members are initialised in
// the order they are declared. The database file does not exist until a test makes it.
struct Db {
    testkit::TempDir dir;
    platform::ui::ScriptedMessageBoxes boxes;
    NoProgress progress;
    ArchiveDatabaseCall call{(dir / "bigexams.mdb").string(), "Rus", platform::CodePage::Cp1251, &boxes, &progress, {}};
    fs::path File() const { return dir / "bigexams.mdb"; }
};

ArchiveIndexRows RowsOf(const std::vector<std::string>& records, std::vector<std::string> organNames = {}) {
    ArchiveIndexRows rows;
    // Records beyond the end of organNames get an empty caption, so a test that does not care
    // about captions can leave the list out.
    for (std::size_t i = 0; i < records.size(); ++i) rows.Append(records[i], i < organNames.size() ? organNames[i] : "");
    return rows;
}

// The three spellings of "Rus" show that case does not matter; "Ukr" shows that a code other than
// Russian gets the English locale instead of failing.
TEST(ArchiveDatabase, LocaleFollowsTheLanguageCode) {
    for (const auto& [lang, locale] : std::vector<std::pair<std::string, std::string>>{
             {"RUS", ";LANGID=0x0419;CP=1251;COUNTRY=0"},
             {"rus", ";LANGID=0x0419;CP=1251;COUNTRY=0"},
             {"Rus", ";LANGID=0x0419;CP=1251;COUNTRY=0"},
             {"Eng", ";LANGID=0x0409;CP=1252;COUNTRY=0"},
             {"Ukr", ";LANGID=0x0409;CP=1252;COUNTRY=0"}}) {
        SCOPED_TRACE(lang);
        Db d;
        d.call.langCode = lang;
        ASSERT_TRUE(CreateArchiveDatabase(d.call));
        EXPECT_EQ(Sqlite(d.File(), "SELECT Locale FROM DbLocale"), locale + "\n");
        // A database just created counts 0, which differs from the −1 of a missing or unusable
        // one.
        EXPECT_EQ(CountArchiveDatabase(d.call), 0);
    }
}

TEST(ArchiveDatabase, TableHasTheTwentyOneSizedTextColumnsInOrder) {
    Db d;
    ASSERT_TRUE(CreateArchiveDatabase(d.call));
    // SQLite keeps a declared type as it was written but does not enforce its length, so this
    // compares the declarations alone; the cutting of long values has to be tested with data.
    const std::string info = Sqlite(d.File(), "SELECT name || ' ' || type FROM pragma_table_info('Examination_Archives')");
    EXPECT_EQ(info,
              "NumXRay TEXT(4)\nOrgan TEXT(30)\nProjection TEXT(15)\nDateXRay TEXT(10)\nSurname TEXT(30)\n"
              "Name TEXT(30)\nSecondName TEXT(30)\nBirthDay TEXT(10)\nSex TEXT(1)\nKont TEXT(10)\n"
              "Occupation TEXT(20)\nSendBy TEXT(20)\nDepart TEXT(10)\nInDiagn TEXT(20)\nAnalyseRes TEXT(10)\n"
              "DirectTo TEXT(20)\nFinDiagn TEXT(20)\nDateDiagn TEXT(10)\nPhysic TEXT(15)\nArcLabel TEXT(11)\n"
              "ID TEXT(19)\n");
    EXPECT_EQ(Sqlite(d.File(), "SELECT count(*) FROM sqlite_master WHERE type = 'index'"), "0\n");
}

// Gives each case a record of its own with one field overwritten, builds all of them into one
// database and reads back one column for each.
TEST(ArchiveDatabase, ValuesFollowTheRules) {
    struct Case {
        const char* what;
        std::size_t offset;
        std::string bytes;  // code page 1251, written into the record
        const char* column;
        const char* stored;
    };
    // The date of blanks shows the order of the steps: the eight blanks are rearranged as
    // year/month/day into "    /  /  ", and trimming the ends leaves "/  /". Zero bytes are
    // control characters, so that date is cut to nothing and becomes "?". Byte 0x98 has no
    // character in code page 1251; it is kept as U+0098, which is C2 98 in UTF-8.
    const std::vector<Case> cases = {
        {"surname upper-cased", 56, "Ivanov" + std::string(24, ' '), "Surname", "IVANOV"},
        {"Cyrillic upper-cased", 56, "\xE8\xE2\xE0\xED\xEE\xE2 \xB8" + std::string(22, ' '), "Surname", "ИВАНОВ Ё"},
        {"blank text", 86, std::string(30, ' '), "Name", "?"},
        {"control character first", 86, "\x01Anna", "Name", "?"},
        {"cut at a control character", 116, "Pe\ttrovna", "SecondName", "PE"},
        {"blanks on both sides", 56, "  petrov  " + std::string(20, ' '), "Surname", "PETROV"},
        {"blank before a control character", 86, "Anna \x1F x", "Name", "ANNA"},
        {"sign and Ukrainian letters", 86, "\xB9 5 \xB3\xBF\xE3" + std::string(24, ' '), "Name", "№ 5 ІЇГ"},
        {"byte without a character", 116, "a\x98" + std::string(28, ' '), "SecondName", "A\xC2\x98"},
        {"X-ray date", 33, "12052003", "DateXRay", "2003/05/12"},
        {"date of blanks", 33, "        ", "DateXRay", "/  /"},
        {"date of zero bytes", 33, std::string(8, '\0'), "DateXRay", "?"},
        {"birth day", 146, "07111950", "BirthDay", "1950/11/07"},
        {"sex 1", 154, "\x01", "Sex", "F"},
        {"sex 2", 154, "\x02", "Sex", "M"},
        {"sex 0", 154, std::string(1, '\0'), "Sex", "O"},
        {"sex 7", 154, "\x07", "Sex", "O"},
        {"result 0", 235, std::string(1, '\0'), "AnalyseRes", "NO"},
        {"result 3", 235, "\x03", "AnalyseRes", "T_CONT"},
        {"result 5", 235, "\x05", "AnalyseRes", "PAT"},
        {"result 6", 235, "\x06", "AnalyseRes", "NO_DATA"},
        {"result 255", 235, "\xFF", "AnalyseRes", "NO_DATA"},
        {"organ name of the record", 7, "Chest     ", "Organ", "CHEST"},
        {"disc label", 299, "20261215090", "ArcLabel", "20261215090"},
        {"identifier", 310, "0012003051210300000", "ID", "0012003051210300000"},
    };
    std::vector<std::string> records;
    for (const Case& k : cases) {
        std::string r = OldRecordBytes(int(records.size()));
        // Replaces as many bytes as it inserts, so the offsets of later fields hold. Where a case
        // gives fewer bytes than the field has, the rest still comes from the base record.
        r.replace(k.offset, k.bytes.size(), k.bytes);
        records.push_back(r);
    }
    Db d;
    ASSERT_EQ(RebuildArchiveDatabase(d.call, RowsOf(records), std::int32_t(records.size())), DatabaseWrite::Ok);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Rowids start at 1, so case i is found in row i + 1; this relies on the records being
        // inserted in their order.
        EXPECT_EQ(Sqlite(d.File(), std::string("SELECT ") + cases[i].column +
                                       " FROM Examination_Archives WHERE rowid = " + std::to_string(i + 1)),
                  std::string(cases[i].stored) + "\n");
    }
}

// The same record goes in three times with different captions. The first is upper-cased and cut to
// the column's 30 characters, ending in "PROJECTION"; the empty and the blank one fall back to the
// ten characters at offset 7 of the record.
TEST(ArchiveDatabase, OrganCaptionOfTheRunReplacesTheTenCharacterName) {
    std::string r = OldRecordBytes(0);
    r.replace(7, 10, "Cervical s");
    Db d;
    const ArchiveIndexRows rows = RowsOf({r, r, r}, {"Cervical spine, two projections and more", "", "   "});
    ASSERT_EQ(RebuildArchiveDatabase(d.call, rows, 3), DatabaseWrite::Ok);
    EXPECT_EQ(Sqlite(d.File(), "SELECT Organ FROM Examination_Archives ORDER BY rowid"),
              "CERVICAL SPINE, TWO PROJECTION\nCERVICAL S\nCERVICAL S\n");
}

// Runs counting and writing twice, first with no file and then with a file that is not a database.
// The write tells the two apart by its result, the count returns −1 for both.
TEST(ArchiveDatabase, CountAndWriteWithoutAUsableFile) {
    Db d;
    EXPECT_EQ(CountArchiveDatabase(d.call), -1);
    const ArchiveIndexRows rows = RowsOf({OldRecordBytes(0)});
    EXPECT_EQ(WriteArchiveDatabase(d.call, rows, 0, 1), DatabaseWrite::NoFile);
    testkit::WriteBytes(d.File(), "no database");
    EXPECT_EQ(CountArchiveDatabase(d.call), -1);
    EXPECT_EQ(WriteArchiveDatabase(d.call, rows, 0, 1), DatabaseWrite::NotOpened);
    std::vector<std::string> texts;
    for (const auto& s : d.boxes.shown()) texts.push_back(s.text);
    // One message for each of the four calls, in the order they were made, so each pairing of
    // operation and cause has a number of its own.
    EXPECT_EQ(texts, (std::vector<std::string>{"DB is not created! Error 10053", "DB is not created! Error 10051",
                                               "DB is not created! Error 10054", "DB is not created! Error 10052"}));
    // The failed calls must leave a file they cannot open exactly as it was.
    EXPECT_EQ(testkit::ReadBytes(d.File()), "no database");
}

TEST(ArchiveDatabase, EmptyRangeAddsNothing) {
    Db d;
    ASSERT_TRUE(CreateArchiveDatabase(d.call));
    const ArchiveIndexRows rows = RowsOf({OldRecordBytes(0), OldRecordBytes(1)});
    // The last two arguments are a half-open range: 2, 2 and the reversed 2, 1 hold no record,
    // while 1, 2 below adds just the record at position 1.
    EXPECT_EQ(WriteArchiveDatabase(d.call, rows, 2, 2), DatabaseWrite::Ok);
    EXPECT_EQ(WriteArchiveDatabase(d.call, rows, 2, 1), DatabaseWrite::Ok);
    EXPECT_EQ(CountArchiveDatabase(d.call), 0);
    EXPECT_EQ(WriteArchiveDatabase(d.call, rows, 1, 2), DatabaseWrite::Ok);
    EXPECT_EQ(CountArchiveDatabase(d.call), 1);
    // A rebuild over no records ends in an empty table, not a failure.
    EXPECT_EQ(RebuildArchiveDatabase(d.call, ArchiveIndexRows{}, 0), DatabaseWrite::Ok);
    // The row added above is gone, so a rebuild replaces the table's content instead of adding to
    // it.
    EXPECT_EQ(CountArchiveDatabase(d.call), 0);
}

}  // namespace
