/*
 * Builds the LIKE patterns and WHERE clauses of the database searches. Each condition method adds
 * one test with a single "?" and, in the same call, the value for it, so the n-th placeholder
 * belongs to the n-th parameter; adding to one without the other would shift every later value.
 */
#include "archiveviewer/search/sql_pattern.h"

#include "platform/db/like_pattern.h"
#include "platform/db/table_def.h"
#include "workstation/archivedb/search_patterns.h"
#include "workstation/examstore/match_keys.h"

namespace archiveviewer::search {

namespace {

std::string Whole(std::string_view criterion, TypedWildcards typed) {
    // Trimmed before the callers add their "%", so "petr " typed literally gives PETR% as a
    // prefix, with no blank in between.
    const std::string key = examstore::UpperTrim(criterion);
    return typed == TypedWildcards::Keep ? platform::db::WildcardLikePattern(key)
                                         : platform::db::LiteralLikePattern(key);
}

}  // namespace

std::string PrefixPattern(std::string_view criterion, TypedWildcards typed) {
    // A literal "50%" becomes 50\%%: the first percent sign is escaped text, the last is the
    // wildcard.
    return typed == TypedWildcards::Keep ? archivedb::StartsPattern(criterion) : Whole(criterion, typed) + "%";
}

std::string ContainsPattern(std::string_view criterion, TypedWildcards typed) {
    return typed == TypedWildcards::Keep ? archivedb::AnywherePattern(criterion) : "%" + Whole(criterion, typed) + "%";
}

void BoundConditions::Like(std::string_view column, std::string pattern) {
    if (!sql.empty()) sql += " AND ";
    sql += archivedb::LikeCondition(column);
    params.emplace_back(std::move(pattern));
}

void BoundConditions::Contains(std::string_view column, std::string_view criterion, TypedWildcards typed) {
    if (typed == TypedWildcards::Keep) {
        Like(column, ContainsPattern(criterion, typed));
        return;
    }
    if (!sql.empty()) sql += " AND ";
    // instr knows no wildcards, so the key is bound unescaped. IFNULL makes a NULL column compare
    // as an empty text instead of turning the test into NULL.
    sql += "instr(IFNULL(" + platform::db::QuoteName(std::string(column)) + ", ''), ?) > 0";
    params.emplace_back(examstore::UpperTrim(criterion));
}

void BoundConditions::Equal(std::string_view column, std::string value) {
    if (!sql.empty()) sql += " AND ";
    sql += platform::db::QuoteName(std::string(column)) + " = ?";
    params.emplace_back(std::move(value));
}

std::string BoundConditions::Where() const { return sql.empty() ? std::string() : " WHERE " + sql; }

}  // namespace archiveviewer::search
