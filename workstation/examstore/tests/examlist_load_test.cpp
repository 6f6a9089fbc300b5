/*
 * Runs the loading of the examination list against a temporary station with real files, and checks
 * the table, the messages shown and the files left behind. Calls records what the load asks of the
 * window through its hooks, and ErrorCopies finds the damaged lists it set aside. The tests go
 * from a sound file through damaged, missing, refused and busy ones to repaired identifiers and a
 * large book merged at the next save. Many expectations rest on the station's own clock and on
 * BookBytes(n), whose differing lengths show which file was loaded.
 */
#include "workstation/examstore/examlist_load.h"

#include <fcntl.h>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/sys/files.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/tests/list_bytes.h"
#include "workstation/examstore/tests/station.h"

namespace examstore_test {
namespace {

using examstore::LoadEnd;
using platform::ui::MsgResult;

// Counts the hook calls of one load. The hooks capture this object by address, so it has to stay
// in place until the load has returned.
struct Calls {
    std::vector<int> rows;
    int newExams = 0;
    int restores = 0;
    examstore::ExamListLoadHooks Hooks() {
        examstore::ExamListLoadHooks h;
        h.insertRow = [this](std::int32_t i) { rows.push_back(i); };
        // Reports whether there was a row to select, which is true once insertRow has been called.
        h.selectLastRow = [this] { return !rows.empty(); };
        h.startNewExam = [this] { ++newExams; };
        h.restoreFromImages = [this] { ++restores; };
        return h;
    }
};

// Takes any name in Error that ends in "exams.dat", with or without a date in front. The order of
// the result is unspecified, and the iterator throws if the folder does not exist.
std::vector<fs::path> ErrorCopies(const Station& st) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(st.App() / "Error"))
        if (e.path().filename().string().ends_with("exams.dat")) out.push_back(e.path());
    return out;
}

TEST(ExamListLoad, ThreeRecordFixtureLoadsFieldForField) {
    Station st;
    // The third record differs from the book records in identifier, number and name, and the
    // fields set below differ from their defaults. Values are written at raw offsets, so the test
    // does not depend on the encoder.
    std::string r2 = RecordBytes("0422024120123595999", "0107", "Sidorova", "Anna", 125);
    r2[207] = 1;                                       // sex
    PutI32(r2, 584, 3);                                // referring code
    PutText(r2, 372, 10, "H-77");                      // case history
    PutText(r2, 486, 80, "\xCC\xEE\xF1\xEA\xE2\xE0");  // Москва
    r2[1060] = 5;
    PutText(r2, 1112, 4, "ENDP");  // the load sets the marker of every record it reads
    testkit::WriteBytes(st.List(), ListBytes(3, {BookRecord(0), BookRecord(1), r2}));

    Calls calls;
    auto res = examstore::ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store, calls.Hooks());
    ASSERT_EQ(res.result, 1) << st.Shown();
    EXPECT_EQ(res.end, LoadEnd::GoOn);
    EXPECT_EQ(st.Shown(), "");
    ASSERT_EQ(st.store.ExamCount, 3);
    // Rows are announced once per record and in table order.
    EXPECT_EQ(calls.rows, (std::vector<int>{0, 1, 2}));
    const auto& a = st.store.ExamList[0];
    EXPECT_EQ(a.ExamId, "0012024031509300000");
    EXPECT_EQ(a.imageNumber, "0001");
    EXPECT_EQ(a.surname, "Петров" + std::string(24, ' '));
    EXPECT_EQ(a.firstName, "Иван" + std::string(26, ' '));
    EXPECT_EQ(a.kv, 60);
    EXPECT_EQ(st.store.ExamList[1].kv, 61);
    const auto& c = st.store.ExamList[2];
    EXPECT_EQ(c.ExamId, "0422024120123595999");
    EXPECT_EQ(c.sex, 1);
    EXPECT_EQ(c.referringCode, 3);
    EXPECT_EQ(c.historyNumber, "H-77      ");
    // The six Cyrillic letters take 12 bytes in UTF-8, hence the length of the cut.
    EXPECT_EQ(c.address.substr(0, 12), "Москва");
    EXPECT_EQ(c.analysisResult, 5);
    EXPECT_EQ(c.endMark, "endp");
    // The last number is taken from the last record of the list, not from the highest position:
    // three records, but number 0107.
    EXPECT_EQ(st.store.LastExamNumber, "0107");
    EXPECT_EQ(st.store.ExamFileHeader.recordCount, 3);
}

// Every shape a list file on the share can have, each without a safety copy.
TEST(ExamListLoad, BranchesByFileShape) {
    const std::string three = BookBytes(3);
    const std::string ten = BookBytes(10);
    // The bytes come in by value, so the shared book stays untouched for the other cases.
    auto withCount = [](std::string bytes, std::int32_t count) {
        PutI32(bytes, 0, count);
        return bytes;
    };
    // A sound file has 284 + count * 1116 bytes. Cut by 500, the book of ten has 10944 bytes,
    // which hold nine whole records, and those nine are loaded. A file of 1399 bytes is one short
    // of the 1400 that a single record needs and counts as empty, while a bare header with count 0
    // is a valid empty list and gives no message. Where the file is taken for an old version, the
    // load fails although some records are already in the table.
    struct Case {
        std::string name;
        std::string bytes;
        std::int32_t result;
        LoadEnd end;
        std::int32_t count;   // ExamCount afterwards
        std::string message;  // part of what was shown ("" nothing)
        bool keptAside;       // a dated copy of the damaged file in Error
        int newExams;
    } cases[] = {
        {"exact size", three, 1, LoadEnd::GoOn, 3, "", false, 0},
        {"empty list", HeaderBytes(0), 1, LoadEnd::GoOn, 0, "", false, 1},
        {"one byte short", three.substr(0, three.size() - 1), -1, LoadEnd::UnloadMainWindowAndEnd, 2,
         "is the old version", true, 0},
        {"truncated tail", ten.substr(0, ten.size() - 500), 1, LoadEnd::GoOn, 9, "9 records found", true, 0},
        {"count above the slots", withCount(three, 10001), 1, LoadEnd::GoOn, 3, "3 records found", true, 0},
        {"negative count", withCount(three, -1), 1, LoadEnd::GoOn, 3, "3 records found", true, 0},
        {"huge count", withCount(three, 0x7FFFFFFF), 1, LoadEnd::GoOn, 3, "3 records found", true, 0},
        {"zero bytes", "", 1, LoadEnd::GoOn, 0, "File 'exams.dat' is empty!", true, 1},
        {"1399 bytes", three.substr(0, 1399), 1, LoadEnd::GoOn, 0, "File 'exams.dat' is empty!", true, 1},
        {"one record in 10000 bytes", three.substr(0, 1400) + std::string(8600, 'x'), -1,
         LoadEnd::UnloadMainWindowAndEnd, 1, "is the old version", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Station st;
        testkit::WriteBytes(st.List(), c.bytes);
        Calls calls;
        auto res = examstore::ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store, calls.Hooks());
        EXPECT_EQ(res.result, c.result);
        EXPECT_EQ(res.end, c.end);
        EXPECT_EQ(st.store.ExamCount, c.count);
        if (c.message.empty())
            EXPECT_EQ(st.Shown(), "");
        else
            EXPECT_NE(st.Shown().find(c.message), std::string::npos) << st.Shown();
        // A new examination is started where the load goes on with an empty table, and in no other
        // case.
        EXPECT_EQ(calls.newExams, c.newExams);
        // The damaged file itself is left as it was until the next save.
        EXPECT_EQ(testkit::ReadBytes(st.List()), c.bytes);
        auto copies = ErrorCopies(st);
        // The check has to stop the test here, since the first copy is read below.
        ASSERT_EQ(copies.size(), c.keptAside ? 1u : 0u);
        if (c.keptAside) {
            EXPECT_EQ(testkit::ReadBytes(copies[0]), c.bytes);
            // The message names the path of the copy, so the user can find the damaged file.
            EXPECT_NE(st.Shown().find(copies[0].string()), std::string::npos) << st.Shown();
        }
    }
}

// Count and size agree here, so nothing is damaged: the list is simply one record larger than the
// table of 10000. The load then fails as a whole instead of filling the table with the first part,
// yet the program may go on.
TEST(ExamListLoad, MoreRecordsThanTheTableHoldsFail) {
    Station st;
    std::string record = BookRecord(1);
    std::string bytes = HeaderBytes(10001);
    bytes.reserve(284 + 10001 * 1116);
    for (int i = 0; i < 10001; ++i) bytes += record;
    testkit::WriteBytes(st.List(), bytes);
    auto res = examstore::ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store);
    EXPECT_EQ(res.result, -1);
    EXPECT_EQ(res.end, LoadEnd::GoOn);
    EXPECT_EQ(st.Shown(), "Error:  10052 Reboot the computer now. ");
}

TEST(ExamListLoad, WrongSizeTakesTheSafetyCopyOnceAndSaysSo) {
    Station st;
    // The header asks for 3632 bytes, but the file has 2516.
    std::string damaged = BookBytes(3).substr(0, 284 + 2 * 1116);  // count 3, room for 2
    testkit::WriteBytes(st.List(), damaged);
    // Four records instead of three make the loaded safety copy recognizable by its count.
    testkit::WriteBytes(st.Safety(), BookBytes(4));
    auto res = examstore::ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store);
    EXPECT_EQ(res.result, 1);
    EXPECT_EQ(st.store.ExamCount, 4);
    EXPECT_NE(st.Shown().find("The safety copy was loaded."), std::string::npos) << st.Shown();
    // The list file is replaced by the safety copy, and the safety copy itself stays as it was.
    // The damaged bytes survive in Error alone, so they must be set aside before the list is
    // overwritten.
    EXPECT_EQ(testkit::ReadBytes(st.List()), BookBytes(4));
    EXPECT_EQ(testkit::ReadBytes(st.Safety()), BookBytes(4));
    ASSERT_EQ(ErrorCopies(st).size(), 1u);
    EXPECT_EQ(testkit::ReadBytes(ErrorCopies(st)[0]), damaged);
}

// Damaged lists met again and again keep only the newest five copies in Error; the
// logs and other files there stay.
TEST(ExamListLoad, ErrorFolderKeepsTheNewestFiveListCopies) {
    Station st;
    const fs::path error = st.App() / "Error";
    // With the copy made by this load there are seven dated files. Keeping five removes the two
    // oldest, those ending in 00 and 01.
    for (const char* old : {"2024010100000000exams.dat", "2024010100000001exams.dat",
                            "2024010100000002exams.dat", "2024010100000003exams.dat",
                            "2024010100000004exams.dat", "2024010100000005exams.dat"})
        testkit::WriteBytes(error / old, "old");
    // The last two names also end in "exams.dat" but do not start with a date, so a clean-up that
    // looked at the ending alone would delete them.
    for (const char* other : {"error.log", "idb.dat", "exams.dat", "copy of 2024exams.dat"})
        testkit::WriteBytes(error / other, "keep");
    const std::string damaged = BookBytes(3).substr(0, 284 + 2 * 1116);
    testkit::WriteBytes(st.List(), damaged);
    testkit::WriteBytes(st.Safety(), BookBytes(4));
    ASSERT_EQ(examstore::ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store).result, 1);

    std::vector<std::string> dated;
    for (const fs::path& p : ErrorCopies(st))
        if (std::isdigit(static_cast<unsigned char>(p.filename().string()[0]))) dated.push_back(p.filename());
    // The names start with date and time in fixed width, so sorting them as text sorts them by
    // age.
    std::sort(dated.begin(), dated.end());
    const std::vector<std::string> expected = {"2024010100000002exams.dat", "2024010100000003exams.dat",
                                               "2024010100000004exams.dat", "2024010100000005exams.dat",
                                               "2025010214050937exams.dat"};
    EXPECT_EQ(dated, expected);
    EXPECT_EQ(testkit::ReadBytes(error / "2025010214050937exams.dat"), damaged);
    for (const char* other : {"error.log", "idb.dat", "exams.dat", "copy of 2024exams.dat"})
        EXPECT_TRUE(fs::exists(error / other)) << other;
}

// A list that is missing: nothing is deleted, the replacement is copied into place.
TEST(ExamListLoad, MissingListIsReplacedAfterAsking) {
    // The temporary file is preferred when a safety copy exists as well. The two hold two records
    // and one record, so the content of the list afterwards tells which was used. With neither, a
    // confirmed question creates an empty list, and a refusal leaves no list and ends the program.
    struct Case {
        std::string name;
        bool tmp, safety;
        MsgResult answer;
        std::string question;
        std::string listAfter;  // "" no list file
        LoadEnd end;
    } cases[] = {
        {"nothing, OK", false, false, MsgResult::Ok, "Msg1003", HeaderBytes(0), LoadEnd::GoOn},
        {"nothing, Cancel", false, false, MsgResult::Cancel, "Msg1003", "", LoadEnd::UnloadMainWindowAndEnd},
        {"temporary file", true, true, MsgResult::Ok, "Msg1004", BookBytes(2), LoadEnd::GoOn},
        {"temporary file, Cancel", true, false, MsgResult::Cancel, "Msg1004", "",
         LoadEnd::UnloadMainWindowAndEnd},
        {"safety copy", false, true, MsgResult::Ok, "Msg1005", BookBytes(1), LoadEnd::GoOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Station st;
        if (c.tmp) testkit::WriteBytes(st.Tmp(), BookBytes(2));
        if (c.safety) testkit::WriteBytes(st.Safety(), BookBytes(1));
        // The answer has to be in place before the load, which asks its question while it runs.
        st.boxes.Answer(c.answer);
        Calls calls;
        auto res = examstore::ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store, calls.Hooks());
        EXPECT_EQ(res.end, c.end);
        ASSERT_FALSE(st.boxes.shown().empty());
        EXPECT_EQ(st.boxes.shown()[0].text, c.question);
        EXPECT_EQ(st.boxes.shown()[0].buttons, platform::ui::MsgButtons::OkCancel);
        EXPECT_EQ(fs::exists(st.List()) ? testkit::ReadBytes(st.List()) : "", c.listAfter);
        // Both sources must still be there unchanged, since they are copied and not moved.
        if (c.tmp) {
            EXPECT_EQ(testkit::ReadBytes(st.Tmp()), BookBytes(2));
        }
        if (c.safety) {
            EXPECT_EQ(testkit::ReadBytes(st.Safety()), BookBytes(1));
        }
        if (c.end == LoadEnd::GoOn) {
            EXPECT_EQ(res.result, 1);
        }
    }
}

// In archive mode or with UserMode 2 the load may neither create a list nor start an examination
// in an empty one. A missing list and an empty list give different messages and different ends, so
// the two modes are tried with both.
TEST(ExamListLoad, RefusalsOnArchiveDataAndPhysicianConsole) {
    struct Case {
        bool archive;
        int userMode;
        bool listPresent;  // an empty list, else none
        std::string message;
        LoadEnd end;
    } cases[] = {
        {true, 1, false, "Msg1001", LoadEnd::UnloadMainWindowAndEnd},
        {false, 2, false, "Msg1002", LoadEnd::UnloadMainWindowAndEnd},
        {true, 1, true, "Msg1010", LoadEnd::EndProgram},
        {false, 2, true, "Msg1011", LoadEnd::EndProgram},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Station st;
        st.store.ArchiveMode = c.archive;
        st.settings.UserMode = c.userMode;
        if (c.listPresent) testkit::WriteBytes(st.List(), HeaderBytes(0));
        Calls calls;
        auto res = examstore::ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store, calls.Hooks());
        EXPECT_EQ(res.end, c.end);
        EXPECT_EQ(st.Shown(), c.message);
        // No new examination may be started and no list file may appear, whichever refusal
        // applies.
        EXPECT_EQ(calls.newExams, 0);
        EXPECT_EQ(fs::exists(st.List()), c.listPresent);
    }
}

// Another station holds the list open for writing: busy is not missing.
TEST(ExamListLoad, BusyListIsNeitherReplacedNorDeleted) {
    Station st;
    testkit::WriteBytes(st.List(), BookBytes(2));
    // A temporary file is present on purpose of the check: if busy were mistaken for missing, it
    // would be offered as the replacement.
    testkit::WriteBytes(st.Tmp(), BookBytes(1));
    // The descriptor stays open during the whole load and is closed only afterwards, so every
    // attempt of the load meets a busy file.
    int writer = platform::OpenFileFd(st.List().string(), platform::OpenMode::ReadWriteExisting);
    ASSERT_GE(writer, 0);
    auto res = examstore::ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store);
    ::close(writer);
    // The load gives up with an error and no question, and both files keep their bytes.
    EXPECT_EQ(res.result, -1);
    EXPECT_EQ(st.Shown(), "Error:  10052 Reboot the computer now. ");
    EXPECT_EQ(testkit::ReadBytes(st.List()), BookBytes(2));
    EXPECT_EQ(testkit::ReadBytes(st.Tmp()), BookBytes(1));
    EXPECT_GE(st.clock.MonotonicMs(), 1000);  // it waited before giving up
}

TEST(ExamListLoad, BadIdentifierIsRepairedHiddenAndSaved) {
    Station st;
    // Padded to 19 characters, this identifier still fails the check for 19 digits, while the
    // records on either side are sound.
    std::string bad = RecordBytes("12345", "0002", "Smith", "John", 90);
    testkit::WriteBytes(st.List(), ListBytes(3, {BookRecord(0), bad, BookRecord(2)}));
    Calls calls;
    calls.rows.clear();
    auto hooks = calls.Hooks();
    std::vector<int> shown;
    // Reads the flag from the table inside the hook, so the repair must be finished before the row
    // is announced. Record 1 is then left out of the visible rows.
    hooks.insertRow = [&](std::int32_t i) {
        if (st.store.ExamList[std::size_t(i)].idRepaired != 1) shown.push_back(i);
    };
    // The replaced insertRow no longer fills calls.rows, so the selection is answered with a fixed
    // true.
    hooks.selectLastRow = [] { return true; };
    auto res = examstore::ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store, hooks);
    EXPECT_EQ(res.result, 1);
    EXPECT_EQ(shown, (std::vector<int>{0, 2}));
    EXPECT_TRUE(st.store.IdRepairPending);
    // A pending repair leads to one request to restore from the images.
    EXPECT_EQ(calls.restores, 1);
    std::string saved = testkit::ReadBytes(st.List());
    ASSERT_EQ(saved.size(), 284u + 3 * 1116);
    // Record 1 starts at 284 + 1116. The load has written the repaired list back: new identifier,
    // flag at offset 208, and the surname kept at 105.
    EXPECT_EQ(saved.substr(284 + 1116, 19), "0002025010214050937");
    EXPECT_EQ(saved[284 + 1116 + 208], 1);
    EXPECT_EQ(saved.substr(284 + 1116 + 105, 5), "Smith");
}

// A book large enough that several threads read and decode it, a piece at a time. The
// table is what decoding each record alone gives; the bytes it keeps as the saved list still
// tell another station's change from this station's own at the next save; and a bad
// identifier deep in the book is repaired.
TEST(ExamListLoad, AThousandsStrongBookLoadsAsEachRecordAloneAndMergesLater) {
    Station st;
    constexpr int kCount = 2345;
    std::vector<std::string> records;
    for (int i = 0; i < kCount; ++i) {
        char id[32], number[8];
        // A prefix of 13 digits and a six-digit counter give a valid identifier of 19 digits that
        // is unique for each record.
        std::snprintf(id, sizeof id, "0012024031509%06d", i);
        std::snprintf(number, sizeof number, "%04d", i + 1);
        // Names, kV and address lengths vary with different periods, so a record that ended up in
        // a wrong place would hardly equal its neighbour.
        std::string r = RecordBytes(id, number, i % 3 ? kPetrov : "Smith", kIvan, 60 + i % 40);
        PutText(r, 486, 80, std::string(std::size_t(i % 80), '\xE0'));
        records.push_back(r);
    }
    records[1500][33] = 7;                    // a gap byte
    PutText(records[1500], 1112, 4, "ENDP");  // and a marker, both set by the load
    testkit::WriteBytes(st.List(), ListBytes(kCount, records));
    ASSERT_EQ(examstore::ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store).result, 1) << st.Shown();
    ASSERT_EQ(st.store.ExamCount, kCount);
    int differing = 0;
    for (int i = 0; i < kCount; ++i) {
        // Decoding the record alone gives the reference. Its marker is set by hand because the
        // load does the same to the table.
        examstore::ExamRecord alone = examstore::ExamRecordFromBytes(records[std::size_t(i)], st.ctx.codePage);
        alone.endMark = "endp";
        // Differences are all counted, but just the first four are reported one by one, which
        // keeps a broken load from flooding the output.
        if (st.store.ExamList[std::size_t(i)] != alone && ++differing < 5) ADD_FAILURE() << "record " << i;
    }
    EXPECT_EQ(differing, 0);

    // Another station changes a record late in the book; this station one early on.
    std::string file = testkit::ReadBytes(st.List());
    // Offset 36 within a record is kV. The change goes to the file alone, so this station's table
    // still holds 80 for record 2100.
    PutI32(file, 284 + 1116 * 2100 + 36, 120);
    testkit::WriteBytes(st.List(), file);
    st.store.ExamList[5].kv = 99;
    // The save has to merge. Record 5 differs from the loaded bytes in the table and record 2100
    // differs in the file, and both changes must come through; writing the table as it is would
    // bring back 80.
    ASSERT_EQ(examstore::СохранитьФайлСнимковБыстро(st.ctx, st.settings, st.store), 0) << st.Shown();
    const std::string saved = testkit::ReadBytes(st.List());
    ASSERT_EQ(saved.size(), file.size());
    EXPECT_EQ(GetI32(saved, 284 + 1116 * 5 + 36), 99);
    EXPECT_EQ(GetI32(saved, 284 + 1116 * 2100 + 36), 120);
    // Record 1500 is written in its normal form, with a zero in the gap and the marker in small
    // letters, although its bytes in the file were different.
    EXPECT_EQ(saved.substr(284 + 1116 * 1500 + 33, 1), std::string(1, '\0'));
    EXPECT_EQ(saved.substr(284 + 1116 * 1501 - 4, 4), "endp");

    // The second load runs on the same store, which already holds a full table, and must find the
    // bad identifier at index 2000.
    records[2000] = RecordBytes("12345", "2001", "Bad", "Id", 1);
    testkit::WriteBytes(st.List(), ListBytes(kCount, records));
    ASSERT_EQ(examstore::ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store).result, 1) << st.Shown();
    EXPECT_EQ(st.store.ExamList[2000].idRepaired, 1);
    EXPECT_EQ(st.store.ExamList[2000].ExamId.substr(0, 3), "000");
    EXPECT_TRUE(st.store.IdRepairPending);
}

// With LoadingTest set the steps are shown as messages. Shown joins them with a bar, so the
// expected text also fixes their order.
TEST(ExamListLoad, LoadingTestShowsItsSteps) {
    Station st;
    st.settings.LoadingTest = true;
    testkit::WriteBytes(st.List(), BookBytes(3));
    EXPECT_EQ(examstore::ЗагрузитьСписокСнимков(st.ctx, st.settings, st.store).result, 1);
    EXPECT_EQ(st.Shown(),
              "2.5.1. Begin data loading|2.5.3. Continue data loading: OpenFile|"
              "2.5.4. Continue data loading: XRayCount=3|2.5.4.1. Continue data loading: File is loading=3");
}

// The scan must find records at any offset, without help from a header. The 300 bytes of junk put
// the first one off the usual positions; the next fails because its identifier has 18 digits and a
// blank, and the loose markers have no record in front of them. Station code 000 is accepted, as
// repaired records carry it.
TEST(ExamListLoad, ScanFindsWindowsByMarkerAndIdentifier) {
    std::string good = BookRecord(5);
    std::string eighteen = RecordBytes("001202403150930000 ", "0001", "X", "Y", 1);
    std::string stationZero = RecordBytes("0002024031509300000", "0001", "Z", "W", 1);
    std::string bytes = std::string(300, 'j') + good + eighteen + "endpendp" + stationZero;
    std::vector<examstore::ExamRecord> out(4);
    bool more = false;
    EXPECT_EQ(examstore::ScanForRecords(bytes, platform::CodePage::Cp1251, out.data(), 4, more), 2);
    EXPECT_EQ(out[0].ExamId, "0012024031509300005");
    EXPECT_EQ(out[1].ExamId, "0002024031509300000");
    EXPECT_FALSE(more);
    // With room for one record the scan stops after the first and reports through the flag that
    // another good one follows.
    EXPECT_EQ(examstore::ScanForRecords(bytes, platform::CodePage::Cp1251, out.data(), 1, more), 1);
    EXPECT_TRUE(more);
}

}  // namespace
}  // namespace examstore_test
