// The examination list model: check boxes in the first column, hidden-column titles, and a
// whole list replaced in one reset.
#include "archivewriter/common/exam_list_model.h"

#include <gtest/gtest.h>


namespace archivewriter::testing {
namespace {

// Fills the check-box column and the hidden number column, the two that the tests read back; the
// other texts keep their defaults.
ExamListModel::Row RowOf(const char* number) {
    ExamListModel::Row r;
    r.texts[0] = number;
    r.texts[kNumColumn] = "00001";
    return r;
}

// Only column 0 can be ticked: setData refuses column 3 and changes nothing. A tick goes into the
// row itself, so Rows() shows it, and the neighbouring row stays as it was.
TEST(ExamListModelTest, TheFirstColumnCarriesTheCheckBox) {
    ExamListModel m;
    m.SetRows({RowOf("1"), RowOf("2")});
    ASSERT_EQ(m.rowCount(), 2);
    ASSERT_EQ(m.columnCount(), 14);
    EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(m.setData(m.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(m.setData(m.index(1, 3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(m.Rows()[1].checked);
    EXPECT_FALSE(m.Rows()[0].checked);
    EXPECT_EQ(m.data(m.index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m.data(m.index(0, kNumColumn), Qt::DisplayRole).toString(), "00001");
    // Row 5 lies past the two rows, and the answer is an invalid value.
    EXPECT_FALSE(m.data(m.index(5, 0), Qt::DisplayRole).isValid());
}

TEST(ExamListModelTest, HiddenColumnsHaveTheirDesignTitlesAndALargeListIsOneReset) {
    ExamListModel m;
    EXPECT_EQ(m.headerData(kIntCodeColumn, Qt::Horizontal, Qt::DisplayRole).toString(), "IntCode");
    EXPECT_EQ(m.headerData(kNumColumn, Qt::Horizontal, Qt::DisplayRole).toString(), "Num");
    m.SetTitle(2, "Surname");
    EXPECT_EQ(m.Title(2), "Surname");
    int resets = 0;
    // Connected before the rows are set, so every reset is counted. Attached views rebuild on each
    // modelReset, so 9999 rows must cause one and not one per row.
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    m.SetRows(std::vector<ExamListModel::Row>(9999));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(m.rowCount(), 9999);
}

}  // namespace
}  // namespace archivewriter::testing
