/*
 * Keeps the exam list rows in display order and tells the attached views about changes. Append and
 * Clear reset the model, while SortBy announces a layout change, so that persistent indexes can
 * follow their rows. The order set by SortBy stays in force for later appends, also after Clear.
 */
#include "archiveviewer/shell/exam_list_model.h"

#include <algorithm>

namespace archiveviewer {

ExamListModel::ExamListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ExamListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int ExamListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kListColumns; }

QVariant ExamListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const Row& r = rows_[std::size_t(index.row())];
    if (role == Qt::DisplayRole) return r.text[std::size_t(index.column())];
    if (role == Qt::DecorationRole && index.column() == 0) return icons_.value(r.icon);
    return {};
}

QVariant ExamListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= captions_.size()) return {};
    return captions_[section];
}

void ExamListModel::SetCaptions(const QStringList& captions) {
    captions_ = captions;
    emit headerDataChanged(Qt::Horizontal, 0, kListColumns - 1);
}

void ExamListModel::Clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

// Needs a sort column of 0 or more, since -1 would index outside the row. Equal texts give false
// in both directions, which the sort requires and which keeps their earlier order. Numbers compare
// as text, so 10 comes before 9.
bool ExamListModel::Before(const Row& a, const Row& b) const {
    const int c = QString::compare(a.text[std::size_t(sortColumn_)], b.text[std::size_t(sortColumn_)]);
    return descending_ ? c > 0 : c < 0;
}

void ExamListModel::Append(std::vector<Row> rows) {
    if (rows.empty()) return;
    beginResetModel();
    rows_.reserve(rows_.size() + rows.size());
    const std::size_t old = rows_.size();
    for (Row& r : rows) rows_.push_back(std::move(r));
    // The old rows are in order already, so the new ones are sorted alone and merged in: b, d with
    // c, a appended becomes b, d, a, c and then a, b, c, d. Among equal texts the older rows stay
    // first.
    if (Sorted()) {
        auto less = [this](const Row& a, const Row& b) { return Before(a, b); };
        std::stable_sort(rows_.begin() + std::ptrdiff_t(old), rows_.end(), less);
        std::inplace_merge(rows_.begin(), rows_.begin() + std::ptrdiff_t(old), rows_.end(), less);
    }
    endResetModel();
}

void ExamListModel::SortBy(int column, bool descending) {
    if (column < 0 || column >= kListColumns) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    sortColumn_ = column;
    descending_ = descending;
    std::vector<int> order(rows_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    // Sorts row numbers, so rows_ stays intact for comparing; the loop below moves the rows out,
    // and nothing may compare them after that.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return Before(rows_[std::size_t(a)], rows_[std::size_t(b)]); });
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    std::vector<int> newPlace(rows_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The reverse of order: 2, 0, 1 there gives 1, 2, 0 here, so old row 0 is now row 1.
        newPlace[std::size_t(order[i])] = int(i);
        sorted.push_back(std::move(rows_[std::size_t(order[i])]));
    }
    rows_ = std::move(sorted);
    // The selected row stays selected where it went.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& i : before) after.push_back(index(newPlace[std::size_t(i.row())], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace archiveviewer
