#pragma once
// The selection of the all-archives window's Find: eleven conditions, each a bound LIKE
// pattern, so typed text only ever matches characters (%, _, *, ?, ' and [ included).
#include <optional>

#include "archivewriter/selection/archive_index_record.h"
#include "workstation/archivedb/archive_search.h"

namespace archiveviewer::search {

// Whether the criteria hold anything to search for: a sex other than 3, a result other
// than 6, an image-taken byte other than 2, or a text not empty once cut and trimmed.
bool НадоИскать(const selection::ArchiveIndexRecord& c);

// The rows meeting every criterion in ID order; nullopt when none is given. First name,
// surname, birth year, referring institution, final diagnosis, physician, projection,
// sex letter and organ from their beginning, the second name anywhere, the result word
// whole (only when a result is chosen); letters in any case, Cyrillic too.
std::optional<archivedb::Selection> AllArchivesFind(const selection::ArchiveIndexRecord& c);

}  // namespace archiveviewer::search
