/*
 * Holds the entry rules shared by the find dialogs. The predicates read the fields afresh on each
 * call and judge trimmed text, while the correcting functions warn first and then change the
 * field, which sends its change signal again.
 */
#include "workstation/archivedb_windows/patient_find_entries.h"

#include "core/utf8_chars.h"

namespace archivedb {

namespace {

constexpr std::size_t kPatientNumberLimit = 7;

bool Filled(const QLineEdit* field) { return !TrimmedEntry(field).empty(); }

bool TooLong(const QLineEdit* field) {
    // Characters are counted, not bytes: seven Cyrillic letters take 14 bytes and still pass.
    return core::SplitUtf8Chars(TrimmedEntry(field)).size() > kPatientNumberLimit;
}

}  // namespace

std::string TrimmedEntry(const QLineEdit* field) {
    const std::string t = field->text().toStdString();
    const std::size_t a = t.find_first_not_of(' ');
    // Only spaces are cut, not tabs. For "  12 " the first kept index is 2 and the last 3, so two
    // characters remain.
    return a == std::string::npos ? "" : t.substr(a, t.find_last_not_of(' ') - a + 1);
}

bool PatientFindEntries::BlueFilled() const {
    return Filled(surname) || Filled(name) || Filled(secondName) || Filled(year);
}

std::string PatientFindEntries::FindRefusal() const {
    // The mixture is tested first, so a number that is also too long gives only this message and
    // keeps the focus where it is.
    if (Filled(number) && BlueFilled()) return "Clear blue or white fields!";
    if (TooLong(number)) {
        number->setFocus();
        number->selectAll();
        return "Too long ID!";
    }
    return "";
}

std::vector<std::string> PatientFindEntries::NumberChangeWarnings() const {
    std::vector<std::string> warnings;
    if (Filled(number) && BlueFilled()) warnings.emplace_back("Clear blue fields!");
    if (TooLong(number)) warnings.emplace_back("Too long ID!");
    return warnings;
}

void ApplyEntryCheck(QLineEdit* field, const EntryCheck& check, const std::function<void()>& warn) {
    if (check.verdict == EntryVerdict::Accept) return;
    warn();
    switch (check.verdict) {
        case EntryVerdict::WarnCut:
            // Setting the text runs the field's change handler again, so the cut text has to pass
            // the same check or the warning would repeat.
            field->setText(QString::fromStdString(check.text));
            break;
        case EntryVerdict::WarnEmpty:
            field->clear();
            break;
        case EntryVerdict::WarnRefocus:
            field->setFocus();
            break;
        case EntryVerdict::Accept:
            break;
    }
}

void LimitEntry(QLineEdit* field, int limit, const std::function<void()>& warn) {
    if (field->text().size() <= limit) return;
    warn();
    // The nested change signal finds the length equal to the limit and returns, so one warning
    // appears.
    field->setText(field->text().left(limit));
}

std::string FirstChars(std::string text, std::size_t limit) {
    if (limit == 0) return text;
    const std::vector<std::string_view> chars = core::SplitUtf8Chars(text);
    // chars[limit] is the first character to drop, and its offset is the new byte length. "Год"
    // cut to 2 gives offset 4, leaving "Го" without splitting a letter.
    if (chars.size() > limit) text.resize(std::size_t(chars[limit].data() - text.data()));
    return text;
}

}  // namespace archivedb
