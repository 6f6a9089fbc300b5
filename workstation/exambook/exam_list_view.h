#pragma once
// ListView_Exam and ListView_Add: a report view over an ExamListModel, used by the rest of
// the program through the ReportList interface and a few calls of its own.
#include <QTreeView>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/report_list.h"
#include "workstation/exambook/exam_list_model.h"

namespace exambook {

class ExamListView : public QTreeView, public platform::ui::ReportList {
  public:
    ExamListView(int columns, QWidget* parent = nullptr);

    ExamListModel& Model() { return model_; }
    const ExamListModel& Model() const { return model_; }
    int ColumnCount() const { return model_.columnCount(); }
    void SetColumns(const std::vector<std::pair<QString, QString>>& keysAndCaptions);

    int RowCount() const override { return model_.Rows(); }
    std::string Text(int row, int column) const override { return model_.Text(row, column); }
    void SetText(int row, int column, const std::string& text) override { model_.SetText(row, column, text); }
    int CurrentRow() const override;
    void SelectRow(int row) override;
    bool RowSelected(int row) const override;
    // While held, selecting a row changes the current row and the selection but the view
    // does not follow: each inserted row asks the view to lay out every row again, and each
    // selection would run that layout at once. The release draws the outcome and scrolls
    // the current row into view, once.
    void HoldView(bool held);
    int FindRow(int column, std::string_view text) const override {
        return model_.FindRow(column, std::string(text));
    }
    void RemoveRow(int row) override { model_.RemoveRow(row); }
    void RemoveRows(std::vector<int> rows) { model_.RemoveRows(std::move(rows)); }
    void Clear() override { model_.Clear(); }

  private:
    ExamListModel model_;
    bool viewHeld_ = false, signalsBlockedBeforeHold_ = false;
    QPersistentModelIndex currentBeforeHold_;
};

}  // namespace exambook
