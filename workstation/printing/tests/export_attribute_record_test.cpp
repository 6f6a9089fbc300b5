/*
 * Checks how an examination record becomes a DICOM attribute record. Each test puts examinations
 * into a temporary station, changes captions, settings or a result file where needed, and compares
 * single fields of the filled record. The cases sit mostly at the edges: unknown codes, impossible
 * dates, blank texts, over-long names and a missing setting.
 */
#include <gtest/gtest.h>

#include "workstation/datacard/analysis_result_file.h"
#include "workstation/printing/export_attribute_record.h"
#include "export_station.h"

namespace printing_test {
namespace {

using printing::DicomAttributeRecord;
using printing::ExportDate;

struct AttributeRecord : ::testing::Test {
    ExportStation st;
    DicomAttributeRecord Fill(const examstore::ExamRecord& e) {
        // The sources are taken anew for each record, so a caption or result file changed between
        // two calls takes part in the next one. The caption loop and the reading test depend on
        // this.
        printing::AttributeSources s = printing::SourcesForExport(st.Book());
        DicomAttributeRecord r;
        printing::FillDicomRecord(s, e, r);
        return r;
    }
};

TEST_F(AttributeRecord, TextsAreCleanedUpperCasedAndCut) {
    struct Case {
        std::string surname, expected;
    };
    // Apostrophes become two backticks, a control character ends the text, and upper-casing must
    // cover Cyrillic too. The Petrov case gives its length of 9 explicitly, since a plain literal
    // would stop at the zero byte and leave nothing to cut.
    const Case cases[] = {
        {"O'Neil", "O``NEIL"},
        {"Smith\tJones", "SMITH"},
        {std::string("Petrov\0va", 9), "PETROV"},
        {"  иванов  ", "ИВАНОВ"},
        {"      ", ""},  // a blank field: one blank, trimmed by every reader
    };
    for (const Case& c : cases) {
        examstore::ExamRecord& e = st.Add("20040517", [&](auto& r) { r.surname = c.surname; });
        EXPECT_EQ(Fill(e).s32_Last_Name, c.expected) << c.surname;
    }
    // Apostrophes stay in the plain birth fields; fields keep at most their width.
    examstore::ExamRecord& e = st.Add("20040517", [](auto& r) {
        r.birthDay = "1'";
        r.address = std::string(80, 'a');
    });
    const DicomAttributeRecord r = Fill(e);
    EXPECT_EQ(r.s2_DayOfBirth, "1'");
    EXPECT_EQ(r.s128_Address, std::string(80, 'A'));
}

TEST_F(AttributeRecord, CodesCaptionsDatesAndTimes) {
    // Each call adds a new examination and changes only the fields under test, so the expectations
    // don't influence one another through a shared record.
    const auto fill = [&](auto&& set) { return Fill(st.Add("20040517", set)); };
    EXPECT_EQ(fill([](auto& r) { r.sex = 0; }).s1_Sex, "O");
    EXPECT_EQ(fill([](auto& r) { r.sex = 2; }).s1_Sex, "M");
    EXPECT_EQ(fill([](auto& r) { r.sex = 3; }).s1_Sex, "");

    // Number 100 has no caption here and must not wrap to entry 0 as it does for a print slot. The
    // code itself is kept, and with no caption to read a side from, the laterality is U.
    const DicomAttributeRecord exam100 = fill([](auto& r) { r.organNumber = 100; });
    EXPECT_EQ(exam100.s32_BodyPart, "");
    EXPECT_EQ(exam100.s1_Laterality, "U");
    EXPECT_EQ(exam100.l_BodyPartCode, 100);

    struct Side {
        std::string caption, letter;
    };
    // The side is read from the end of the caption. Trailing blanks don't matter, but the letter
    // must be a capital, and "R+L" with nothing before it counts as no side.
    const Side sides[] = {{"Hips R+L", "B"}, {"Knee R", "R"}, {"Hand L ", "L"}, {"Chest", "U"},
                          {"R+L", "U"},      {"Knee r", "U"}, {"Foot  L", "L"}};
    for (const Side& s : sides) {
        st.examCaptions[5] = s.caption;
        const DicomAttributeRecord r = fill([](auto& e) { e.organNumber = 5; });
        EXPECT_EQ(r.s1_Laterality, s.letter) << s.caption;
    }

    // Four digits are hours and minutes, with seconds and hundredths filled with zeros; a blank
    // field stays empty instead of becoming midnight.
    EXPECT_EQ(fill([](auto& r) { r.reserved203 = "0930"; }).s16_BirthTime, "09:30:00.00");
    EXPECT_EQ(fill([](auto& r) { r.reserved203 = "    "; }).s16_BirthTime, "");
    // 31 February has the right form but is no date, so it must give the default ExportDate and
    // not roll over into March. 29 February 2004 is accepted because 2004 is a leap year.
    EXPECT_EQ(fill([](auto& r) { r.xrayDate = "31022004"; }).d_ImageDateCreated, ExportDate{});
    EXPECT_EQ(fill([](auto& r) { r.xrayDate = "17052004"; }).d_ImageDateCreated, (ExportDate{2004, 5, 17}));
    EXPECT_EQ(fill([](auto& r) { r.xrayDate = "29022004"; }).d_ImageDateCreated, (ExportDate{2004, 2, 29}));
    EXPECT_EQ(fill([](auto& r) { r.xrayTime = "09304512"; }).s16_ImageTimeCreated, "09:30:45.12");

    // A nonzero masTenths divides by ten, the same reading of the pair that the print overlay
    // uses.
    EXPECT_FLOAT_EQ(fill([](auto& r) { r.mas = 125, r.masTenths = 1; }).sng_ExposureInmAs, 12.5f);
    EXPECT_FLOAT_EQ(fill([](auto& r) { r.mas = 125, r.masTenths = 0; }).sng_ExposureInmAs, 125.0f);
    // Comma and point both work as the decimal sign, whatever the locale, and text that isn't a
    // number gives 0.
    EXPECT_FLOAT_EQ(fill([](auto& r) { r.doseText = "0,025 "; }).sng_EffectiveDose_mSv, 0.025f);
    EXPECT_FLOAT_EQ(fill([](auto& r) { r.doseText = "0.125"; }).sng_EffectiveDose_mSv, 0.125f);
    EXPECT_FLOAT_EQ(fill([](auto& r) { r.doseText = "n/a"; }).sng_EffectiveDose_mSv, 0.0f);

    // A referring code beyond the three entries of the list.
    const DicomAttributeRecord ref = fill([](auto& r) { r.referringCode = 5; });
    // An unknown code loses only its text; the number is still exported.
    EXPECT_EQ(ref.s32_PhysicianRef, "");
    EXPECT_EQ(ref.l_PhysicianRefCode, 5);
    EXPECT_EQ(fill([](auto& r) { r.referringCode = 2; }).s32_PhysicianRef, "SECOND");

    // The organ program's values, asked once per pair.
    const DicomAttributeRecord organ = fill([](auto&) {});
    EXPECT_EQ(organ.s1_FocalSpotType, "S");
    EXPECT_EQ(organ.s4_AEC, "LC");
    EXPECT_EQ(organ.l_CollShutterHeight, 43);
}

TEST_F(AttributeRecord, ReadingFieldsComeFromTheResultFileBeforeTheRecord) {
    examstore::ExamRecord& e = st.Add("20040517", [](auto& r) {
        r.analysisResult = 7;
        r.physicianCode = 1000;
        r.finalDiagCode = 2;
        r.diagDate = "17052004";
        r.diagTime = "1015";
    });
    DicomAttributeRecord r = Fill(e);
    // No result file exists yet, so the second reading is marked absent by -1 and "!?", while the
    // final diagnosis, date and time fall back to the record.
    EXPECT_EQ(r.l_DiagnosisTypeOfPhys2Code, -1);
    EXPECT_EQ(r.s16_DiagnosisTypeOfPhys2, "");
    EXPECT_EQ(r.l_PhysicianRead2Code, 0);
    EXPECT_EQ(r.s32_PhysicianRead2, "!?");
    EXPECT_EQ(r.s32_FinalDiagnosis, "SECOND");
    EXPECT_EQ(r.d_FinalDatePhysicialRead, (ExportDate{2004, 5, 17}));
    EXPECT_EQ(r.s16_FinalTimePhysicialRead, "10:15:00.00");
    EXPECT_EQ(r.s16_DiagnosisTypeOfPhys1, "NOT DESCRIBED");

    // Result, physician, diagnosis, date and time all differ from the record's, so the checks
    // below can pass only when the file's values win.
    examstore::AnalysisResult file;
    file.result = 2;
    file.physicianCode = 1;
    file.finalDiagCode = 1;
    file.diagDate = "01062004";
    file.diagTime = "0800";
    ASSERT_TRUE(datacard::WriteAnalysisResultFile(st.ctx, e.ExamId, file));
    r = Fill(e);
    EXPECT_EQ(r.l_DiagnosisTypeOfPhys2Code, 2);
    EXPECT_EQ(r.s16_FinaDiagnosisType, "NORM");
    EXPECT_EQ(r.s32_FinalPhysicianRead, "FIRST");
    EXPECT_EQ(r.s32_FinalDiagnosis, "FIRST");
    EXPECT_EQ(r.d_FinalDatePhysicialRead, (ExportDate{2004, 6, 1}));
}

TEST_F(AttributeRecord, DicomTextsAreReadOnceAndTheIssuerIsCut) {
    st.Setting("DICOM", "InstitutionName", "City Hospital Nr. 12");
    const DicomAttributeRecord r = Fill(st.Add("20040517"));
    // The name is upper-cased and cut to 16 characters, which ends it just before the full stop.
    // The institution field below keeps the full name in its own case.
    EXPECT_EQ(r.s16_PatientIDIssuer, "CITY HOSPITAL NR");
    EXPECT_EQ(r.s32_InstitutionName, "City Hospital Nr. 12");
    EXPECT_EQ(r.s16_Manufacturer, "Vesmar Co");

    // A missing name is written back empty and the record still names "Hospital".
    ExportStation fresh;
    printing::AttributeSources s = printing::SourcesForExport(fresh.Book());
    DicomAttributeRecord f;
    printing::FillDicomRecord(s, fresh.Add("20040517"), f);
    EXPECT_EQ(f.s32_InstitutionName, "Hospital");
    // The fallback name serves the institution field only; the issuer stays empty.
    EXPECT_EQ(f.s16_PatientIDIssuer, "");
    // Filling the record has a side effect on the ini file: the absent key now exists there.
    EXPECT_TRUE(platform::ProfileKeyExists(fresh.ctx.MainIniPath, "DICOM", "InstitutionName", fresh.ctx.codePage));
}

}  // namespace
}  // namespace printing_test
