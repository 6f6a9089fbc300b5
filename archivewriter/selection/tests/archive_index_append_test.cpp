// Appending a disc to the index of all archives on a real folder: creating, restoring and
// refusing the index, the bytes of the grown file, and the database stage behind it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "archivewriter/selection/archive_database_update.h"
#include "archivewriter/selection/archive_index_append.h"
#include "index_fixture.h"

namespace {

using namespace selection;
using namespace selection_test;
using testkit::ReadBytes;
using testkit::WriteBytes;

// Runs the append on a real folder: a Station supplies paths, settings, clock, message boxes and
// examinations, a test plants an index, copies or a database, starts the append through s.call and
// then compares file bytes, database rows and shown messages. Sizes follow from 31 header bytes
// plus 329 per record, and a default Station brings 40 examinations, so 500 records grow to 540. A
// second append to the same index needs another discLabel, or it is refused as a duplicate. Shown
// matches a message as a whole, so a text with anything added does not count.
bool Shown(const Station& s, const std::string& text) {
    const auto t = s.Texts();
    return std::find(t.begin(), t.end(), text) != t.end();
}

// Builds the full text of a critical message around its code, because Shown compares whole texts
// and the bare code would not match.
std::string Critical(const Station& s, const std::string& code) { return s.ctx.ErrorText + code + s.ctx.RebootText; }

TEST(ArchiveIndexAppend, EmptyFolderGetsExactlyTheDiscsRecords) {
    // The quiet setting may only silence the notice about the new index; the result, the files and
    // the rows have to be the same in both rounds.
    for (int quiet : {0, 1}) {
        SCOPED_TRACE(quiet ? "only critical messages" : "all messages");
        Station s;
        s.writer.MessageOnlyCriticalError = quiet;
        const ArchiveAppendResult r = ПереносДанныхВБольшойАрхив(s.call);
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(Shown(s, "String1011 text"), quiet == 0);
        const std::string index = ReadBytes(s.Index());
        ASSERT_EQ(index.size(), 31u + 329u * 40u);
        // The first 4 bytes hold the record count, 40 here against 0 in the empty index, so the
        // comparison starts after them.
        EXPECT_EQ(index.substr(0, 31).substr(4), IndexBytes(0).substr(4));  // the header of a new index
        EXPECT_EQ(index[0], 40);
        // Start of the last of the 40 records, 31 + 329 * 39, plus 299, where the 11 characters of
        // the disc label stand in a record.
        EXPECT_EQ(index.substr(31 + 329 * 39 + 299, 11), "20261215090");
        // The safety copy holds the state after the append, not the one before it.
        EXPECT_EQ(ReadBytes(s.Big("SaveBibExams/bigexams.dat")), index);
        EXPECT_FALSE(fs::exists(s.Big("bigexams.tmp")));
        EXPECT_EQ(RowCount(s.Database()), 40);
        EXPECT_EQ(s.keysWritten.size(), 40u);
    }
}

TEST(ArchiveIndexAppend, OldRecordsAndHeaderValuesPassThroughByteForByte) {
    Station s;
    fs::create_directories(s.Big("BibExams"));
    const std::string old = IndexBytes(500, "written by hand 42!", 0x7FEEDDCC, 0x00123456);
    WriteBytes(s.Index(), old);
    ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
    const std::string grown = ReadBytes(s.Index());
    EXPECT_EQ(grown.size(), 177691u);
    // Only the 4 count bytes may change in the header; the 27 after them are carried over even
    // when their values are not those a new index gets.
    EXPECT_EQ(grown.substr(4, 27), old.substr(4, 27));
    EXPECT_EQ(grown.substr(31, 329 * 500), old.substr(31));
    // The count is stored low byte first: 540 is 28 + 2 * 256. The casts keep a byte above 127
    // from turning negative where char is signed.
    EXPECT_EQ(std::uint8_t(grown[0]) | std::uint8_t(grown[1]) << 8, 540);
    // The state before the append is kept beside the safety copy.
    EXPECT_EQ(ReadBytes(s.Big("SaveBibExams/bigexams1.dat")), old);
    // No database before: every record of the index becomes a row.
    EXPECT_TRUE(Shown(s, "New database is created"));
    EXPECT_EQ(RowCount(s.Database()), 540);
}

// The copies share the index's file where the folder allows it: each must still hold its own
// state when the next appends replace the index, and a copy the index is restored from must
// read back whole.
TEST(ArchiveIndexAppend, CopiesKeepTheirStateThroughLaterAppends) {
    Station s;
    fs::create_directories(s.Big("BibExams"));
    WriteBytes(s.Index(), IndexBytes(500));
    // Holds the index after each step, starting with the planted 500 records, so that the last
    // entry is the current state and the one before it is what bigexams1.dat must hold.
    std::vector<std::string> states{ReadBytes(s.Index())};
    for (const char* label : {"20261215091", "20261215092", "20261215093"}) {
        s.call.discLabel = label;
        ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
        states.push_back(ReadBytes(s.Index()));
        EXPECT_EQ(ReadBytes(s.Big("SaveBibExams/bigexams.dat")), states.back()) << label;
        EXPECT_EQ(ReadBytes(s.Big("SaveBibExams/bigexams1.dat")), states[states.size() - 2]) << label;
    }
    EXPECT_EQ(states.back().size(), 31u + 329u * 620u);
    EXPECT_EQ(states.back().substr(31, 329 * 500), IndexBytes(500).substr(31));
    // No temporary file is left by a finished append, so with the index gone bigexams.dat is the
    // copy to restore from. It holds 620 records, and the fourth disc brings them to 660.
    fs::remove(s.Index());
    s.call.discLabel = "20261215094";
    ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
    EXPECT_TRUE(Shown(s, "String1013 text"));
    // Everything up to the old length must equal the last state, again without the count, which
    // has gone from 620 to 660.
    EXPECT_EQ(ReadBytes(s.Index()).substr(0, states.back().size()).substr(4), states.back().substr(4));
    EXPECT_EQ(RowCount(s.Database()), 660);
}

// Tells whether two names lead to the same file, which equal contents could not show. The struct
// starts zeroed, so a file that cannot be examined gives 0.
ino_t Inode(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
}

// Looks directly in the three folders the append works with, without descending further. The
// folders must exist, since the iterator throws otherwise, so call it after an append. Full paths
// are returned so that a failed comparison names the leftover.
std::vector<std::string> HiddenFiles(const Station& s) {
    std::vector<std::string> found;
    for (const char* folder : {"", "BibExams", "SaveBibExams"})
        for (const auto& e : fs::directory_iterator(s.Big(folder)))
            if (e.path().filename().string().front() == '.') found.push_back(e.path().string());
    return found;
}

// The copy of the state before an append replaces the older copy, whose file, when that
// was its last name, is written over as the new index instead of being freed. A file with
// another name keeps its bytes, and nothing hidden is left, also when the append is refused
// after the swap.
TEST(ArchiveIndexAppend, TheReplacedCopyBecomesTheNewIndexOnlyWhenNothingElseNamesIt) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "the older copy has another name" : "the older copy's last name");
        Station s;
        fs::create_directories(s.Big("BibExams"));
        WriteBytes(s.Index(), IndexBytes(500));
        s.call.discLabel = "20261215091";
        ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
        const std::string first = ReadBytes(s.Index());
        // A second hard link means that replacing bigexams1.dat does not remove the file's last
        // name; writing the new index over it would then change kept.dat too.
        if (named) fs::create_hard_link(s.Big("SaveBibExams/bigexams1.dat"), s.Big("kept.dat"));
        // Must be taken before the second append, which puts another file under this name. At this
        // point it is the file with the 500-record state.
        const ino_t older = Inode(s.Big("SaveBibExams/bigexams1.dat"));

        s.call.discLabel = "20261215092";
        ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
        const std::string second = ReadBytes(s.Index());
        EXPECT_EQ(ReadBytes(s.Big("SaveBibExams/bigexams1.dat")), first);
        ASSERT_EQ(second.size(), 31u + 329u * 580u);
        // Compared inside EXPECT_TRUE, so a mismatch does not print two strings of 177660 bytes.
        EXPECT_TRUE(second.substr(31, 329 * 540) == first.substr(31));
        EXPECT_EQ(std::uint8_t(second[0]) | std::uint8_t(second[1]) << 8, 580);
        // Without the extra name the 500-record file has become the index, now with 580 records;
        // with it the index must be a different file.
        EXPECT_EQ(Inode(s.Index()) == older, !named);
        if (named) {
            EXPECT_EQ(ReadBytes(s.Big("kept.dat")), IndexBytes(500));
        }
        EXPECT_EQ(HiddenFiles(s), std::vector<std::string>{});

        s.call.discLabel = "20261215092";  // already in the index: refused after the copies
        EXPECT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, -1);
        EXPECT_EQ(ReadBytes(s.Index()), second);
        // The refusal comes after the copies were renewed, so bigexams1.dat has already moved on
        // from the 540-record state to the 580-record one, equal to the unchanged index.
        EXPECT_EQ(ReadBytes(s.Big("SaveBibExams/bigexams1.dat")), second);
        EXPECT_EQ(HiddenFiles(s), std::vector<std::string>{});
        EXPECT_EQ(RowCount(s.Database()), 580);
    }
}

// The run's own scan of the index stands in for the append's only while the same file is
// under the index's name.
TEST(ArchiveIndexAppend, AScanOfAnotherFileIsTakenAgain) {
    Station s;
    fs::create_directories(s.Big("BibExams"));
    WriteBytes(s.Index(), IndexBytes(500));
    s.call.discLabel = "20261215091";
    // The scan is taken while the label is absent and stays in s.call for both appends. By the
    // second one its answer is out of date, and trusting it would let the same disc in twice.
    s.call.indexScanned = ScanArchiveIndexLabels(s.Index().string(), s.call.discLabel);
    ASSERT_FALSE(s.call.indexScanned->holdsLabel);
    // Another file comes in place, already holding a disc with this label.
    ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
    const std::string holding = ReadBytes(s.Index());
    const fs::path other = s.Big("other.dat");
    WriteBytes(other, holding);
    // The rename puts a different file under the index's name with identical bytes, so only the
    // file's identity can reveal that the scan does not belong to it.
    fs::rename(other, s.Index());
    EXPECT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, -1);
    EXPECT_EQ(ReadBytes(s.Index()), holding);
}

TEST(ArchiveIndexAppend, MissingIndexIsRestoredFromTheNewestCopy) {
    struct Case {
        const char* what;
        bool temp, safety;
        const char* message;
        int oldCount;
    };
    // The copies hold different numbers of records so that the size shows which was used: 12 + 40
    // = 52 from the temporary file, 7 + 40 = 47 from the safety copy. With both present the
    // temporary file wins.
    for (const Case& k : {Case{"temporary file", true, true, "String1012 text", 12},
                          Case{"safety copy", false, true, "String1013 text", 7}}) {
        SCOPED_TRACE(k.what);
        Station s;
        fs::create_directories(s.Big("SaveBibExams"));
        if (k.temp) WriteBytes(s.Big("bigexams.tmp"), IndexBytes(12));
        if (k.safety) WriteBytes(s.Big("SaveBibExams/bigexams.dat"), IndexBytes(7));
        ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
        EXPECT_TRUE(Shown(s, k.message));
        const std::string index = ReadBytes(s.Index());
        EXPECT_EQ(index.size(), 31u + 329u * std::size_t(k.oldCount + 40));
        EXPECT_EQ(index.substr(31, 329u * std::size_t(k.oldCount)), IndexBytes(k.oldCount).substr(31));
    }
}

TEST(ArchiveIndexAppend, AnIndexThatDoesNotReadWholeFailsAndStaysAsItWas) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string good = IndexBytes(20);
    // A whole index has exactly 31 + 329 * count bytes, 6611 for these 20 records, so a single
    // byte missing or extra is enough to refuse it. Four bytes of FF read as a count of -1, which
    // must be rejected before it enters any size calculation. The explicit length 4 sets how many
    // bytes the string takes.
    for (const Case& k : {Case{"one byte short", good.substr(0, good.size() - 1)}, Case{"one byte long", good + "x"},
                          Case{"shorter than its header", good.substr(0, 30)},
                          Case{"negative count", std::string("\xFF\xFF\xFF\xFF", 4) + good.substr(4, 27)}}) {
        SCOPED_TRACE(k.what);
        Station s;
        fs::create_directories(s.Big("BibExams"));
        WriteBytes(s.Index(), k.bytes);
        const ArchiveAppendResult r = ПереносДанныхВБольшойАрхив(s.call);
        EXPECT_EQ(r.result, -1);
        EXPECT_TRUE(Shown(s, Critical(s, "100555")));
        EXPECT_EQ(ReadBytes(s.Index()), k.bytes);
        EXPECT_FALSE(fs::exists(s.Big("bigexams.tmp")));
        // A failed index stage ends the run before the database stage, so no database is built
        // from an index that could not be read.
        EXPECT_FALSE(fs::exists(s.Database()));
    }
    // Something stands under the name but does not read: it is never replaced by a new index.
    Station s;
    // A folder under the index's name exists but cannot be read as a file. Treating that like a
    // missing index would start an empty one.
    fs::create_directories(s.Index());
    EXPECT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, -1);
    EXPECT_TRUE(fs::is_directory(s.Index()));
    EXPECT_FALSE(Shown(s, "String1011 text"));
}

// A missing index normally leads to a new one, but not when a copy exists and is damaged: an empty
// index would then hide that records were lost. The append fails and leaves the copy for recovery.
// Here the copy announces 9 records, 2992 bytes, and has 200.
TEST(ArchiveIndexAppend, DamagedCopiesAreNeverRestoredNorReplacedByAnEmptyIndex) {
    Station s;
    fs::create_directories(s.Big("SaveBibExams"));
    const std::string shortCopy = IndexBytes(9).substr(0, 200);
    WriteBytes(s.Big("SaveBibExams/bigexams.dat"), shortCopy);
    EXPECT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, -1);
    EXPECT_FALSE(fs::exists(s.Index()));
    EXPECT_EQ(ReadBytes(s.Big("SaveBibExams/bigexams.dat")), shortCopy);
}

TEST(ArchiveIndexAppend, LabelAlreadyInTheIndexIsRefused) {
    Station s;
    ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
    const std::string once = ReadBytes(s.Index());
    // A second disc within the same ten minutes of the hour would get the same label.
    s.call.discLabel = "20261215090";
    EXPECT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, -1);
    EXPECT_EQ(ReadBytes(s.Index()), once);
    EXPECT_EQ(RowCount(s.Database()), 40);
    // The refusal is also written to the archive history, with the label in question.
    EXPECT_NE(s.History().find("20261215090"), std::string::npos);
    // Another label is accepted straight afterwards, so a refusal leaves nothing behind that
    // blocks the next append: 40 + 40 = 80 records.
    s.call.discLabel = "20261215095";
    EXPECT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
    EXPECT_EQ(ReadBytes(s.Index()).size(), 31u + 329u * 80u);
}

TEST(ArchiveIndexAppend, ExaminationTheIndexCannotNameFailsTheAppend) {
    Station s;
    fs::create_directories(s.Big("BibExams"));
    WriteBytes(s.Index(), IndexBytes(3));
    // Organ numbers run from 0 to 99. One examination outside that range fails the whole disc; the
    // 39 others are not appended without it.
    s.exams[17].organNumber = 100;
    EXPECT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, -1);
    EXPECT_TRUE(Shown(s, Critical(s, "100555")));
    EXPECT_EQ(ReadBytes(s.Index()), IndexBytes(3));
    EXPECT_FALSE(fs::exists(s.Database()));
}

// A safety copy that cannot be made (a folder stands under its name) does not stop the
// append: the person is shown which copy is missing, and the error log and the archive
// history name it too.
TEST(ArchiveIndexAppend, ASafetyCopyThatCannotBeMadeIsToldAndLogged) {
    for (const char* blocked : {"SaveBibExams/bigexams.dat", "SaveBibExams/bigexams.mdb", "SaveBibExams/bigexams1.dat",
                                "SaveBibExams/bigexams1.mdb"}) {
        SCOPED_TRACE(blocked);
        Station s;
        fs::create_directories(s.Big("BibExams"));
        WriteBytes(s.Index(), IndexBytes(500));
        s.call.texts.safetyCopyNotMade = "SafetyCopyNotMade text";
        s.call.discLabel = "20261215091";
        // This first append has to succeed so that the database exists and the copies have
        // something to be made from; only then is one of them blocked.
        ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);  // the database and every copy exist now
        fs::remove(s.Big(blocked));
        // A folder with something in it can be neither renamed over nor removed like a file, so
        // making this one copy fails while the other three names stay free.
        fs::create_directories(s.Big(blocked) / "in the way");
        s.call.discLabel = "20261215092";
        const std::size_t boxesBefore = s.boxes.shown().size();
        EXPECT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
        EXPECT_EQ(ReadBytes(s.Index()).size(), 31u + 329u * 580u);
        EXPECT_EQ(RowCount(s.Database()), 580);

        // Exactly one box for one failed copy. The count is taken relative to boxesBefore because
        // the first append may have shown boxes of its own.
        ASSERT_EQ(s.boxes.shown().size(), boxesBefore + 1);
        const auto& box = s.boxes.shown().back();
        // rfind with position 0 tests for a prefix: the configured text comes first, and the name
        // of the missing copy follows somewhere after it.
        EXPECT_EQ(box.text.rfind("SafetyCopyNotMade text", 0), 0u) << box.text;
        EXPECT_NE(box.text.find(fs::path(blocked).filename().string()), std::string::npos) << box.text;
        EXPECT_EQ(box.icon, platform::ui::MsgIcon::Warning);
        EXPECT_NE(s.History().find("Safety copy not made"), std::string::npos);
        const std::string errors = ReadBytes(s.dir / "app" / "Error" / "error.log");
        EXPECT_NE(errors.find("archive safety copy not made"), std::string::npos);
        EXPECT_NE(errors.find(fs::path(blocked).filename().string()), std::string::npos);
    }
}

// The new index is written to bigexams.tmp and then renamed into place. When the rename fails, the
// complete temporary file has to stay, since a later append can restore a missing index from it.
TEST(ArchiveIndexFile, ReplaceThatFailsKeepsTheIndexAndTheTemporaryFile) {
    Station s;
    const ArchiveIndexPaths paths = ArchiveIndexPathsOf(s.ctx.BigExamsPath);
    fs::create_directories(s.Index() / "in the way");  // a rename cannot go over it
    ArchiveIndexRows rows = *ParseArchiveIndex(IndexBytes(5));
    EXPECT_EQ(WriteArchiveIndex(paths, rows), IndexWrite::ReplaceFailed);
    EXPECT_EQ(ReadBytes(s.Big("bigexams.tmp")), IndexBytes(5));
    EXPECT_TRUE(fs::is_directory(s.Index()));
}

TEST(ArchiveDatabaseStage, RowsFollowTheIndex) {
    struct Case {
        const char* what;
        int rowsBefore;
        bool dated;  // the database did not match and was rebuilt
    };
    // The database is compared with the index as it was before the append. With 500 rows against
    // 500 records only the 40 new rows are added. With 497 the old file is set aside and all 540
    // rows are built anew.
    for (const Case& k : {Case{"500 rows: the disc is added", 500, false},
                          Case{"497 rows: rebuilt from the index", 497, true}}) {
        SCOPED_TRACE(k.what);
        Station s;
        fs::create_directories(s.Big("BibExams"));
        WriteBytes(s.Index(), IndexBytes(500));
        // The database as the first 500 (or 497) records made it.
        {
            // A station with no examinations on the same folder: its append adds no record, but
            // the database stage still builds one row per index record, which gives exactly
            // rowsBefore rows.
            Station maker(0);
            maker.ctx.BigExamsPath = s.ctx.BigExamsPath;
            WriteBytes(s.Index(), IndexBytes(k.rowsBefore));
            ASSERT_EQ(ПереносДанныхВБольшойАрхив(maker.call).result, 1);
            ASSERT_EQ(RowCount(s.Database()), k.rowsBefore);
            // Puts the 500-record index back after the database was made, which creates the
            // mismatch of 500 to 497 in the second case.
            WriteBytes(s.Index(), IndexBytes(500));
        }
        // The clock decides the name under which a replaced database is kept: 15 December 2026,
        // 01:23:45 becomes bigexams20261215012345.mdb.
        s.clock.Set({2026, 12, 15, 1, 23, 45, 0});
        ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
        EXPECT_EQ(RowCount(s.Database()), 540);
        const fs::path dated = s.Big("BibExams/bigexams20261215012345.mdb");
        EXPECT_EQ(fs::exists(dated), k.dated);
        EXPECT_EQ(Shown(s, "Database is corrupted. New database is created (500, 497)"), k.dated);
        EXPECT_EQ(s.History().find("_Database is corrupted, DatCount=500, MdbCount=497") != std::string::npos,
                  k.dated);
        if (k.dated) {
            EXPECT_EQ(RowCount(dated), 497);
        }
        EXPECT_EQ(RowCount(s.Big("SaveBibExams/bigexams.mdb")), 540);
        // The new disc's rows carry the whole caption, the old ones their 10 characters.
        EXPECT_EQ(Sqlite(s.Database(), "SELECT Organ FROM Examination_Archives WHERE rowid = 540"), "ORGAN CAPTION 1\n");
    }
}

// A file that SQLite cannot use is renamed, not deleted, so its bytes remain available. The append
// still succeeds, with 10 + 40 = 50 rows built from the index.
TEST(ArchiveDatabaseStage, DatabaseNotOfOursIsKeptUnderItsDatedNameAndRebuilt) {
    Station s;
    fs::create_directories(s.Big("BibExams"));
    WriteBytes(s.Index(), IndexBytes(10));
    WriteBytes(s.Database(), "this is no database at all, just bytes of something else");
    s.clock.Set({2026, 12, 15, 1, 23, 45, 0});
    ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
    EXPECT_TRUE(Shown(s, "DB is not created! Error 10054"));
    EXPECT_EQ(ReadBytes(s.Big("BibExams/bigexams20261215012345.mdb")),
              "this is no database at all, just bytes of something else");
    EXPECT_EQ(RowCount(s.Database()), 50);
}

// ASSERT_EQ returns from this helper only, so after a failure the calling test goes on with the
// file's present time. Call it after the file is written, because writing sets the time again.
void SetMtime1999(const fs::path& file) {
    struct timespec times[2] = {{926000000, 0}, {926000000, 0}};  // May 1999
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST(ArchiveDatabaseStage, DatabaseOfTheOldFormatIsMovedAside) {
    Station s;
    fs::create_directories(s.Big("BibExams"));
    WriteBytes(s.Index(), IndexBytes(30));
    WriteBytes(s.Database(), "old format");
    // The target of the move is already taken; the newly moved file must replace it, not fail on
    // it.
    WriteBytes(s.Big("BibExams/bigexams10.mdb"), "an older move");
    SetMtime1999(s.Database());
    ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
    EXPECT_EQ(ReadBytes(s.Big("BibExams/bigexams10.mdb")), "old format");
    EXPECT_TRUE(Shown(s, "New database is created"));
    EXPECT_EQ(RowCount(s.Database()), 70);
    // A file of our time is never moved.
    EXPECT_EQ(ПереместитьУдалитьДревнийФайл((s.Database()).string(), s.Big("x.mdb").string(), kAncientDatabaseHighTime), 1);
    EXPECT_FALSE(fs::exists(s.Big("x.mdb")));
    EXPECT_TRUE(fs::exists(s.Database()));
}

TEST(ArchiveDatabaseStage, ModeWithoutTheIndexFileAddsTheDiscToTheDatabaseOnly) {
    Station s;
    s.call.settings.noUseDatFile = 1;
    {
        Station maker(3000);
        maker.ctx.BigExamsPath = s.ctx.BigExamsPath;
        maker.call.settings.noUseDatFile = 1;
        ASSERT_EQ(ПереносДанныхВБольшойАрхив(maker.call).result, 1);
    }
    ASSERT_EQ(RowCount(s.Database()), 3000);
    fs::create_directories(s.Big("BibExams"));
    // An index of 4 records beside 3000 rows would force a rebuild in the normal mode. Here it
    // must be ignored: the rows grow to 3040, and neither the index, a temporary file nor a safety
    // copy of the index is written.
    WriteBytes(s.Index(), IndexBytes(4));
    ASSERT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
    EXPECT_EQ(RowCount(s.Database()), 3040);
    EXPECT_EQ(ReadBytes(s.Index()), IndexBytes(4));
    EXPECT_FALSE(fs::exists(s.Big("bigexams.tmp")));
    EXPECT_FALSE(fs::exists(s.Big("SaveBibExams/bigexams.dat")));
}

TEST(ArchiveDatabaseStage, WarningsNeverFailTheArchiving) {
    {
        SCOPED_TRACE("500012: the old file cannot be moved");
        Station s;
        // The folder under the target name is not empty, so the rename of the old database fails.
        // The database stage then stops with a warning, leaving file and copy alone, while the
        // index has already received its 40 records.
        fs::create_directories(s.Big("BibExams/bigexams10.mdb/occupied"));
        WriteBytes(s.Database(), "old format");
        SetMtime1999(s.Database());
        EXPECT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
        EXPECT_TRUE(Shown(s, "Error 500012. File \"bigexams.mdb\" is corrupted. Connect with developers"));
        EXPECT_EQ(ReadBytes(s.Database()), "old format");
        EXPECT_FALSE(fs::exists(s.Big("SaveBibExams/bigexams.mdb")));
        EXPECT_EQ(ReadBytes(s.Index()).size(), 31u + 329u * 40u);
    }
    {
        SCOPED_TRACE("500014: the disc's records cannot be built without the index file");
        Station s;
        s.call.settings.noUseDatFile = 1;
        // Projection numbers end at 9. With the index file in use, an examination that cannot be
        // built makes the append return -1; in this mode it is only a warning, and none of the
        // disc's rows is added, not even those of the 39 good examinations.
        s.exams[3].projectionNumber = 10;
        EXPECT_EQ(ПереносДанныхВБольшойАрхив(s.call).result, 1);
        EXPECT_TRUE(Shown(s, "Error 500014. File \"bigexams.mdb\" is corrupted. Connect with developers"));
        EXPECT_EQ(RowCount(s.Database()), 0);
    }
}

}  // namespace
