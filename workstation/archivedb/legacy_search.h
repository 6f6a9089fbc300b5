#pragma once
// The selections of the legacy store's patient window: all patients in record order, the
// sort by a column, and the search by the criteria the search dialog or the data card left:
// the patient number alone when one is given, else names, birth year and sex.
#include <optional>
#include <string>

#include "platform/db/database.h"
#include "workstation/archivedb/archive_search.h"
#include "workstation/archivedb/search_criteria.h"

namespace archivedb {

Selection AllPatients();

// The patients whose number matches the contingent criterion as a whole (the user's * and
// ? still work), or, without a number, whose first name, second name, surname and birth
// date begin with their criteria and whose sex is the criterion's; in record order.
Selection PatientFind(const ArchiveSearchCriteria& c);

// Every patient ordered by the field at the column's position in the table's definition.
std::optional<Selection> PatientsSortedBy(platform::db::Database& db, int column);

}  // namespace archivedb
