// Another station reads the index and searches the database while this one appends and
// rebuilds: it must never find a short index, a missing database or part of a table. And
// the repair button's rebuild.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "archivewriter/selection/archive_database_repair.h"
#include "archivewriter/selection/archive_index_append.h"
#include "index_fixture.h"

namespace {

using namespace selection;
using namespace selection_test;

// What the reading station found wrong, as its exit status: 0 nothing.
int ReadUntilStopped(const fs::path& index, const fs::path& db, const fs::path& stop) {
    long rounds = 0;
    while (!fs::exists(stop) || rounds < 20) {
        ++rounds;
        std::ifstream in(index, std::ios::binary);
        if (!in) return 1;  // the index went missing
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() < 31) return 2;
        std::uint32_t count = 0;
        for (int i = 0; i < 4; ++i) count |= std::uint32_t(std::uint8_t(bytes[std::size_t(i)])) << (8 * i);
        if (bytes.size() != 31 + 329 * std::size_t(count) || count % 40 != 0) return 3;

        sqlite3* h = nullptr;
        if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 4;
        sqlite3_busy_timeout(h, 20000);
        sqlite3_stmt* st = nullptr;
        int status = 0;
        if (sqlite3_prepare_v2(h, "SELECT count(*) FROM Examination_Archives", -1, &st, nullptr) != SQLITE_OK ||
            sqlite3_step(st) != SQLITE_ROW)
            status = 5;  // no table, or no database
        else if (sqlite3_column_int(st, 0) == 0 || sqlite3_column_int(st, 0) % 40 != 0)
            status = 6;  // part of a disc
        sqlite3_finalize(st);
        sqlite3_close(h);
        if (status) return status;
    }
    return 0;
}

TEST(ArchiveReaders, NeverSeeAShortIndexAMissingDatabaseOrAPartialTable) {
    Station s;
    ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
    const fs::path stop = s.dir / "stop";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(ReadUntilStopped(s.Index(), s.Database(), stop));

    RepairCall repair{&s.ctx, 1, {"Rebuild?", "Index unreadable", "Failed"}, &s.writer, nullptr};
    for (int disc = 1; disc <= 8; ++disc) {
        s.call.discLabel = "2026121510" + std::to_string(disc);
        EXPECT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
        if (disc % 3 == 0) {
            s.boxes.Answer(platform::ui::MsgResult::Yes);
            EXPECT_EQ(Cmnd_Reparire_Click(repair), RepairEnd::Rebuilt);
        }
    }
    testkit::WriteBytes(stop, "");
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(RowCount(s.Database()), 360);
}

// A reader that opened the database before a rebuild goes on reading the database, not a
// file left behind: a rebuilt file renamed over it would leave the reader on the old rows,
// and the next append's journal would read as the old file's own unfinished one.
TEST(ArchiveReaders, AReaderOpenDuringARebuildReadsTheRebuiltRows) {
    Station s(3);
    ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(s.Database().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto count = [&] {
        sqlite3_stmt* st = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(reader, "SELECT count(*) FROM Examination_Archives", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    };
    EXPECT_EQ(count(), 3);
    testkit::WriteBytes(s.Index(), IndexBytes(25));
    s.boxes.Answer(platform::ui::MsgResult::Yes);
    RepairCall repair{&s.ctx, 1, {"Rebuild?", "Index unreadable", "Failed"}, &s.writer, nullptr};
    ASSERT_EQ(Cmnd_Reparire_Click(repair), RepairEnd::Rebuilt);
    EXPECT_EQ(count(), 25);
    sqlite3_close(reader);
}

TEST(RepairButton, RebuildsTheDatabaseFromTheWholeIndexOnly) {
    struct Case {
        const char* what;
        std::int32_t userMode;
        platform::ui::MsgResult answer;
        bool indexWhole;
        RepairEnd end;
        int rowsAfter;
    };
    for (const Case& k : {Case{"physician and assistant, yes", 1, platform::ui::MsgResult::Yes, true, RepairEnd::Rebuilt, 25},
                          Case{"answered no", 1, platform::ui::MsgResult::No, true, RepairEnd::Declined, 3},
                          Case{"physician only", 2, platform::ui::MsgResult::Yes, true, RepairEnd::NotAllowed, 3},
                          Case{"assistant only", 3, platform::ui::MsgResult::Yes, true, RepairEnd::NotAllowed, 3},
                          Case{"index shorter than its count", 1, platform::ui::MsgResult::Yes, false,
                               RepairEnd::IndexUnreadable, 3}}) {
        SCOPED_TRACE(k.what);
        Station s(3);
        ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
        const std::string index = IndexBytes(25);
        testkit::WriteBytes(s.Index(), k.indexWhole ? index : index.substr(0, index.size() - 329));
        s.boxes.Clear();
        s.boxes.Answer(k.answer);
        RepairCall repair{&s.ctx, k.userMode, {"Rebuild?", "Index unreadable", "Failed"}, &s.writer, nullptr};
        EXPECT_EQ(Cmnd_Reparire_Click(repair), k.end);
        EXPECT_EQ(RowCount(s.Database()), k.rowsAfter);
        const bool asked = k.userMode == 1;
        EXPECT_EQ(!s.boxes.shown().empty() && s.boxes.shown()[0].text == "Rebuild?", asked);
        if (k.end == RepairEnd::Rebuilt) {
            // Rebuilt rows carry the 10-character organ name of their record.
            EXPECT_EQ(Sqlite(s.Database(), "SELECT Organ FROM Examination_Archives WHERE rowid = 1"),
                      OldRecordBytes(0).substr(7, 10) + "\n");
            EXPECT_NE(s.History().find("25 rows"), std::string::npos);
        }
    }
}

}  // namespace
