/*
 * Emits the list's and header's own signals instead of calling the book's handlers, so a lost
 * connection shows as an unchanged exam or order.
 */
#include "workstation/exambook/book_events.h"

#include <gtest/gtest.h>

#include <QHeaderView>

#include "workstation/exambook/tests/book_station.h"

namespace exambook_test {
namespace {

TEST(BookEvents, ClicksOfTheListAndItsHeaderReachTheBook) {
    testkit::TempDir work;
    MakeWorkFolder(work.path());
    BookStation st(work.path(), 1, 1);
    for (int n = 1; n <= 3; ++n) st.Add(Exam(n, "Patient" + std::to_string(n)));
    st.Save();
    st.Load();
    exambook::ConnectBookEvents(*st.book);
    // Load has already shown the last exam, so finding exam 1 proves that this click arrived.
    emit st.ListView_Exam->clicked(st.ListView_Exam->Model().index(0, 0));
    EXPECT_EQ(st.store.ShownExamId, st.store.ExamList[0].ExamId);
    emit st.ListView_Exam->header()->sectionClicked(2);  // surname, ascending first
    EXPECT_EQ(st.Cell(0, 2), "Patient1");
    emit st.ListView_Exam->header()->sectionClicked(2);
    EXPECT_EQ(st.Cell(0, 2), "Patient3");
}

}  // namespace
}  // namespace exambook_test
