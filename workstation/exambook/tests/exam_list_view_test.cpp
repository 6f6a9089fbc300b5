#include "workstation/exambook/exam_list_view.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <set>

#include "workstation/exambook/tests/book_station.h"

namespace exambook_test {
namespace {

struct ShownList {
    ShownList() : view(4) {
        view.resize(300, 160);
        view.show();
    }
    void Add(int n) {
        for (int i = 0; i < n; ++i) {
            std::array<std::string, exambook::kBookColumns> texts{};
            texts[0] = "row " + std::to_string(view.RowCount());
            view.Model().AppendFixedRow(texts, "", exambook::RowColour::Default);
        }
    }
    std::set<int> Selected() const {
        std::set<int> rows;
        for (int r = 0; r < view.RowCount(); ++r)
            if (view.RowSelected(r)) rows.insert(r);
        return rows;
    }
    exambook::ExamListView view;
};

// Rows added and selected one after the other, as the restore does, under a hold of the
// view: it ends as a view that followed every step, with the same current and selected row,
// scrolled to the same place and showing the same picture.
TEST(ExamListView, AHeldViewEndsAsOneThatFollowedEveryStep) {
    EnsureQApplication();
    const struct {
        const char* what;
        int before, added;
        bool backToFirst;  // the last step selects a row that was there before
    } cases[] = {
        {"one row into an empty list", 0, 1, false},
        {"many rows below a few", 3, 60, false},
        {"many rows below many", 40, 60, false},
        {"back to the top at the end", 40, 60, true},
    };
    for (const auto& c : cases) {
        ShownList followed, held;
        for (ShownList* l : {&followed, &held}) {
            l->Add(c.before);
            if (c.before > 0) l->view.SelectRow(c.before - 1);
            QApplication::processEvents();
        }
        held.view.HoldView(true);
        for (ShownList* l : {&followed, &held}) {
            for (int i = 0; i < c.added; ++i) {
                l->Add(1);
                l->view.SelectRow(l->view.RowCount() - 1);
            }
            if (c.backToFirst) l->view.SelectRow(0);
        }
        EXPECT_EQ(held.view.CurrentRow(), followed.view.CurrentRow()) << c.what << ": the current row is kept held";
        held.view.HoldView(false);
        QApplication::processEvents();
        EXPECT_EQ(held.view.CurrentRow(), followed.view.CurrentRow()) << c.what;
        EXPECT_EQ(held.Selected(), followed.Selected()) << c.what;
        EXPECT_EQ(held.Selected().size(), 1u) << c.what;
        EXPECT_EQ(held.view.verticalScrollBar()->value(), followed.view.verticalScrollBar()->value()) << c.what;
        EXPECT_TRUE(held.view.viewport()->grab().toImage() == followed.view.viewport()->grab().toImage()) << c.what;
        // The released view follows each selection again.
        for (ShownList* l : {&followed, &held}) l->view.SelectRow(l->view.RowCount() / 2);
        QApplication::processEvents();
        EXPECT_EQ(held.view.verticalScrollBar()->value(), followed.view.verticalScrollBar()->value()) << c.what;
        EXPECT_TRUE(held.view.viewport()->grab().toImage() == followed.view.viewport()->grab().toImage()) << c.what;
    }
}

}  // namespace
}  // namespace exambook_test

namespace exambook_test {
namespace {

// A search by identifier finds the first row that shows it, whatever keeps the row's texts:
// its record, texts set by hand, or a row that shows no identifier (a failed section, a
// removed record).
TEST(ExamListModel, ASearchByIdentifierFindsTheFirstRowShowingIt) {
    examstore::ExamStore store;
    for (const char* id : {"0012024060108000000", "0012024060108010000", "0012024060108020000"})
        store.ExamList[std::size_t(store.ExamCount++)].ExamId = id;
    exambook::ExamListModel model(exambook::kBookColumns);
    model.Attach(&store, nullptr);
    const auto format = std::make_shared<const exambook::RowFormat>();
    auto rowOf = [&](std::int32_t record, int columns) {
        exambook::RowFacts facts;
        facts.record = record;
        facts.columns = columns;
        model.AppendRow(facts, format);
    };
    rowOf(0, 9);  // row 0: failed before the identifier
    rowOf(1, exambook::kBookColumns);
    std::array<std::string, exambook::kBookColumns> texts{};
    texts[11] = store.ExamList[0].ExamId;
    model.AppendFixedRow(texts, "", exambook::RowColour::Default);  // row 2
    rowOf(0, exambook::kBookColumns);                               // row 3
    rowOf(5, exambook::kBookColumns);                               // row 4: a record without identifier
    rowOf(1, exambook::kBookColumns);                               // row 5
    model.SetText(5, 11, store.ExamList[2].ExamId);

    const struct {
        std::string id;
        int row;
    } cases[] = {
        {store.ExamList[0].ExamId, 2}, {store.ExamList[1].ExamId, 1}, {store.ExamList[2].ExamId, 5}, {"", 0},
        {"0012024060108030000", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(model.FindRow(11, c.id), c.row) << c.id;
        if (c.row >= 0) {
            EXPECT_EQ(model.Text(c.row, 11), c.id);
        }
    }
}

}  // namespace
}  // namespace exambook_test
