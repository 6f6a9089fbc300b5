#pragma once
// The rows of a table or a selection for a grid: columns in the field order, the field
// names as headers, texts as the grid shows them. The rows are read whole when the model
// is refreshed, so the grid stays as it was while another station appends; Refresh reads
// them again (the data control's refresh).
#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "platform/db/database.h"

namespace platform::db {

class TableModel final : public QAbstractTableModel {
 public:
  // A selection with bound parameters; nothing is read until Refresh.
  TableModel(Database& db, std::string sql, std::vector<Value> params = {}, QObject* parent = nullptr);

  // Reads the rows again; false (the grid emptied, the message in Error()) when the
  // selection fails.
  bool Refresh();
  const std::string& Error() const { return error_; }
  const Recordset& Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  Database& db_;
  std::string sql_;
  std::vector<Value> params_;
  Recordset rows_;
  std::string error_;
};

}  // namespace platform::db
