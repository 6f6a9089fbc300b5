#include "archivewriter/selection/archive_record_build.h"

#include "archivewriter/common/dictionary_archival.h"
#include "workstation/examstore/text_field.h"

namespace selection {

namespace {

std::string Entry(const CodedList& p, std::int32_t code) {
    std::int32_t status = 0;
    return p.list ? archivewriter::ListEntryTextChecked(code, *p.list, p.count, status) : std::string();
}

std::string At(const std::vector<std::string>* table, std::size_t i) {
    return table && i < table->size() ? (*table)[i] : std::string();
}

}  // namespace

std::optional<BuiltArchiveRecord> BuildArchiveRecord(const examstore::ExamRecord& e, const ArchiveRecordSources& s,
                                                     std::string_view discLabel) {
    if (e.organNumber < 0 || e.organNumber > 99 || e.projectionNumber < 0 || e.projectionNumber > 9 ||
        e.analysisResult > 5)
        return std::nullopt;
    const std::size_t organ = std::size_t(e.organNumber), projection = std::size_t(e.projectionNumber);
    BuiltArchiveRecord b;
    b.organCaption = At(s.examCaptions, organ);
    ArchiveIndexRecord& r = b.record;
    r.iconCode = At(s.examIconTable, organ * 10 + projection);
    r.frameNumber = e.imageNumber;
    r.organName = b.organCaption;
    r.projectionName = At(s.projectionCaptions, projection);
    r.imageTaken = e.imageTaken;
    r.xrayDate = e.xrayDate;
    r.radiographer = Entry(s.lab, e.radiographerCode);
    r.surname = e.surname;
    r.firstName = e.firstName;
    r.secondName = s.caseHistoryAsSecondName ? e.historyNumber : e.secondName;
    r.birthDay = e.birthDay;
    r.birthMonth = e.birthMonth;
    r.birthYear = e.birthYear;
    r.sex = e.sex;
    r.contingent = std::to_string(e.contingent);
    r.occupation = examstore::FitText(e.occupation, 20);
    r.referringInstitution = Entry(s.depIn, e.referringCode);
    r.department = e.department;
    r.supposedDiagnosis = Entry(s.diag, e.supposedDiagCode);
    r.analysisResult = e.analysisResult;
    r.referredTo = Entry(s.depOut, e.referredToCode);
    r.finalDiagnosis = Entry(s.diag, e.finalDiagCode);
    r.diagnosisDate = e.diagDate;
    r.physician = Entry(s.phys, e.physicianCode);
    r.discLabel = std::string(discLabel);
    r.ExamId = e.ExamId;
    return b;
}

}  // namespace selection
