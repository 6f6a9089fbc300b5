// The legacy store's database as the store window builds it at its opening: every record a
// row of PatientArchiv in uxfbase<k>.mdb, read back here through sqlite3; damaged records,
// a trailing part, too many records for 16 bits and a full disk.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archiveviewer/search/legacy_base_build.h"
#include "archiveviewer/search/tests/legacy_store_fixture.h"
#include "core/language.h"

namespace archiveviewer::search::testing {
namespace {

using archivedb_test::kIvanov;
using archivedb_test::kPyotr;

// Each test writes a man.dat through the station, calls Build and reads the result with Rows.
// Failures are judged by the messages Shown returns as well as by the rows.
class LegacyBuild : public LegacyStation {
  public:
    // The base constructor has already set the two store paths, so language and paths are both in
    // place when Start runs.
    LegacyBuild() {
        Set("Main", "Lang", "Rus");
        Start();
    }
    // k counts from 0 while WriteStore counts folders from 1: Build(1) reads the store in Uxf2 and
    // fills uxfbase1.mdb.
    bool Build(int k = 0) { return NewBaseFromDatFile(v->ctx, v->settings.UxfPaths[std::size_t(k)], k); }
    // NumPat is zero-padded text, so sorting it as text gives the order of the records in man.dat.
    std::vector<std::vector<std::string>> Rows(int k = 0) {
        return ReadRows(Base(k), "SELECT * FROM PatientArchiv ORDER BY NumPat");
    }
};

TEST_F(LegacyBuild, EveryRecordBecomesItsRowByTheStoreRules) {
    // Deleted and archived are both set here on purpose: the expected mark is D, so deletion
    // outranks the archive mark. The first letter of a deleted surname comes back as a question
    // mark, Gone as ?ONE.
    ManRecord deleted = Patient("Gone", "A", "", "1", "2", "1950", "7");
    deleted.deleted = true;
    deleted.archived = 1;
    ManRecord archival = Patient("Old", "B", "", "", "", "", "8");
    archival.archived = 1;
    archival.sex = 2;
    // Padding is trimmed and the parts are turned round: day "12 ", month "3  " and year "1956 "
    // give 1956/3/12. An archived value of 2 still gives C; of the values tried here only 1 gives
    // @.
    ManRecord current = Patient(kIvanov, kPyotr, "", "12 ", "3  ", "1956 ", "12345");
    current.sex = 1;
    current.archived = 2;
    // Fields of blanks count as empty, and each empty part becomes its own question mark, hence
    // ?/?/? for the date.
    ManRecord other = Patient("Blank", "", "", "   ", "   ", "     ", "");
    other.sex = 3;
    other.addFields[5] = "six";
    other.archiveLabel = "disc 4";
    WriteStore({deleted, archival, current, other});
    ASSERT_TRUE(Build());
    EXPECT_TRUE(Shown().empty());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    struct Expected {
        const char *num, *mark, *surname, *name, *birth, *id, *sex;
    };
    // The sex codes are covered as 1 to F, 2 to M, and both 3 and the unset value to O.
    const Expected expected[] = {
        {"000001", "D", "?ONE", "A", "1950/2/1", "7", "O"},
        {"000002", "@", "OLD", "B", "?/?/?", "8", "M"},
        {"000003", "C", "ИВАНОВ", "ПЁТР", "1956/3/12", "12345", "F"},
        {"000004", "C", "BLANK", "?", "?/?/?", "?", "O"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const Expected& e = expected[i];
        // Column 4 is left out of the comparison, so r[5] lines up with the birth date.
        EXPECT_EQ(std::vector<std::string>({r[0], r[1], r[2], r[3], r[5], r[6], r[7]}),
                  std::vector<std::string>({e.num, e.mark, e.surname, e.name, e.birth, e.id, e.sex}))
            << "record " << i + 1;
    }
    EXPECT_EQ(rows[3][17], "SIX");
    EXPECT_EQ(rows[3][18], "DISC 4");
    EXPECT_EQ(rows[3][8], "?") << "an empty address";
}

TEST_F(LegacyBuild, SizesOfThePatientFile) {
    struct Case {
        const char* what;
        std::size_t records, extra;
        std::size_t rows;
    };
    // Bytes after the last whole record are dropped without a message. The row counts 0, 2, 1 also
    // show that a build replaces the earlier rows: appended, the last case would find 3.
    for (const Case c : {Case{"empty", 0, 0, 0}, Case{"a remainder of 604 bytes", 2, 604, 2},
                         Case{"a remainder of 303 bytes", 1, 303, 1}}) {
        std::vector<ManRecord> records(c.records, Patient("Smith", "Ann", "", "1", "1", "1970", "1"));
        testkit::WriteBytes(Store() / "man.dat", ManDat(records) + std::string(c.extra, 'x'));
        boxes.Clear();
        EXPECT_TRUE(Build()) << c.what;
        EXPECT_EQ(Rows().size(), c.rows) << c.what;
        EXPECT_TRUE(Shown().empty()) << c.what;
    }
}

TEST_F(LegacyBuild, FortyThousandRecordsAreNumberedPast16Bits) {
    std::string bytes;
    const std::string one = archivedb_test::RecordBytes(Patient("Many", "X", "", "1", "1", "1990", "1"));
    // 40000 is above 32767, the largest signed 16-bit number, so a counter of that width would
    // wrap.
    for (int i = 0; i < 40000; ++i) bytes += one;
    testkit::WriteBytes(Store() / "man.dat", bytes);
    ASSERT_TRUE(Build());
    // MAX compares text here; it finds the highest number only because all numbers have six
    // digits.
    const auto last = ReadRows(Base(), "SELECT COUNT(*), MAX(NumPat) FROM PatientArchiv");
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0], std::vector<std::string>({"40000", "040000"}));
}

TEST_F(LegacyBuild, ALongBirthDateIsCutAndADamagedRecordLeftOutWithOneWarning) {
    // The whole date would be 19561/123/123, 13 characters; the expected value stops after 10,
    // just behind the second slash.
    ManRecord longDate = Patient("Long", "L", "", "123", "123", "19561", "1");
    ManRecord damaged = Patient("Bad", "\x98", "", "1", "1", "1950", "2");  // a byte cp1251 leaves undefined
    ManRecord letters = Patient("Bad", "B", "", "x", "1", "1950", "3");
    WriteStore({longDate, damaged, letters, Patient("Fine", "F", "", "1", "1", "1950", "4")});
    ASSERT_TRUE(Build());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][5], "19561/123/");
    EXPECT_EQ(rows[1][0], "000004") << "numbers keep the record's place";
    // Two records are left out but one box is shown, with the count at the end of its text.
    EXPECT_EQ(Shown(), std::vector<std::string>(
                           {core::LangTextNoFallback(v->ctx, "Form_ArhData", "Messages", "SkippedRecords") + " 2"}));
}

TEST_F(LegacyBuild, AMissingStoreSaysSoAndKeepsTheEarlierDatabase) {
    WriteStore({Patient("Smith", "Ann", "", "1", "1", "1970", "1")});
    ASSERT_TRUE(Build());
    fs::remove(Store() / "man.dat");
    // Clearing the boxes leaves just the messages of the failing build, whose order is checked
    // too.
    boxes.Clear();
    EXPECT_FALSE(Build());
    EXPECT_EQ(Shown(), std::vector<std::string>({kManDatUnreadable, kBaseNotCreated}));
    EXPECT_EQ(Rows().size(), 1u);
}

// The disk fills while the database is written: the build fails, the earlier database
// stays whole and no temporary file is left.
TEST_F(LegacyBuild, AFullDiskLeavesTheEarlierDatabase) {
    WriteStore({Patient("Smith", "Ann", "", "1", "1", "1970", "1")});
    ASSERT_TRUE(Build());
    // The addresses alone take 3000 × 160 = 480000 bytes, well over the limit of 262144, so the
    // database cannot fit whatever its other columns need.
    std::vector<ManRecord> many(3000, Patient("Many", "X", "Y", "1", "1", "1990", "1"));
    for (ManRecord& m : many) m.address = std::string(160, 'A');
    WriteStore(many);
    // The file size limit belongs to a process, and an ordinary process cannot raise a lowered
    // hard limit again. A child takes it, and man.dat is written before the fork so that the limit
    // does not touch it.
    const pid_t child = ::fork();
    // With SIGXFSZ ignored, a write past the limit returns an error the build can handle; by
    // default the signal would kill the child.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{256 * 1024, 256 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        platform::ui::ScriptedMessageBoxes quiet;
        v->ctx.messages = &quiet;
        const bool built = Build();
        // _exit leaves without running destructors or exit handlers, so the child does not tear
        // down the fixture it shares with the parent's files.
        const bool said = !quiet.shown().empty() && quiet.shown().back().text == kBaseNotCreated;
        ::_exit(built ? 1 : said ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code means something only after a normal exit; a child ended by a signal fails
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: built past the limit, 2: no message";
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][2], "SMITH");
    EXPECT_FALSE(fs::exists(App() / "uxfbase0.mdb.tmp"));
}

TEST_F(LegacyBuild, EachStoreBuildsItsOwnFile) {
    WriteStore({Patient("One", "A", "", "1", "1", "1970", "1")}, 1);
    // The stores differ in record count, so a build that wrote to the other store's file would
    // show in the counts.
    WriteStore({Patient("Two", "B", "", "1", "1", "1970", "2"), Patient("Two", "C", "", "1", "1", "1970", "3")}, 2);
    ASSERT_TRUE(Build(0));
    ASSERT_TRUE(Build(1));
    EXPECT_EQ(Rows(0).size(), 1u);
    EXPECT_EQ(Rows(1).size(), 2u);
}

}  // namespace
}  // namespace archiveviewer::search::testing
