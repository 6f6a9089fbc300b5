/*
 * Turns the raw texts of the find dialog into FindCriteria and tells whether any criterion was
 * given. CriteriaFromEntries strips blanks, fits each text to its field width and maps unset
 * choices to the "any" constants. CriterionGiven then compares against those same constants, so
 * both functions have to change together when a field is added.
 */
#include "archiveviewer/search/find_criteria.h"

#include <charconv>
#include <cmath>

#include "core/control_text.h"
#include "workstation/examstore/text_field.h"

namespace archiveviewer::search {

namespace {

// Strips spaces only, not tabs; the result points into the caller's text and lives no longer than
// it does.
std::string_view Blanks(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// A decimal number, blanks around it allowed.
bool Number(std::string_view t, double& value) {
    t = Blanks(t);
    // from_chars accepts a minus sign but not a plus, so a leading plus is taken off first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
    // The number has to fill the whole text: "12" passes, "12a" stops at the "a" and is refused.
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

std::string Field(std::string_view text, std::size_t width) { return examstore::FitText(Blanks(text), width); }

// A typed birth day or month: padded when it is a number, else kept as typed.
std::string BirthPart(std::string_view box) {
    double v = 0;
    // "7" becomes "07", while a text that is no number is kept, cut to the field, and still serves
    // as a criterion.
    return Number(box, v) ? NormalisedDayOrMonth(box) : Field(box, 2);
}

}  // namespace

std::string NormalisedDayOrMonth(std::string_view box) {
    double v = 0;
    // The limit has to precede the narrowing below, since 40000 does not fit into 16 bits.
    // Unusable input gives two blanks, so the part keeps its width in a joined date.
    if (!Number(box, v) || std::fabs(v) > 32767) return "  ";
    // lround rounds halves away from zero, so "6.5" gives "07".
    return core::ZeroPad(static_cast<std::int16_t>(std::lround(v)), 2);
}

std::string NormalisedYear(std::string_view box) {
    double v = 0;
    // The digits stay as typed, without padding: " 1985 " gives "1985" and "85" stays "85".
    return Number(box, v) ? std::string(Blanks(box)) : "    ";
}

FindCriteria CriteriaFromEntries(const FindEntries& e) {
    FindCriteria c;
    c.sex = kAnySex;
    // The first checked box wins: with boxes 1 and 2 both checked, sex becomes 1.
    for (std::uint8_t i = 0; i < 3; ++i)
        if (e.sexChecked[i]) {
            c.sex = i;
            break;
        }
    c.analysisResult = e.result <= 5 ? e.result : kAnyResult;
    c.imageTaken = kAnyImageTaken;
    // These four have no entry in the dialog's data and are filled from an empty text.
    c.iconCode = Field("", 3);
    c.frameNumber = Field("", 4);
    c.discLabel = Field("", 11);
    c.ExamId = Field("", 19);
    c.organName = Field(e.organ, 10);
    c.projectionName = Field(e.projection, 15);
    c.radiographer = Field(e.radiographer, 15);
    c.surname = Field(e.surname, 30);
    c.firstName = Field(e.name, 30);
    c.secondName = Field(e.secondName, 30);
    c.birthDay = BirthPart(e.day[kBirthDate]);
    c.birthMonth = BirthPart(e.month[kBirthDate]);
    // The birth date stays in three separate fields, and its year is not required to be a number.
    c.birthYear = Field(e.year[kBirthDate], 4);
    c.contingent = Field(e.contingent, 10);
    c.occupation = Field(e.occupation, 20);
    c.referringInstitution = Field(e.referringInstitution, 20);
    c.department = Field(e.department, 10);
    c.supposedDiagnosis = Field(e.supposedDiagnosis, 20);
    c.referredTo = Field(e.referredTo, 20);
    c.finalDiagnosis = Field(e.finalDiagnosis, 20);
    c.physician = Field(e.physician, 15);
    // Joins one row as day, month, year: "7", "3" and "1985" give "07031985". A row left empty
    // gives 2 + 2 + 4 blanks, so the parts keep their positions.
    auto date = [&](int row) {
        return examstore::FitText(NormalisedDayOrMonth(e.day[row]) + NormalisedDayOrMonth(e.month[row]) +
                                      NormalisedYear(e.year[row]),
                                  8);
    };
    c.diagnosisDate = date(kDiagnosisDate);
    c.xrayDate = date(kXRayDate);
    return c;
}

bool CriterionGiven(const FindCriteria& c) {
    // These are compared with their "any" constants instead of 0, because 0 is a real choice: the
    // first sex box gives sex 0.
    if (c.sex != kAnySex || c.analysisResult != kAnyResult || c.imageTaken != kAnyImageTaken) return true;
    for (const std::string* t :
         {&c.organName, &c.contingent, &c.department, &c.discLabel, &c.physician, &c.radiographer, &c.projectionName,
          &c.ExamId, &c.referredTo, &c.referringInstitution, &c.finalDiagnosis, &c.supposedDiagnosis, &c.birthMonth,
          &c.birthDay, &c.firstName, &c.secondName, &c.surname, &c.iconCode, &c.birthYear, &c.frameNumber,
          &c.occupation, &c.diagnosisDate, &c.xrayDate})
        if (!core::TrimAtControl(*t).empty()) return true;
    return false;
}

}  // namespace archiveviewer::search
