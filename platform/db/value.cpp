/*
 * Reads a field value as text or as a whole number by trying the held types in turn; Null ends as
 * empty text or 0, and so does a binary asked for as a number.
 */
#include "platform/db/value.h"

#include <charconv>

namespace platform::db {

std::string TextOf(const Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) {
    // The shortest text that reads back as the same number, with '.' whatever the
    // machine's locale says.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);
    return ec == std::errc() ? std::string(buf, end) : std::string();
  }
  if (const auto* b = std::get_if<Blob>(&v)) return std::string(b->begin(), b->end());
  return {};
}

std::int64_t IntOf(const Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  if (const auto* s = std::get_if<std::string>(&v)) {
    std::int64_t out = 0;
    // Reading stops at the first character that is no digit, so "12a" gives 12; when no number can
    // be read, or it is too large, out keeps its 0.
    std::from_chars(s->data(), s->data() + s->size(), out);
    return out;
  }
  return 0;
}

}  // namespace platform::db
