#pragma once
// The criteria the viewer's search dialogs hand to the window that opened them. There is
// one record for the whole program (Viewer::FindCriteria, of the index record's layout; the
// all-archives window reads the same record), written by Find and left as it was by Cancel.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "archivewriter/selection/archive_index_record.h"

namespace archiveviewer::search {

using FindCriteria = selection::ArchiveIndexRecord;

inline constexpr std::uint8_t kAnySex = 3;
inline constexpr std::uint8_t kAnyResult = 6;
inline constexpr std::uint8_t kAnyImageTaken = 2;

// The three date rows of the dialogs' Text_Day, Text_Month and Text_Year arrays.
enum DateRow : int { kBirthDate = 0, kDiagnosisDate = 1, kXRayDate = 2 };

// The boxes of a search dialog as they stand when Find is pressed, texts as typed. A
// dialog leaves the boxes it does not have empty.
struct FindEntries {
    std::string organ, projection, radiographer;
    std::string surname, name, secondName;
    std::array<std::string, 3> day, month, year;  // by DateRow
    std::string contingent, occupation, referringInstitution, department, supposedDiagnosis;
    std::string referredTo, finalDiagnosis, physician;
    std::array<bool, 3> sexChecked{};  // Check_Sex(0 … 2)
    std::uint8_t result = kAnyResult;  // 0 … 5, or any
};

// A day or month box as the dates hold it: a number as two digits with a leading zero,
// anything else (empty included) as two blanks. A year box: its trimmed number, else four
// blanks.
std::string NormalisedDayOrMonth(std::string_view box);
std::string NormalisedYear(std::string_view box);

// The criteria of the boxes: every text trimmed, then cut or blank-padded to its field; sex
// the first checked box, result as chosen, image taken "any", the fields no dialog fills
// blank. The birth day and month are padded like the dates' (a typed 5 finds the stored 05);
// the diagnosis and X-ray dates are the normalised parts joined, eight blanks when empty.
FindCriteria CriteriaFromEntries(const FindEntries& e);

// True when the record asks for anything: a code other than its "any" value or a text that
// is not empty once cut at its first control character and trimmed.
bool CriterionGiven(const FindCriteria& c);

}  // namespace archiveviewer::search
