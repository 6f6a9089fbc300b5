/*
 * Opens SQLite files and runs statements on them. Create, Open and OpenReadOnly all go through
 * Connect, which closes the previous file, prepares the connection and checks that the file is
 * usable; they then write or read the locale. Failures pass through Fail, which keeps the message
 * for Error(), and a failed Connect leaves nothing open. Selections are read whole into a
 * Recordset, while Transaction wraps a caller's work and can be nested.
 */
#include "platform/db/database.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "platform/db/statement.h"
#include "platform/sys/paths.h"

namespace platform::db {
namespace {

// Where the locale string given at creation is kept.
constexpr std::string_view kLocaleTable = "DbLocale";

// UPPER and LOWER of SQL with Cyrillic letters too, so a criterion that compares
// UPPER(column) with a pattern upper-cased by our code finds Cyrillic text in any case.
void CaseFunction(sqlite3_context* ctx, int, sqlite3_value** argv, bool upper) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  // The text is asked for before its length, because that call may convert the value to UTF-8 and
  // so change the byte count.
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const std::string_view text(p, static_cast<std::size_t>(sqlite3_value_bytes(argv[0])));
  const std::string out = upper ? platform::UpperText(text) : platform::LowerText(text);
  // SQLITE_TRANSIENT makes SQLite take its own copy, as `out` is gone on return.
  sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void Upper(sqlite3_context* c, int n, sqlite3_value** v) { CaseFunction(c, n, v, true); }
void Lower(sqlite3_context* c, int n, sqlite3_value** v) { CaseFunction(c, n, v, false); }

}  // namespace

Database::~Database() { Close(); }

bool Database::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

bool Database::Connect(std::string_view path, bool create, bool readOnly) {
  Close();
  const std::string file = platform::ResolvePath(path).string();
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails. It holds the message, so it is read
    // first, and it still has to be closed.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    Close();
    return Fail("Cannot open " + file + ": " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs_);
  // Functions belong to one connection, so they are registered again at each opening. They take
  // the place of SQLite's built-in ones, which change only ASCII letters.
  sqlite3_create_function(db_, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Upper, nullptr, nullptr);
  sqlite3_create_function(db_, "lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Lower, nullptr, nullptr);
  // Reading the schema first shows a file that is no database, before anything is set.
  {
    Statement check(db_, "SELECT count(*) FROM sqlite_master", {});
    if (!check.Ok() || check.Step() != SQLITE_ROW) {
      std::string message = check.Error();
      Close();
      return Fail(file + ": " + message);
    }
  }
  if (readOnly) return true;
  // A file once switched to WAL by another program is switched back; when that cannot be
  // done the file is not used, since WAL on a shared folder can lose writes.
  {
    Statement journal(db_, "PRAGMA journal_mode=DELETE", {});
    if (!journal.Ok() || journal.Step() != SQLITE_ROW || TextOf(journal.Column(0)) != "delete") {
      std::string message = journal.Error().empty() ? "the file stays in WAL mode" : journal.Error();
      Close();
      return Fail(file + ": " + message);
    }
  }
  if (!Execute("PRAGMA synchronous=FULL")) {
    std::string message = error_;
    Close();
    return Fail(message);
  }
  return true;
}

bool Database::Create(std::string_view path, std::string_view locale) {
  const std::filesystem::path file = platform::ResolvePath(path);
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    // A refused Create also closes the database that was open before, as a failed Connect does.
    Close();
    return Fail("Database already exists: " + file.string());
  }
  if (!Connect(path, true)) return false;
  const std::string table(kLocaleTable);
  const bool made = Transaction([&] {
    return Execute("CREATE TABLE " + QuoteName(table) + " (Locale TEXT)") &&
           Execute("INSERT INTO " + QuoteName(table) + " (Locale) VALUES (?)", {std::string(locale)});
  });
  if (!made) {
    std::string message = error_;
    Close();
    // A half-made file left here would make the next Create refuse the path as already existing.
    std::filesystem::remove(file, ec);
    return Fail(message);
  }
  locale_ = locale;
  return true;
}

bool Database::Open(std::string_view path) {
  if (!Connect(path, false)) return false;
  locale_.clear();
  Statement read(db_, "SELECT Locale FROM " + QuoteName(std::string(kLocaleTable)), {});
  // A file without the locale table still opens; its locale stays empty.
  if (read.Ok() && read.Step() == SQLITE_ROW) locale_ = TextOf(read.Column(0));
  return true;
}

bool Database::OpenReadOnly(std::string_view path) {
  if (!Connect(path, false, true)) return false;
  locale_.clear();
  Statement read(db_, "SELECT Locale FROM " + QuoteName(std::string(kLocaleTable)), {});
  if (read.Ok() && read.Step() == SQLITE_ROW) locale_ = TextOf(read.Column(0));
  return true;
}

void Database::Close() {
  // sqlite3_close_v2 accepts statements that are not yet finalised and frees the connection after
  // the last of them. Connect depends on this when it closes while its checking statement still
  // exists.
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
  locale_.clear();
}

platform::CodePage Database::CodePage() const {
  // Without "CP=1251" in the locale, an empty one included, the answer is Cp1252.
  return locale_.find("CP=1251") != std::string::npos ? platform::CodePage::Cp1251 : platform::CodePage::Cp1252;
}

void Database::SetBusyTimeout(int milliseconds) {
  // Remembered even while closed; the next Connect applies it.
  busyTimeoutMs_ = milliseconds;
  if (db_ != nullptr) sqlite3_busy_timeout(db_, milliseconds);
}

bool Database::Execute(std::string_view sql, const std::vector<Value>& params) {
  if (db_ == nullptr) return Fail("The database is not open");
  Statement s(db_, sql, params);
  if (!s.Ok()) return Fail(s.Error());
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) return Fail(s.Error());
  return true;
}

bool Database::CreateTable(const TableDef& def) { return Execute(CreateTableSql(def)); }

std::optional<TableDef> Database::ReadTableDef(const std::string& table) {
  if (db_ == nullptr || table == kLocaleTable) return std::nullopt;
  Statement s(db_, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {table});
  TableDef def{table, {}};
  while (s.Step() == SQLITE_ROW) def.fields.push_back(FieldFromDeclared(TextOf(s.Column(0)), TextOf(s.Column(1))));
  if (def.fields.empty()) return std::nullopt;
  return def;
}

bool Database::Transaction(const std::function<bool()>& work) {
  if (db_ == nullptr) return Fail("The database is not open");
  // IMMEDIATE takes the write lock at once, so waiting for another station happens here,
  // within the busy time-out, and never as a failed upgrade halfway through the work.
  const bool outer = sqlite3_get_autocommit(db_) != 0;
  // Autocommit is off inside a transaction, so a nested call takes the savepoint. Nested levels
  // can share the name "work", since RELEASE and ROLLBACK TO act on the innermost one.
  if (!Execute(outer ? "BEGIN IMMEDIATE" : "SAVEPOINT work")) return false;
  if (work()) {
    // A COMMIT that fails, for instance on a busy file, falls through to the rollback, so no
    // transaction is left open.
    if (Execute(outer ? "COMMIT" : "RELEASE work")) return true;
  }
  // Saved first, because a rollback that fails would replace the message of the real cause.
  const std::string message = error_;
  if (outer) {
    Execute("ROLLBACK");
  } else {
    Execute("ROLLBACK TO work");
    // ROLLBACK TO undoes the changes but leaves the savepoint standing; RELEASE removes it.
    Execute("RELEASE work");
  }
  return Fail(message.empty() ? "The transaction was cancelled" : message);
}

Recordset Database::OpenTable(const std::string& table) {
  Recordset rs = OpenSql("SELECT rowid, * FROM " + QuoteName(table));
  if (!rs.IsOpen()) return rs;
  rs.hasRowIds_ = true;
  rs.table_ = table;
  // The row id was selected as an extra first column. It is taken off the names and off each row,
  // so names and values line up again and rowIds_[i] belongs to rows_[i].
  rs.names_.erase(rs.names_.begin());
  for (auto& row : rs.rows_) {
    rs.rowIds_.push_back(IntOf(row.front()));
    row.erase(row.begin());
  }
  return rs;
}

Recordset Database::OpenSql(std::string_view sql, const std::vector<Value>& params) {
  Recordset rs;
  if (db_ == nullptr) {
    Fail("The database is not open");
    return rs;
  }
  Statement s(db_, sql, params);
  if (!s.Ok()) {
    Fail(s.Error());
    return rs;
  }
  const int n = s.ColumnCount();
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    std::vector<Value> row;
    row.reserve(n);
    for (int i = 0; i < n; ++i) row.push_back(s.Column(i));
    rs.rows_.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    Fail(s.Error());
    // A read that breaks off halfway gives back an empty record set and not the rows read so far.
    return Recordset{};
  }
  // A selection of plain columns of one table can be edited, as a dynaset can.
  std::string table = n > 0 ? s.ColumnTable(0) : "";
  for (int i = 0; i < n; ++i) {
    rs.names_.push_back(s.ColumnName(i));
    // One column that does not fit clears the name for good. In "SELECT a, b AS c FROM t" the
    // second column is called c but comes from b, so table_ ends up empty.
    if (s.ColumnTable(i) != table || s.ColumnOrigin(i) != rs.names_.back()) table.clear();
  }
  rs.table_ = table;
  rs.db_ = this;
  return rs;
}

}  // namespace platform::db
