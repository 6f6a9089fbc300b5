/*
 * Checks how an exam record becomes a row of the list: its texts, colour and icon, and whether it
 * gets a row at all. Most tests put one record at index 0 of a fresh station and build its row
 * directly. Building may also change the record, so the store is examined as well as the row. Two
 * tests go through the whole book instead, to show that such changes reach the file at the next
 * save and that exams are spread over the two lists.
 */
#include "workstation/exambook/exam_rows.h"

#include <gtest/gtest.h>

#include "workstation/exambook/tests/book_station.h"
#include "workstation/examstore/analysis_result.h"
#include "workstation/examstore/exam_list_header.h"

namespace exambook_test {
namespace {

// 38 bytes of a result file, written out here by offset.
std::string ResultBytes(std::uint8_t result, const std::string& full, const std::string& extra) {
    // Bytes not set below stay zero. ResultBytes(2, "Full", "") has 2 at offset 0, "Full" at 28
    // and four blanks at 32.
    std::string b(38, '\0');
    b[0] = char(result);
    for (std::size_t i = 0; i < 8; ++i) b[12 + i] = '0';
    for (std::size_t i = 0; i < 4; ++i) b[20 + i] = '0';
    // Each mark fills exactly four bytes: a shorter one is padded with blanks, a longer one is
    // cut.
    for (std::size_t i = 0; i < 4; ++i) b[28 + i] = i < full.size() ? full[i] : ' ';
    for (std::size_t i = 0; i < 4; ++i) b[32 + i] = i < extra.size() ? extra[i] : ' ';
    return b;
}

struct OneStation {
    OneStation() : st(work.path(), 1, 1) { MakeWorkFolder(work.path()); }
    // Builds the row of a single record under the station's settings.
    exambook::ExamRow Build(const examstore::ExamRecord& r, bool* shown = nullptr) {
        // The record is copied in, so changes made by the build show in st.store.ExamList[0] and
        // not in the argument. Each call replaces index 0, but the book's ReferringLookupOn
        // carries over from one call to the next.
        st.store.ExamList[0] = r;
        st.store.ExamCount = 1;
        exambook::ExamRow row;
        bool ok = exambook::BuildExamRow(st.ctx, st.s, st.store, st.book->texts, st.book->ReferringLookupOn,
                                         0, row);
        // False means that the exam gets no row; the row returned is then of no use.
        if (shown) *shown = ok;
        return row;
    }
    // Must stay above st, which is constructed from its path.
    testkit::TempDir work;
    BookStation st;
};

TEST(ExamRows, ColumnsFollowEachViewSwitch) {
    examstore::ExamRecord r = Exam(7, "Petrov");
    r.secondName = "Sergeevich";
    r.historyNumber = "H-77";
    // The trailing blanks here matter: additional data and extra text come out as stored, while
    // the dose is trimmed, " 12.5 " giving "12.5".
    r.additionalData = "add data  ";
    r.extraText = "ext ";
    r.doseText = " 12.5 ";
    r.contingent = 3;
    struct Case {
        const char* name;
        std::function<void(core::StationSettings&)> set;
        int column;
        std::string expected;
    };
    // Each case changes only the settings it names. Column 4 depends on two of them: with neither
    // set it shows the second name, with SekNameOrExam alone the captions, and with
    // ViewerSecNameOrID as well the history number.
    const Case cases[] = {
        {"time day_hour", [](auto& s) { s.ListDateFormat = 0; }, 1, "25_14"},
        {"time month.day", [](auto& s) { s.ListDateFormat = 1; }, 1, "03.25"},
        {"time hour:minute", [](auto& s) { s.ListDateFormat = 2; }, 1, "14:05"},
        {"second name", [](auto&) {}, 4, "Sergeevich"},
        {"history number",
         [](auto& s) {
             s.ViewerSecNameOrID = 1;
             s.SekNameOrExam = 1;
         },
         4, "H-77"},
        {"captions", [](auto& s) { s.SekNameOrExam = 1; }, 4, "Chest/Front"},
        {"birth year", [](auto&) {}, 5, "1956"},
        {"birth date", [](auto& s) { s.YearOrDateBirst = 1; }, 5, "1956.07.03"},
        {"additional data as stored", [](auto& s) { s.AddAssOrPhys = 0; }, 9, "add data  "},
        {"extra text", [](auto& s) { s.AddAssOrPhys = 1; }, 9, "ext "},
        {"dose", [](auto& s) { s.AddAssOrPhys = 2; }, 9, "12.5"},
        {"row text", [](auto&) {}, 0, "0007"},
        {"sex", [](auto&) {}, 6, "M"},
        {"contingent", [](auto&) {}, 7, "3"},
        {"identifier", [](auto&) {}, 11, r.ExamId},
        {"captions column", [](auto&) {}, 12, "Chest/Front"},
        {"date and time part", [](auto&) {}, 13, r.ExamId.substr(3)},
        {"result", [](auto&) {}, 10, "Norm"},
    };
    for (const Case& c : cases) {
        // A fresh station for each case keeps the settings of one from reaching the next.
        OneStation o;
        c.set(o.st.s);
        exambook::ExamRow row = o.Build(r);
        EXPECT_EQ(row.text[std::size_t(c.column)], c.expected) << c.name;
        EXPECT_EQ(row.failed, 0) << c.name;
    }
}

TEST(ExamRows, ColourAndResultComeFromTheResultFileFirst) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no result file
        std::uint8_t recordResult;
        std::string recordFull;
        exambook::RowColour colour;
        std::string text;
    };
    // The cases keep bare pointers into these two strings, so both must outlive the table and stay
    // unchanged.
    const std::string norm = ResultBytes(2, "Full", "");
    const std::string undescribedFull = ResultBytes(0, "Full", "");
    // Where a result file exists it overrides the record: the first case shows "Norm" from the
    // file's 2 although the record says 5. Undescribed is decided before full, so 0 with "Full" is
    // red, while 1 with "Full" is green. A result outside the known ones, such as 9, shows "!?".
    const Case cases[] = {
        {"file norm full", norm.c_str(), 5, "    ", exambook::RowColour::Green, "Norm"},
        {"file undescribed wins over full", undescribedFull.c_str(), 2, "Full", exambook::RowColour::Red,
         "Not described"},
        {"record pathology", nullptr, 5, "    ", exambook::RowColour::Default, "Pathology"},
        {"record full", nullptr, 1, "Full", exambook::RowColour::Green, "Report"},
        {"record result out of range", nullptr, 9, "    ", exambook::RowColour::Default, "!?"},
    };
    for (const Case& c : cases) {
        OneStation o;
        examstore::ExamRecord r = Exam(1, "Petrov");
        r.analysisResult = c.recordResult;
        r.fullMark = c.recordFull;
        // The length is given because the bytes contain zeros: taken as a plain C string, the
        // first file would end after one byte and the second would be empty.
        if (c.file) testkit::WriteBytes(o.work / "Physdat" / (r.ExamId + ".psd"), std::string(c.file, 38));
        exambook::ExamRow row = o.Build(r);
        EXPECT_EQ(row.colour, c.colour) << c.name;
        EXPECT_EQ(row.text[10], c.text) << c.name;
    }
}

TEST(ExamRows, RepairedAndBadIdentifiersGetNoRow) {
    OneStation o;
    examstore::ExamRecord repaired = Exam(1, "Petrov");
    repaired.idRepaired = 1;
    // Five digits and fourteen blanks make nineteen characters, so the content is at fault and not
    // the length.
    repaired.ExamId = "12345" + std::string(14, ' ');
    bool shown = true;
    o.Build(repaired, &shown);
    EXPECT_FALSE(shown);
    EXPECT_EQ(o.st.store.ExamList[0], repaired) << "a repaired record is not touched again";

    examstore::ExamRecord bad = Exam(2, "Sidorov");
    bad.ExamId = "12345" + std::string(14, ' ');
    o.Build(bad, &shown);
    EXPECT_FALSE(shown);
    const examstore::ExamRecord& now = o.st.store.ExamList[0];
    // The first build of a bad identifier repairs the record in place: it gets a new identifier
    // and the idRepaired mark, and keeps its surname. The row is refused on this pass too, and
    // IdRepairPending tells the store that a repair was made.
    EXPECT_EQ(now.ExamId.substr(0, 3), "000");
    EXPECT_EQ(now.idRepaired, 1);
    EXPECT_EQ(now.kv, 40);
    EXPECT_EQ(now.surname, "Sidorov");
    EXPECT_TRUE(o.st.store.IdRepairPending);
}

TEST(ExamRows, IconOutOfRangeBecomesNoPictureAndZeroesTheNumbers) {
    OneStation o;
    examstore::ExamRecord r = Exam(1, "Petrov");
    EXPECT_EQ(o.Build(r).icon, "CHF");
    // One bad number clears both: the projection was valid and is zeroed along with the organ.
    r.organNumber = 100;
    EXPECT_EQ(o.Build(r).icon, "NPR");
    EXPECT_EQ(o.st.store.ExamList[0].organNumber, 0);
    EXPECT_EQ(o.st.store.ExamList[0].projectionNumber, 0);
}

// The numbers the fill set to 0 are an edit of the table: the next save writes them, also
// when it merges with the list file, whose record still holds the old numbers.
TEST(ExamRows, NumbersZeroedByTheFillReachTheFileAtTheNextSave) {
    testkit::TempDir work;
    MakeWorkFolder(work.path());
    BookStation st(work.path(), 1, 1);
    st.Add(Exam(1, "Petrov"));
    examstore::ExamRecord bad = Exam(2, "Sidorov");
    bad.organNumber = 150;
    bad.projectionNumber = 12;
    st.Add(bad);
    st.Save();
    // Loading fills the list, and building the row of record 1 zeroes its numbers in memory only;
    // the file still holds 150 and 12.
    st.Load();
    EXPECT_EQ(st.store.ExamList[1].organNumber, 0);
    st.Save();

    // The file is decoded directly because another Load would zero the numbers again and hide a
    // save that had lost them.
    const std::string file = testkit::ReadBytes(work.path() / "Exams" / "exams.dat");
    auto stored = [&](int record) {
        // Records follow the header without gaps, so record 1 starts one record size after it.
        const std::size_t at = examstore::kExamListHeaderSize + examstore::kExamRecordSize * std::size_t(record);
        return examstore::ExamRecordFromBytes(std::string_view(file).substr(at), st.ctx.codePage);
    };
    EXPECT_EQ(stored(1).organNumber, 0);
    EXPECT_EQ(stored(1).projectionNumber, 0);
    EXPECT_EQ(stored(0).organNumber, 1) << "the neighbour keeps its numbers";
    EXPECT_EQ(stored(0).projectionNumber, 1);
}

TEST(ExamRows, BadReferringCodeEmptiesTheColumnForTheRestOfTheRun) {
    OneStation o;
    // The code is used as an index: 1 picks the second entry, "Clinic 1", and valid codes lie
    // below DepInCount.
    o.st.store.DepInList = {{1, "!?"}, {1, "Clinic 1"}};
    o.st.store.DepInCount = 2;
    examstore::ExamRecord r = Exam(1, "Petrov");
    r.referringCode = 1;
    EXPECT_EQ(o.Build(r).text[8], "Clinic 1");
    r.referringCode = 2;  // equal to the count
    EXPECT_EQ(o.Build(r).text[8], "");
    // One bad code switches the lookup off for the whole book, so from here on even the good code
    // 1 gives an empty text.
    EXPECT_FALSE(o.st.book->ReferringLookupOn);
    r.referringCode = 1;
    EXPECT_EQ(o.Build(r).text[8], "") << "the lookup stays off";
    std::string log = testkit::ReadBytes(o.st.appDir / "Error" / "Restore.Log");
    EXPECT_NE(log.find("SendTo is Bad, ID= " + r.ExamId + ", SendTo=2, Count=2"), std::string::npos) << log;
}

TEST(ExamRows, BookListsRowsAndTheWaitingListTakesExamsWithoutExposure) {
    testkit::TempDir work;
    MakeWorkFolder(work.path());
    BookStation st(work.path(), 1, 1);
    st.book->ImageList4["list_ok"] = QPixmap(4, 4);
    st.Add(Exam(1, "Petrov"));
    examstore::ExamRecord waiting = Exam(2, "Sidorov");
    waiting.imageTaken = 0;
    st.Add(waiting);
    examstore::ExamRecord hidden = Exam(3, "Hidden");
    // The mark alone keeps this exam out of both lists.
    hidden.idRepaired = 1;
    st.Add(hidden);
    for (int i = 0; i < st.store.ExamCount; ++i) st.book->ВставитьI_тыйСнимокВСписок(i);
    ASSERT_EQ(st.ListView_Exam->RowCount(), 2);
    // The exam without exposure stays in the main list with an empty time and is listed a second
    // time among the waiting ones. That makes two rows here and one there from three records.
    EXPECT_EQ(st.Cell(1, 1), "");
    ASSERT_EQ(st.ListView_Add->RowCount(), 1);
    EXPECT_EQ(st.ListView_Add->Text(0, 11), waiting.ExamId);
    EXPECT_EQ(st.ListView_Add->Text(0, 2), "Sidorov");
    EXPECT_EQ(st.book->Panel().Picture_ListIsNotEmpty->property("picture").toString().toStdString(),
              "list_ok");
}

}  // namespace
}  // namespace exambook_test
