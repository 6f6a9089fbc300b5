/*
 * Builds man.mdb from hand-made man.dat records and reads it back, partly with the sqlite3 tool
 * and partly through the platform layer. A build reads the patient file, writes a temporary
 * database named after the station and puts it in place of man.mdb when complete. The tests follow
 * that path: how records become rows, which are skipped, what a failed build leaves, how the
 * selections search the result, and what happens when two processes build at once.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "archive_fixture.h"
#include "man_dat_writer.h"
#include "platform/db/database.h"
#include "workstation/archivedb/legacy_database.h"
#include "workstation/archivedb/legacy_record.h"
#include "workstation/archivedb/legacy_search.h"

namespace archivedb_test {
namespace {

using archivedb::LegacyBuildResult;
using Outcome = LegacyBuildResult::Outcome;

class LegacyDatabase : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(dir / "UXF"); }

    std::string Work() const { return dir.path().string(); }

    // Writes man.dat first and then builds from it, so each call replaces the source of the one
    // before. The station number affects only the name of the temporary file, and the language
    // selects the locale.
    LegacyBuildResult Build(const std::string& manDat, int station = 1, std::string_view lang = "Rus") {
        testkit::WriteBytes(dir / "UXF" / "man.dat", manDat);
        return archivedb::BuildLegacyDatabase({archivedb::LegacyPatientFile(Work()), archivedb::LegacyDatabaseFile(Work()),
                                               archivedb::LegacyDatabaseTempFile(Work(), station),
                                               std::string(archivedb::LegacyLocale(lang))});
    }

    // Every row of PatientArchiv as the sqlite3 tool prints it, fields joined by "|".
    std::string Rows(const std::string& where = "") {
        // Ordered by number, because SQL promises no row order without it. The zero-padded numbers
        // sort correctly as text.
        return Sqlite(dir / "UXF" / "man.mdb", "SELECT * FROM PatientArchiv " + where + " ORDER BY NumPat;");
    }

    testkit::TempDir dir;
};

TEST_F(LegacyDatabase, RecordsBecomeRowsWithTheirMarksAndCleanedTexts) {
    ManRecord ivanov = Patient(kIvanov, kPyotr, kSergeevich, "12", "03", "1956", "12345");
    ivanov.sex = 2;
    ivanov.address = kMoscow;
    ivanov.occupation = "  engineer  ";
    ivanov.telephone = "555-12-34";
    ivanov.archiveLabel = "ARC01";
    ivanov.addFields[5] = "x";
    // Copied from the first record, so the second row differs only through the deletion mark, the
    // unknown sex code and the missing day.
    ManRecord deleted = ivanov;
    deleted.deleted = true;
    deleted.sex = 7;
    deleted.day = "";
    ManRecord archived = Patient("smith", "", "", "", "", "1970", "");
    archived.archived = 1;
    archived.sex = 1;
    // Carries both marks; the expected row has D, so deletion takes precedence over the archive
    // mark.
    ManRecord both = deleted;
    both.archived = 1;
    const LegacyBuildResult r = Build(RecordBytes(ivanov) + RecordBytes(deleted) + RecordBytes(archived) + RecordBytes(both));
    ASSERT_EQ(r.outcome, Outcome::Built) << r.error;
    EXPECT_EQ(r.records, 4);
    EXPECT_EQ(r.written, 4);
    EXPECT_EQ(r.skipped, 0);
    // Empty fields become ?, also inside a date: without its day, 1956/03/12 turns into 1956/03/?.
    // Sex 2 gives M, 1 gives F and the unknown 7 gives O. The surname of a deleted record loses
    // its first letter to ?.
    EXPECT_EQ(Rows(),
              "000001|C|ИВАНОВ|ПЁТР|СЕРГЕЕВИЧ|1956/03/12|12345|M|МОСКВА, УЛ. ЛЕНИНА|ENGINEER|555-12-34|?|?|?|?|?|?|X|ARC01\n"
              "000002|D|?ВАНОВ|ПЁТР|СЕРГЕЕВИЧ|1956/03/?|12345|O|МОСКВА, УЛ. ЛЕНИНА|ENGINEER|555-12-34|?|?|?|?|?|?|X|ARC01\n"
              "000003|@|SMITH|?|?|1970/?/?|?|F|?|?|?|?|?|?|?|?|?|?|?\n"
              "000004|D|?ВАНОВ|ПЁТР|СЕРГЕЕВИЧ|1956/03/?|12345|O|МОСКВА, УЛ. ЛЕНИНА|ENGINEER|555-12-34|?|?|?|?|?|?|X|ARC01\n");
    EXPECT_EQ(Sqlite(dir / "UXF" / "man.mdb", "SELECT Locale FROM DbLocale;"), ";LANGID=0x0419;CP=1251;COUNTRY=0\n");
}

TEST_F(LegacyDatabase, DamagedRecordsAreSkippedAndCountedAndLongValuesCut) {
    // The date becomes 19567/456/123, which is cut to ten characters: 19567/456/. Being too long
    // does not cause a record to be skipped; a letter in the day does.
    ManRecord longDate = Patient("LONG", "A", "B", "123", "456", "19567", "1");  // 13 characters with the strokes
    ManRecord letters = Patient("BAD", "A", "B", "1x", "03", "1956", "2");
    ManRecord undefined = Patient("UNDEF\x98", "A", "B", "1", "1", "1956", "3");  // 0x98 is no character of cp1251
    ManRecord good = Patient("GOOD", "A", "B", "1", "2", "1990", "4");
    const LegacyBuildResult r =
        Build(RecordBytes(longDate) + RecordBytes(letters) + RecordBytes(undefined) + RecordBytes(good) + "tail");
    ASSERT_EQ(r.outcome, Outcome::Built) << r.error;
    EXPECT_EQ(r.records, 4) << "the trailing part under a record is left out";
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(r.skipped, 2);
    // A row's number is the record's position in man.dat, so GOOD stays 000004 although two
    // records before it were skipped.
    EXPECT_EQ(Sqlite(dir / "UXF" / "man.mdb", "SELECT NumPat, Surname, BirthDay FROM PatientArchiv ORDER BY NumPat;"),
              "000001|LONG|19567/456/\n000004|GOOD|1990/2/1\n");
}

// An empty man.dat is a valid store without patients, unlike a missing one, which gives
// SourceUnreadable and no new database.
TEST_F(LegacyDatabase, AnEmptyFileGivesAnEmptyTable) {
    const LegacyBuildResult r = Build("");
    ASSERT_EQ(r.outcome, Outcome::Built) << r.error;
    EXPECT_EQ(r.records, 0);
    EXPECT_EQ(Rows(), "");
}

TEST_F(LegacyDatabase, MoreRecordsThanASixteenBitCount) {
    std::string bytes;
    // 40000 is above 32767, the largest signed 16-bit value, so a short counter would overflow
    // before the end.
    for (int i = 0; i < 40000; ++i) {
        ManRecord m = Patient("P" + std::to_string(i), "N", "S", "1", "1", "1950", std::to_string(i));
        bytes += RecordBytes(m);
    }
    const LegacyBuildResult r = Build(bytes, 1, "Eng");
    ASSERT_EQ(r.outcome, Outcome::Built) << r.error;
    EXPECT_EQ(r.written, 40000);
    // The highest number shows that the numbering did not wrap. The maximum is taken over text,
    // which works because the numbers are padded to six digits.
    EXPECT_EQ(Sqlite(dir / "UXF" / "man.mdb", "SELECT count(*), max(NumPat) FROM PatientArchiv;"), "40000|040000\n");
}

TEST_F(LegacyDatabase, AFailedBuildLeavesThePreviousDatabase) {
    ManRecord m = Patient("FIRST", "A", "B", "1", "1", "1950", "1");
    ASSERT_EQ(Build(RecordBytes(m)).outcome, Outcome::Built);
    const std::string before = Rows();
    // man.dat missing.
    fs::remove(dir / "UXF" / "man.dat");
    const LegacyBuildResult missing = archivedb::BuildLegacyDatabase(
        {archivedb::LegacyPatientFile(Work()), archivedb::LegacyDatabaseFile(Work()),
         archivedb::LegacyDatabaseTempFile(Work(), 1), std::string(archivedb::LegacyLocale("Rus"))});
    // With no source the build stops, and the man.mdb of the first build stays as it was.
    EXPECT_EQ(missing.outcome, Outcome::SourceUnreadable);
    // The temporary file cannot be made.
    testkit::WriteBytes(dir / "UXF" / "man.dat", RecordBytes(m) + RecordBytes(m));
    // The source now has two records and the temporary path lies in a folder that does not exist.
    // If anything of this build reached man.mdb, the row comparison below would show it.
    const LegacyBuildResult noTemp = archivedb::BuildLegacyDatabase(
        {archivedb::LegacyPatientFile(Work()), archivedb::LegacyDatabaseFile(Work()), Work() + "/none/man01.mdb.tmp",
         std::string(archivedb::LegacyLocale("Rus"))});
    EXPECT_EQ(noTemp.outcome, Outcome::DatabaseFailed);
    EXPECT_EQ(Rows(), before);
    EXPECT_FALSE(fs::exists(dir / "UXF" / "man01.mdb.tmp"));
}

TEST_F(LegacyDatabase, SearchByNumberAloneOrByNamesAndSex) {
    // The numbers are chosen to overlap: 123456 begins with 12345, and 12%45 would also match
    // 12345 if its % acted as a wildcard.
    ManRecord a = Patient(kIvanov, kPyotr, kSergeevich, "12", "03", "1956", "12345");
    a.sex = 2;
    ManRecord b = Patient("O'NEIL", "MARY", "ANN", "1", "1", "1960", "123456");
    b.sex = 1;
    ManRecord c = Patient("ONEILL", "MARK", "", "1", "1", "1956", "12%45");
    c.sex = 2;
    ASSERT_EQ(Build(RecordBytes(a) + RecordBytes(b) + RecordBytes(c)).outcome, Outcome::Built);
    platform::db::Database db;
    ASSERT_TRUE(db.OpenReadOnly((dir / "UXF" / "man.mdb").string()));
    // Returns the record numbers found, each followed by a blank, so one string comparison covers
    // both the rows and their order.
    auto numbers = [&](const archivedb::ArchiveSearchCriteria& k) {
        const archivedb::Selection s = archivedb::PatientFind(k);
        platform::db::Recordset rs = db.OpenSql(s.sql, s.params);
        EXPECT_TRUE(rs.IsOpen()) << db.Error();
        std::string out;
        for (long i = 0; i < rs.RecordCount(); ++i) out += platform::db::TextOf(rs.At(i, 0)) + " ";
        return out;
    };
    using archivedb::CriteriaText;
    struct Case {
        const char* what;
        CriteriaText field;
        const char* text;
        std::uint8_t sex;
        const char* found;
    };
    // With a patient number the other criteria are left out: 123456 belongs to a woman and is
    // found although the sex asked for is male. Without a number they work together, so surname O
    // with male gives ONEILL but not O'NEIL.
    const Case cases[] = {
        {"the number as a whole", CriteriaText::Contingent, "12345", archivedb::kAnySex, "000001 "},
        {"the number's % is literal", CriteriaText::Contingent, "12%45", archivedb::kAnySex, "000003 "},
        {"the number overrides the sex", CriteriaText::Contingent, "123456", archivedb::kSexMale, "000002 "},
        {"lower Cyrillic surname", CriteriaText::Surname, "иван", archivedb::kAnySex, "000001 "},
        {"apostrophe", CriteriaText::Surname, "o'", archivedb::kAnySex, "000002 "},
        {"sex", CriteriaText::Surname, "O", archivedb::kSexMale, "000003 "},
        {"box 0 sets no sex", CriteriaText::BirthYear, "1956", 0, "000001 000003 "},
        {"second name from its beginning", CriteriaText::SecondName, "сер", archivedb::kAnySex, "000001 "},
    };
    for (const Case& k : cases) {
        archivedb::ArchiveSearchCriteria crit;
        crit.sex = k.sex;
        crit.Set(k.field, k.text);
        EXPECT_EQ(numbers(crit), k.found) << k.what;
    }
    // Column 2 is the surname. O'NEIL comes first because the apostrophe sorts before E, and Latin
    // letters sort before Cyrillic ones.
    const std::optional<archivedb::Selection> bySurname = archivedb::PatientsSortedBy(db, 2);
    ASSERT_TRUE(bySurname);
    EXPECT_EQ(platform::db::TextOf(db.OpenSql(bySurname->sql).At(0, 2)), "O'NEIL");
    // The table has 19 columns, at positions 0 to 18, so 19 is the first one outside.
    EXPECT_FALSE(archivedb::PatientsSortedBy(db, 19));
}

// Two stations open the legacy window on one work folder at once: each builds into its own
// temporary file, and man.mdb is always one whole database.
TEST_F(LegacyDatabase, TwoStationsBuildingAtOnceNeverCollide) {
    std::string bytes;
    for (int i = 0; i < 2000; ++i) bytes += RecordBytes(Patient("P" + std::to_string(i), "N", "S", "1", "1", "1950", "1"));
    testkit::WriteBytes(dir / "UXF" / "man.dat", bytes);
    std::vector<pid_t> children;
    for (int station : {1, 2}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Test macros in a child would not reach the parent's result, so failures are counted
            // and passed on as the exit code. With 15 rounds the count fits into it.
            int failures = 0;
            for (int round = 0; round < 15; ++round) {
                const LegacyBuildResult r = archivedb::BuildLegacyDatabase(
                    {archivedb::LegacyPatientFile(Work()), archivedb::LegacyDatabaseFile(Work()),
                     archivedb::LegacyDatabaseTempFile(Work(), station), std::string(archivedb::LegacyLocale("Rus"))});
                platform::db::Database db;
                // The database opened here may come from either station. Both build from the same
                // man.dat, so any complete one has 2000 rows; fewer, or a failed open, would mean
                // that an unfinished file was visible.
                const bool whole = db.OpenReadOnly(archivedb::LegacyDatabaseFile(Work())) &&
                                   db.OpenSql("SELECT * FROM PatientArchiv").RecordCount() == 2000;
                failures += r.outcome != Outcome::Built || r.written != 2000 || !whole;
            }
            // Leaves without running destructors or the rest of the test program, which belong to
            // the parent; the temporary folder is still in use by the other processes.
            _exit(failures);
        }
        children.push_back(pid);
    }
    // Both children must have ended before the folder is examined, as a running build has its
    // temporary file there.
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed rounds: " << WEXITSTATUS(status);
    }
    EXPECT_EQ(Sqlite(dir / "UXF" / "man.mdb", "SELECT count(*) FROM PatientArchiv;"), "2000\n");
    // Nothing but the source and the finished database may remain, so a leftover temporary or
    // journal file fails the test.
    for (const auto& e : fs::directory_iterator(dir / "UXF"))
        EXPECT_TRUE(e.path().filename() == "man.dat" || e.path().filename() == "man.mdb") << e.path();
}

}  // namespace
}  // namespace archivedb_test
