#include "workstation/archivedb/search_patterns.h"

#include "platform/db/like_pattern.h"
#include "platform/db/table_def.h"
#include "workstation/examstore/match_keys.h"

namespace archivedb {

std::string WholePattern(std::string_view criterion) {
    return platform::db::WildcardLikePattern(examstore::UpperTrim(criterion));
}

std::string StartsPattern(std::string_view criterion) { return WholePattern(criterion) + "%"; }

std::string AnywherePattern(std::string_view criterion) { return "%" + WholePattern(criterion) + "%"; }

std::string LikeCondition(std::string_view column) {
    // A row the writer left a field empty in (NULL) is still found by an empty criterion.
    return "IFNULL(" + platform::db::QuoteName(std::string(column)) + ", '') LIKE ?" +
           std::string(platform::db::kLikeEscape);
}

}  // namespace archivedb
