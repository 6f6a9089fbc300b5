#include "platform/db/table_model.h"

namespace platform::db {

TableModel::TableModel(Database& db, std::string sql, std::vector<Value> params, QObject* parent)
    : QAbstractTableModel(parent), db_(db), sql_(std::move(sql)), params_(std::move(params)) {}

bool TableModel::Refresh() {
  beginResetModel();
  rows_ = db_.OpenSql(sql_, params_);
  error_ = rows_.IsOpen() ? std::string() : db_.Error();
  endResetModel();
  return error_.empty();
}

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.RecordCount());
}

int TableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.FieldCount(); }

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return QString::fromStdString(TextOf(rows_.At(index.row(), index.column())));
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  return QString::fromStdString(rows_.FieldName(section));
}

}  // namespace platform::db
