#pragma once
// A database file in place of a Jet database: created with a locale string, opened shared,
// tables of sized fields, record sets, statements with bound parameters and transactions.
// The files keep their .mdb names; their content is SQLite. They may lie on a folder that
// several stations share, so they always use the rollback journal (never WAL, which needs
// shared memory a network file system does not give), synchronous FULL, and wait up to a
// busy time-out for another station's write.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/table_def.h"
#include "platform/db/value.h"
#include "platform/sys/codepage.h"

struct sqlite3;

namespace platform::db {

// The two locale strings the programs create their databases with.
inline constexpr std::string_view kLocaleRussian = ";LANGID=0x0419;CP=1251;COUNTRY=0";
inline constexpr std::string_view kLocaleGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";

class Database {
 public:
  static constexpr int kDefaultBusyTimeoutMs = 10000;

  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // A new database file with the locale string kept in it. Refused when the file exists,
  // as the engine refuses: callers replace a database by deleting it first.
  bool Create(std::string_view path, std::string_view locale);
  // An existing database, shared for reading and writing. A missing file or one that is
  // no database is refused.
  bool Open(std::string_view path);
  // An existing database for reading only, while other programs may write it: a read
  // waits up to the busy time-out for their commits. The journal mode is left as it is.
  bool OpenReadOnly(std::string_view path);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

  // The locale string given at creation ("" for a file made elsewhere), and the code
  // page it names.
  const std::string& Locale() const { return locale_; }
  platform::CodePage CodePage() const;

  void SetBusyTimeout(int milliseconds);

  bool CreateTable(const TableDef& def);
  // The table's fields in their order, nullopt when there is no such table.
  std::optional<TableDef> ReadTableDef(const std::string& table);

  // A statement that returns no rows, its parameters bound.
  bool Execute(std::string_view sql, const std::vector<Value>& params = {});

  // Every row of a table, or of a selection with bound parameters.
  Recordset OpenTable(const std::string& table);
  Recordset OpenSql(std::string_view sql, const std::vector<Value>& params = {});

  // Runs `work` in one transaction: committed when it returns true, rolled back whole
  // when it returns false or a statement in it failed. Nested calls become savepoints.
  bool Transaction(const std::function<bool()>& work);

  // The engine's message for the last failure.
  const std::string& Error() const { return error_; }

  sqlite3* Handle() const { return db_; }

 private:
  friend class Recordset;
  bool Connect(std::string_view path, bool create, bool readOnly = false);
  bool Fail(std::string message);

  sqlite3* db_ = nullptr;
  std::string locale_;
  std::string error_;
  int busyTimeoutMs_ = kDefaultBusyTimeoutMs;
};

}  // namespace platform::db
