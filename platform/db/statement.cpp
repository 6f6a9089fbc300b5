/*
 * The constructor prepares one statement and binds its parameters; Step then runs it row by row
 * and Column reads the current row. Failures are kept in error_, which makes Ok false, and from
 * then on Step refuses to run until a Rebind succeeds.
 */
#include "platform/db/statement.h"

namespace platform::db {
namespace {

// Parameters are numbered from 1. SQLITE_TRANSIENT makes SQLite copy texts and blobs, so the
// caller's values need not outlive the call.
int BindOne(sqlite3_stmt* s, int index, const Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return sqlite3_bind_int64(s, index, *i);
  if (const auto* d = std::get_if<double>(&v)) return sqlite3_bind_double(s, index, *d);
  if (const auto* t = std::get_if<std::string>(&v))
    return sqlite3_bind_text(s, index, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
  if (const auto* b = std::get_if<Blob>(&v))
    return sqlite3_bind_blob(s, index, b->data(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
  return sqlite3_bind_null(s, index);
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql, const std::vector<Value>& params) : db_(db) {
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail) != SQLITE_OK) {
    error_ = sqlite3_errmsg(db);
    return;
  }
  // Blank or comment-only text prepares without an error but yields no statement.
  if (stmt_ == nullptr) {
    error_ = "empty statement";
    return;
  }
  // One statement per call: text after it (a second statement) is refused, not dropped.
  for (const char* end = sql.data() + sql.size(); tail != nullptr && tail < end; ++tail) {
    if (*tail != ' ' && *tail != '\t' && *tail != '\n' && *tail != '\r' && *tail != ';') {
      error_ = "more than one statement";
      return;
    }
  }
  BindAll(params);
}

bool Statement::BindAll(const std::vector<Value>& params) {
  // SQLite would run with missing parameters as Null, so the counts must match exactly.
  if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt_)) {
    error_ = "the statement takes " + std::to_string(sqlite3_bind_parameter_count(stmt_)) +
             " parameters, " + std::to_string(params.size()) + " given";
    return false;
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (BindOne(stmt_, static_cast<int>(i + 1), params[i]) != SQLITE_OK) {
      error_ = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

bool Statement::Rebind(const std::vector<Value>& params) {
  if (stmt_ == nullptr) return false;
  // A stepped statement accepts no new bindings until it is reset.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  error_.clear();
  return BindAll(params);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

int Statement::Step() {
  if (!Ok()) return SQLITE_MISUSE;
  const int rc = sqlite3_step(stmt_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
  return rc;
}

int Statement::ColumnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

std::string Statement::ColumnName(int i) const {
  const char* n = sqlite3_column_name(stmt_, i);
  return n ? n : "";
}

std::string Statement::ColumnTable(int i) const {
  const char* n = sqlite3_column_table_name(stmt_, i);
  return n ? n : "";
}

std::string Statement::ColumnOrigin(int i) const {
  const char* n = sqlite3_column_origin_name(stmt_, i);
  return n ? n : "";
}

Value Statement::Column(int i) const {
  // The type is that of the value in this row, not the column's declared one, so one column can
  // give different kinds from row to row.
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, i));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt_, i);
    case SQLITE_TEXT: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
      // The byte count is asked after the text, so it is the length of the UTF-8 form, and zero
      // bytes inside are kept.
      return std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)));
    }
    case SQLITE_BLOB: {
      const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, i));
      // A zero-length blob comes as a null pointer with size 0 and gives an empty Blob, not Null.
      return Blob(p, p + sqlite3_column_bytes(stmt_, i));
    }
    default:
      return std::monostate{};
  }
}

}  // namespace platform::db
