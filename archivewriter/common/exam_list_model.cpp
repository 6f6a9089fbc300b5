/*
 * Holds the list's rows and column titles and answers the view's questions about them. Changes go
 * through the setters, which check their bounds, store the value and then emit the signal that
 * makes an attached view redraw. Replacing the rows is a full model reset, while a change to a
 * check mark, a text or a title reports just that cell or column.
 */
#include "archivewriter/common/exam_list_model.h"

namespace archivewriter {

ExamListModel::ExamListModel(QObject* parent) : QAbstractTableModel(parent) {
    // These two columns have no key in the language file, so their titles are set here.
    titles_[kIntCodeColumn] = "IntCode";
    titles_[kNumColumn] = "Num";
}

// A valid parent is a cell, and cells of a table have no children, hence 0 here and in
// columnCount.
int ExamListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int ExamListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kExamListColumns; }

QVariant ExamListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const Row& r = rows_[std::size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return r.texts[std::size_t(index.column())];
        case Qt::CheckStateRole:
            if (index.column() == 0) return r.checked ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::DecorationRole:
            if (index.column() == 0 && !r.icon.isNull()) return r.icon;
            return {};
        default:
            return {};
    }
}

bool ExamListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole) return false;
    // A tick made in the view takes the same way as one made by the program, so the signal is sent
    // in one place. A partly checked value counts as unchecked.
    SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ExamListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without this flag the view would draw the check box but not let the user change it.
    if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ExamListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kExamListColumns)
        return {};
    return titles_[std::size_t(section)];
}

void ExamListModel::SetRows(std::vector<Row> rows) {
    // Qt requires the swap to stand between these two calls: views drop their old indexes, and
    // with them selection and current cell.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void ExamListModel::Clear() { SetRows({}); }

void ExamListModel::SetChecked(int row, bool checked) {
    // An unchanged state returns without a signal, so setting the same mark again causes no redraw
    // and no repeated reaction in listeners.
    if (row < 0 || row >= int(rows_.size()) || rows_[std::size_t(row)].checked == checked) return;
    rows_[std::size_t(row)].checked = checked;
    const QModelIndex i = index(row, 0);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

// Rows and columns count from 0, and a position outside the table is ignored. Unlike SetChecked,
// this reports a change even when the text is the same.
void ExamListModel::SetText(int row, int column, const QString& text) {
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= kExamListColumns) return;
    rows_[std::size_t(row)].texts[std::size_t(column)] = text;
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

void ExamListModel::SetTitle(int column, const QString& title) {
    if (column < 0 || column >= kExamListColumns) return;
    titles_[std::size_t(column)] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

}  // namespace archivewriter
