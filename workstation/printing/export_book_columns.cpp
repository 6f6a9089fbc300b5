/*
 * Keeps one fixed list of columns and lets the settings file EXBook.dat choose among them. The
 * creating function writes a caption and a flag for each key, and the two readers take them back
 * one key at a time. ReadStudyColumns then joins caption, flag and the cell form found by name
 * into the list a table is written from. No state is kept here between calls, since each one goes
 * through the path built from the context.
 */
#include "workstation/printing/export_book_columns.h"

#include "core/settings_access.h"
#include "platform/sys/ini.h"

namespace printing {

namespace {

// Each key must also be a name FindExportColumn knows, because ReadStudyColumns dereferences its
// result without a test.
constexpr ExportBookField kFields[] = {
    {"Ind", ""},
    {"d_ImageDateCreated", ""},
    {"s32_PatientID", "Label_HistoryNumber_C"},
    {"s16_PatientIDIssuer", ""},
    {"s32_Last_Name", "Label_SurName_C"},
    {"s32_First_Name", "Label_Name_C"},
    {"s32_Other_Name", "Label_SecondName_C"},
    {"s2_DayOfBirth", "Label_BirstDate_C"},
    {"s2_MonthOfBirth", " "},
    {"s4_YearOfBirth", " "},
    {"s1_Sex", "Label9_C"},
    {"s64_EmploymentPlaceXXX", "Label_Occupation_C"},
    {"s128_Address", "Label_Address_C"},
    {"s16_PhoneNumber", "Label_Telephone_C"},
    {"s16_AuxPat1XXX", ""},
    {"l_PatientStatusXXX", "Label_Cont_C"},
    {"s16_InstDepartmentXXX", "Label_Depart_C"},
    {"s16_WardXXX", "Label_PalDep_C"},
    {"s64_PatientComment", "Label_ReduceAnamnez_C"},
    {"s32_PhysicianRef", "Label_DiagnPhysc_C"},
    {"s64_MedicalAlerts", "Label_MedAlerts_C"},
    {"s32_AdmitDiagnosis", "Label_InDiagn_C"},
    {"s64_AuxStudyXXX", ""},
    {"s32_ImageID", ""},
    {"s8_NumberInLocDB", ""},
    {"s32_BodyPart", ""},
    {"l_ViewPosition_Count", ""},
    {"s32_ViewPosition", ""},
    {"sng_EffectiveDose_mSv", ""},
    {"s32_Operator", "Label_LaborPhysc_C"},
    {"s16_FinaDiagnosisType", ""},
    {"s32_FinalPhysicianRead", "Label_DiagnPhysc_C"},
    {"s32_FinalDiagnosis", "Label_OutDiagn_C"},
    {"s32_FinalDirect", "Label_OutInstit_C"},
    {"s8_FinalPhysExtraData", ""},
};

}  // namespace

std::span<const ExportBookField> ExportBookFieldList() { return kFields; }

std::string ExportBookPath(const core::AppContext& ctx) { return ctx.AppPath + "\\EXBook.dat"; }

void СоздатьEXBook(const core::AppContext& ctx) {
    const std::string path = ExportBookPath(ctx);
    // On an existing file this resets the captions and flags of these keys, so edited captions are
    // lost.
    for (const ExportBookField& f : kFields) {
        platform::WriteProfileString(path, "FieldsOfExportBook", f.key, f.key, ctx.codePage);
        platform::WriteProfileString(path, "UsedFields", f.key, "1", ctx.codePage);
    }
}

// A key with no caption line gives an empty caption, not its own name, and the column still
// appears.
std::string ExportBookCaption(const core::AppContext& ctx, std::string_view key) {
    return core::IniFileGetStr(ctx, "FieldsOfExportBook", key, "", ExportBookPath(ctx));
}

// Any number but 0 keeps the column, so 2 or -1 counts as used too.
bool ExportBookColumnUsed(const core::AppContext& ctx, std::string_view key) {
    return core::IniFileGetInt(ctx, "UsedFields", key, 1, ExportBookPath(ctx)) != 0;
}

std::vector<StudyColumn> ReadStudyColumns(const core::AppContext& ctx) {
    std::vector<StudyColumn> out;
    for (const ExportBookField& f : kFields) {
        if (!ExportBookColumnUsed(ctx, f.key)) continue;
        out.push_back({ExportBookCaption(ctx, f.key), *FindExportColumn(f.key)});
    }
    return out;
}

}  // namespace printing
