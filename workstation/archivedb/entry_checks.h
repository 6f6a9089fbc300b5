#pragma once
// The checks of the search dialogs' date boxes (day, month, year) while they are typed and
// when the field is left: what the dialog does with the text.
#include <cstddef>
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
// The rule under both: blank is accepted; a number of 0 or more longer than `maxLength` is
// cut; a whole number in low … high is accepted, outside it refocused when asked, else (and
// for anything that is not a whole number of 0 or more) emptied.
EntryCheck CheckNumberEntry(std::string_view text, std::size_t maxLength, double low, double high,
                            bool refocusOutside);

}  // namespace archivedb
