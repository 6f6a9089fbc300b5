/*
 * Upper-cases the typed text, then rewrites it one character at a time; the two public functions
 * differ only in whether * and ? turn into wildcards.
 */
#include "platform/db/like_pattern.h"

#include "platform/sys/codepage.h"

namespace platform::db {
namespace {

std::string Translate(std::string_view typed, bool wildcards) {
  std::string out;
  for (char c : platform::UpperText(typed)) {
    if (wildcards && c == '*') {
      out += '%';
    } else if (wildcards && c == '?') {
      out += '_';
    } else {
      // So 50% becomes 50\%.
      if (c == '%' || c == '_' || c == '\\') out += '\\';
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string LiteralLikePattern(std::string_view typed) { return Translate(typed, false); }

std::string WildcardLikePattern(std::string_view typed) { return Translate(typed, true); }

}  // namespace platform::db
