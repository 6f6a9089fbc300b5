#include "archivewriter/selection/archive_table_row.h"

#include "core/control_text.h"
#include "core/utf8_chars.h"
#include "workstation/examstore/match_keys.h"
#include "workstation/examstore/text_field.h"

namespace selection {

namespace {

using examstore::UpperTrimOrQuery;

// DDMMYYYY by character positions (a Cyrillic character takes more than one byte in
// memory); a short field gives what it has.
std::string SlashDate(std::string_view ddmmyyyy) {
    const std::vector<std::string_view> chars = core::SplitUtf8Chars(ddmmyyyy);
    const auto part = [&](std::size_t from, std::size_t n) {
        std::string out;
        for (std::size_t i = from; i < from + n && i < chars.size(); ++i) out += chars[i];
        return out;
    };
    return part(4, 4) + "/" + part(2, 2) + "/" + part(0, 2);
}

}  // namespace

std::string_view AnalysisResultName(std::uint8_t code) {
    static constexpr std::string_view kNames[] = {"NO", "REPORT", "NORM", "T_CONT", "P_CONT", "PAT"};
    return code <= 5 ? kNames[code] : std::string_view("NO_DATA");
}

ArchiveTableRow ArchiveTableRowOf(const ArchiveIndexRecord& r, std::string_view organName) {
    const std::string organ = core::TrimAtControl(organName);
    return {
        UpperTrimOrQuery(r.frameNumber),
        UpperTrimOrQuery(organ.empty() ? r.organName : examstore::FitText(organName, 30)),
        UpperTrimOrQuery(r.projectionName),
        UpperTrimOrQuery(SlashDate(r.xrayDate)),
        UpperTrimOrQuery(r.surname),
        UpperTrimOrQuery(r.firstName),
        UpperTrimOrQuery(r.secondName),
        UpperTrimOrQuery(r.birthYear + "/" + r.birthMonth + "/" + r.birthDay),
        r.sex == 1 ? "F" : r.sex == 2 ? "M" : "O",
        UpperTrimOrQuery(r.contingent),
        UpperTrimOrQuery(r.occupation),
        UpperTrimOrQuery(r.referringInstitution),
        UpperTrimOrQuery(r.department),
        UpperTrimOrQuery(r.supposedDiagnosis),
        std::string(AnalysisResultName(r.analysisResult)),
        UpperTrimOrQuery(r.referredTo),
        UpperTrimOrQuery(r.finalDiagnosis),
        UpperTrimOrQuery(SlashDate(r.diagnosisDate)),
        UpperTrimOrQuery(r.physician),
        UpperTrimOrQuery(r.discLabel),
        UpperTrimOrQuery(r.ExamId),
    };
}

}  // namespace selection
