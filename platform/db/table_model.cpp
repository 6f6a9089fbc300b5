/*
 * Refresh fills one of two sources, keyed_ or rows_, and the readers ask Keyed() which of them to
 * use. The views see the change as a model reset.
 */
#include "platform/db/table_model.h"

namespace platform::db {

TableModel::TableModel(Database& db, std::string sql, std::vector<Value> params, Reading reading, QObject* parent)
    : QAbstractTableModel(parent), db_(db), sql_(std::move(sql)), params_(std::move(params)), reading_(reading) {}

bool TableModel::Refresh() {
  // The reset must be closed on every path, a failed one too, so errors are stored and reported
  // only after endResetModel.
  beginResetModel();
  rows_ = Recordset{};
  keyed_.Close();
  error_.clear();
  const KeyedRows::Opening opening =
      reading_ == Reading::AsShown ? keyed_.Open(db_, sql_, params_) : KeyedRows::Opening::NotKeyed;
  if (opening == KeyedRows::Opening::Failed) {
    error_ = keyed_.Error();
  } else if (opening == KeyedRows::Opening::NotKeyed) {
    // Reading::Whole comes straight here without trying keyed_.
    rows_ = db_.OpenSql(sql_, params_);
    if (!rows_.IsOpen()) error_ = db_.Error();
  }
  endResetModel();
  return error_.empty();
}

const Value& TableModel::At(int row, int column) const {
  return Keyed() ? keyed_.At(row, column) : rows_.At(row, column);
}

int TableModel::rowCount(const QModelIndex& parent) const {
  // A cell as parent asks for its children, and a table's cells have none.
  if (parent.isValid()) return 0;
  return static_cast<int>(Keyed() ? keyed_.RowCount() : rows_.RecordCount());
}

int TableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return Keyed() ? keyed_.FieldCount() : rows_.FieldCount();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return QString::fromStdString(TextOf(At(index.row(), index.column())));
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Sections count from 0, the rows shown from 1.
  if (orientation == Qt::Vertical) return section + 1;
  return QString::fromStdString(Keyed() ? keyed_.FieldName(section) : rows_.FieldName(section));
}

}  // namespace platform::db
