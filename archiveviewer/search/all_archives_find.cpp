#include "archiveviewer/search/all_archives_find.h"

#include <utility>

#include "archivewriter/selection/archive_table_row.h"
#include "core/utf8_chars.h"
#include "platform/db/like_pattern.h"
#include "workstation/examstore/match_keys.h"

namespace archiveviewer::search {

namespace {

// The criterion as its index field holds it: at most `width` characters, cut at a control
// character, trimmed and upper-cased as the database's writers stored the column.
std::string Criterion(std::string_view text, std::size_t width) {
    const std::vector<std::string_view> chars = core::SplitUtf8Chars(text);
    std::string cut;
    for (std::size_t i = 0; i < chars.size() && i < width; ++i) cut += chars[i];
    return examstore::UpperTrim(cut);
}

std::string Begins(std::string_view text, std::size_t width) {
    return platform::db::LiteralLikePattern(Criterion(text, width)) + "%";
}

}  // namespace

bool НадоИскать(const selection::ArchiveIndexRecord& c) {
    if (c.sex != 3 || c.analysisResult != 6 || c.imageTaken != 2) return true;
    for (const std::string* t :
         {&c.iconCode, &c.frameNumber, &c.organName, &c.projectionName, &c.xrayDate, &c.radiographer, &c.surname,
          &c.firstName, &c.secondName, &c.birthDay, &c.birthMonth, &c.birthYear, &c.contingent, &c.occupation,
          &c.referringInstitution, &c.department, &c.supposedDiagnosis, &c.referredTo, &c.finalDiagnosis,
          &c.diagnosisDate, &c.physician, &c.discLabel, &c.ExamId})
        if (!examstore::UpperTrim(*t).empty()) return true;
    return false;
}

std::optional<archivedb::Selection> AllArchivesFind(const selection::ArchiveIndexRecord& c) {
    if (!НадоИскать(c)) return std::nullopt;
    const std::string sexLetter = c.sex == 1 ? "F" : c.sex == 2 ? "M" : "";
    std::vector<std::pair<const char*, std::string>> conditions = {
        {"Name", Begins(c.firstName, 30)},
        {"SecondName", "%" + platform::db::LiteralLikePattern(Criterion(c.secondName, 30)) + "%"},
        {"Surname", Begins(c.surname, 30)},
        {"BirthDay", Begins(c.birthYear, 4)},
        {"SendBy", Begins(c.referringInstitution, 20)},
        {"FinDiagn", Begins(c.finalDiagnosis, 20)},
        {"Physic", Begins(c.physician, 15)},
        {"Projection", Begins(c.projectionName, 15)},
        {"Sex", sexLetter + "%"},
    };
    if (c.analysisResult <= 5)
        conditions.emplace_back("AnalyseRes",
                                platform::db::LiteralLikePattern(selection::AnalysisResultName(c.analysisResult)));
    conditions.emplace_back("Organ", Begins(c.organName, 10));
    archivedb::Selection s{"SELECT * FROM Examination_Archives WHERE ", {}};
    archivedb::AppendLikeConditions(s, conditions);
    s.sql += " ORDER BY ID";
    return s;
}

}  // namespace archiveviewer::search
