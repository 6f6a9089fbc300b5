#pragma once
// The search of a legacy store's patient window over PatientArchiv.
#include "archiveviewer/search/find_criteria.h"
#include "workstation/archivedb/archive_search.h"

namespace archiveviewer::search {

// The patient whose PatientID is the typed case-history number (upper-cased, compared as
// a whole), when one is given; else the patients whose first name, second name, surname
// and birth date begin with their criteria (typed * and ? keep their meaning, everything
// else is literal, any letter case) and whose sex is the criterion's letter. In record
// order; every value a bound parameter.
archivedb::Selection LegacyPatientFind(const FindCriteria& c);

}  // namespace archiveviewer::search
