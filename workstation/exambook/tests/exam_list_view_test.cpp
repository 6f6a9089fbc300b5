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
