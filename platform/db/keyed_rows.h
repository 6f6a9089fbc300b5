#pragma once
// The rows of a selection of whole rows of one table ("SELECT * FROM t ..."), read as a
// grid asks for them: the count and the row ids of the first screen in the selection's
// order when opened, the other ids on the first look past them, and each row by its id
// in pages. The file must not change under it (a private copy), since rows are read
// after the ids.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace platform::db {

class Database;

class KeyedRows {
 public:
  enum class Opening { Opened, NotKeyed, Failed };

  // NotKeyed for a selection of another form (read it whole); Failed with the engine's
  // message in Error() when the selection itself fails.
  Opening Open(Database& db, std::string_view sql, const std::vector<Value>& params);
  void Close();

  long RowCount() const { return count_; }
  int FieldCount() const { return static_cast<int>(names_.size()); }
  const std::string& FieldName(int index) const;
  // The row's stored value, read with its page on the first look; Null outside the rows
  // or when the row cannot be read.
  const Value& At(long row, int column) const;
  const std::string& Error() const { return error_; }

 private:
  using Row = std::vector<Value>;
  bool ReadAllKeys() const;
  bool ReadPage(std::size_t page) const;

  Database* db_ = nullptr;
  std::string table_;
  std::string keySql_;
  std::vector<Value> params_;
  std::vector<std::string> names_;
  long count_ = 0;
  mutable bool allKeys_ = false;
  mutable std::vector<std::int64_t> keys_;
  mutable std::vector<std::vector<Row>> pages_;
  mutable std::string error_;
};

}  // namespace platform::db
