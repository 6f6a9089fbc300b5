#pragma once
// The rows of a table or a selection, read whole when opened (so RecordCount is the full
// count and the rows stay as they were while another station appends), with a current
// row, moves, and AddNew / Edit / Update on the table the rows come from.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace platform::db {

class Database;

class Recordset {
 public:
  Recordset() = default;

  bool IsOpen() const { return db_ != nullptr; }
  void Close();

  long RecordCount() const { return static_cast<long>(rows_.size()); }
  bool Bof() const { return rows_.empty() || pos_ < 0; }
  bool Eof() const { return rows_.empty() || pos_ >= RecordCount(); }
  void MoveFirst() { pos_ = 0; }
  void MoveLast() { pos_ = RecordCount() - 1; }
  void MoveNext() { pos_ = pos_ < RecordCount() ? pos_ + 1 : pos_; }
  void MovePrevious() { pos_ = pos_ >= 0 ? pos_ - 1 : pos_; }

  int FieldCount() const { return static_cast<int>(names_.size()); }
  const std::string& FieldName(int index) const;
  // The field's position for its name in any letter case, -1 when there is none.
  int FieldIndex(std::string_view name) const;

  // The current row's value, or the pending value between AddNew/Edit and Update. Null
  // without a current row or for an unknown field.
  const Value& Field(int index) const;
  const Value& Field(std::string_view name) const;
  // Any row's stored value without moving (a grid draws rows in any order); Null outside.
  const Value& At(long row, int index) const;

  bool AddNew();
  bool Edit();
  bool SetField(int index, Value value);
  bool SetField(std::string_view name, Value value);
  // Stores the pending row; a refused value (a text longer than its field) leaves the
  // file as it was and the message in Error().
  bool Update();
  void CancelUpdate() { mode_ = Mode::None; }

  const std::string& Error() const { return error_; }

 private:
  friend class Database;
  enum class Mode { None, Adding, Editing };

  bool Fail(std::string message);
  bool StoreNew();
  bool StoreEdit();

  Database* db_ = nullptr;
  std::string table_;       // the table the rows come from, "" when not editable
  bool hasRowIds_ = false;  // rows of a whole table carry their row ids
  std::vector<std::string> names_;
  std::vector<std::vector<Value>> rows_;
  std::vector<std::int64_t> rowIds_;
  long pos_ = 0;
  Mode mode_ = Mode::None;
  std::vector<Value> pending_;
  std::vector<bool> touched_;
  std::string error_;
};

}  // namespace platform::db
