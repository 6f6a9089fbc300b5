/*
 * Checks how examination identifiers and image numbers are made, validated and repaired. An
 * identifier is 19 digits: a three-digit station code, the local date and time to the second, and
 * hundredths. MakeUniqueExamId starts from the station's clock and moves on past identifiers
 * already taken, and RepairExamRecord gives a record with a bad identifier a new one. What else a
 * repair resets, logs and marks depends on its RepairForm.
 */
#include "workstation/examstore/exam_id.h"

#include <gtest/gtest.h>

#include "testkit/temp_dir.h"
#include "workstation/examstore/tests/station.h"

namespace examstore_test {
namespace {

using namespace examstore;

// Milliseconds are cut to hundredths, not rounded: 376 gives 37, 999 gives 99 and 9 gives 00, so
// rounding can never carry into the seconds.
TEST(ExamId, MadeFromStationCodeAndLocalTime) {
    EXPECT_EQ(MakeExamId("001", {2025, 1, 2, 14, 5, 9, 376}), "0012025010214050937");
    EXPECT_EQ(MakeExamId("123", {2009, 12, 31, 23, 59, 59, 999}), "1232009123123595999");
    EXPECT_EQ(MakeExamId("000", {2025, 3, 4, 0, 0, 0, 9}), "0002025030400000000");
}

TEST(ExamId, Check) {
    struct Case {
        std::string field;
        bool good;
    } cases[] = {
        {"0012025010214050937", true},
        {"001202501021405093 ", false},  // 18 digits and a blank
        {" 001202501021405093", false},
        {std::string(19, ' '), false},
        {"00120250102140509A7", false},
        {"12345" + std::string(14, ' '), false},
        {"+012025010214050937", false},
        {"001202501021405093.", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckExamId(c.field), c.good) << "'" << c.field << "'";
}

// A last number that cannot be read starts again at 1, as does the one after the highest.
// Three-digit numbers keep a trailing blank, so the result is four characters wide under either
// size.
TEST(ImageNumber, FollowsTheLastAndWrapsRound) {
    struct Case {
        std::string last;
        int size;
        std::string next;
    } cases[] = {
        {"996 ", 3, "997 "}, {"998 ", 3, "999 "}, {"999 ", 3, "001 "}, {"000 ", 3, "001 "},
        {"abc ", 3, "001 "}, {"", 3, "001 "},     {"0041", 4, "0042"}, {"9999", 4, "0001"},
        {"12ab", 4, "0001"}, {"    ", 4, "0001"}, {"042 ", 4, "0043"},  // a three-digit number read under
                                                                        // four-digit numbering
    };
    for (const Case& c : cases) EXPECT_EQ(NextImageNumber(c.last, c.size), c.next) << c.last << "/" << c.size;
}

// Clashes with the table and with files of the work folder push the hundredths on,
// across the end of a second too.
TEST(ExamId, NewIdentifierIsUniqueInTableAndOnDisk) {
    Station st;
    st.clock.Set({2025, 10, 26, 2, 30, 59, 975});  // the hour the autumn change repeats
    // The clock stands at hundredth 97 of second 59. The table takes 97, 98 and 99, the two files
    // below take 00 and 01 of the next minute, and so the first free identifier ends in 02.
    for (int i = 0; i < 3; ++i)
        st.store.ExamList[std::size_t(i)].ExamId = "00120251026023059" + std::to_string(97 + i);
    st.store.ExamCount = 3;
    testkit::WriteBytes(st.Work() / "IXO" / "0012025102602310000.ixo", "x");
    testkit::WriteBytes(st.Work() / "RTF" / "0012025102602310001.rtf", "x");
    EXPECT_EQ(MakeUniqueExamId(st.ctx, st.store, "001"), "0012025102602310002");
    // Without a clash the clock's own hundredth is taken.
    EXPECT_EQ(MakeUniqueExamId(st.ctx, st.store, "002"), "0022025102602305997");
}

TEST(ExamId, RepairFormsDifferInResetsLogsAndMarker) {
    struct Case {
        RepairForm form;
        bool resets;
        bool marker;
        bool pending;
        std::string restoreText;
    } cases[] = {
        {RepairForm::Load, true, false, true, "Load data. ID is Bad, ID= 12345"},
        {RepairForm::Save, true, true, false, "Save data. ID is Bad, ID= 12345"},
        {RepairForm::Rewrite, false, true, true, "Replace data. ID is Bad, ID= 12345"},
    };
    for (const Case& c : cases) {
        // Each form gets a station of its own, because the marker, the pending flag and the log
        // line are also checked for absence.
        Station st;
        ExamRecord r = BlankExamRecord();
        r.ExamId = "12345" + std::string(14, ' ');
        r.imageNumber = "0042";
        r.surname = "Smith";
        r.kv = 77;
        r.mas = 5;
        r.organNumber = 12;
        r.xrayDate = "25032009";
        r.analysisResult = 4;
        RepairExamRecord(st.ctx, st.settings, st.store, r, c.form);

        SCOPED_TRACE(c.restoreText);
        // The new identifier starts with 000 instead of a station code and takes its time from the
        // station's clock.
        EXPECT_EQ(r.ExamId, "0002025010214050937");
        EXPECT_EQ(r.idRepaired, 1);
        EXPECT_EQ(r.surname, "Smith");
        // With a reset the exposure values become 40, 10 and 10; without one they stay as set, and
        // exposureMs keeps the 0 of the blank record. The surname survives in all three forms.
        EXPECT_EQ(r.kv, c.resets ? 40 : 77);
        EXPECT_EQ(r.mas, c.resets ? 10 : 5);
        EXPECT_EQ(r.exposureMs, c.resets ? 10 : 0);
        EXPECT_EQ(r.imageNumber, c.resets ? "0000" : "0042");
        EXPECT_EQ(r.organNumber, c.resets ? 0 : 12);
        EXPECT_EQ(r.analysisResult, c.resets ? 0 : 4);
        EXPECT_EQ(r.xrayDate, c.resets ? std::string(8, ' ') : "25032009");
        EXPECT_EQ(fs::exists(st.App() / "Error" / "idb.dat"), c.marker);
        EXPECT_EQ(st.store.IdRepairPending, c.pending);
        EXPECT_NE(testkit::ReadBytes(st.App() / "Error" / "Restore.Log").find(c.restoreText),
                  std::string::npos);
        std::string errors = testkit::ReadBytes(st.App() / "Error" / "error.log");
        EXPECT_EQ(errors.find("ID is bad '100834' N=0042, GetLastError =") != std::string::npos,
                  c.form == RepairForm::Save);
    }
}

}  // namespace
}  // namespace examstore_test
