#include "platform/db/keyed_rows.h"

#include <sqlite3.h>

#include <unordered_set>

#include "platform/db/database.h"
#include "platform/db/statement.h"

namespace platform::db {
namespace {

constexpr std::string_view kWholeRows = "SELECT * FROM ";
constexpr std::string_view kOrderBy = " ORDER BY ";
// More rows than any grid shows at once, so the first screen needs no second read.
constexpr long kFirstKeys = 256;
constexpr std::size_t kPageRows = 128;

const Value kNull{};
const std::string kNoName;

}  // namespace

KeyedRows::Opening KeyedRows::Open(Database& db, std::string_view sql, const std::vector<Value>& params) {
  Close();
  if (db.Handle() == nullptr) {
    error_ = "The database is not open";
    return Opening::Failed;
  }
  // Preparing shows the columns without reading a row.
  Statement selection(db.Handle(), sql, params);
  if (!selection.Ok()) {
    error_ = selection.Error();
    return Opening::Failed;
  }
  const int n = selection.ColumnCount();
  std::string table = n > 0 ? selection.ColumnTable(0) : "";
  for (int i = 0; i < n; ++i) {
    names_.push_back(selection.ColumnName(i));
    if (selection.ColumnTable(i) != table || selection.ColumnOrigin(i) != names_.back()) table.clear();
  }
  if (table.empty() || !sql.starts_with(kWholeRows)) return Close(), Opening::NotKeyed;

  // The same selection giving row ids; the count needs no order, and an order under a
  // count would sort every row first. Criteria are bound, so the statement's own text
  // holds no " ORDER BY " but the clause.
  const std::string_view rest = sql.substr(kWholeRows.size());
  const std::size_t order = rest.rfind(kOrderBy);
  const std::string keySql = "SELECT rowid FROM " + std::string(rest);
  Statement count(db.Handle(), "SELECT count(*) FROM " + std::string(rest.substr(0, order)), params);
  Statement first(db.Handle(), keySql + " LIMIT ?", [&] {
    std::vector<Value> p = params;
    p.emplace_back(std::in_place_type<std::int64_t>, kFirstKeys);
    return p;
  }());
  if (!count.Ok() || !first.Ok()) return Close(), Opening::NotKeyed;
  if (count.Step() != SQLITE_ROW) {
    error_ = count.Error();
    Close();
    return Opening::Failed;
  }
  count_ = static_cast<long>(IntOf(count.Column(0)));
  int rc;
  while ((rc = first.Step()) == SQLITE_ROW) keys_.push_back(IntOf(first.Column(0)));
  if (rc != SQLITE_DONE) {
    error_ = first.Error();
    Close();
    return Opening::Failed;
  }
  db_ = &db;
  table_ = std::move(table);
  keySql_ = keySql;
  params_ = params;
  allKeys_ = static_cast<long>(keys_.size()) >= count_;
  pages_.resize((static_cast<std::size_t>(count_) + kPageRows - 1) / kPageRows);
  return Opening::Opened;
}

void KeyedRows::Close() {
  db_ = nullptr;
  names_.clear();
  keys_.clear();
  pages_.clear();
  count_ = 0;
  allKeys_ = false;
}

const std::string& KeyedRows::FieldName(int index) const {
  return index >= 0 && index < FieldCount() ? names_[static_cast<std::size_t>(index)] : kNoName;
}

// The first ids stay where they were shown; the rest follow in the selection's order. Both
// are in that order, and every row after the first ones sorts at or after them, so rows of
// an equal key never swap under the current row.
bool KeyedRows::ReadAllKeys() const {
  allKeys_ = true;
  const std::unordered_set<std::int64_t> shown(keys_.begin(), keys_.end());
  Statement all(db_->Handle(), keySql_, params_);
  int rc;
  while ((rc = all.Step()) == SQLITE_ROW) {
    const std::int64_t key = IntOf(all.Column(0));
    if (!shown.contains(key)) keys_.push_back(key);
  }
  if (rc != SQLITE_DONE) error_ = all.Error();
  return rc == SQLITE_DONE;
}

bool KeyedRows::ReadPage(std::size_t page) const {
  const std::size_t from = page * kPageRows;
  const std::size_t to = std::min(from + kPageRows, static_cast<std::size_t>(count_));
  if (to > keys_.size() && !allKeys_) ReadAllKeys();
  Statement row(db_->Handle(), "SELECT * FROM " + QuoteName(table_) + " WHERE rowid = ?",
                {Value(std::in_place_type<std::int64_t>, 0)});
  std::vector<Row>& rows = pages_[page];
  rows.assign(to - from, Row(names_.size()));
  for (std::size_t r = from; r < to && r < keys_.size(); ++r) {
    if (!row.Rebind({Value(std::in_place_type<std::int64_t>, keys_[r])}) || row.Step() != SQLITE_ROW) continue;
    for (int c = 0; c < FieldCount(); ++c) rows[r - from][static_cast<std::size_t>(c)] = row.Column(c);
  }
  if (!row.Ok()) error_ = row.Error();
  return row.Ok();
}

const Value& KeyedRows::At(long row, int column) const {
  if (db_ == nullptr || db_->Handle() == nullptr || row < 0 || row >= count_ || column < 0 || column >= FieldCount())
    return kNull;
  const std::size_t page = static_cast<std::size_t>(row) / kPageRows;
  if (pages_[page].empty()) ReadPage(page);
  return pages_[page][static_cast<std::size_t>(row) % kPageRows][static_cast<std::size_t>(column)];
}

}  // namespace platform::db
