#pragma once
// The criteria of the searches in the archive databases: one record of the index layout of
// all archives (23 fixed-width texts, three code bytes), held for the whole run of the
// workstation, so that the legacy search dialog finds what the archive search left there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace archivedb {

// The record's text fields in their order in the index record.
enum class CriteriaText : std::size_t {
    IconCode, FrameNumber, OrganName, ProjectionName, XRayDate, RadiographerName, Surname, FirstName,
    SecondName, BirthDay, BirthMonth, BirthYear, Contingent, Occupation, ReferringInstitution, Department,
    SupposedDiagnosis, ReferredTo, FinalDiagnosis, DiagnosisDate, PhysicianName, DiscLabel, ExamId,
};
inline constexpr std::size_t kCriteriaTextCount = 23;

// Widths in characters, in the order above.
inline constexpr std::array<std::size_t, kCriteriaTextCount> kCriteriaTextWidths = {
    3, 4, 10, 15, 8, 15, 30, 30, 30, 2, 2, 4, 10, 20, 20, 10, 20, 20, 20, 8, 15, 11, 19};

// The code bytes' values that mean any.
inline constexpr std::uint8_t kAnyImageTaken = 2;
inline constexpr std::uint8_t kAnySex = 3;
inline constexpr std::uint8_t kAnyResult = 6;

// Sex codes: 0 no particular sex (box 0), 1 female, 2 male.
inline constexpr std::uint8_t kSexFemale = 1;
inline constexpr std::uint8_t kSexMale = 2;

// The size of the index record the criteria share their layout with: texts and codes.
inline constexpr std::size_t kIndexRecordSize = 329;

struct ArchiveSearchCriteria {
    // Empty texts and codes 0, as at program start.
    ArchiveSearchCriteria();

    // The text trimmed of blanks, then cut or blank-padded to the field's width.
    void Set(CriteriaText field, std::string_view text);
    const std::string& Get(CriteriaText field) const { return texts[std::size_t(field)]; }

    std::array<std::string, kCriteriaTextCount> texts;  // each exactly its width, in characters
    std::uint8_t imageTaken = 0;
    std::uint8_t sex = 0;
    std::uint8_t result = 0;
};

// What the searches of one run of the workstation share: the criteria, the search dialog's
// answer and the data card's case-history number for the legacy window.
struct ArchiveSearchState {
    ArchiveSearchCriteria criteria;
    bool FindRequested = false;
    std::string LegacyPatientNumber;
};

// Whether any criterion is given: a code other than its "any" value, or a text that is not
// empty once cut at its first control character and trimmed.
bool НадоИскать(const ArchiveSearchCriteria& c);

// The sex letter of the searches: "F" for code 1, "M" for code 2, "" otherwise.
std::string SexLetter(std::uint8_t code);

}  // namespace archivedb
