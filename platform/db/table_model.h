#pragma once
// The rows of a table or a selection for a grid: columns in the field order, the field
// names as headers, texts as the grid shows them. Read whole (the default), the rows stay
// as they were when refreshed while another station appends. Read as shown, a selection of
// whole rows of one table reads only what the grid draws (see KeyedRows), for a file that
// nothing changes under the grid; a selection of another form is then read whole.
// Refresh reads them again (the data control's refresh).
#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/keyed_rows.h"

namespace platform::db {

enum class Reading { Whole, AsShown };

class TableModel final : public QAbstractTableModel {
 public:
  // A selection with bound parameters; nothing is read until Refresh.
  TableModel(Database& db, std::string sql, std::vector<Value> params = {}, Reading reading = Reading::Whole,
             QObject* parent = nullptr);

  // Reads the rows again; false (the grid emptied, the message in Error()) when the
  // selection fails.
  bool Refresh();
  const std::string& Error() const { return error_; }
  // Any row's stored value; Null outside the rows.
  const Value& At(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  bool Keyed() const { return keyed_.FieldCount() > 0; }

  Database& db_;
  std::string sql_;
  std::vector<Value> params_;
  Reading reading_;
  Recordset rows_;
  KeyedRows keyed_;
  std::string error_;
};

}  // namespace platform::db
