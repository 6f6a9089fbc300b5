// The day boxes of the all-archives find dialog check as the other find dialog's do; their
// warning is held in a field of 50 characters.
#include "archiveviewer/search/form_find_mdb.h"
#include "workstation/examstore/text_field.h"

namespace archiveviewer::search {

std::string Form_FindMDB::DayWarning() const { return examstore::FitText(Message("String2038"), 50); }

}  // namespace archiveviewer::search
