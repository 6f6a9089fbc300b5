#pragma once
// The archive writer's examination list as the window shows it and the selection works on
// it: the rows' colours and icons, the sort by a column's text that each header click
// reverses, the header's sort mark, and check boxes that tell the operator's clicks from the
// changes the selection makes itself.
#include <QIcon>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "archivewriter/common/exam_list_model.h"
#include "archivewriter/selection/disc_selection.h"
#include "archivewriter/selection/exam_list_rows.h"
#include "core/app_context.h"

namespace selection {

// ImageList1: the examination icons by their three-letter code.
using IconList = std::map<std::string, QIcon>;

// ПодготовитьImageList: every "???.ico" of <WorkPath>\Exams, else of the program folder, but
// "NPR.ico" and "ico.ico", keyed by the first three letters of its name; the first file that
// does not load, or whose key is taken, ends the loading. "NPR" is always there.
IconList ПодготовитьImageList(const core::AppContext& ctx);

class ArcExamListModel : public archivewriter::ExamListModel, public ExamCheckList {
  public:
    explicit ArcExamListModel(QObject* parent = nullptr);

    // The operator's click on a row's check box; changes made from code never call it.
    std::function<void(int row, bool checked)> operatorCheck;
    // Selects a row in the view and scrolls it into view.
    std::function<void(int row)> selectRow;

    // ВставитьСписокВЛист's rows, at once; sorted by the first column when `sorted`.
    void SetExamRows(const std::vector<ExamListRow>& rows, const IconList& icons, bool sorted);
    RowColour Colour(int row) const { return colours_.at(std::size_t(row)); }
    std::string IconCode(int row) const { return icons_.at(std::size_t(row)); }

    // ListView_Exam_ColumnClick with sorting on: the column becomes the sort column and the
    // order flips (the first click after the start sorts descending).
    void ListView_Exam_ColumnClick(int column);
    // ПоказатьСортировку: the header's "sort" mark on `column` (0-based), "none" on the rest.
    void ПоказатьСортировку(int column);
    int SortMarkColumn() const { return sortMark_; }
    void SetHeaderIcons(QIcon sort, QIcon none);

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    // ExamCheckList
    int RowCount() const override { return rowCount(); }
    bool Checked(int row) const override;
    void SetChecked(int row, bool checked) override;
    int ExamIndex(int row) const override;
    int RowOfExam(int index) const override;
    void SelectRow(int row) override;

  private:
    void IndexRows();

    std::vector<RowColour> colours_;
    std::vector<std::string> icons_;
    std::vector<int> rowOfExam_;
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    int sortMark_ = -1;
    QIcon sortIcon_, noneIcon_;
};

// ВставитьСписокВЛист: each examination's result file taken into the table, then the rows
// of positions 0 … ArcExamCount − 1 into the model at once (sorted by the first column when
// the list sorts).
void ВставитьСписокВЛист(const core::AppContext& ctx, SelectionState& st, const RowWords& words,
                          const IconList& icons, bool sorted, ArcExamListModel& model);

}  // namespace selection
