/*
 * Turns the search dialog's criteria into one parameterised query over the patient table. A
 * case-history number takes precedence: when it is given, the other criteria are not looked at.
 */
#include "archiveviewer/search/form_arh_data_mdb_uxf_query.h"

#include "archiveviewer/search/sql_pattern.h"
#include "core/control_text.h"
#include "platform/db/table_def.h"
#include "workstation/archivedb/legacy_database.h"
#include "workstation/archivedb/search_criteria.h"
#include "workstation/examstore/match_keys.h"

namespace archiveviewer::search {

archivedb::Selection LegacyPatientFind(const FindCriteria& c) {
    BoundConditions where;
    // Gathers the conditions and their values together, so the typed text travels as parameters
    // and not in the SQL string.
    if (!core::TrimAtControl(c.contingent).empty()) {
        where.Equal("PatientID", examstore::UpperTrim(c.contingent));
    } else {
        constexpr TypedWildcards kTyped = TypedWildcards::Keep;
        where.Like("Name", PrefixPattern(c.firstName, kTyped));
        where.Like("SecName", PrefixPattern(c.secondName, kTyped));
        where.Like("Surname", PrefixPattern(c.surname, kTyped));
        // The birth date is stored year first: at most the four digits of the year.
        where.Like("BirthDay", PrefixPattern(core::TrimAtControl(c.birthYear).substr(0, 4), kTyped));
        where.Like("Sex", PrefixPattern(archivedb::SexLetter(c.sex), kTyped));
    }
    // Where() is called before the parameters are moved out; a braced list is evaluated left to
    // right, so this order is guaranteed.
    return {"SELECT * FROM " + platform::db::QuoteName(std::string(archivedb::kPatientTable)) + where.Where() +
                " ORDER BY NumPat",
            std::move(where.params)};
}

}  // namespace archiveviewer::search
