#pragma once
// The attribute record of one examination, normalised for the exam-book export: texts
// cleaned and upper-cased, dictionary codes turned into their texts, dates checked, times
// formatted, equipment values from the organ programs and fixed placeholders where the
// station keeps nothing. A field's name is its column name in images.csv and studies.csv.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>

#include "core/app_context.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/printing/export_text_forms.h"

namespace printing {

// Texts hold the value of their fixed width as readers see it (FixedText).
struct DicomAttributeRecord {
    std::string s32_PatientID, s16_PatientIDIssuer, s32_Last_Name, s32_First_Name, s32_Other_Name,
        s32_Birth_Name, s2_DayOfBirth, s2_MonthOfBirth, s4_YearOfBirth, s16_BirthTime, s1_Sex;
    std::int32_t l_CountryCode = 0;
    std::string s32_Country, s16_PassportSeriesXXX, s16_PassportNumberXXX;
    std::int32_t l_InsuranceCompanyCode = 0;
    std::string s64_InsuranceCompanyXXX, s16_PolicyXXX;
    std::int32_t l_EmploymentPlaceCode = 0;
    std::string s64_EmploymentPlaceXXX;
    std::int32_t l_OccupationCode = 0;
    std::string s16_Occupation;
    std::int32_t l_MillitaryRankCode = 0;
    std::string s32_MillitaryRank;
    std::int32_t l_NationalityCode = 0;
    std::string s32_NationalityXXX;
    std::int32_t l_ReligionCode = 0;
    std::string s32_Religion, s8_ZIPCode;
    std::int32_t l_RegionCode = 0;
    std::string s32_Region;
    std::int32_t l_TownCode = 0;
    std::string s32_Town, s128_Address, s16_PhoneNumber;
    std::int32_t l_AuxPatNumber = 0;
    std::string s16_AuxPat1XXX, s4_AuxPat2XXX;
    std::int32_t l_PatientStatusXXX = 0;
    std::string s4_AuxEdit1;
    std::int32_t l_PatientSize = 0, l_PatientWeight = 0, l_PhysiologicalStatus = 0, l_InstDepartmentCode = 0;
    std::string s16_InstDepartmentXXX, s16_WardXXX;
    std::int32_t l_SmokeStatus = 0;
    std::string s64_PatientComment, s32_Tarvix_PatientID;
    std::int32_t l_PhysicianRefCode = 0;
    std::string s32_PhysicianRef, s16_StudyID, s16_StudyIDIssuer, s64_StudyUID, s16_AccessNumber, s64_MedicalAlerts,
        s16_StudyTypeXXX;
    std::int32_t l_StudyPrice = 0, l_AdmitDiagnosisCode = 0;
    std::string s32_AdmitDiagnosis;
    ExportDate d_StudyStartDate;
    std::string s16_RequestID;
    std::int32_t l_AuxStudyCode = 0;
    std::string s64_AuxStudyXXX, s32_Allergies;
    ExportDate d_LastMenstruationDate;
    std::string s4_Pregnancy;
    std::int32_t l_PatientPosition = 0;
    std::string s4_SeriesInstance, s8_SeriesInsUIDKern, s32_ImageID, s8_NumberInLocDB;
    std::int32_t l_BodyPartCode = 0;
    std::string s32_BodyPart;
    std::int32_t l_ViewPositionCode = 0;
    std::string s32_ViewPosition, s1_Laterality, s1_IsContrastBolus;
    std::int32_t l_ExposureIsPrepared = 0;
    ExportDate d_ImageDateCreated;
    std::string s16_ImageTimeCreated;
    std::int32_t l_IsCine = 0, l_kVp = 0;
    float sng_ExposureInmAs = 0;
    std::int32_t l_ExposureTime_ms = 0;
    float sng_AreaDoseProduct_dGyCm2 = 0, sng_FallingDose_mkGy = 0, sng_EffectiveDose_mSv = 0;
    std::string s1_OSTechniqueCode, s1_FocalSpotType, s4_AEC;
    std::int32_t l_CollShutterWidth = 0, l_CollShutterHeight = 0;
    float sng_CollCuFilter = 0;
    std::int32_t l_DetFieldWidth = 0, l_DetFieldHeght = 0;
    std::string s1_IsGrid;
    std::int32_t l_SIDInCM = 0;
    std::string s8_EquipmAuxParameter, s16_SpecCodeData;
    std::int32_t l_OperatorCode = 0;
    std::string s32_Operator;
    std::int32_t l_IsStored = 0, l_DiagnosisTypeOfPhys1Code = 0;
    std::string s16_DiagnosisTypeOfPhys1;
    std::int32_t l_PhysicianRead1Code = 0;
    std::string s32_PhysicianRead1;
    std::int32_t l_DiagnosisTypeOfPhys2Code = 0;
    std::string s16_DiagnosisTypeOfPhys2;
    std::int32_t l_PhysicianRead2Code = 0;
    std::string s32_PhysicianRead2;
    std::int32_t l_FinalDiagnosisTypeCode = 0;
    std::string s16_FinaDiagnosisType;
    std::int32_t l_FinalPhysicianReadCode = 0;
    std::string s32_FinalPhysicianRead;
    std::int32_t l_FinalDiagnosisCode = 0;
    std::string s32_FinalDiagnosis;
    std::int32_t l_FinalDirectCode = 0;
    std::string s32_FinalDirect, s8_FinalPhysExtraData;
    ExportDate d_FinalDatePhysicialRead;
    std::string s16_FinalTimePhysicialRead;
    std::int32_t l_IsRepeatOfImage = 0;
    std::string s1_StatusOfImage, s16_ArcLabel, s1_IsTarvixImage, s128_ReserveImage, s1_StudyNotFather, s2_Modality,
        s16_Manufacturer, s16_StationName, s32_InstitutionName;
};

// What an examination's organ program gives the record.
struct OrganEquipment {
    std::int32_t focus = 0;  // 1 small, 0 large
    std::int32_t aecField = -2;
    std::int32_t fieldWidth = 0, fieldHeight = 0;
};

// Everything a fill reads besides the examination: read once per export, so settings and
// organ programs are not read again for every row.
struct AttributeSources {
    const core::AppContext* ctx = nullptr;  // the work folder of the result files
    const examstore::ExamStore* store = nullptr;  // the dictionaries
    std::span<const std::string> examCaptions;        // 0 … 99
    std::span<const std::string> projectionCaptions;  // 0 … 9
    std::array<std::string, 6> examTypeTexts;
    std::string institutionName;  // [DICOM] InstitutionName as read ("" when missing)
    std::string manufacturer = "Vesmar Co", stationName = "Mox", institutionNameOrDefault = "Hospital";
    // The organ program of an examination and projection; each pair is asked once.
    std::function<OrganEquipment(std::int32_t exam, std::int32_t projection)> organ;

    const OrganEquipment& Organ(std::int32_t exam, std::int32_t projection) const;

  private:
    mutable std::map<std::pair<std::int32_t, std::int32_t>, OrganEquipment> organs_;
};

// The [DICOM] texts from the main settings file, InstitutionName written back once.
void ReadDicomTexts(const core::AppContext& ctx, AttributeSources& sources);

// Every field assigned, so one record serves every examination in turn.
void FillDicomRecord(const AttributeSources& sources, const examstore::ExamRecord& exam, DicomAttributeRecord& record);
// The reading fields from the examination's result file, or from the record without one.
void AddPhysData(const AttributeSources& sources, const examstore::ExamRecord& exam, DicomAttributeRecord& record);

// "U", and "B", "R" or "L" from an examination caption ending in "R+L", " R" or " L".
std::string LateralityOf(std::string_view examCaption);

}  // namespace printing
