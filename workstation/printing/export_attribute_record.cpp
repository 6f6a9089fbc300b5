/*
 * Turns an examination and the shared sources into one flat record of export columns. The sources
 * are prepared first: ReadDicomTexts supplies the settings texts, the caller the dictionaries,
 * captions and organ function. FillDicomRecord then assigns the columns and calls AddPhysData for
 * the reading results. A code without a text gives an empty text or a fixed value, not an error.
 * The sources are passed as const, yet Organ stores its answers in them, so one object must not
 * serve several threads at once.
 */
#include "workstation/printing/export_attribute_record.h"

#include <algorithm>
#include <cmath>

#include "core/control_text.h"
#include "core/settings_access.h"
#include "platform/sys/numtext.h"
#include "workstation/datacard/analysis_result_file.h"

namespace printing {

namespace {

// The width is applied last, to the cleaned text. Plain below differs in the cleaning step and is
// used for the parts of the birth date.
std::string Clean(std::string_view text, std::size_t width) { return FixedText(UpperCleanOrBlank(text), width); }
std::string Plain(std::string_view text, std::size_t width) {
    return FixedText(UpperTrimAtControlOrBlank(text), width);
}

// The entry's text at `code`, blank when the code names no entry (the in-use flag is not
// looked at).
std::string Dict(const examstore::DictionaryList& list, std::int32_t count, std::int32_t code, std::size_t width) {
    // The smaller of the stated count and the real list size is the limit, so a count of 50 over a
    // list of 40 still ends at code 39.
    const std::int32_t n = std::min<std::int32_t>(count, static_cast<std::int32_t>(list.size()));
    if (code < 0 || code > 999 || code >= n) return "";
    return Clean(list[static_cast<std::size_t>(code)].text, width);
}

// Both limits are needed: slots is the range the caller accepts, captions.size() what was really
// supplied. Index 12 of 100 slots with 10 captions gives an empty text.
std::string Caption(std::span<const std::string> captions, std::int32_t index, std::int32_t slots) {
    if (index < 0 || index >= slots || index >= static_cast<std::int32_t>(captions.size())) return "";
    return captions[static_cast<std::size_t>(index)];
}

// The dose as typed on the card, with a decimal point or comma; four decimals kept.
float DoseOf(std::string_view text) {
    std::string t = core::TrimAtControl(text);
    // The comma has to become a point before the numeric test. "0,12347" becomes 0.12347 and then
    // 0.1235; text that is not numeric gives 0.
    std::replace(t.begin(), t.end(), ',', '.');
    const auto v = platform::IsNumeric(t) ? platform::ParseNumber(t) : std::nullopt;
    return v ? static_cast<float>(platform::RoundHalfEven4(*v)) : 0.0f;
}

std::int32_t WholeNumberOr0(std::string_view text) {
    const auto v = platform::IsNumeric(text) ? platform::ParseNumber(text) : std::nullopt;
    // Checked before the cast, because converting a double outside the range of int32 is undefined
    // behaviour. Such a number counts as 0, like text that is not numeric.
    if (!v || std::fabs(*v) > 2147483647.0) return 0;
    return static_cast<std::int32_t>(platform::RoundHalfEven(*v));
}

// Values 0 to 6 index the table, so 3 gives "LC". The value -2, which is also the default of
// OrganEquipment, gives "N"; others such as -1 or 7 give an empty text.
std::string AecLetters(std::int32_t field) {
    static constexpr const char* kLetters[] = {"L", "C", "R", "LC", "LR", "CR", "LCR"};
    if (field >= 0 && field <= 6) return kLetters[field];
    return field == -2 ? "N" : "";
}

}  // namespace

// Asks the organ function once for a pair and answers later calls from the map. Without a function
// the defaults are stored instead, and a function set afterwards does not change pairs already
// stored. The returned reference stays valid while other pairs are added, since std::map does not
// move its entries.
const OrganEquipment& AttributeSources::Organ(std::int32_t exam, std::int32_t projection) const {
    const auto key = std::make_pair(exam, projection);
    auto it = organs_.find(key);
    if (it == organs_.end()) it = organs_.emplace(key, organ ? organ(exam, projection) : OrganEquipment{}).first;
    return it->second;
}

void ReadDicomTexts(const core::AppContext& ctx, AttributeSources& s) {
    // InstitutionName is read twice with different fallbacks: this one, empty, feeds the patient
    // ID issuer, and the one below feeds the institution column.
    s.institutionName = core::IniGetStrSave(ctx, "DICOM", "InstitutionName", "");
    s.manufacturer = core::IniGetStr(ctx, "DICOM", "Manufacturer", "Vesmar Co");
    s.stationName = core::IniGetStr(ctx, "DICOM", "StationName", "Mox");
    s.institutionNameOrDefault = core::IniGetStr(ctx, "DICOM", "InstitutionName", "Hospital");
}

std::string LateralityOf(std::string_view caption) {
    while (!caption.empty() && caption.front() == ' ') caption.remove_prefix(1);
    while (!caption.empty() && caption.back() == ' ') caption.remove_suffix(1);
    // The length is taken after the outer blanks are gone, so "Toe R" with 5 characters gives "R"
    // but "Ab R" with 4 gives "U". The match is case-sensitive.
    if (caption.size() <= 4) return "U";
    if (caption.ends_with("R+L")) return "B";
    if (caption.ends_with(" R")) return "R";
    if (caption.ends_with(" L")) return "L";
    return "U";
}

void FillDicomRecord(const AttributeSources& src, const examstore::ExamRecord& e, DicomAttributeRecord& r) {
    static const examstore::ExamStore kNoStore;
    // A default-built store stands in for a null one, so the dictionary lookups below need no null
    // check.
    const examstore::ExamStore& st = src.store ? *src.store : kNoStore;
    r.s32_PatientID = Clean(e.historyNumber, 32);
    r.s16_PatientIDIssuer = Clean(src.institutionName, 16);
    r.s32_Last_Name = Clean(e.surname, 32);
    r.s32_First_Name = Clean(e.firstName, 32);
    r.s32_Other_Name = Clean(e.secondName, 32);
    r.s32_Birth_Name = Clean(e.reserved279, 32);
    r.s2_DayOfBirth = Plain(e.birthDay, 2);
    r.s2_MonthOfBirth = Plain(e.birthMonth, 2);
    r.s4_YearOfBirth = Plain(e.birthYear, 4);
    r.s16_BirthTime = FixedText(HourMinuteText(e.reserved203), 16);
    r.s1_Sex = FixedText(SexCodeToLetter(e.sex), 1);
    r.l_CountryCode = 0;
    r.s32_Country = "";
    r.s16_PassportSeriesXXX = Clean(e.reserved239, 16);
    r.s16_PassportNumberXXX = Clean(e.reserved249, 16);
    r.l_InsuranceCompanyCode = e.reserved260;
    r.s64_InsuranceCompanyXXX = "";
    r.s16_PolicyXXX = Clean(e.reserved264, 16);
    r.l_EmploymentPlaceCode = 0;
    r.s64_EmploymentPlaceXXX = Clean(e.occupation, 64);
    r.l_OccupationCode = 0;
    r.s16_Occupation = Clean(e.reserved470, 16);
    r.l_MillitaryRankCode = e.reserved348;
    r.s32_MillitaryRank = "";
    r.l_NationalityCode = e.reserved352;
    r.s32_NationalityXXX = "";
    r.l_ReligionCode = e.reserved364;
    r.s32_Religion = "";
    r.s8_ZIPCode = "";
    r.l_RegionCode = 0;
    r.s32_Region = "";
    r.l_TownCode = 0;
    r.s32_Town = "";
    r.s128_Address = Clean(e.address, 128);
    r.s16_PhoneNumber = Clean(e.telephone, 16);
    r.l_AuxPatNumber = WholeNumberOr0(e.reserved856);
    r.s16_AuxPat1XXX = Clean(e.additionalData, 16);
    r.s4_AuxPat2XXX = Clean(e.reserved1098, 4);
    r.l_PatientStatusXXX = e.contingent;
    r.s4_AuxEdit1 = Clean(e.reserved1102, 4);
    r.l_PatientSize = e.reserved340;
    r.l_PatientWeight = e.reserved344;
    r.l_PhysiologicalStatus = e.bodyBuild;
    r.l_InstDepartmentCode = 0;
    r.s16_InstDepartmentXXX = Clean(e.department, 16);
    r.s16_WardXXX = Clean(e.ward, 16);
    r.l_SmokeStatus = e.reserved353;
    r.s64_PatientComment = Clean(e.anamnesis, 64);
    r.s32_Tarvix_PatientID = "";
    r.l_PhysicianRefCode = e.referringCode;
    // The code is exported as stored even when Dict finds no entry, so a code can stand beside an
    // empty text.
    r.s32_PhysicianRef = Dict(st.DepInList, st.DepInCount, e.referringCode, 32);
    r.s16_StudyID = "";
    r.s16_StudyIDIssuer = "";
    r.s64_StudyUID = Clean(e.studyInstanceUid, 64);
    r.s16_AccessNumber = "";
    r.s64_MedicalAlerts = Clean(e.medicalAlerts, 64);
    r.s16_StudyTypeXXX = "";
    r.l_StudyPrice = 0;
    r.l_AdmitDiagnosisCode = e.supposedDiagCode;
    r.s32_AdmitDiagnosis = Dict(st.DiagList, st.DiagCount, e.supposedDiagCode, 32);
    // Day, month and year are stored apart and joined for the date check: "05", "03" and "2021"
    // become "05032021".
    r.d_StudyStartDate = DateFromDdMmYyyy(e.reserved382 + e.reserved384 + e.reserved386);
    r.s16_RequestID = Clean(e.requestId, 16);
    r.l_AuxStudyCode = -1;
    r.s64_AuxStudyXXX = Clean(e.complaints, 64);
    r.s32_Allergies = Clean(e.reserved928, 32);
    r.d_LastMenstruationDate = DateFromDdMmYyyy(e.reserved356);
    r.s4_Pregnancy = FixedText(std::to_string(e.reserved354), 4);
    r.l_PatientPosition = 0;
    r.s4_SeriesInstance = "";
    r.s8_SeriesInsUIDKern = "";
    r.s32_ImageID = Clean(e.ExamId, 32);
    r.s8_NumberInLocDB = Clean(e.imageNumber, 8);
    r.l_BodyPartCode = e.organNumber;
    const std::string examCaption = Caption(src.examCaptions, e.organNumber, 100);
    r.s32_BodyPart = e.organNumber >= 0 && e.organNumber <= 99 ? Clean(examCaption, 32) : "";
    r.l_ViewPositionCode = e.projectionNumber;
    r.s32_ViewPosition = e.projectionNumber >= 0 && e.projectionNumber <= 9
                             ? Clean(Caption(src.projectionCaptions, e.projectionNumber, 10), 32)
                             : "";
    // Taken from the full caption and not from s32_BodyPart, whose cut to 32 characters could
    // remove the ending that tells the side.
    r.s1_Laterality = e.organNumber >= 0 && e.organNumber <= 99 ? LateralityOf(examCaption) : "U";
    r.s1_IsContrastBolus = "";
    r.l_ExposureIsPrepared = e.imageTaken;
    r.d_ImageDateCreated = DateFromDdMmYyyy(e.xrayDate);
    r.s16_ImageTimeCreated = FixedText(TimeOfDayText(e.xrayTime), 16);
    r.l_IsCine = 0;
    r.l_kVp = e.kv;
    // With masTenths at 1 the stored number counts tenths, so 125 means 12.5. Dividing by 10.0
    // keeps the fraction that an integer division would drop.
    r.sng_ExposureInmAs = e.masTenths == 1 ? static_cast<float>(e.mas / 10.0) : static_cast<float>(e.mas);
    r.l_ExposureTime_ms = e.exposureMs;
    r.sng_AreaDoseProduct_dGyCm2 = -1.0f;
    r.sng_FallingDose_mkGy = -1.0f;
    r.sng_EffectiveDose_mSv = DoseOf(e.doseText);
    r.s1_OSTechniqueCode = Clean(e.standCode, 1);
    const OrganEquipment& organ = src.Organ(e.organNumber, e.projectionNumber);
    // Focus 1 gives "S"; every other value gives "L".
    r.s1_FocalSpotType = organ.focus == 1 ? "S" : "L";
    r.s4_AEC = AecLetters(organ.aecField);
    r.l_CollShutterWidth = organ.fieldWidth;
    r.l_CollShutterHeight = organ.fieldHeight;
    r.sng_CollCuFilter = 10.0f;
    r.l_DetFieldWidth = -1;
    r.l_DetFieldHeght = -1;
    r.s1_IsGrid = "";
    r.l_SIDInCM = -1;
    r.s8_EquipmAuxParameter = "";
    r.s16_SpecCodeData = "";
    r.l_OperatorCode = e.radiographerCode;
    r.s32_Operator = Dict(st.LabList, st.LabCount, e.radiographerCode, 32);
    const std::string state = FixedText(e.dicomState, 1);
    // A single digit becomes its number, '3' giving 3; an empty or other state gives -1. The size
    // is tested before the character is read.
    r.l_IsStored = state.size() == 1 && state[0] >= '0' && state[0] <= '9' ? state[0] - '0' : -1;
    AddPhysData(src, e, r);
    r.l_IsRepeatOfImage = -1;
    r.s1_StatusOfImage = Clean(FixedText(e.imageState, 1), 1);
    r.s16_ArcLabel = "";
    r.s1_IsTarvixImage = "";
    r.s128_ReserveImage = "";
    r.s1_StudyNotFather = Clean(e.previousReportMark, 1);
    r.s2_Modality = "CR";
    // These three settings texts pass through FixedText alone, without the Clean step used for
    // s16_PatientIDIssuer.
    r.s16_Manufacturer = FixedText(src.manufacturer, 16);
    r.s16_StationName = FixedText(src.stationName, 16);
    r.s32_InstitutionName = FixedText(src.institutionNameOrDefault, 32);
}

// Sets presets first, so a reused record keeps nothing of the previous examination, and then
// overwrites them from the reading result. The first reader's columns stay at their presets; the
// result goes to the second reader's and the final columns.
void AddPhysData(const AttributeSources& src, const examstore::ExamRecord& e, DicomAttributeRecord& r) {
    static const examstore::ExamStore kNoStore;
    const examstore::ExamStore& st = src.store ? *src.store : kNoStore;
    const std::string resultName0 = Clean(src.examTypeTexts[0], 16);
    r.l_DiagnosisTypeOfPhys1Code = 0;
    r.s16_DiagnosisTypeOfPhys1 = resultName0;
    r.l_PhysicianRead1Code = 0;
    r.s32_PhysicianRead1 = "!?";
    r.l_DiagnosisTypeOfPhys2Code = 0;
    r.s16_DiagnosisTypeOfPhys2 = resultName0;
    r.l_PhysicianRead2Code = 0;
    r.s32_PhysicianRead2 = "!?";
    r.l_FinalDiagnosisCode = 0;
    r.s32_FinalDiagnosis = "!?";
    r.l_FinalDirectCode = 0;
    r.s32_FinalDirect = "!?";
    r.s8_FinalPhysExtraData = "";
    r.d_FinalDatePhysicialRead = {};
    r.s16_FinalTimePhysicialRead = "";

    // The physician's result file wins over what the record still holds.
    std::optional<examstore::AnalysisResult> file;
    // Without a context no file is looked for and the reading comes from the record.
    if (src.ctx) file = datacard::ReadAnalysisResultFile(*src.ctx, FixedText(e.ExamId, examstore::kExamIdLength));
    const examstore::AnalysisResult a = file ? *file : datacard::AnalysisResultOfRecord(e);

    // examTypeTexts has six entries, so 5 is the last index. A greater result gives code -1 and an
    // empty text.
    if (a.result <= 5) {
        r.l_DiagnosisTypeOfPhys2Code = a.result;
        r.s16_DiagnosisTypeOfPhys2 = Clean(src.examTypeTexts[a.result], 16);
    } else {
        r.l_DiagnosisTypeOfPhys2Code = -1;
        r.s16_DiagnosisTypeOfPhys2 = "";
    }
    // A code outside 0 to 999 leaves the presets, 0 and "!?". A code inside the range but past the
    // end of the list is kept with an empty text: 700 in a list of 200 gives 700 and "". The
    // diagnosis and referral codes below follow the same rule.
    if (a.physicianCode >= 0 && a.physicianCode <= 999) {
        r.l_PhysicianRead2Code = a.physicianCode;
        r.s32_PhysicianRead2 = Dict(st.PhysList, st.PhysCount, a.physicianCode, 32);
    }
    // The final type and physician are copies of the second reader's, so these lines must follow
    // the blocks above; earlier they would copy the presets.
    r.l_FinalDiagnosisTypeCode = r.l_DiagnosisTypeOfPhys2Code;
    r.s16_FinaDiagnosisType = r.s16_DiagnosisTypeOfPhys2;
    r.l_FinalPhysicianReadCode = r.l_PhysicianRead2Code;
    r.s32_FinalPhysicianRead = r.s32_PhysicianRead2;
    if (a.finalDiagCode >= 0 && a.finalDiagCode <= 999) {
        r.l_FinalDiagnosisCode = a.finalDiagCode;
        r.s32_FinalDiagnosis = Dict(st.DiagList, st.DiagCount, a.finalDiagCode, 32);
    }
    if (a.referredToCode >= 0 && a.referredToCode <= 999) {
        r.l_FinalDirectCode = a.referredToCode;
        r.s32_FinalDirect = Dict(st.DepOutList, st.DepOutCount, a.referredToCode, 32);
    }
    r.s8_FinalPhysExtraData = Clean(a.extraText, 8);
    r.d_FinalDatePhysicialRead = DateFromDdMmYyyy(a.diagDate);
    r.s16_FinalTimePhysicialRead = FixedText(HourMinuteText(a.diagTime), 16);
}

}  // namespace printing
