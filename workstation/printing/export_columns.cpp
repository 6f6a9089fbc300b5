/*
 * Ties each column name to a cell form and a record field, so that writing a row is a walk over a
 * table instead of one statement per column. A caller takes the whole image table, or looks single
 * columns up by name for the study table, and hands each entry with a record to WriteCell. That
 * function picks the CsvCells method by the form and reads the field through its member pointer.
 * The tables are constant and hold no record data, so the same entry serves any number of records.
 */
#include "workstation/printing/export_columns.h"

namespace printing {

namespace {

// The form must fit the type of the field: Text and Prefixed need a string, Date an ExportDate,
// Capped a 32-bit integer, Rounded a float, and Number takes an integer or a float. The compiler
// checks that the member exists but not that the form suits it; a wrong pair shows up when the
// cell is written, as an exception from std::get. Row order is column order, so a row put in the
// middle moves all later columns of the file. Identifiers such as the ZIP code use Prefixed
// because a spreadsheet would read 0123 as the number 123, while "ID: 0123" stays text.
constexpr ExportColumn kImageColumns[] = {
    {"Ind", CellForm::RowNumber, {}},
    {"s32_PatientID", CellForm::Prefixed, &R::s32_PatientID},
    {"s16_PatientIDIssuer", CellForm::Text, &R::s16_PatientIDIssuer},
    {"s32_Last_Name", CellForm::Text, &R::s32_Last_Name},
    {"s32_First_Name", CellForm::Text, &R::s32_First_Name},
    {"s32_Other_Name", CellForm::Text, &R::s32_Other_Name},
    {"s32_Birth_Name", CellForm::Text, &R::s32_Birth_Name},
    {"s2_DayOfBirth", CellForm::Text, &R::s2_DayOfBirth},
    {"s2_MonthOfBirth", CellForm::Text, &R::s2_MonthOfBirth},
    {"s4_YearOfBirth", CellForm::Text, &R::s4_YearOfBirth},
    {"s16_BirthTime", CellForm::Text, &R::s16_BirthTime},
    {"s1_Sex", CellForm::Text, &R::s1_Sex},
    {"s32_Country", CellForm::Text, &R::s32_Country},
    {"s16_PassportSeriesXXX", CellForm::Prefixed, &R::s16_PassportSeriesXXX},
    {"s16_PassportNumberXXX", CellForm::Prefixed, &R::s16_PassportNumberXXX},
    {"s64_InsuranceCompanyXXX", CellForm::Text, &R::s64_InsuranceCompanyXXX},
    {"s16_PolicyXXX", CellForm::Text, &R::s16_PolicyXXX},
    {"s64_EmploymentPlaceXXX", CellForm::Text, &R::s64_EmploymentPlaceXXX},
    {"s16_Occupation", CellForm::Text, &R::s16_Occupation},
    {"s32_MillitaryRank", CellForm::Text, &R::s32_MillitaryRank},
    {"s32_NationalityXXX", CellForm::Text, &R::s32_NationalityXXX},
    {"s32_Religion", CellForm::Text, &R::s32_Religion},
    {"s8_ZIPCode", CellForm::Prefixed, &R::s8_ZIPCode},
    {"s32_Region", CellForm::Text, &R::s32_Region},
    {"s32_Town", CellForm::Text, &R::s32_Town},
    {"s128_Address", CellForm::Text, &R::s128_Address},
    {"s16_PhoneNumber", CellForm::Prefixed, &R::s16_PhoneNumber},
    {"s16_AuxPat1XXX", CellForm::Text, &R::s16_AuxPat1XXX},
    {"s4_AuxPat2XXX", CellForm::Text, &R::s4_AuxPat2XXX},
    {"l_PatientStatusXXX", CellForm::Number, &R::l_PatientStatusXXX},
    {"s4_AuxEdit1", CellForm::Text, &R::s4_AuxEdit1},
    {"l_PatientSize", CellForm::Number, &R::l_PatientSize},
    {"l_PatientWeight", CellForm::Number, &R::l_PatientWeight},
    {"l_PhysiologicalStatus", CellForm::Number, &R::l_PhysiologicalStatus},
    {"s16_InstDepartmentXXX", CellForm::Text, &R::s16_InstDepartmentXXX},
    {"s16_WardXXX", CellForm::Text, &R::s16_WardXXX},
    {"l_SmokeStatus", CellForm::Number, &R::l_SmokeStatus},
    {"s64_PatientComment", CellForm::Text, &R::s64_PatientComment},
    {"s32_Tarvix_PatientID", CellForm::Prefixed, &R::s32_Tarvix_PatientID},
    {"s32_PhysicianRef", CellForm::Text, &R::s32_PhysicianRef},
    {"s16_StudyID", CellForm::Prefixed, &R::s16_StudyID},
    {"s16_StudyIDIssuer", CellForm::Text, &R::s16_StudyIDIssuer},
    {"s64_StudyUID", CellForm::Prefixed, &R::s64_StudyUID},
    {"s16_AccessNumber", CellForm::Prefixed, &R::s16_AccessNumber},
    {"s64_MedicalAlerts", CellForm::Text, &R::s64_MedicalAlerts},
    {"s16_StudyTypeXXX", CellForm::Text, &R::s16_StudyTypeXXX},
    {"l_StudyPrice", CellForm::Capped, &R::l_StudyPrice},
    {"s32_AdmitDiagnosis", CellForm::Text, &R::s32_AdmitDiagnosis},
    {"d_StudyStartDate", CellForm::Date, &R::d_StudyStartDate},
    {"s16_RequestID", CellForm::Prefixed, &R::s16_RequestID},
    {"s64_AuxStudyXXX", CellForm::Text, &R::s64_AuxStudyXXX},
    {"s32_Allergies", CellForm::Text, &R::s32_Allergies},
    {"d_LastMenstruationDate", CellForm::Date, &R::d_LastMenstruationDate},
    {"s4_Pregnancy", CellForm::Text, &R::s4_Pregnancy},
    {"l_PatientPosition", CellForm::Number, &R::l_PatientPosition},
    {"s4_SeriesInstance", CellForm::Prefixed, &R::s4_SeriesInstance},
    {"s8_SeriesInsUIDKern", CellForm::Prefixed, &R::s8_SeriesInsUIDKern},
    {"s32_ImageID", CellForm::Prefixed, &R::s32_ImageID},
    {"s8_NumberInLocDB", CellForm::Prefixed, &R::s8_NumberInLocDB},
    {"s32_BodyPart", CellForm::Text, &R::s32_BodyPart},
    {"s32_ViewPosition", CellForm::Text, &R::s32_ViewPosition},
    {"s1_Laterality", CellForm::Text, &R::s1_Laterality},
    {"s1_IsContrastBolus", CellForm::Text, &R::s1_IsContrastBolus},
    {"l_ExposureIsPrepared", CellForm::Number, &R::l_ExposureIsPrepared},
    {"d_ImageDateCreated", CellForm::Date, &R::d_ImageDateCreated},
    {"s16_ImageTimeCreated", CellForm::Text, &R::s16_ImageTimeCreated},
    {"l_IsCine", CellForm::Number, &R::l_IsCine},
    {"l_kVp", CellForm::Number, &R::l_kVp},
    {"sng_ExposureInmAs", CellForm::Rounded, &R::sng_ExposureInmAs},
    {"sng_AreaDoseProduct_dGyCm2", CellForm::Rounded, &R::sng_AreaDoseProduct_dGyCm2},
    {"sng_FallingDose_mkGy", CellForm::Rounded, &R::sng_FallingDose_mkGy},
    {"sng_EffectiveDose_mSv", CellForm::Rounded, &R::sng_EffectiveDose_mSv},
    {"s1_OSTechniqueCode", CellForm::Text, &R::s1_OSTechniqueCode},
    {"s1_FocalSpotType", CellForm::Text, &R::s1_FocalSpotType},
    {"s4_AEC", CellForm::Text, &R::s4_AEC},
    {"l_CollShutterWidth", CellForm::Number, &R::l_CollShutterWidth},
    {"l_CollShutterHeight", CellForm::Number, &R::l_CollShutterHeight},
    {"sng_CollCuFilter", CellForm::Rounded, &R::sng_CollCuFilter},
    {"l_DetFieldWidth", CellForm::Number, &R::l_DetFieldWidth},
    {"l_DetFieldHeght", CellForm::Number, &R::l_DetFieldHeght},
    {"s1_IsGrid", CellForm::Text, &R::s1_IsGrid},
    {"l_SIDInCM", CellForm::Number, &R::l_SIDInCM},
    {"s8_EquipmAuxParameter", CellForm::Text, &R::s8_EquipmAuxParameter},
    {"s16_SpecCodeData", CellForm::Text, &R::s16_SpecCodeData},
    {"s32_Operator", CellForm::Text, &R::s32_Operator},
    {"l_IsStored", CellForm::Number, &R::l_IsStored},
    {"s16_DiagnosisTypeOfPhys1", CellForm::Text, &R::s16_DiagnosisTypeOfPhys1},
    {"s32_PhysicianRead1", CellForm::Text, &R::s32_PhysicianRead1},
    {"s16_DiagnosisTypeOfPhys2", CellForm::Text, &R::s16_DiagnosisTypeOfPhys2},
    {"s32_PhysicianRead2", CellForm::Text, &R::s32_PhysicianRead2},
    {"s16_FinaDiagnosisType", CellForm::Text, &R::s16_FinaDiagnosisType},
    {"s32_FinalPhysicianRead", CellForm::Text, &R::s32_FinalPhysicianRead},
    {"s32_FinalDiagnosis", CellForm::Text, &R::s32_FinalDiagnosis},
    {"s32_FinalDirect", CellForm::Text, &R::s32_FinalDirect},
    {"s8_FinalPhysExtraData", CellForm::Text, &R::s8_FinalPhysExtraData},
    {"d_FinalDatePhysicialRead", CellForm::Date, &R::d_FinalDatePhysicialRead},
    {"s16_FinalTimePhysicialRead", CellForm::Text, &R::s16_FinalTimePhysicialRead},
    {"l_IsRepeatOfImage", CellForm::Number, &R::l_IsRepeatOfImage},
    {"s1_StatusOfImage", CellForm::Text, &R::s1_StatusOfImage},
    {"s16_ArcLabel", CellForm::Prefixed, &R::s16_ArcLabel},
    {"s1_IsTarvixImage", CellForm::Text, &R::s1_IsTarvixImage},
    {"s128_ReserveImage", CellForm::Text, &R::s128_ReserveImage},
    {"s1_StudyNotFather", CellForm::Text, &R::s1_StudyNotFather},
    {"s2_Modality", CellForm::Text, &R::s2_Modality},
    {"s16_Manufacturer", CellForm::Text, &R::s16_Manufacturer},
    {"s16_StationName", CellForm::Text, &R::s16_StationName},
    {"s32_InstitutionName", CellForm::Text, &R::s32_InstitutionName},
};

// The study table's own columns besides those of the image table.
constexpr ExportColumn kStudyOnlyColumns[] = {
    {"l_ViewPosition_Count", CellForm::Count, {}},
};

}  // namespace

// The span points at static data, so it stays valid for the whole run and the caller frees
// nothing.
std::span<const ExportColumn> ImageTableColumns() { return kImageColumns; }

// The match is exact and case-sensitive. The result is a copy, yet its name still points at the
// literal in the table, so it may be kept as long as the caller likes.
std::optional<ExportColumn> FindExportColumn(std::string_view name) {
    // The image table is searched first, so a name standing in both tables would get its image
    // form.
    for (const ExportColumn& c : kImageColumns)
        if (c.name == name) return c;
    // Reached for a name the image table lacks, such as l_ViewPosition_Count, whose value comes
    // from the caller and not from a record.
    for (const ExportColumn& c : kStudyOnlyColumns)
        if (c.name == name) return c;
    // Callers that dereference the result directly rely on their names being in one of the two
    // tables.
    return std::nullopt;
}

// Writes exactly one cell per call, and `last` is passed on unchanged, so the caller must set it
// for the final column of the row or the line end is missing. An ExportFailure for a cell that is
// too long passes through to the caller.
void WriteCell(CsvCells& cells, const ExportColumn& c, const DicomAttributeRecord& r, long rowNumber, long count,
               bool last) {
    // Every form needs its own case here. A form without one would write no cell at all, and the
    // rest of the row would move one column to the left under the wrong headers.
    switch (c.form) {
        // The two computed forms take their value from the arguments and must not touch `c.field`,
        // which is empty for them.
        case CellForm::RowNumber: cells.RowNumber(rowNumber, last); return;
        case CellForm::Count: cells.Number(static_cast<float>(count), last); return;
        // std::get yields a member pointer and `r.*` applies it to this record, so the entry
        // s32_Town reads r.s32_Town.
        case CellForm::Text: cells.Text(r.*std::get<std::string R::*>(c.field), last); return;
        case CellForm::Prefixed: cells.Prefixed(r.*std::get<std::string R::*>(c.field), last); return;
        case CellForm::Date: cells.Date(r.*std::get<ExportDate R::*>(c.field), last); return;
        // The limit is tested on the integer, before it is turned into a float.
        case CellForm::Capped: cells.Capped(r.*std::get<std::int32_t R::*>(c.field), last); return;
        // Whether rounding happens depends on the separator and language held by `cells`, not on
        // the column: a dose of 1.5 becomes 2 with a comma as both separator and decimal
        // character, and otherwise keeps its fraction.
        case CellForm::Rounded: cells.Rounded(r.*std::get<float R::*>(c.field), last); return;
        // Integer and float fields share this form. get_if tells them apart without throwing, and
        // `r.**l` first follows the pointer to the variant's content, then the member pointer. Any
        // other field type ends in the std::get below, which throws.
        case CellForm::Number:
            if (const auto* l = std::get_if<std::int32_t R::*>(&c.field)) cells.Number(static_cast<float>(r.**l), last);
            else cells.Number(r.*std::get<float R::*>(c.field), last);
            return;
    }
}

}  // namespace printing
