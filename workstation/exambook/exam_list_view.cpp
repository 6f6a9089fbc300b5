#include "workstation/exambook/exam_list_view.h"

#include <QItemSelectionModel>

namespace exambook {

ExamListView::ExamListView(int columns, QWidget* parent) : QTreeView(parent), model_(columns) {
    setModel(&model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    // Every row has one line of text and the same icon size; a fixed height lets the view
    // lay out thousands of rows without asking each one.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void ExamListView::SetColumns(const std::vector<std::pair<QString, QString>>& keysAndCaptions) {
    model_.SetColumns(keysAndCaptions);
}

int ExamListView::CurrentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ExamListView::SelectRow(int row) {
    if (row < 0 || row >= model_.Rows()) return;
    model_.EndFill();
    const QModelIndex i = model_.index(row, 0);
    setCurrentIndex(i);
    selectionModel()->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (!viewHeld_) scrollTo(i);
}

void ExamListView::HoldView(bool held) {
    if (held == viewHeld_) return;
    viewHeld_ = held;
    // Only the view listens to its selection model.
    if (held) {
        signalsBlockedBeforeHold_ = selectionModel()->blockSignals(true);
        currentBeforeHold_ = currentIndex();
        return;
    }
    selectionModel()->blockSignals(signalsBlockedBeforeHold_);
    // What the held steps would have told the view, told once.
    const QModelIndex current = currentIndex();
    viewport()->update();
    if (current != QModelIndex(currentBeforeHold_)) currentChanged(current, currentBeforeHold_);
    currentBeforeHold_ = QPersistentModelIndex();
    if (current.isValid()) scrollTo(current);
}

bool ExamListView::RowSelected(int row) const {
    if (row < 0 || row >= model_.rowCount()) return false;
    return selectionModel()->isRowSelected(row, {});
}

}  // namespace exambook
