#pragma once
// The LIKE patterns both archive searches bind: a criterion cut at its first control
// character, trimmed and upper-cased, the user's * and ? as wildcards, anything else
// literal. Every pattern goes in as a bound parameter, never into the statement text.
#include <string>
#include <string_view>

namespace archivedb {

// The criterion, then any run of characters: the column begins with it.
std::string StartsPattern(std::string_view criterion);
// The criterion anywhere in the column.
std::string AnywherePattern(std::string_view criterion);
// The criterion as the whole column (its own wildcards still work).
std::string WholePattern(std::string_view criterion);

// "<column> LIKE ? ESCAPE '\'", an empty column counting as an empty text.
std::string LikeCondition(std::string_view column);

}  // namespace archivedb
