#pragma once
// LIKE patterns from texts a user typed. Every pattern is meant for
// "<column> LIKE ? ESCAPE '\'" with the pattern bound as the parameter, never placed in
// the statement text. Letters are upper-cased here (Cyrillic too), because SQLite's LIKE
// folds only ASCII letters: the columns compared hold upper-case text or are compared
// through UPPER(), which this layer gives Cyrillic letters as well.
#include <string>
#include <string_view>

namespace platform::db {

// The ESCAPE clause that goes with the patterns below.
inline constexpr std::string_view kLikeEscape = " ESCAPE '\\'";

// The typed text matched literally: %, _ and \ lose their meaning.
std::string LiteralLikePattern(std::string_view typed);

// The typed text with the engine's wildcards where a window gives the user them:
// * any run of characters, ? exactly one character; %, _ and \ stay literal.
std::string WildcardLikePattern(std::string_view typed);

}  // namespace platform::db
