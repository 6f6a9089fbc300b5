/*
 * Checks how examinations are picked for a disc: the first automatic choice, the "-" and "+"
 * commands, ticks made by hand, the comparison with the size limits, the split into disc and
 * remaining lists, and the counter texts. The tests fill the table and the limits in the fixture's
 * shared state, put a CheckList over the same rows and run DiscSelection on both. Results are read
 * back from the list's checks and from the count and volume in that state. The table has to be
 * filled before a pass runs, and tests that loop over cases set their inputs again in each round.
 */
#include <gtest/gtest.h>

#include "archivewriter/selection/disc_selection.h"
#include "archivewriter/selection/tests/selection_folder.h"

namespace selection_test {
namespace {

using selection::DiscSelection;
using selection::StepEnd;

// The volumes below are all kFixed + n * kExam; three examinations make 284 + 3 * 1116 = 3632
// bytes.
constexpr std::int64_t kFixed = 284;  // no cluster, empty Dat and Exams
constexpr std::int64_t kExam = 1116;  // a described examination without files

class Selection : public SelectionFolder {};

std::vector<examstore::ExamRecord> Exams(int n) {
    std::vector<examstore::ExamRecord> out;
    for (int i = 0; i < n; ++i) out.push_back(SelectionFolder::Exam(i));
    return out;
}

// The capacity is inclusive: 3632 bytes take three examinations, 3631 only two. The count limit
// works beside it, and both 0 and -1 switch it off.
TEST_F(Selection, FirstChoiceFillsUpToExactlyTheCapacity) {
    struct Case {
        const char* what;
        std::int64_t maxSize;
        std::int32_t criticalCount;
        int checked;
    } cases[] = {
        {"exactly three fit", kFixed + 3 * kExam, -1, 3},
        {"one byte short of the third", kFixed + 3 * kExam - 1, -1, 2},
        {"three at most", 1000000, 3, 3},
        {"0 sets no limit", 1000000, 0, 10},
        {"-1 sets no limit", 1000000, -1, 10},
    };
    for (const Case& c : cases) {
        Table(Exams(10));
        // The state outlives the round, so the count of the previous case is cleared first.
        st.ArcCheckedCount = 0;
        s.MaxSize = c.maxSize;
        s.CriticalCount = c.criticalCount;
        CheckList list(10);
        DiscSelection sel(ctx, s, st, list);
        ASSERT_EQ(sel.ПодготовкаСпискаАрхивирования(), StepEnd::Continue) << c.what;
        EXPECT_EQ(list.CheckedCount(), c.checked) << c.what;
        EXPECT_EQ(st.ArcCheckedCount, c.checked) << c.what;
        EXPECT_EQ(st.ArcVolume, kFixed + c.checked * kExam) << c.what;
        for (int r = 0; r < c.checked; ++r) EXPECT_TRUE(list.checks[std::size_t(r)]) << c.what << r;
        // The list ends up on the last checked row: row 2 after three checks, row 9 when all ten
        // fit.
        EXPECT_EQ(list.selected, c.checked < 10 ? c.checked - 1 : 9) << c.what;
    }
}

TEST_F(Selection, AStopIsFinalAndUndescribedOrUnnameableExamsAreNeverChecked) {
    std::vector<examstore::ExamRecord> exams = Exams(6);
    exams[1].analysisResult = 0;
    exams[2].ExamId = "..\\..\\0030304102030";  // no path is made of it
    Table(exams);
    // The fourth examination is too big for what is left; the small ones after it wait.
    testkit::WriteBytes(Work() / "RTF" / (st.ArcExamList[3].ExamId + ".rtf"), std::string(5000, 'r'));
    // Room for 3732 bytes. Row 0 brings the volume to 1400, rows 1 and 2 are passed over, and row
    // 3 with its 5000 byte report does not fit. Rows 4 and 5 would fit, but the pass has already
    // stopped.
    s.MaxSize = kFixed + 3 * kExam + 100;
    CheckList list(6);
    DiscSelection sel(ctx, s, st, list);
    ASSERT_EQ(sel.ПодготовкаСпискаАрхивирования(), StepEnd::Continue);
    EXPECT_EQ(list.checks, (std::vector<bool>{true, false, false, false, false, false}));
    // Nor can the operator tick them.
    for (int row : {1, 2}) {
        // The tick is set first, as a click would do, and then reported; the handler has to take
        // it back itself.
        list.checks[std::size_t(row)] = true;
        sel.ListView_Exam_ItemCheck(row, true);
        EXPECT_FALSE(list.checks[std::size_t(row)]) << row;
    }
    EXPECT_EQ(st.ArcCheckedCount, 1);
}

// A described examination at 20 and an undescribed one of the same patient nearby.
TEST_F(Selection, AnUndescribedNeighbourOfTheSamePatientHoldsAnExamBack) {
    for (const int neighbourAt : {4, 5, 6, 19, 34, 35, 36}) {
        std::vector<examstore::ExamRecord> exams = Exams(40);
        // With every other examination undescribed, row 20 is the only one that could be checked,
        // and its check shows the neighbour's effect alone.
        for (auto& e : exams) e.analysisResult = 0;
        exams[20].analysisResult = 2;
        exams[20].historyNumber = "0102";
        examstore::ExamRecord twin = exams[20];
        // The twin keeps the id of the row it replaces, so the two share the patient and not the
        // examination. Their history numbers "0102" and " 12" are written differently and match
        // only after Trimv0.
        twin.ExamId = exams[std::size_t(neighbourAt)].ExamId;
        twin.historyNumber = " 12";
        twin.analysisResult = 0;
        exams[std::size_t(neighbourAt)] = twin;
        Table(exams);
        st.ArcCheckedCount = 0;
        CheckList list(40);
        DiscSelection(ctx, s, st, list).ПодготовкаСпискаАрхивирования();
        // Within 15 of 20: 5 … 35.
        const bool within = neighbourAt >= 5 && neighbourAt <= 35;
        EXPECT_EQ(list.checks[20], !within) << neighbourAt;
    }
}

TEST(Trimv0, DropsEveryZero) {
    // Zeros go wherever they stand, so "0102", "102" and "1020" all equal "12", and "0" becomes
    // empty. Spaces do not count, nor does what follows a control character. That literal is split
    // in two because the 9 would otherwise be read as part of the hex escape.
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {{"0102", "12", true}, {"102", "12 ", true}, {"1020", "12", true}, {"0", "", true},
                 {"112", "12", false}, {"12\x01" "9", "12", true}};
    for (const Case& c : cases)
        EXPECT_EQ(selection::Trimv0(c.a) == selection::Trimv0(c.b), c.same) << c.a << " / " << c.b;
}

TEST_F(Selection, MinusThenPlusAndAHandCheckedRow) {
    Table(Exams(8));
    s.MaxSize = kFixed + 3 * kExam;
    CheckList list(8);
    DiscSelection sel(ctx, s, st, list);
    sel.ПодготовкаСпискаАрхивирования();
    sel.Cmd_Minus_Click();
    EXPECT_EQ(list.CheckedCount(), 0);
    EXPECT_EQ(st.ArcCheckedCount, 0);
    EXPECT_EQ(st.ArcVolume, kFixed);
    // "+" after "-" fills from the first row.
    sel.ПодготовкаСпискаАрхивированияNew();
    EXPECT_EQ(list.checks, (std::vector<bool>{true, true, true, false, false, false, false, false}));
    EXPECT_EQ(list.selected, 2);
    // "-", one row ticked by hand, "+": from that row on.
    sel.Cmd_Minus_Click();
    list.checks[4] = true;
    sel.ListView_Exam_ItemCheck(4, true);
    EXPECT_EQ(st.ArcCheckedCount, 1);
    sel.ПодготовкаСпискаАрхивированияNew();
    // Filling starts at the ticked row 4 and takes 5 and 6 up to the capacity of three. Rows 0 to
    // 3 stay empty although they are free.
    EXPECT_EQ(list.checks, (std::vector<bool>{false, false, false, false, true, true, true, false}));
    // Rows above the last checked one keep their checks and count.
    sel.Cmd_Minus_Click();
    // The handler is not called here, so the state knows nothing of these two ticks. The pass has
    // to count them from the list: rows 0 and 5 leave room for one more, which is row 6.
    list.checks[0] = list.checks[5] = true;
    sel.ПодготовкаСпискаАрхивированияNew();
    EXPECT_EQ(list.checks, (std::vector<bool>{true, false, false, false, false, true, true, false}));
    EXPECT_EQ(st.ArcCheckedCount, 3);
    EXPECT_EQ(st.ArcVolume, kFixed + 3 * kExam);
}

TEST_F(Selection, AnalysisAtBothLimits) {
    Table(Exams(3));
    CheckList list(3);
    DiscSelection sel(ctx, s, st, list);
    list.checks = {true, true, false};
    const std::int64_t volume = kFixed + 2 * kExam;
    // Both limits are inclusive. The volume is 284 + 2 * 1116 = 2516 bytes; the result is 0 within
    // the limits, -1 below the minimum and 1 above the maximum.
    struct Case {
        std::int64_t minSize, maxSize;
        std::int32_t result;
    } cases[] = {{volume, volume, 0}, {volume + 1, volume + 5, -1}, {0, volume - 1, 1}, {0, volume + 1, 0}};
    for (const Case& c : cases) {
        s.MinSize = c.minSize;
        s.MaxSize = c.maxSize;
        EXPECT_EQ(sel.АнализСпискаАрхивирования(), c.result) << c.minSize << " " << c.maxSize;
        // Nothing set the volume before the first call, so the analysis works it out from the
        // checks.
        EXPECT_EQ(st.ArcVolume, volume);
    }
    // With no checks the fixed 284 bytes remain, one below this minimum.
    list.checks = {false, false, false};
    s.MinSize = kFixed + 1;
    EXPECT_EQ(sel.АнализСпискаАрхивирования(), -1);
}

TEST_F(Selection, SplitKeepsTheTableOrderWhateverTheListOrder) {
    for (const char* sortEnable : {"0", "1"}) {
        Set("Archive", "SortEnable", sortEnable);
        Table(Exams(4));
        CheckList list(4);
        list.order = {3, 1, 0, 2};  // a sorted list
        // The checks follow the list's positions and not the table: positions 0 and 2 hold
        // examinations 3 and 0.
        list.checks = {true, false, true, false};  // examinations 3 and 0
        DiscSelection sel(ctx, s, st, list);
        ASSERT_EQ(sel.СозданиеНовыхСписков1(), StepEnd::Continue);
        ASSERT_EQ(st.DiscExamCount, 2);
        ASSERT_EQ(st.StayExamCount, 2);
        // With SortEnable at "1" the disc list follows the table and begins with examination 0; at
        // "0" it follows the list and begins with 3. The remaining ones, 1 and 2, come out in the
        // same order either way.
        const bool tableOrder = std::string(sortEnable) == "1";
        EXPECT_EQ(st.DiscExamList[0].ExamId, st.ArcExamList[tableOrder ? 0 : 3].ExamId) << sortEnable;
        EXPECT_EQ(st.StayExamList[0].ExamId, st.ArcExamList[tableOrder ? 1 : 1].ExamId) << sortEnable;
        EXPECT_EQ(st.StayExamList[1].ExamId, st.ArcExamList[2].ExamId) << sortEnable;
    }
    // A position without a row, and nothing checked.
    CheckList gap(4);
    // Row 2 stands twice and row 3 nowhere, so the lookup of row 3 fails. SortEnable is still "1"
    // from the last round of the loop.
    gap.order = {0, 1, 2, 2};
    EXPECT_EQ(DiscSelection(ctx, s, st, gap).СозданиеНовыхСписков1(), StepEnd::EndProgram);
    EXPECT_EQ(Shown().back(), "Critical error 'ListView_Exam.FindItem'");
    Set("Archive", "SortEnable", "0");
    CheckList none(4);
    EXPECT_EQ(DiscSelection(ctx, s, st, none).СозданиеНовыхСписков1(), StepEnd::EndProgram);
    EXPECT_EQ(Shown().back(), "S1029");
}

TEST_F(Selection, TheFixedPartAloneAtTheCapacityEndsBothPasses) {
    Table(Exams(2));
    // The fixed part alone uses up the capacity, so no examination can ever fit. Both passes
    // report this and end the program instead of returning an empty choice.
    s.MaxSize = kFixed;
    CheckList list(2);
    DiscSelection sel(ctx, s, st, list);
    EXPECT_EQ(sel.ПодготовкаСпискаАрхивирования(), StepEnd::EndProgram);
    EXPECT_EQ(sel.ПодготовкаСпискаАрхивированияNew(), StepEnd::EndProgram);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"S1029", "S1029"}));
    EXPECT_EQ(boxes.shown()[0].icon, platform::ui::MsgIcon::Critical);
}

TEST_F(Selection, CountersInBothLanguages) {
    struct Case {
        const char* rus;
        std::int32_t count;
        std::int64_t volume;
        const char* countText;
        const char* volumeText;
    } cases[] = {
        {"0", 3, 2621440, "Count: 3", "Common: 2 Mb"},   // 2.5 MB, a half to the even one
        {"0", 0, 3670016, "Count: 0", "Common: 4 Mb"},   // 3.5 MB
        {"1", 12, 1048576, "Кол-во: 12", "Объем: 1 Mb"},
    };
    for (const Case& c : cases) {
        // The language is chosen by this setting and is read again for each call, so the rounds
        // can switch it.
        Set("Archive", "RusOperator", c.rus);
        st.ArcCheckedCount = c.count;
        st.ArcVolume = c.volume;
        const selection::CounterTexts t = selection::CounterDisplay(ctx, st);
        EXPECT_EQ(t.count, c.countText);
        EXPECT_EQ(t.volume, c.volumeText);
    }
}

}  // namespace
}  // namespace selection_test
