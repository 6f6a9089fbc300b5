#pragma once
// The selection of the all-archives window's Find: eleven conditions, each a bound LIKE
// pattern, so typed text only ever matches characters (%, _, *, ?, ' and [ included).
#include <optional>

#include "archiveviewer/search/find_criteria.h"
#include "workstation/archivedb/archive_search.h"

namespace archiveviewer::search {

// The rows meeting every criterion in ID order; nullopt when none is given. First name,
// surname, birth year, referring institution, final diagnosis, physician, projection,
// sex letter and organ from their beginning, the second name anywhere, the result word
// whole (only when a result is chosen); letters in any case, Cyrillic too.
std::optional<archivedb::Selection> AllArchivesFind(const FindCriteria& c);

}  // namespace archiveviewer::search
