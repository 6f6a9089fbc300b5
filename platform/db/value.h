#pragma once
// One field value of a database row: empty (Null), a whole number, a real number, a text
// (UTF-8) or a long binary.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform::db {

using Blob = std::vector<std::uint8_t>;
using Value = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

inline bool IsNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

// The value as text, as a grid or a record would show it: "" for Null, numbers in
// their shortest form, the bytes of a binary as they are.
std::string TextOf(const Value& v);

// The value as a whole number: 0 for Null or a text that is no number.
std::int64_t IntOf(const Value& v);

}  // namespace platform::db
