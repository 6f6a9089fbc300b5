/*
 * Runs the archive selections against a real SQLite file that the sqlite3 tool fills, so the
 * reading code is checked on a file it did not write. The fixture builds a fresh file for each
 * test, opens it through the platform layer and reduces a selection to its surnames, in order. The
 * tests without the fixture cover preview paths, files that cannot be opened, and reading while
 * another process or connection writes. Those last ones depend on the order of fork, open and
 * lock.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "archive_fixture.h"
#include "platform/db/database.h"
#include "workstation/archivedb/archive_search.h"

namespace archivedb_test {
namespace {

using archivedb::ArchiveSearchCriteria;
using archivedb::CriteriaText;

// The IDs rise in row order, so results by ID come out in this order. Rows 4 and 5 are near twins:
// 100%_SAFE and X_Y against 100ASAFE and XAY, which tell a literal % or _ from a wildcard. In the
// last row the organ is longer than the criterion's ten characters and the projection is exactly
// fifteen.
const std::vector<ArchiveRow> kRows = {
    {"ИВАНОВ", "ПЁТР", "СЕРГЕЕВИЧ", "1956/03/12", "M", "ГРУДНАЯ КЛЕТКА", "ПРЯМАЯ", "0012024010112000001"},
    {"ИВАНОВА", "АННА", "ПЕТРОВНА", "1960/07/01", "F", "КИСТЬ", "БОКОВАЯ", "0012024020112000002"},
    {"O'BRIEN", "JOHN", "PATRICK", "1975/01/30", "M", "SKULL", "AP", "0012024030112000003"},
    {"100%_SAFE", "X_Y", "", "1980/05/05", "O", "KNEE", "LATERAL", "0012024040112000004"},
    {"100ASAFE", "XAY", "MAPATRICKA", "1981/05/05", "F", "KNEE", "LATERAL", "0012024050112000005"},
    {"PETROV", "IVAN", "IVANOVICH", "1956/11/11", "M", "ABDOMENABDOMEN", "LATERALLATERALX", "0012024060112000006"},
};

// Gives each test its own temporary archive, so a test may add rows without changing what the
// others find.
class ArchiveSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        file = MakeArchive(dir.path(), kRows);
        ASSERT_TRUE(archivedb::OpenArchiveDatabase(db, file.string())) << db.Error();
    }

    // The surnames the selection finds, in its order.
    std::vector<std::string> Surnames(const archivedb::Selection& s) {
        platform::db::Recordset rs = db.OpenSql(s.sql, s.params);
        EXPECT_TRUE(rs.IsOpen()) << db.Error();
        std::vector<std::string> out;
        // Column 4 is Surname in the fixture's field list, counted from 0. The selections must
        // therefore return the table's columns in their defined order.
        for (long i = 0; i < rs.RecordCount(); ++i) out.push_back(platform::db::TextOf(rs.At(i, 4)));
        return out;
    }

    testkit::TempDir dir;
    fs::path file;
    platform::db::Database db;
};

struct FindCase {
    const char* what;
    CriteriaText field;
    const char* typed;
    std::vector<std::string> found;
};

// Each case sets one text and leaves the rest blank, so the rows found depend on that field alone.
// For example, ИВ*ВА becomes ИВ%ВА%, which matches ИВАНОВА but not ИВАНОВ, as the latter has no ВА
// after its ИВ.
TEST_F(ArchiveSearch, PatternsAreBoundWithTheUsersWildcardsOnly) {
    const FindCase cases[] = {
        {"lower Cyrillic finds the upper-case archive", CriteriaText::Surname, "иванов", {"ИВАНОВ", "ИВАНОВА"}},
        {"ё and Ё are one letter", CriteriaText::FirstName, "пё", {"ИВАНОВ"}},
        {"an apostrophe is a letter", CriteriaText::Surname, "o'b", {"O'BRIEN"}},
        {"a quote cannot end the statement", CriteriaText::Surname, "x' OR '1'='1", {}},
        {"* is any run", CriteriaText::Surname, "ИВ*ВА", {"ИВАНОВА"}},
        {"? is one character", CriteriaText::FirstName, "X?Y", {"100%_SAFE", "100ASAFE"}},
        {"typed % is literal", CriteriaText::Surname, "100%", {"100%_SAFE"}},
        {"typed _ is literal", CriteriaText::FirstName, "X_", {"100%_SAFE"}},
        {"typed backslash is literal", CriteriaText::Surname, "100\\", {}},
        {"the second name anywhere", CriteriaText::SecondName, "patrick", {"O'BRIEN", "100ASAFE"}},
        {"the first name only from its beginning", CriteriaText::FirstName, "VAN", {}},
        {"the year begins the birth day", CriteriaText::BirthYear, "1956", {"ИВАНОВ", "PETROV"}},
        {"a year of five characters is cut to four", CriteriaText::BirthYear, "19567", {"ИВАНОВ", "PETROV"}},
        {"an organ is cut to its ten characters", CriteriaText::OrganName, "ABDOMENABDXYZ", {"PETROV"}},
        {"a projection is cut to fifteen", CriteriaText::ProjectionName, "LATERALLATERALXYZ", {"PETROV"}},
    };
    for (const FindCase& c : cases) {
        ArchiveSearchCriteria k;
        // A new record has its codes at 0, which is not their "any" value, so all three are set
        // before the text under test.
        k.imageTaken = archivedb::kAnyImageTaken;
        k.result = archivedb::kAnyResult;
        k.sex = archivedb::kAnySex;
        k.Set(c.field, c.typed);
        // The vectors are compared in order, so a case also fails when the right rows come in
        // another order.
        EXPECT_EQ(Surnames(archivedb::ArchiveFind(k)), c.found) << c.what;
    }
}

TEST_F(ArchiveSearch, SexAndEmptyCriteria) {
    ArchiveSearchCriteria k;
    k.imageTaken = archivedb::kAnyImageTaken;
    k.result = archivedb::kAnyResult;
    k.sex = archivedb::kAnySex;
    EXPECT_FALSE(archivedb::НадоИскать(k)) << "nothing given: the window does not search";
    k.sex = 0;  // box 0: a search, every pattern a bare wildcard
    ASSERT_TRUE(archivedb::НадоИскать(k));
    EXPECT_EQ(Surnames(archivedb::ArchiveFind(k)).size(), kRows.size());
    k.sex = archivedb::kSexFemale;
    // The row 100%_SAFE has the sex O, so neither the female nor the male search returns it,
    // though box 0 does.
    EXPECT_EQ(Surnames(archivedb::ArchiveFind(k)), (std::vector<std::string>{"ИВАНОВА", "100ASAFE"}));
    k.sex = archivedb::kSexMale;
    // Set removes the outer blanks and the pattern raises the case, so this finds PETROV. The male
    // code from the line above still applies.
    k.Set(CriteriaText::Surname, "  petrov  ");
    EXPECT_EQ(Surnames(archivedb::ArchiveFind(k)), std::vector<std::string>{"PETROV"});
}

// The inserted row has NULL in all fields but two. In SQL, NULL LIKE '%' is not true, so without
// the IFNULL in the condition such a row would drop out of every search. Its ID is the highest,
// hence the check of the last surname.
TEST_F(ArchiveSearch, ARowWithEmptyFieldsIsFoundByEmptyCriteria) {
    Sqlite(file, "INSERT INTO Examination_Archives (Surname, ID) VALUES ('NULLS', '0012024070112000007');");
    ArchiveSearchCriteria k;
    k.sex = 0;
    k.imageTaken = archivedb::kAnyImageTaken;
    k.result = archivedb::kAnyResult;
    EXPECT_EQ(Surnames(archivedb::ArchiveFind(k)).back(), "NULLS");
}

// Positions run from 0 to 20 for the 21 fields, so 21 and -1 must give no selection. By surname,
// 100%_SAFE comes first because digits precede letters and % precedes A; by ID the first row is
// ИВАНОВ.
TEST_F(ArchiveSearch, SortColumnsComeFromTheTablesOwnDefinition) {
    const std::optional<archivedb::Selection> bySurname = archivedb::ArchiveSortedBy(db, 4);
    ASSERT_TRUE(bySurname);
    EXPECT_EQ(Surnames(*bySurname).front(), "100%_SAFE");
    EXPECT_EQ(Surnames(archivedb::AllArchiveRows()).front(), "ИВАНОВ") << "by ID";
    EXPECT_FALSE(archivedb::ArchiveSortedBy(db, 21));
    EXPECT_FALSE(archivedb::ArchiveSortedBy(db, -1));
}

TEST(ArchivePreviews, PathsOnlyForAnExamIdAndTheBmpBeforeTheGif) {
    testkit::TempDir dir;
    const std::string root = dir.path().string();
    EXPECT_FALSE(archivedb::PreviewPaths(root, "..\\..\\etc\\passwd1234"));
    // This ID has 18 characters, one too few. The next has the full 19 but contains a stroke and a
    // letter.
    EXPECT_FALSE(archivedb::PreviewPaths(root, "001202401011200000"));
    EXPECT_FALSE(archivedb::PreviewPaths(root, "0012024/1011200000A"));
    const std::optional<archivedb::ArchivePreviews> p = archivedb::PreviewPaths(root, "0012024010112000001");
    ASSERT_TRUE(p);
    // The folder is the year and month inside the ID: 001 202401 0112000001 gives 202401.
    EXPECT_EQ(p->text, root + "\\TXT\\202401\\0012024010112000001.txt");
    EXPECT_EQ(p->gif, root + "\\BMPS\\202401\\s0012024010112000001.gif");
    // The files appear step by step: with none the answer is empty, with the GIF alone it is the
    // GIF, and once both exist the BMP wins.
    EXPECT_EQ(archivedb::PreviewPicture(*p), "");
    fs::create_directories(dir / "BMPS" / "202401");
    testkit::WriteBytes(dir / "BMPS" / "202401" / "s0012024010112000001.gif", "GIF89a");
    EXPECT_EQ(archivedb::PreviewPicture(*p), p->gif);
    testkit::WriteBytes(dir / "BMPS" / "202401" / "s0012024010112000001.bmp", "BM");
    EXPECT_EQ(archivedb::PreviewPicture(*p), p->bmp);
}

TEST(ArchiveDatabaseFile, MissingAndCorruptFilesDoNotOpen) {
    testkit::TempDir dir;
    platform::db::Database db;
    EXPECT_FALSE(archivedb::OpenArchiveDatabase(db, (dir / "none.mdb").string()));
    // A page of x has no SQLite header. SQLite may notice this only at the first read, so opening
    // has to include a check of the content.
    testkit::WriteBytes(dir / "bad.mdb", std::string(4096, 'x'));
    EXPECT_FALSE(archivedb::OpenArchiveDatabase(db, (dir / "bad.mdb").string()));
    EXPECT_FALSE(db.IsOpen());
}

// The archive writer appends in another process while the workstation reads: every read
// waits for the writer's commit and sees whole transactions only.
TEST(ArchiveDatabaseFile, ReadsWhileAnotherProcessAppends) {
    testkit::TempDir dir;
    const fs::path file = MakeArchive(dir.path(), kRows);
    // Makes the writer wait for the reader's lock instead of failing its transaction. The script
    // then commits 200 transactions of 5 rows, 1000 in all.
    std::string appends = "PRAGMA busy_timeout=10000;";
    for (int i = 0; i < 200; ++i) {
        appends += "BEGIN IMMEDIATE;";
        for (int j = 0; j < 5; ++j) appends += InsertSql(kRows[0], 100 + i * 5 + j);
        appends += "COMMIT;";
    }
    testkit::WriteBytes(dir / "appends.sql", appends);
    const std::string read = ".read " + (dir / "appends.sql").string();
    // The fork comes before this process opens the database, because an SQLite connection must not
    // be carried across a fork.
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        execlp("sqlite3", "sqlite3", "-batch", file.c_str(), read.c_str(), static_cast<char*>(nullptr));
        // Reached only if the tool could not be started. The code 127 then fails the check of the
        // writer's exit status, and _exit keeps the child from running the parent's clean-up.
        _exit(127);
    }
    platform::db::Database db;
    ASSERT_TRUE(archivedb::OpenArchiveDatabase(db, file.string())) << db.Error();
    int reads = 0, status = 0;
    long last = 0;
    bool done = false;
    while (!done) {
        // The writer is polled before the read, so the last pass reads after the writer has ended
        // and must see all its rows. With the order reversed, the final commits could be missed.
        done = waitpid(writer, &status, WNOHANG) == writer;
        platform::db::Recordset rs = db.OpenSql(archivedb::AllArchiveRows().sql);
        ASSERT_TRUE(rs.IsOpen()) << db.Error();
        // Starting from 6 rows, whole transactions give 11, 16 and so on. A count of 8 would leave
        // a remainder of 2.
        EXPECT_EQ((rs.RecordCount() - long(kRows.size())) % 5, 0) << "half a transaction seen";
        EXPECT_GE(rs.RecordCount(), last);
        last = rs.RecordCount();
        ++reads;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(last, long(kRows.size()) + 1000);
    EXPECT_GT(reads, 1);
}

// A writer holding its write lock: the read waits, and gives up after the busy time-out
// with a message rather than a wrong list.
TEST(ArchiveDatabaseFile, ALockedDatabaseFailsTheReadAfterTheTimeout) {
    testkit::TempDir dir;
    const fs::path file = MakeArchive(dir.path(), kRows);
    platform::db::Database writer;
    ASSERT_TRUE(writer.Open(file.string()));
    ASSERT_TRUE(writer.Execute("BEGIN EXCLUSIVE"));
    platform::db::Database db;
    db.SetBusyTimeout(200);
    const bool opened = archivedb::OpenArchiveDatabase(db, file.string());
    // Opening may already fail on the lock, which is accepted too; the read and its message are
    // checked only if it succeeded.
    if (opened) {
        platform::db::Recordset rs = db.OpenSql(archivedb::AllArchiveRows().sql);
        EXPECT_FALSE(rs.IsOpen());
        EXPECT_NE(db.Error().find("locked"), std::string::npos) << db.Error();
    }
    ASSERT_TRUE(writer.Execute("COMMIT"));
    // The same Database object must open and read normally once the lock is gone.
    ASSERT_TRUE(archivedb::OpenArchiveDatabase(db, file.string())) << db.Error();
    EXPECT_EQ(db.OpenSql(archivedb::AllArchiveRows().sql).RecordCount(), long(kRows.size()));
}

}  // namespace
}  // namespace archivedb_test
