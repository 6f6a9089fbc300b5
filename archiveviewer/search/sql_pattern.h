#pragma once
// The patterns every database search of the viewer binds. A criterion is cut at its first
// control character, trimmed and upper-cased by the function the database writers used for
// the columns (Cyrillic letters, ё among them, too), so a criterion typed in any case finds
// the stored upper case. The statement only ever holds "?" for it; the pattern goes in as a
// bound value, with the engine's own wildcards and the escape character escaped.
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace archiveviewer::search {

// What a typed * and ? mean: the legacy store's search keeps them as the user's wildcards
// (any run of characters, one character), as on the workstation; the all-archives search
// takes every typed character literally.
enum class TypedWildcards { Keep, Literal };

// The column begins with the criterion.
std::string PrefixPattern(std::string_view criterion, TypedWildcards typed);
// The criterion anywhere in the column.
std::string ContainsPattern(std::string_view criterion, TypedWildcards typed);

// The conditions of one selection, joined by AND, and their values in the same order.
struct BoundConditions {
    std::string sql;
    std::vector<platform::db::Value> params;

    // "<column> LIKE ? ESCAPE '\'"; a column left empty (NULL) counts as an empty text.
    void Like(std::string_view column, std::string pattern);
    // The criterion anywhere in the column. Taken literally it is looked for as it stands
    // (upper-cased like the column), which is the same test as a contains pattern without
    // the pattern engine's cost; with the user's wildcards it is the contains pattern.
    void Contains(std::string_view column, std::string_view criterion, TypedWildcards typed);
    // "<column> = ?", for keys that compare whole (a patient identifier).
    void Equal(std::string_view column, std::string value);
    // " WHERE …", or "" when no condition was added.
    std::string Where() const;
};

}  // namespace archiveviewer::search
