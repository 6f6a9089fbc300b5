#pragma once
// A prepared statement with its parameters bound, finalised when it goes out of scope.
// Every text from outside reaches SQLite through Bind, never inside the statement text.
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace platform::db {

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql, const std::vector<Value>& params);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return stmt_ != nullptr && error_.empty(); }
  const std::string& Error() const { return error_; }

  // The same statement again with new parameters (one prepared insert for many rows).
  bool Rebind(const std::vector<Value>& params);
  // SQLITE_ROW, SQLITE_DONE or an error code (its message then in Error()).
  int Step();
  int ColumnCount() const;
  std::string ColumnName(int i) const;
  // The table a result column is read from, "" for an expression.
  std::string ColumnTable(int i) const;
  std::string ColumnOrigin(int i) const;
  Value Column(int i) const;

 private:
  bool BindAll(const std::vector<Value>& params);

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  std::string error_;
};

}  // namespace platform::db
