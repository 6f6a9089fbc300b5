/*
 * Drives the book's patient card through scripted answers and checks what reaches the selected
 * row, the table in memory and the list file. The answer callback plays the user: it edits
 * CurrentExam, the working copy, may fill the row texts, and returns true for OK or false for
 * Cancel. Command_DataExam_Click opens the card and then decides, from that answer and the
 * station's state, whether the copy goes back to its record. The file is checked through another
 * station on the same folder or as raw bytes, since the clicked station's memory would not prove a
 * save. The last test skips the card and hands template results straight to the book.
 */
#include <gtest/gtest.h>

#include <thread>

#include "workstation/exambook/tests/book_station.h"
#include "workstation/examstore/examlist_load.h"

namespace exambook_test {
namespace {

// Three saved exams with row 1, the second patient, selected, and another station on the same
// folder. work is declared before the stations because members are built in that order and
// destroyed in reverse: both stations need its path, and the folder must outlive them.
struct CardBook {
    CardBook() : st(work.path(), 1, 1), other(work.path(), 2, 2) {
        MakeWorkFolder(work.path());
        for (int n = 1; n <= 3; ++n) st.Add(Exam(n, "Patient" + std::to_string(n)));
        st.Save();
        st.Load();
        st.Click(1);
    }
    // The list file as a fresh station reads it.
    examstore::ExamStore Reread() {
        // A new station has no earlier state, so what it holds comes from the file. The store is
        // returned by value because the station ends with this call.
        BookStation fresh(work.path(), 3, 3);
        examstore::ЗагрузитьСписокСнимков(fresh.ctx, fresh.s, fresh.store);
        return fresh.store;
    }
    testkit::TempDir work;
    BookStation st;
    BookStation other;
};

exambook::CardRowTexts Texts() { return {"Clinic 1", "Norm", "Full", "note"}; }

TEST(DataCard, OkChangesExactlyTheEditedFieldsOfItsRecordAndSaves) {
    CardBook b;
    const examstore::ExamStore before = b.Reread();
    b.st.card->answer = [&](exambook::CardRowTexts& texts) {
        // The edit goes into the working copy, not into ExamList; the book moves it to the record
        // once the answer is true.
        b.st.store.CurrentExam.surname = "Renamed";
        texts = Texts();
        return true;
    };
    b.st.book->Command_DataExam_Click();
    EXPECT_EQ(b.st.card->shows, 1);
    EXPECT_EQ(b.st.Cell(1, 2), "Renamed");
    EXPECT_EQ(b.st.Cell(1, 10), "Norm");
    EXPECT_EQ(b.st.Cell(1, 8), "Clinic 1");
    EXPECT_EQ(b.st.Foreground(1).color(), QColor(0, 255, 0));

    examstore::ExamStore after = b.Reread();
    ASSERT_EQ(after.ExamCount, 3);
    for (int i = 0; i < 3; ++i) {
        examstore::ExamRecord expected = before.ExamList[std::size_t(i)];
        // Record 1 takes its new surname from the file, so the comparison covers its other fields.
        // The name itself is checked after the loop by its first seven characters, which allows
        // for padding.
        if (i == 1) expected.surname = after.ExamList[1].surname;
        EXPECT_EQ(after.ExamList[std::size_t(i)], expected) << i;
    }
    EXPECT_EQ(after.ExamList[1].surname.substr(0, 7), "Renamed");
}

// A Cancel leaves the unsaved-changes flag as it was: changes made before the card opened
// still reach the list file.
TEST(DataCard, CancelChangesNothingAndKeepsTheUnsavedFlag) {
    for (bool unsaved : {false, true}) {
        SCOPED_TRACE(unsaved);
        CardBook b;
        const std::string listBefore = testkit::ReadBytes(b.work / "Exams" / "exams.dat");
        const examstore::ExamRecord recordBefore = b.st.store.ExamList[1];
        b.st.store.ExamListChanged = unsaved;
        b.st.card->answer = [&](exambook::CardRowTexts&) {
            // The working copy really changes before the answer is false, so an unchanged record
            // shows that Cancel drops the copy.
            b.st.store.CurrentExam.surname = "Typed then cancelled";
            return false;
        };
        b.st.book->Command_DataExam_Click();
        EXPECT_EQ(b.st.store.ExamListChanged, unsaved);
        EXPECT_EQ(b.st.store.ExamList[1], recordBefore);
        EXPECT_EQ(b.st.Cell(1, 2), "Patient2");
        if (!unsaved) {
            EXPECT_EQ(testkit::ReadBytes(b.work / "Exams" / "exams.dat"), listBefore);
        }
    }
}

TEST(DataCard, ReloadWhileTheCardIsOpenCannotPutTheCopyOnAnotherRecord) {
    CardBook b;
    // The exam is remembered by identifier because its index goes stale: it moves from 1 to 2
    // while the card is open.
    const std::string edited = b.st.store.ExamList[1].ExamId;
    b.st.card->answer = [&](exambook::CardRowTexts& texts) {
        // Another station puts a new exam at the front; this book reloads meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        b.other.store = b.Reread();
        auto& list = b.other.store.ExamList;
        // Shifts from the back so that no record is overwritten before it is copied: 2 to 3, 1 to
        // 2, 0 to 1, which frees index 0.
        for (int i = 3; i > 0; --i) list[std::size_t(i)] = list[std::size_t(i - 1)];
        list[0] = Exam(9, "Inserted");
        b.other.store.ExamCount = 4;
        b.other.store.ExamFileHeader.recordCount = 4;
        b.other.Save();
        // The list under the open card now has four records, and index 1 has become Patient1.
        b.st.book->ОбновитьСписокПО_1();
        b.st.store.CurrentExam.firstName = "Edited";
        texts = Texts();
        return true;
    };
    b.st.book->Command_DataExam_Click();
    examstore::ExamStore after = b.Reread();
    ASSERT_EQ(after.ExamCount, 4);
    // Writing back by the old index would have hit Patient1. The edit must follow the identifier
    // to index 2 and leave the inserted record's first name alone.
    EXPECT_EQ(after.ExamList[0].surname.substr(0, 8), "Inserted");
    EXPECT_EQ(after.ExamList[0].firstName.substr(0, 4), "Ivan");
    EXPECT_EQ(after.ExamList[2].ExamId, edited);
    EXPECT_EQ(after.ExamList[2].firstName.substr(0, 6), "Edited");
    EXPECT_EQ(after.ExamList[2].surname.substr(0, 8), "Patient2");
}

TEST(DataCard, PhysicianOkShowsTheResultButLeavesTheListFile) {
    CardBook b;
    // Mode 2 is the physician's console, where an accepted card changes the row's text and colour
    // without a save.
    b.st.s.UserMode = 2;
    const std::string listBefore = testkit::ReadBytes(b.work / "Exams" / "exams.dat");
    b.st.card->answer = [&](exambook::CardRowTexts& texts) {
        texts = {"", "Not described", "Full", ""};
        return true;
    };
    b.st.book->Command_DataExam_Click();
    EXPECT_EQ(b.st.Cell(1, 10), "Not described");
    EXPECT_EQ(b.st.Foreground(1).color(), QColor(255, 0, 0)) << "undescribed wins over Full";
    EXPECT_EQ(testkit::ReadBytes(b.work / "Exams" / "exams.dat"), listBefore);
}

TEST(DataCard, ExamHeldElsewhereOpensTheCardReadOnlyAndKeepsTheRecord) {
    CardBook b;
    const examstore::ExamRecord recordBefore = b.st.store.ExamList[1];
    b.st.book->ExamLockedElsewhere = true;
    b.st.card->answer = [&](exambook::CardRowTexts& texts) {
        b.st.store.CurrentExam.surname = "Overwrite";
        texts = Texts();
        // The answer is OK, so it is the hold flag that keeps the record and not a Cancel.
        return true;
    };
    b.st.book->Command_DataExam_Click();
    EXPECT_TRUE(b.st.card->lastReadOnly);
    EXPECT_EQ(b.st.store.ExamList[1], recordBefore);
}

}  // namespace
}  // namespace exambook_test

namespace exambook_test {
namespace {

TEST(DataCard, TemplateResultShowsItsConclusionInTheSelectedRow) {
    struct Case {
        int type;
        const char* full;
        std::string text;
        QColor colour;
    };
    // Type 0 is red in spite of Full, type 2 with Full is green, and type 7 shows !? in red. The
    // invalid QColor() of type 5 means that no colour is expected to be set.
    const Case cases[] = {
        {0, "Full", "Not described", QColor(255, 0, 0)},
        {2, "Full", "Norm", QColor(0, 255, 0)},
        {5, "", "Pathology", QColor()},
        {7, "Full", "!?", QColor(255, 0, 0)},
    };
    for (const Case& c : cases) {
        CardBook b;
        b.st.s.AddAssOrPhys = 1;
        b.st.book->ИзменитьДанныеПослеРедактированияПоШаблону({false, c.type, c.full});
        EXPECT_EQ(b.st.Cell(1, 10), "Norm") << "not applied: nothing changes";
        b.st.book->ИзменитьДанныеПослеРедактированияПоШаблону({true, c.type, c.full});
        EXPECT_EQ(b.st.Cell(1, 10), c.text) << c.type;
        if (c.colour.isValid()) {
            EXPECT_EQ(b.st.Foreground(1).color(), c.colour) << c.type;
        } else {
            // A brush that was never set has no style, and its colour would read as black, so the
            // style is checked instead.
            EXPECT_EQ(b.st.Foreground(1).style(), Qt::NoBrush) << "the button-text colour";
        }
        EXPECT_EQ(b.st.Cell(1, 9), "") << c.type;
    }
}

}  // namespace
}  // namespace exambook_test
