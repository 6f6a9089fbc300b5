/*
 * Builds the SELECT statements that list, search and sort the patient table, with the search
 * patterns held as parameters beside the SQL text. It runs no listing or search itself; the
 * Selection goes back to the caller.
 */
#include "workstation/archivedb/legacy_search.h"

#include "core/control_text.h"
#include "platform/db/table_def.h"
#include "workstation/archivedb/legacy_database.h"
#include "workstation/archivedb/search_patterns.h"

namespace archivedb {

namespace {

const std::string& Table() {
    static const std::string name = platform::db::QuoteName(std::string(kPatientTable));
    return name;
}

}  // namespace

Selection AllPatients() { return {"SELECT * FROM " + Table() + " ORDER BY NumPat", {}}; }

Selection PatientFind(const ArchiveSearchCriteria& c) {
    using T = CriteriaText;
    // The text ends in WHERE, so either branch below has to add a condition before the ORDER BY.
    Selection s{"SELECT * FROM " + Table() + " WHERE ", {}};
    const std::string& number = c.Get(T::Contingent);
    // A patient number overrides the other criteria: names, birth year and sex are then ignored.
    if (!core::TrimAtControl(number).empty()) {
        s.sql += LikeCondition("PatientID");
        s.params.emplace_back(WholePattern(number));
    } else {
        const std::pair<const char*, std::string> conditions[] = {
            {"Name", StartsPattern(c.Get(T::FirstName))},
            {"SecName", StartsPattern(c.Get(T::SecondName))},
            {"Surname", StartsPattern(c.Get(T::Surname))},
            {"BirthDay", StartsPattern(c.Get(T::BirthYear))},
            {"Sex", StartsPattern(SexLetter(c.sex))},
        };
        AppendLikeConditions(s, conditions);
    }
    // NumPat is text padded with zeros to six digits, so "000010" sorts after "000009" as the
    // numbers do.
    s.sql += " ORDER BY NumPat";
    return s;
}

std::optional<Selection> PatientsSortedBy(platform::db::Database& db, int column) {
    return SortedByColumn(db, kPatientTable, column);
}

}  // namespace archivedb
