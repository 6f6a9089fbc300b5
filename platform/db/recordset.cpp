/*
 * Reads come from rows_, the copy held in memory, while writes go through a pending row. AddNew or
 * Edit fills pending_, SetField changes it and marks the field in touched_, and Update turns the
 * touched fields into one INSERT or UPDATE. Only when the database accepts it is the row copied
 * into rows_ and the mode set back to None, so after a refusal the pending values can be corrected
 * and stored again.
 */
#include "platform/db/recordset.h"

#include <sqlite3.h>

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/name_fold.h"

namespace platform::db {
namespace {

const Value kNull{};
const std::string kNoName;

}  // namespace

bool Recordset::Fail(std::string message) {
  error_ = std::move(message);
  // The database gets the same message, so it can be read from either object; a closed set has no
  // database to tell.
  if (db_ != nullptr) db_->error_ = error_;
  return false;
}

void Recordset::Close() {
  db_ = nullptr;
  rows_.clear();
  rowIds_.clear();
  mode_ = Mode::None;
}

const std::string& Recordset::FieldName(int index) const {
  return index >= 0 && index < FieldCount() ? names_[index] : kNoName;
}

int Recordset::FieldIndex(std::string_view name) const {
  for (int i = 0; i < FieldCount(); ++i)
    if (platform::SameNameNoCase(names_[i], name)) return i;
  return -1;
}

const Value& Recordset::Field(int index) const {
  if (index < 0 || index >= FieldCount()) return kNull;
  // Pending values come before the position test, because AddNew also works in an empty set, where
  // there is no current row.
  if (mode_ != Mode::None) return pending_[index];
  if (Bof() || Eof()) return kNull;
  return rows_[pos_][index];
}

const Value& Recordset::Field(std::string_view name) const { return Field(FieldIndex(name)); }

const Value& Recordset::At(long row, int index) const {
  if (row < 0 || row >= RecordCount() || index < 0 || index >= FieldCount()) return kNull;
  return rows_[row][index];
}

bool Recordset::AddNew() {
  if (!IsOpen()) return Fail("The record set is closed");
  if (table_.empty()) return Fail("The selection cannot be updated");
  pending_.assign(names_.size(), Value{});
  touched_.assign(names_.size(), false);
  mode_ = Mode::Adding;
  return true;
}

bool Recordset::Edit() {
  if (!IsOpen()) return Fail("The record set is closed");
  if (table_.empty()) return Fail("The selection cannot be updated");
  if (Bof() || Eof()) return Fail("No current record");
  pending_ = rows_[pos_];
  touched_.assign(names_.size(), false);
  mode_ = Mode::Editing;
  return true;
}

bool Recordset::SetField(int index, Value value) {
  if (mode_ == Mode::None) return Fail("Update without AddNew or Edit");
  if (index < 0 || index >= FieldCount()) return Fail("Item not found in this collection");
  pending_[index] = std::move(value);
  touched_[index] = true;
  return true;
}

bool Recordset::SetField(std::string_view name, Value value) {
  const int index = FieldIndex(name);
  if (index < 0) return Fail("Item not found in this collection: " + std::string(name));
  return SetField(index, std::move(value));
}

bool Recordset::Update() {
  if (!IsOpen()) return Fail("The record set is closed");
  if (mode_ == Mode::None) return Fail("Update without AddNew or Edit");
  const bool stored = mode_ == Mode::Adding ? StoreNew() : StoreEdit();
  if (stored) mode_ = Mode::None;
  return stored;
}

bool Recordset::StoreNew() {
  std::string columns;
  std::string marks;
  std::vector<Value> params;
  for (int i = 0; i < FieldCount(); ++i) {
    // Fields left untouched stay out of the INSERT, so the table's own defaults apply to them.
    if (!touched_[i]) continue;
    columns += (params.empty() ? "" : ", ") + QuoteName(names_[i]);
    marks += params.empty() ? "?" : ", ?";
    params.push_back(pending_[i]);
  }
  // An INSERT with an empty column list is not valid SQL, so a row with no field set takes this
  // form.
  const std::string sql = params.empty()
                              ? "INSERT INTO " + QuoteName(table_) + " DEFAULT VALUES"
                              : "INSERT INTO " + QuoteName(table_) + " (" + columns + ") VALUES (" + marks + ")";
  if (!db_->Execute(sql, params)) return Fail(db_->Error());
  // The new row joins the set at its end; the current row stays the one it was.
  rows_.push_back(pending_);
  // Read before another insert on this connection replaces it; rowIds_ must stay parallel to rows_
  // for StoreEdit.
  if (hasRowIds_) rowIds_.push_back(sqlite3_last_insert_rowid(db_->Handle()));
  return true;
}

bool Recordset::StoreEdit() {
  std::string sets;
  std::vector<Value> params;
  for (int i = 0; i < FieldCount(); ++i) {
    if (!touched_[i]) continue;
    sets += (params.empty() ? "" : ", ") + QuoteName(names_[i]) + " = ?";
    params.push_back(pending_[i]);
  }
  if (params.empty()) return true;
  std::string sql = "UPDATE " + QuoteName(table_) + " SET " + sets + " WHERE rowid = ";
  if (hasRowIds_) {
    sql += "?";
    params.emplace_back(std::in_place_type<std::int64_t>, rowIds_[pos_]);
  } else {
    // A selection carries no row ids: the row is the first one that still holds every
    // value the selection read.
    sql += "(SELECT rowid FROM " + QuoteName(table_) + " WHERE ";
    for (int i = 0; i < FieldCount(); ++i) {
      // IS matches Null with Null; with = a row holding any Null would never be found.
      sql += (i > 0 ? " AND " : "") + QuoteName(names_[i]) + " IS ?";
      // These are the values as read, not the pending ones, and they follow the SET values because
      // parameters bind in the order of their marks.
      params.push_back(rows_[pos_][i]);
    }
    sql += " LIMIT 1)";
  }
  if (!db_->Execute(sql, params)) return Fail(db_->Error());
  // The UPDATE can succeed and still find no row; without this check the set would show values
  // that the file does not hold.
  if (sqlite3_changes(db_->Handle()) == 0) return Fail("The record was deleted or changed by another user");
  rows_[pos_] = pending_;
  return true;
}

}  // namespace platform::db
