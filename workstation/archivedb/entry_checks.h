#pragma once
// The checks of the legacy search dialog's birth year and month while they are typed and
// when the field is left: what the dialog does with the text.
#include <string>
#include <string_view>

namespace archivedb {

enum class EntryVerdict {
    Accept,       // nothing to say
    WarnCut,      // a warning, then the field keeps `text` (its first characters)
    WarnEmpty,    // a warning, then the field is emptied
    WarnRefocus,  // a warning, the text stays and the focus goes back into the field
};

struct EntryCheck {
    EntryVerdict verdict = EntryVerdict::Accept;
    std::string text;
};

// Years: 1 … currentYear while typing, 1880 … currentYear on leaving.
EntryCheck CheckYearEntry(std::string_view text, int currentYear, bool leaving);
// Months: 0 … 12 while typing, 1 … 12 on leaving.
EntryCheck CheckMonthEntry(std::string_view text, bool leaving);

}  // namespace archivedb
