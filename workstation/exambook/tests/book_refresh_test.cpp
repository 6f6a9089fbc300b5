/*
 * Checks how one station's book follows a list file that another station rewrites. Both load the
 * same file; station 1 then changes its store and saves, and station 2 refreshes and must show the
 * new rows while it holds on to the exam it had shown. The last test needs one station only and
 * switches it between the image view and the book view.
 */
#include <gtest/gtest.h>

#include <thread>

#include "workstation/exambook/tests/book_station.h"
#include "workstation/examstore/examlist_load.h"

namespace exambook_test {
namespace {

struct SharedBook {
    SharedBook() : st1(work.path(), 1, 2), st2(work.path(), 2, 2) {
        MakeWorkFolder(work.path());
        for (int n = 1; n <= 3; ++n) st1.Add(Exam(n, "Patient" + std::to_string(n)));
        st1.Save();
        st1.Load();
        st2.Load();
    }
    testkit::TempDir work;
    BookStation st1, st2;
};

TEST(BookRefresh, AnotherStationsSaveAppearsOnlyWhenTheFileTimeChanged) {
    SharedBook b;
    // Load leaves the last row selected; row 0 is chosen so that the later check cannot pass by a
    // fall back to the last row.
    b.st2.Click(0);
    b.st2.book->ОбновитьСписок(0);  // the first refresh of a run always reloads
    ASSERT_EQ(b.st2.ListView_Exam->RowCount(), 3);

    // Unchanged file: no reload, so a mark put on a row survives.
    b.st2.ListView_Exam->SetText(1, 2, "marked");
    b.st2.book->ОбновитьСписок(0);
    EXPECT_EQ(b.st2.Cell(1, 2), "marked");

    // Lets the clock move on, since a save that left the same file time would not be noticed by
    // the refresh.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    b.st1.Add(Exam(4, "Newcomer"));
    b.st1.Save();
    b.st2.book->ОбновитьСписок(0);
    ASSERT_EQ(b.st2.ListView_Exam->RowCount(), 4);
    EXPECT_EQ(b.st2.Cell(3, 2), "Newcomer");
    EXPECT_EQ(b.st2.Cell(1, 2), "Patient2");
    // The exam selected before stays selected and shown.
    EXPECT_EQ(b.st2.ListView_Exam->CurrentRow(), 0);
    EXPECT_EQ(b.st2.store.ShownExamId, b.st1.store.ExamList[0].ExamId);

    b.st2.ListView_Exam->SetText(1, 2, "marked");
    b.st2.book->ОбновитьСписок(1);
    EXPECT_EQ(b.st2.Cell(1, 2), "Patient2") << "force reloads";
}

TEST(BookRefresh, ShownExamMovedByAnotherStationKeepsItsOwnRecord) {
    SharedBook b;
    b.st2.Click(2);
    const std::string shown = b.st1.store.ExamList[2].ExamId;
    // Station 1 removes the first exam: every later record moves up by one.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int i = 0; i < 2; ++i)
        b.st1.store.ExamList[std::size_t(i)] = b.st1.store.ExamList[std::size_t(i + 1)];
    // The count and the header's recordCount change together, as in BookStation::Add. The shown
    // exam has moved from index 2 to 1.
    b.st1.store.ExamCount = 2;
    b.st1.store.ExamFileHeader.recordCount = 2;
    b.st1.Save();
    b.st2.book->ОбновитьСписок(0);
    ASSERT_EQ(b.st2.ListView_Exam->RowCount(), 2);
    EXPECT_EQ(b.st2.store.ShownExamId, shown);
    EXPECT_EQ(b.st2.store.ExamList[std::size_t(b.st2.store.CurExamIndex)].ExamId, shown);
}

TEST(BookRefresh, GoneExamSelectsTheLastRow) {
    SharedBook b;
    b.st2.Click(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The count stays 3, so only the identifier tells that the shown exam is gone.
    b.st1.store.ExamList[0] = Exam(9, "Replaced");
    b.st1.Save();
    b.st2.book->ОбновитьСписок(0);
    EXPECT_EQ(b.st2.ListView_Exam->CurrentRow(), 2);
    EXPECT_EQ(b.st2.store.ShownExamId, b.st1.store.ExamList[2].ExamId);
}

TEST(BookRefresh, BookButtonTwiceReturnsToTheImageView) {
    SharedBook b;
    exambook::ExamBook& book = *b.st1.book;
    QPushButton* button = book.Panel().Command_ShowListExam;
    b.st1.ListView_Exam->resize(500, 73);
    book.Command_ShowListExam_Click();
    EXPECT_EQ(button->toolTip().toStdString(), "book view");
    EXPECT_TRUE(book.BookViewShown());
    EXPECT_EQ(b.st1.ListView_Exam->height(), 1137);
    book.Command_ShowListExam_Click();
    EXPECT_EQ(button->toolTip().toStdString(), "image view");
    EXPECT_EQ(b.st1.ListView_Exam->height(), 73);
    EXPECT_EQ(b.st1.ListView_Exam->palette().color(QPalette::Base), QColor(0x70, 0x70, 0x80));

    // The flag alone picks the back colour here; no filter has run.
    b.st1.store.ExamListFiltered = true;
    book.Command_ShowListExam_Click();
    EXPECT_EQ(b.st1.ListView_Exam->palette().color(QPalette::Base), QColor(0xC0, 0xFF, 0xFF));
}

}  // namespace
}  // namespace exambook_test
