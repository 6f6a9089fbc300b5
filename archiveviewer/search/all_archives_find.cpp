/*
 * Turns the find criteria into one SELECT on the archive table with its pattern values kept apart
 * in params. Each criterion is cut to its field's width, made into a literal LIKE pattern and
 * added to a BoundConditions object, which supplies the WHERE text and the values. The order of
 * the Like calls matters only in that text and values come from the same object.
 */
#include "archiveviewer/search/all_archives_find.h"

#include "archiveviewer/search/sql_pattern.h"
#include "archivewriter/selection/archive_table_row.h"
#include "core/utf8_chars.h"
#include "platform/db/like_pattern.h"

namespace archiveviewer::search {

namespace {

// The criterion as its index field holds it: at most `width` characters.
std::string Cut(std::string_view text, std::size_t width) {
    // Counting characters instead of bytes keeps a Cyrillic letter, two bytes in UTF-8, from being
    // split at the cut.
    const std::vector<std::string_view> chars = core::SplitUtf8Chars(text);
    std::string cut;
    for (std::size_t i = 0; i < chars.size() && i < width; ++i) cut += chars[i];
    return cut;
}

std::string Begins(std::string_view text, std::size_t width) {
    // Cutting comes before the pattern is made, so the width counts typed characters and not what
    // the pattern adds.
    return PrefixPattern(Cut(text, width), TypedWildcards::Literal);
}

}  // namespace

std::optional<archivedb::Selection> AllArchivesFind(const FindCriteria& c) {
    // Lets the caller tell "nothing asked" from a search that finds no rows.
    if (!CriterionGiven(c)) return std::nullopt;
    BoundConditions where;
    where.Like("Name", Begins(c.firstName, 30));
    where.Like("SecondName", ContainsPattern(Cut(c.secondName, 30), TypedWildcards::Literal));
    where.Like("Surname", Begins(c.surname, 30));
    where.Like("BirthDay", Begins(c.birthYear, 4));
    where.Like("SendBy", Begins(c.referringInstitution, 20));
    where.Like("FinDiagn", Begins(c.finalDiagnosis, 20));
    where.Like("Physic", Begins(c.physician, 15));
    where.Like("Projection", Begins(c.projectionName, 15));
    where.Like("Sex", PrefixPattern(c.sex == 1 ? "F" : c.sex == 2 ? "M" : "", TypedWildcards::Literal));
    // Numbers up to 5 name a result and are matched as a whole word; a higher one adds no
    // condition, so rows with any result pass.
    if (c.analysisResult <= 5)
        where.Like("AnalyseRes", platform::db::LiteralLikePattern(selection::AnalysisResultName(c.analysisResult)));
    where.Like("Organ", Begins(c.organName, 10));
    return archivedb::Selection{"SELECT * FROM Examination_Archives" + where.Where() + " ORDER BY ID", where.params};
}

}  // namespace archiveviewer::search
