// The book's rows, colours, icons, waiting list and sort orders for one fixture of
// examinations, compared with the output recorded in tests/data/book_rows.golden. The
// fixture goes through the list file (cp1251 on disk) and the result files as a station
// would see them, so a change in how rows are read, built or sorted shows here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "testkit/temp_dir.h"
#include "workstation/exambook/tests/book_station.h"

namespace exambook_test {
namespace {

std::string ResultBytes(std::uint8_t result, const std::string& full, std::size_t size = 38) {
    std::string b(38, '\0');
    b[0] = char(result);
    for (std::size_t i = 12; i < 24; ++i) b[i] = '0';
    for (std::size_t i = 0; i < 4; ++i) b[28 + i] = i < full.size() ? full[i] : ' ';
    for (std::size_t i = 0; i < 4; ++i) b[32 + i] = "ext1"[i];
    b.resize(size, '\0');
    return b;
}

struct GoldenBook {
    GoldenBook() : st(work.path(), 1, 1) {
        MakeWorkFolder(work.path());
        st.ctx.codePage = platform::CodePage::Cp1251;
        st.store.DepInList = {{1, "Поликлиника 1      "}, {1, "Hospital 2         "}};
        st.store.DepInCount = 2;
        st.book->ImageList1["CHF"] = QIcon();  // the catalogue's icon of chest, front

        auto add = [&](examstore::ExamRecord r) {
            st.Add(r);
            return r.ExamId;
        };
        auto result = [&](const std::string& name, const std::string& bytes) {
            testkit::WriteBytes(work.path() / "Physdat" / name, bytes);
        };
        examstore::ExamRecord r;

        r = Exam(1, "Иванов", "Пётр");
        r.referringCode = 0;
        result(add(r) + ".psd", ResultBytes(2, "Full"));  // result file: green

        r = Exam(2, "Петрова", "Анна");
        r.sex = 2;
        r.referringCode = 1;
        result(add(r) + ".psd", ResultBytes(0, "Full"));  // red wins over green

        r = Exam(3, "Smith", "John");
        r.fullMark = "Full";
        add(r);  // no result file: the record's own result and mark

        r = Exam(4, "Сидоров", "Олег");
        r.analysisResult = 0;
        r.sex = 0;
        add(r);

        r = Exam(5, "Ёлкин", "Илья");  // not exposed yet: also in the waiting list
        r.imageTaken = 0;
        r.xrayDate = "        ";
        r.xrayTime = "        ";
        add(r);

        r = Exam(6, "Deleted", "Image");
        r.imageState = "Delt";
        testkit::WriteBytes(work.path() / ("del" + add(r) + ".tmp"), "");

        r = Exam(7, "Удалов", "Марк");
        r.imageState = "Удал";
        add(r);

        r = Exam(8, "Bad icon", "Organ");
        r.organNumber = 150;
        add(r);

        r = Exam(9, "adams", "lower");
        r.analysisResult = 7;  // no such result name
        add(r);

        r = Exam(10, "Иванов", "Пётр");  // the same patient again, for ties in the sort
        r.imageNumber = "0001";
        result(add(r) + ".PSD", ResultBytes(5, "    "));  // another station's spelling

        r = Exam(11, "Short", "Result");
        r.analysisResult = 3;
        result(add(r) + ".psd", ResultBytes(1, "Full", 37));  // half-written: the record counts

        r = Exam(12, "Unexposed", "Second");
        r.imageTaken = 0;
        r.xrayDate = "        ";
        add(r);

        r = Exam(13, "Bad", "Identifier");
        r.ExamId = "12345              ";  // repaired at load, never shown
        add(r);

        r = Exam(14, "Referral", "Gone");
        r.referringCode = 5;  // out of range: column 8 empty from here on
        add(r);

        r = Exam(15, "After", "Referral");
        r.referringCode = 0;
        add(r);

        st.Save();
    }

    static std::string Colour(const QBrush& b) {
        if (b.style() == Qt::NoBrush) return "default";
        return b.color().name().toStdString();
    }

    // What the view shows: the model's roles, as the view asks for them.
    static std::string Cell(const exambook::ExamListView* list, int row, int column, int role = Qt::DisplayRole) {
        return list->model()->data(list->model()->index(row, column), role).toString().toStdString();
    }

    std::string Rows() const {
        std::ostringstream out;
        const exambook::ExamListView* list = st.ListView_Exam;
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            const QModelIndex first = list->model()->index(i, 0);
            out << "row " << i << " icon=" << Cell(list, i, 0, Qt::UserRole)
                << " colour=" << Colour(list->model()->data(first, Qt::ForegroundRole).value<QBrush>());
            for (int c = 0; c < exambook::kBookColumns; ++c) out << " |" << Cell(list, i, c);
            out << "\n";
        }
        const exambook::ExamListView* add = st.ListView_Add;
        for (int i = 0; i < add->model()->rowCount(); ++i) {
            out << "waiting " << i << " icon=" << Cell(add, i, 0, Qt::UserRole);
            for (int c = 0; c < exambook::kWaitingColumns; ++c) out << " |" << Cell(add, i, c);
            out << "\n";
        }
        out << "marker=" << st.book->Panel().Picture_ListIsNotEmpty->property("picture").toString().toStdString()
            << "\n";
        return out.str();
    }

    std::string Order() const {
        std::ostringstream out;
        const exambook::ExamListView* list = st.ListView_Exam;
        for (int i = 0; i < list->model()->rowCount(); ++i) out << Cell(list, i, 11).substr(16) << " ";
        const int current = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
        out << "current=" << (current >= 0 ? Cell(list, current, 11).substr(16) : "none") << "\n";
        return out.str();
    }

    testkit::TempDir work;
    BookStation st;
};

std::string Golden() {
    std::ifstream in(std::string(XR_TEST_DATA) + "/book_rows.golden", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BookGolden, RowsColoursAndSortOrdersAsRecorded) {
    std::ostringstream out;
    {
        GoldenBook g;
        g.st.Load();
        out << "== default columns\n" << g.Rows() << g.Order();
        // Column positions count from 1; a second click on the same column reverses.
        for (int position : {3, 3, 1, 2, 11, 12, 14, 7, 9})
            g.st.book->ListView_Exam_ColumnClick(position), out << "sort " << position << ": " << g.Order();
        g.st.Click(2);
        out << "clicked: " << g.Order();
        g.st.book->ListView_Exam_ColumnClick(6);
        out << "sort 6: " << g.Order();
    }
    {
        GoldenBook g;
        g.st.s.ListDateFormat = 2;
        g.st.s.SekNameOrExam = 1;
        g.st.s.YearOrDateBirst = 1;
        g.st.s.AddAssOrPhys = 1;
        g.st.Load();
        out << "== other columns\n" << g.Rows();
    }
    const std::string actual = out.str();
    const std::string golden = Golden();
    if (actual != golden) {
        std::ofstream(std::string(XR_BINARY_DIR) + "/book_rows.actual", std::ios::binary) << actual;
        ADD_FAILURE() << "differs from the recorded book; this run's output is in "
                      << XR_BINARY_DIR << "/book_rows.actual";
    }
}

}  // namespace
}  // namespace exambook_test
