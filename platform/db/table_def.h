#pragma once
// Table definitions in the engine's terms: sized text fields, 16-bit integers and long
// binaries, in a fixed order. The sizes live in the file itself (as CHECK constraints and
// declared types), so every writer of the file, ours or not, is held to them.
#include <string>
#include <vector>

namespace platform::db {

enum class FieldType { Text, Integer16, LongBinary };

struct FieldDef {
  std::string name;
  FieldType type = FieldType::Text;
  int size = 255;  // characters, for Text only
};

struct TableDef {
  std::string name;
  std::vector<FieldDef> fields;
};

// A name in double quotes, inner quotes doubled: table and field names are never taken
// apart by the parser, whatever they hold.
std::string QuoteName(const std::string& name);

// CREATE TABLE text of the definition.
std::string CreateTableSql(const TableDef& def);

// Field type and size back from a declared column type ("TEXT(30)", "SMALLINT", "BLOB").
FieldDef FieldFromDeclared(const std::string& name, const std::string& declared);

}  // namespace platform::db
