// A full book's result files are read on threads while its rows are built and shown: every
// row must show its own file whichever thread read it and in whatever order the rows are
// asked for, and a book thrown away before its files were all read must go cleanly.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <map>

#include "workstation/exambook/tests/book_station.h"

namespace exambook_test {
namespace {

constexpr int kExams = 2400;  // enough for the fill to read on several threads

std::string ResultBytes(std::uint8_t result, bool full) {
    std::string b(38, '\0');
    b[0] = char(result);
    for (std::size_t i = 12; i < 24; ++i) b[i] = '0';
    for (std::size_t i = 0; i < 4; ++i) b[28 + i] = full ? "Full"[i] : ' ';
    for (std::size_t i = 0; i < 4; ++i) b[32 + i] = ' ';
    return b;
}

struct Expected {
    std::string result;
    std::string colour;  // "" for the list's own
    bool waiting;
};

struct FullBook {
    FullBook() : st(work.path(), 1, 1) {
        MakeWorkFolder(work.path());
        const char* names[] = {"Not described",     "Report",   "Norm", "Technical",
                               "Pathology control", "Pathology"};
        for (int i = 0; i < kExams; ++i) {
            const std::string n = std::to_string(i);
            examstore::ExamRecord r = Exam(1, "Patient" + n);
            r.ExamId = "0012009032514" + std::string(6 - n.size(), '0') + n;
            r.imageNumber = std::string(4 - n.size(), '0') + n;
            r.analysisResult = 3;  // what a row without a file shows
            Expected e{names[3], "", i % 7 == 0};
            if (e.waiting) {
                r.imageTaken = 0;
                r.xrayDate = r.xrayTime = "        ";
            }
            if (i % 3 != 0) {
                const auto result = std::uint8_t(i % 6);
                const bool full = i % 4 == 0;
                // Other stations spell the extension either way.
                testkit::WriteBytes(work.path() / "Physdat" / (r.ExamId + (i % 2 ? ".psd" : ".PSD")),
                                    ResultBytes(result, full));
                e.result = names[result];
                e.colour = result == 0 ? "#ff0000" : full ? "#00ff00" : "";
            }
            expected[r.imageNumber] = e;
            st.Add(r);
        }
        st.Save();
    }

    std::string Colour(int row) const {
        const QBrush b = st.Foreground(row);
        return b.style() == Qt::NoBrush ? "" : b.color().name().toStdString();
    }

    // Every row of the book and of the waiting list against its file, asked for from `first`.
    void CheckRows(int first) const {
        const exambook::ExamListView& book = *st.ListView_Exam;
        ASSERT_EQ(book.RowCount(), kExams);
        int waiting = 0;
        for (int k = 0; k < kExams; ++k) {
            const int row = (first + k) % kExams;
            // Known by its image number and asked for its colour first, as a painted row is:
            // the columns from 9 on need the file too.
            const std::string number = book.Text(row, 0);
            const Expected& e = expected.at(number);
            ASSERT_EQ(Colour(row), e.colour) << number;
            ASSERT_EQ(book.Text(row, 10), e.result) << number;
            waiting += e.waiting;
        }
        const exambook::ExamListView& add = *st.ListView_Add;
        ASSERT_EQ(add.RowCount(), waiting);
        for (int row = 0; row < add.RowCount(); ++row) {
            const Expected& e = expected.at(add.Text(row, 0));
            ASSERT_TRUE(e.waiting);
            ASSERT_EQ(add.Text(row, 10), e.result) << add.Text(row, 0);
            ASSERT_EQ(add.Model().Colour(row), exambook::RowColour::Default)
                << "the waiting list's own colour";
        }
    }

    testkit::TempDir work;
    BookStation st;
    std::map<std::string, Expected> expected;  // by image number
};

TEST(FillResults, EveryRowShowsItsOwnFileInWhateverOrderItIsAskedFor) {
    FullBook b;
    for (int first : {0, kExams / 2, kExams - 1}) {
        b.st.ListView_Exam->Clear();
        b.st.ListView_Add->Clear();
        b.st.book->ЗагрузитьСписокСнимков();
        b.CheckRows(first);
    }
    EXPECT_EQ(b.st.Shown(), "");
}

TEST(FillResults, SortingByTheResultRightAfterTheFillTakesEveryFile) {
    FullBook b;
    b.st.book->ЗагрузитьСписокСнимков();
    // A search by identifier passes over rows whose files are not read yet.
    for (int row : {0, kExams / 3, kExams - 1}) {
        const std::string n = std::to_string(row);
        EXPECT_EQ(b.st.book->FindRowById("0012009032514" + std::string(6 - n.size(), '0') + n), row);
    }
    b.st.book->ListView_Exam_ColumnClick(11);  // column 10, the result
    const exambook::ExamListView& book = *b.st.ListView_Exam;
    std::vector<QString> shown;
    for (int row = 0; row < book.RowCount(); ++row)
        shown.push_back(QString::fromStdString(book.Text(row, 10)));
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()) || std::is_sorted(shown.rbegin(), shown.rend()));
    b.CheckRows(0);
}

TEST(FillResults, ABookThrownAwayWhileItsFilesAreReadGoesCleanly) {
    FullBook b;
    // Each reload drops the last book at once, its files still being read.
    for (int n = 0; n < 20; ++n) {
        b.st.ListView_Exam->Clear();
        b.st.ListView_Add->Clear();
        b.st.book->ЗагрузитьСписокСнимков();
    }
    b.CheckRows(kExams - 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(b.st.Shown(), "");
}

}  // namespace
}  // namespace exambook_test
