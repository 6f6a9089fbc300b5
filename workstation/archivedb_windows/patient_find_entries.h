#pragma once
// What both legacy stores' find dialogs check on their patient fields, as they are typed and
// when Find is pressed: a case-history number is searched alone, never with the blue (name and
// birth year) fields, and is at most seven characters. The dialogs differ in their layout, in
// how they show a warning and in what a confirmed find leaves behind.
#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

#include "workstation/archivedb/entry_checks.h"

namespace archivedb {

// The text with its leading and trailing blanks removed.
std::string TrimmedEntry(const QLineEdit* field);

struct PatientFindEntries {
    QLineEdit* number;
    QLineEdit* surname;
    QLineEdit* name;
    QLineEdit* secondName;
    QLineEdit* year;

    bool BlueFilled() const;
    // The warning Find shows instead of searching, or "" when it may search. A number too
    // long gets the focus with its text selected, so the next keystroke replaces it.
    std::string FindRefusal() const;
    // The warnings of one change of the number, in the order they are shown.
    std::vector<std::string> NumberChangeWarnings() const;
};

// A year or month check's verdict on its field: warn, then cut, empty or refocus it.
void ApplyEntryCheck(QLineEdit* field, const EntryCheck& check, const std::function<void()>& warn);

// A field typed past its limit is warned about and cut back to it.
void LimitEntry(QLineEdit* field, int limit, const std::function<void()>& warn);

// The first `limit` characters of a message (all of it for 0).
std::string FirstChars(std::string text, std::size_t limit);

}  // namespace archivedb
