#pragma once
// The number rules of the card's date and time boxes, the save check, the required-field
// check and the sex guess from name endings: plain functions over the boxes' texts.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/message_box.h"

namespace datacard {

enum class DateField { Day, Month, Year, Hour, Minute };

struct FieldVerdict {
    enum Kind {
        Pass,        // the text stands
        Cut,         // too many digits: message, text becomes `text`, checked again as a change
        Refuse,      // message, field emptied
        RefuseKeep,  // message, text kept, focus back into the field (a year on leaving)
    } kind = Pass;
    std::string text;
};

// [Mesages] key of the field's message.
std::string_view DateFieldMessageKey(DateField f);

// On every change of the box.
FieldVerdict CheckDateFieldChange(DateField f, std::string_view text, int currentYear);
// On leaving the box; hour and minute have no check then.
FieldVerdict CheckDateFieldLeave(DateField f, std::string_view text, int currentYear);

// The texts the save check reads; row 0 is the birth date, row 1 the diagnosis date.
struct SaveCheckInput {
    std::array<std::string, 2> day, month, year;
    std::string hour, minute, kv;
    int currentYear = 2000;
};

struct SaveCheckResult {
    enum class Focus { None, Year0, Year1, Hour };
    bool ok = true;
    std::string messageKey;  // [Mesages] key, "" when ok
    platform::ui::MsgIcon icon = platform::ui::MsgIcon::None;
    Focus focus = Focus::None;
    bool kvInvalid = false;  // the kV text is kept and marked, nothing is stored or sent
};

// ПроверитьДанные over the texts: years, date completeness, diagnosis time, kV.
SaveCheckResult CheckSaveData(const SaveCheckInput& in);

struct PatientFields {
    std::string surname, firstName, secondName, birthDay, birthMonth, birthYear;
    bool sexUnknownTicked = false;
};

// 1 when the patient data are complete for the check type, −1 when not.
std::int32_t f_PatientDataCheck(std::int32_t checkType, const PatientFields& p);

// True when the text in capitals is the Latin "A".
bool ГласнаяКонцаИмениЛат_Женщина(std::string_view text);

// The sex box a name ending suggests: 1 female, 2 male, 0 no guess. The caller runs the
// guess only while the sex-not-given box is ticked and SexFromName is 1.
int GuessSexFromFirstName(std::string_view text);
int GuessSexFromSecondName(std::string_view text);

// A text as a whole number: numeric texts rounded half to even, 0 for any other text and
// for values outside the 32-bit range.
std::int32_t WholeNumberOrZero(std::string_view text);

// A stored two-character pair (birth day or month) as the card shows it: a numeric pair as
// two digits with a leading zero ("5 " gives "05"), anything else empty.
std::string PairText(std::string_view pair);

// Number of characters of a UTF-8 text, and its first `n` characters.
std::size_t CharCount(std::string_view text);
std::string FirstChars(std::string_view text, std::size_t n);

}  // namespace datacard
