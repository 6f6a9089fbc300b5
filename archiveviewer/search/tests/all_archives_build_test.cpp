// The all-archives database as the viewer builds it from the index when the archive writer
// has left none: the stored values, the cases in which nothing is built, and that a file
// standing there, or one that another process writes meanwhile, is never replaced.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archiveviewer/search/all_archives_build.h"
#include "archiveviewer/search/tests/all_archives_station.h"
#include "archivewriter/selection/archive_database.h"
#include "platform/db/database.h"

namespace archiveviewer::testing {
namespace {

using Build = AllArchivesStation;

// The odd record covers the values that have no plain text: blank dates are stored as "/  /", a
// blank name as "?", and an occupation that starts with a control character also as "?". The two
// records also pin the codes: result 6 gives NO_DATA and 5 gives PAT, the last argument 3 gives O
// and 1 gives F.
TEST_F(Build, RowsFollowTheIndexRecords) {
    auto odd = Exam("иванов", std::string(30, ' '), "петровна", IdOf(1), 3);
    odd.analysisResult = 6;
    odd.xrayDate = std::string(8, ' ');
    odd.diagnosisDate = std::string(8, ' ');
    odd.occupation = "\x01teacher";
    auto plain = Exam("Smith", "Anna", "", IdOf(2), 1);
    plain.analysisResult = 5;
    WriteIndex({odd, plain});
    Set("MAIN", "Lang", "Rus");

    auto* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
    EXPECT_EQ(ReadBack(Database()),
              (std::vector<std::string>{
                  "1|CHEST|PA|/  /|ИВАНОВ|?|ПЕТРОВНА|1961/03/07|O|?|?|?|?|?|NO_DATA|?|?|/  /|?|ARC_0001|" + IdOf(1),
                  "1|CHEST|PA|2004/12/25|SMITH|ANNA|?|1961/03/07|F|?|?|?|?|?|PAT|?|?|2004/12/26|?|ARC_0001|" + IdOf(2)}));
    // The window shows its working copy, which holds the same rows.
    EXPECT_EQ(ReadBack(WorkingCopy()), ReadBack(Database()));
    // The copy holds patient data, so nobody but its owner may read or write it.
    EXPECT_EQ(fs::status(WorkingCopy()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(w->DBGrid1->RowCount(), 2);
}

TEST_F(Build, LocaleFollowsTheLanguage) {
    for (const auto& [lang, locale] : {std::pair{"rus", platform::db::kLocaleRussian},
                                       std::pair{"Eng", platform::db::kLocaleGeneral}}) {
        // A database left by the previous language would be used as it stands, and its old locale
        // would be read back, so it is removed before each round.
        fs::remove(Database());
        WriteIndex({Exam("A", "B", "C", IdOf(1))});
        Set("MAIN", "Lang", lang);
        main.reset();
        ASSERT_NE(Open(), nullptr) << lang;
        platform::db::Database db;
        ASSERT_TRUE(db.Open(Database().string()));
        EXPECT_EQ(db.Locale(), locale) << lang;
    }
}

TEST_F(Build, WhatNoWholeIndexGives) {
    struct Case {
        const char* what;
        // The count written into the index header, independent of the number of records that
        // really follow it.
        std::int32_t count;
        int records;
        std::string tail;
        std::vector<std::string> shown;
        int rows;
    };
    // In the second case the header promises 5, but 3 records and 100 stray bytes follow. The tail
    // is too short for a record, so 3 rows are built and the message names both numbers.
    const std::vector<Case> cases = {
        {"count 0: the empty table stays", 0, 0, "", {"Database is not created, DAT file is not found"}, 0},
        {"count past the file: the whole records only", 5, 3, std::string(100, 'x'),
         {"The index of all archives holds 3 whole records, its header counts 5. The database is built from the "
          "whole records."},
         3},
    };
    for (const Case& c : cases) {
        fs::remove(Database());
        std::vector<selection::ArchiveIndexRecord> records;
        for (int i = 0; i < c.records; ++i) records.push_back(Exam("A", "B", "C", IdOf(i)));
        WriteIndex(records, c.count, c.tail);
        // Messages of the case before would otherwise be counted in this one.
        boxes.Clear();
        auto* w = Open();
        ASSERT_NE(w, nullptr) << c.what;
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_EQ(ReadBack(Database()).size(), std::size_t(c.rows)) << c.what;
        EXPECT_EQ(w->DBGrid1->RowCount(), c.rows) << c.what;
        w->close();
    }
}

// With no index and no database the window still opens, with its grid hidden, and no empty
// database is left behind to be taken for a real one next time.
TEST_F(Build, NeitherFileGivesAnEmptyWindow) {
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Data is not found"});
    EXPECT_TRUE(w->NoDatabase());
    EXPECT_TRUE(w->DBGrid1->isHidden());
    EXPECT_FALSE(fs::exists(Database()));
}

TEST_F(Build, AnExistingDatabaseIsUsedAsItStands) {
    WriteIndex({Exam("A", "B", "C", IdOf(1))});
    ASSERT_NE(Open(), nullptr);
    // The index now holds three records, but the database built from the first one stands: its
    // bytes stay the same and the grid shows 1 row.
    WriteIndex({Exam("A", "B", "C", IdOf(1)), Exam("D", "E", "F", IdOf(2)), Exam("G", "H", "I", IdOf(3))});
    const std::string before = testkit::ReadBytes(Database());
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(testkit::ReadBytes(Database()), before);
    EXPECT_EQ(w->DBGrid1->RowCount(), 1);
}

// The failure ends with the window: the program doesn't end, the shown flag is off again, and the
// foreign file keeps its bytes.
TEST_F(Build, ANonDatabaseFileClosesTheWindowOnly) {
    testkit::WriteBytes(Database(), "Standard Jet DB, not ours");
    EXPECT_EQ(Open(), nullptr);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("1005113"), std::string::npos) << Shown()[0];
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(v->AllArchivesShown);
    EXPECT_EQ(testkit::ReadBytes(Database()), "Standard Jet DB, not ours");
}

TEST_F(Build, TheTraceShowsEachStep) {
    Set("TEST", "ViewerTestCreateDb", "1");
    WriteIndex({Exam("A", "B", "C", IdOf(1))});
    ASSERT_NE(Open(), nullptr);
    // Begin and end come in pairs and in this order; without the setting a successful opening
    // shows no message at all.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Begin SetWorkspace", "End SetWorkspace", "Begin CreateDatabase",
                                                 "End CreateDatabase", "Begin OpenDatabase", "End OpenDatabase",
                                                 "Begin Set Data1.Recordset", "End Set Data1.Recordset"}));
}

// A build killed in the middle leaves no database, and the next opening builds it whole.
TEST_F(Build, AKilledBuildLeavesNoDatabase) {
    std::vector<selection::ArchiveIndexRecord> records;
    // So many records keep the build running long enough to be killed halfway.
    for (int i = 0; i < 60000; ++i) records.push_back(Exam("SURNAME", "NAME", "SECOND", IdOf(i)));
    WriteIndex(records);
    Login();
    const pid_t child = ::fork();
    if (child == 0) {
        // The child builds directly, without a window, and leaves by _exit so that it doesn't run
        // the exit handlers and destructors of the test process it was forked from.
        search::NewBaseFromDatFile(*v);
        ::_exit(0);
    }
    // Killed while its temporary file is being filled.
    const auto building = [&] {
        // Looks for the builder's temporary file by the start of its name, whatever follows it.
        for (const auto& e : fs::directory_iterator(Drive("D") / "BibExams"))
            if (e.path().filename().string().rfind(".bigexams.mdb", 0) == 0) return true;
        return false;
    };
    // Waits up to about two seconds for the temporary file to appear; the further 20 ms let some
    // rows go into it.
    for (int i = 0; i < 2000 && !building(); ++i) ::usleep(1000);
    ::usleep(20000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that finished before the signal would have left a whole database and proved nothing,
    // so that run fails here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the build ended before it was killed";
    EXPECT_FALSE(fs::exists(Database()));

    auto* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->DBGrid1->RowCount(), 60000);
    // The next opening must also clear away the temporary file the killed build left, not only
    // finish its own.
    EXPECT_FALSE(building());
}

// A database another program switched to WAL holds committed rows in its -wal file until
// a checkpoint: the working copy has them too.
TEST_F(Build, ADatabaseInWalModeIsCopiedWithItsCommittedRows) {
    WriteIndex({Exam("A", "B", "C", IdOf(1))});
    auto* first = Open();
    ASSERT_NE(first, nullptr);
    // The first window only serves to build the database; it is closed and its events are handled
    // before another connection changes the file.
    first->close();
    QApplication::processEvents();
    // This connection stays open until the end of the test: SQLite checkpoints when the last
    // connection closes, which would move the row out of the -wal file and leave nothing to check.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Database().c_str(), &other), SQLITE_OK);
    // With automatic checkpoints off, the inserted row stays in the -wal file; a copy of the main
    // file alone would show only "A".
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; INSERT INTO Examination_Archives "
                           "(Surname, ID) VALUES ('WAL', '0012004120000000002')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Column(*w, 4), (std::vector<std::string>{"A", "WAL"}));
    sqlite3_close(other);
}

// The archive writer appends rows while the window copies the database: the copy is one
// whole state of the file, never a part of an append.
TEST_F(Build, AnAppendDuringTheOpeningGivesAWholeCopy) {
    WriteIndex({Exam("A", "B", "C", IdOf(1))});
    ASSERT_NE(Open(), nullptr);
    // One batch of 500 rows with identifiers of their own, prepared before the fork so that the
    // child only has to write.
    selection::ArchiveIndexRows batch;
    for (int i = 0; i < 500; ++i)
        batch.Append(selection::ArchiveIndexRecordToBytes(Exam("W", "X", "Y", IdOf(100 + i)), platform::CodePage::Cp1251), "");
    const pid_t child = ::fork();
    if (child == 0) {
        selection::ArchiveDatabaseCall call;
        call.path = "D:\\BibExams\\bigexams.mdb";
        // Each round is one append of the whole batch; a failed write ends the child with code 1,
        // which the parent checks below.
        for (int round = 0; round < 20; ++round)
            if (selection::WriteArchiveDatabase(call, batch, 0, batch.Count()) != selection::DatabaseWrite::Ok) ::_exit(1);
        ::_exit(0);
    }
    std::vector<int> seen;
    // The windows open and close while the child is writing, so the row counts may differ from run
    // to run; only their form is tested.
    for (int i = 0; i < 10; ++i) {
        auto* w = Open();
        ASSERT_NE(w, nullptr);
        seen.push_back(w->DBGrid1->RowCount());
        w->close();
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // One row was there before and each append adds 500, so 1, 501 or 1001 rows are whole states,
    // while 251 would be half an append: (251 - 1) % 500 is 250.
    for (int rows : seen) EXPECT_EQ((rows - 1) % 500, 0) << rows;
    // Nothing the windows did may cost the writer a row: 1 + 20 * 500 = 10001.
    EXPECT_EQ(ReadBack(Database()).size(), 1u + 20 * 500);
}

}  // namespace
}  // namespace archiveviewer::testing
