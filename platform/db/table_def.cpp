/*
 * Turns a definition into CREATE TABLE text and reads a field's type and size back from the
 * declared type that this text left in the file.
 */
#include "platform/db/table_def.h"

#include <cstdlib>

namespace platform::db {

std::string QuoteName(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

std::string CreateTableSql(const TableDef& def) {
  std::string sql = "CREATE TABLE " + QuoteName(def.name) + " (";
  for (std::size_t i = 0; i < def.fields.size(); ++i) {
    const FieldDef& f = def.fields[i];
    const std::string col = QuoteName(f.name);
    if (i > 0) sql += ", ";
    // The constraint is named after the field, so a refused value names its field.
    sql += col;
    switch (f.type) {
      case FieldType::Text:
        // A Text field NumXRay of size 4 gives TEXT(4) with CHECK (length("NumXRay") <= 4). SQLite
        // does not enforce the 4 in the type; the CHECK does, counting characters, and it lets
        // Null pass.
        sql += " TEXT(" + std::to_string(f.size) + ") CONSTRAINT " + QuoteName(f.name + " is too small") +
               " CHECK (length(" + col + ") <= " + std::to_string(f.size) + ")";
        break;
      case FieldType::Integer16:
        // The typeof test keeps out 2.5, which lies in the range but is no integer.
        sql += " SMALLINT CONSTRAINT " + QuoteName(f.name + " is out of range") + " CHECK (" + col +
               " IS NULL OR (typeof(" + col + ") = 'integer' AND " + col + " BETWEEN -32768 AND 32767))";
        break;
      case FieldType::LongBinary:
        sql += " BLOB";
        break;
    }
  }
  return sql + ")";
}

FieldDef FieldFromDeclared(const std::string& name, const std::string& declared) {
  // A type with no size keeps 255.
  FieldDef f{name, FieldType::Text, 255};
  if (declared.rfind("SMALLINT", 0) == 0) {
    f.type = FieldType::Integer16;
    f.size = 2;
  } else if (declared.rfind("BLOB", 0) == 0) {
    f.type = FieldType::LongBinary;
    f.size = 0;
  } else if (const auto open = declared.find('('); open != std::string::npos) {
    // For TEXT(30) atoi starts at the 3 and stops at the closing bracket.
    f.size = std::atoi(declared.c_str() + open + 1);
  }
  return f;
}

}  // namespace platform::db
