/*
 * Builds the result record that reports the conclusion on an examination and writes it to the
 * import folder. GdtAnalysisRecord only composes the lines; ОтправитьРегистраторуРезультатыАнализа
 * checks whether one is to be sent, then encodes and writes it. In user mode 2 the diagnosis lines
 * come from the template just applied and the current time, otherwise from the stored examination.
 * One clock reading serves both the record and the file.
 */
#include "workstation/links/gdt_analysis_record.h"

#include <cstdio>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "core/transliteration.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/links/gdt_files.h"

namespace links {

namespace {

// Keeps the last two digits, so 7 gives "07" and 2024 would give "24".
std::string Two(int n) { return core::ZeroPad(static_cast<std::int16_t>(n % 100), 2); }

// The day and time the conclusion names: as stored on the examination, or the moment a
// physician's template set it.
std::string DiagnosisStamp(const GdtStation& st, const examstore::ExamRecord& r, const platform::LocalTime& stamp) {
    // The template's moment is used in this mode, for example "07.03.2024    09:05".
    if (st.settings.UserMode == 2)
        return Two(stamp.day) + "." + Two(stamp.month) + "." + std::to_string(stamp.year) + "    " + Two(stamp.hour) +
               ":" + Two(stamp.minute);
    // The stored "07032024" and "0905" are cut into the same form. The cuts need the full 8 and 4
    // characters asked of Stored, because substr throws when its start lies past the end of the
    // text.
    const std::string d = Stored(r.diagDate, 8), t = Stored(r.diagTime, 4);
    return d.substr(0, 2) + "." + d.substr(2, 2) + "." + d.substr(4, 4) + "    " + t.substr(0, 2) + ":" + t.substr(2, 2);
}

}  // namespace

std::vector<GdtLine> GdtAnalysisRecord(const GdtStation& st, const examstore::ExamRecord& r,
                                       const TemplateConclusion& t, const platform::LocalTime& stamp,
                                       GdtLayout layout) {
    const examstore::ExamStore& store = st.store;
    const bool physician = st.settings.UserMode == 2;
    // These three codes are chosen together, so type, diagnosis and physician come from the same
    // source.
    const std::int32_t result = physician ? t.conclusionType : r.analysisResult;
    const std::int32_t diag = physician ? t.finalDiagIndex : r.finalDiagCode;
    const std::int32_t phys = physician ? t.physicianIndex : r.physicianCode;
    // A code outside a dictionary names nothing; the line then ends with its colon.
    const std::string resultName = result >= 0 && std::size_t(result) < st.examTypeTexts.size()
                                       ? st.examTypeTexts[std::size_t(result)]
                                       : std::string();
    const auto translit = [&](const std::string& text) { return core::TransliterateIfEnabled(st.ctx, text); };

    // The common header comes first, then nine lines in both layouts and two more when coded. A
    // change in their number also changes the counts given in the header file.
    std::vector<GdtLine> lines = GdtResultHeader(st, "Tarvix2", r);
    lines.push_back(XRayDateTimeLine(r, layout));
    lines.push_back(OrganLine(st, r, layout));
    lines.push_back(XRayIdLine(r, layout));
    // The result digit becomes part of the code: result 3 gives "50013". One character is taken,
    // which is the whole value for 0 to 5.
    lines.push_back(ResultText(layout, "5001" + std::to_string(result).substr(0, 1),
                               translit("Diagnosis type: " + resultName)));
    lines.push_back(ResultText(layout, "5004",
                               translit("Diagnosis name: " + examstore::ListEntryText(diag, store.DiagList, store.DiagCount))));
    lines.push_back(ResultText(layout, "5005", translit("Diagnosis date & time:  " + DiagnosisStamp(st, r, stamp))));
    lines.push_back(ResultText(layout, "5002",
                               translit("Diagnosis physician: " +
                                        examstore::ListEntryText(phys, store.PhysList, store.PhysCount))));
    lines.push_back(RequestCodeLine(r, layout));
    lines.push_back(XRayDateLine(r));
    if (layout == GdtLayout::Coded) {
        lines.push_back(ExamIdLine(r));
        lines.push_back({"6327", translit(examstore::ListEntryText(r.finalDiagCode, store.DiagList, store.DiagCount))});
    }
    return lines;
}

void ОтправитьРегистраторуРезультатыАнализа(GdtStation& st, std::int32_t index, const TemplateConclusion& t) {
    // Read once at the start, so the time in the record and the one passed on for the file agree.
    const platform::LocalTime stamp = st.ctx.clock->Now();
    // Checked before the switches, so a bad index is reported even at a station that sends no
    // results.
    if (!st.ValidIndex(index)) {
        st.Critical("1011(1)");
        return;
    }
    if (!st.ResultExchangeOn() || core::IniGetInt(st.ctx, "Network", "ResultMessage", 0) == 0) return;
    const examstore::ExamRecord& r = st.store.ExamList[std::size_t(index)];
    // An examination without an image has nothing to report, and user mode 3 does not send.
    if (r.imageTaken == 0 || st.settings.UserMode == 3) return;
    // Tested before the record is built, so an unreachable folder ends in a message and no write
    // is tried.
    if (core::FolderWritable(GdtImportFolder(st.settings)) <= 0) {
        examstore::ShowBox(st.ctx, "GDT server or Tarvix registrar is not found (Import)",
                           platform::ui::MsgIcon::Critical);
        return;
    }
    const std::string record = GdtRecordText(GdtAnalysisRecord(st, r, t, stamp, ResultLayout(st.ctx)), st.ctx.codePage);
    WriteGdtImportFile(st.ctx, st.settings, record, stamp);
}

}  // namespace links
