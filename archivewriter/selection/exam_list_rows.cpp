/*
 * Builds the display row of one examination and, as a separate step, takes a saved analysis result
 * into the table. A row shows the table as it stands, so the result file has to be taken before
 * the row is made. Both functions throw when the position is outside the table.
 */
#include "archivewriter/selection/exam_list_rows.h"

#include "core/control_text.h"
#include "workstation/datacard/analysis_result_file.h"

namespace selection {

ExamListRow MakeExamListRow(const SelectionState& st, std::int32_t p, const RowWords& words) {
    ExamListRow row;
    const examstore::ExamRecord& r = st.ArcExamList.at(std::size_t(p));
    using core::TrimAtControl;
    auto& t = row.texts;
    t[0] = TrimAtControl(r.imageNumber);
    // A date starting "14" and a time starting "09" give "14_09"; the column stays blank when no
    // image was taken.
    if (r.imageTaken == 1) t[1] = r.xrayDate.substr(0, 2) + "_" + r.xrayTime.substr(0, 2);
    t[2] = TrimAtControl(r.surname);
    t[3] = TrimAtControl(r.firstName);
    t[4] = TrimAtControl(words.ViewerSecNameOrID == 1 ? r.historyNumber : r.secondName);
    t[5] = r.birthYear;
    t[6] = r.sex == 1 ? words.SexTexts[1] : r.sex == 2 ? words.SexTexts[2] : words.UnknownEntryText;
    t[7] = std::to_string(r.contingent);
    const PickList& in = st.ArcDepInList;
    // The count is kept apart from the vector, so the code must lie within both.
    if (r.referringCode >= 0 && r.referringCode < in.count && std::size_t(r.referringCode) < in.list.size())
        t[8] = in.list[std::size_t(r.referringCode)].text;
    t[9] = r.additionalData;
    if (r.analysisResult < words.ResultTexts.size()) t[10] = words.ResultTexts[r.analysisResult];
    t[11] = r.ExamId;
    // A 19-character identifier loses its first three characters here; one shorter than 16 is
    // shown whole.
    t[12] = r.ExamId.size() >= 16 ? r.ExamId.substr(r.ExamId.size() - 16) : r.ExamId;
    t[13] = core::ZeroPad(std::int16_t(p), 5);
    if (TrimAtControl(r.fullMark) == "Full") row.colour = RowColour::Green;
    // Tested after the green case so that result 0 wins: a "Full" examination without a result is
    // red.
    if (r.analysisResult == 0) row.colour = RowColour::Red;
    const bool inTable = r.organNumber >= 0 && r.organNumber <= 99 && r.projectionNumber >= 0 && r.projectionNumber <= 9;
    row.icon = inTable && words.iconCode ? TrimAtControl(words.iconCode(r.organNumber, r.projectionNumber)) : "";
    if (row.icon.empty()) row.icon = "NPR";
    return row;
}

bool TakeAnalysisResultFile(const core::AppContext& ctx, SelectionState& st, std::int32_t p,
                            const platform::FolderListing& physdat) {
    examstore::ExamRecord& r = st.ArcExamList.at(std::size_t(p));
    const std::string id = core::TrimAtControl(r.ExamId);
    // Asking the listing made beforehand spares an attempt to open a file for each row that has
    // none.
    if (!physdat.Find(id + ".psd")) return false;
    const auto result = datacard::ReadAnalysisResultFile(ctx, id);
    if (!result) return false;
    r.analysisResult = result->result;
    r.physicianCode = result->physicianCode;
    r.referredToCode = result->referredToCode;
    r.finalDiagCode = result->finalDiagCode;
    r.fullMark = result->fullMark;
    r.diagTime = result->diagTime;
    r.diagDate = result->diagDate;
    st.ArcExamListChanged = true;
    return true;
}

}  // namespace selection
