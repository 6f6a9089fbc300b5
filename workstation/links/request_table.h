#pragma once
// The workstation's table of outside requests shown in the main window's request list:
// 500 slots of ExamRequestRecord, filled from the practice system's store or from the
// hospital system's drop files, and the rows the list shows of them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/clock.h"
#include "workstation/links/request_store.h"

namespace links {

inline constexpr std::int32_t kRequestSlots = 500;

// One request; every text is kept as stored, left-aligned, blank-padded to its width.
struct ExamRequestRecord {
    std::string Code;                  // 12
    std::string Time;                  // 8
    std::string RequestText;           // 60: examination caption, "/", projection caption
    std::string PatientId;             // 10
    std::string Surname;               // 30
    std::string FirstName;             // 30
    std::string SecondName;            // 30
    std::string BirthDate;             // 6, yymmdd
    std::string Sex;                   // 1, "M", "F" or "O"
    std::string Status;                // 1
    std::string Occupation;            // 80
    std::string Address;               // 80
    std::string ReferringInstitution;  // 19
    std::string Department;            // 10
    std::string Ward;                  // 10
    std::string Anamnesis;             // 256
    std::string Alerts;                // 64
    std::string Complaint;             // 64
    std::string SupposedDiagnosis;     // 19
    std::string AddData;               // 10
    std::string Telephone;             // 15
};

// A text of fixed width, counted in characters: cut, or padded with blanks.
std::string FixedText(std::string_view text, std::size_t width);

// A row of ListView_Req: the item's key "R<n>" (n at least three digits: slot n − 1), its
// text and sub-items 1 … 8, and the request text that names its icon.
struct RequestRow {
    std::string key;
    std::array<std::string, 9> texts;
    std::string requestText;
};

// The slot a row's key names: the whole number after "R", less one; -1 when it names none.
std::int32_t SlotOfRowKey(std::string_view key);
std::string RowKey(std::int32_t number);

struct RequestTable {
    std::array<ExamRequestRecord, kRequestSlots> RequestList;
    std::array<std::string, kRequestSlots> FolderRequestNames;  // the drop files' names by slot
    std::int32_t RequestCount = 0;
    bool RequestRefreshPending = false;
    std::int32_t CurrentRequestIndex = -1;
    bool RequestRecognized = false;
    std::string SelectedRequestText;
};

// The words the Sex column shows: SexText1 for "F", SexText2 for "M", UnknownEntryText else.
struct SexWords {
    std::string female, male, unknown;
    const std::string& Of(std::string_view sex) const;
};

// yymmdd from a dd.mm.yyyy (or dd.mm.yy) birth day: its last two characters, characters 4-5,
// its first two.
std::string BirthDateOfDayText(std::string_view birstDay);

// A practice-system rebuild: today's requests 1 … count of the store into their slots, a
// row for each whose Time is not empty (a skipped request's slot keeps what it held). At
// most kRequestSlots requests are listed.
std::vector<RequestRow> StoreRequestRows(const StoreSnapshot& store, std::int32_t count, RequestTable& table,
                                         const SexWords& sex);

}  // namespace links
