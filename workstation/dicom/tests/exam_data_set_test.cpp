// The examination half of the data sets, as a DICOM file of CreateDICOM_File shows it to
// dcmdump: names, dates, the Patient ID and Study UID made once and kept, laterality,
// exposure, dose and character sets; every file valid for dciodvfy.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "dicom_station.h"
#include "core/control_text.h"
#include "platform/dicom/uid.h"
#include "workstation/dicom/exam_identity.h"

namespace dicom_test {
namespace {

// One case of the table: what to alter before the export and which elements to look at afterwards.
// Elements not listed are not compared, though the whole file is still validated.
struct Row {
    const char* what;
    // Runs after AddExam and before the export, on a station of its own. It may be empty, as for
    // the plain record.
    std::function<void(DicomStation&, examstore::ExamRecord&)> change;
    std::map<std::string, std::string> expected;  // tag → dcmdump's value; "-" for absent
};

// Keeps an element that is absent ("-") apart from one that is present with an empty value ("");
// several rows depend on that difference.
std::string Dumped(const testkit::DicomDump& d, const std::string& tag) { return d.Has(tag) ? d.Value(tag) : "-"; }

TEST(ExamDataSet, ATableOfExaminationsAsAnIndependentReaderSeesThem) {
    // In the plain record 12.5 mAs appears as 12 in the whole-number element, with the tie going
    // to even, and as 12500 in the one a thousand times finer. The instance number is the last
    // eight digits of the examination id.
    const Row rows[] = {
        {"plain record",
         {},
         {{"0008,0005", "ISO_IR 100"}, {"0010,0010", "Petrov^Ivan^Ilyich"}, {"0010,0020", "D_00050742"},
          {"0010,0030", "19700307"}, {"0010,0040", "M"}, {"0008,0020", "20250308"}, {"0008,0030", "141000.000000"},
          {"0020,0013", "14100000"}, {"0008,0023", "20250308"}, {"0008,0033", "141007.120000"},
          {"0008,1060", "Smith"}, {"0008,0090", "Surgery"}, {"0008,1070", "Jones"}, {"0018,0015", "CHEST"},
          {"0018,5101", "FRONTAL"}, {"0008,0070", "QUORVEL"}, {"0008,1010", "Mox"}, {"0018,1000", "001"},
          {"0018,1020", "Tarvix v.1.0"}, {"0018,0060", "80"}, {"0018,1152", "12"}, {"0018,1153", "12500"},
          {"0018,115e", "12.5"}, {"0020,0060", "-"}, {"0020,0011", "0"}}},
        {"name order by SortField",
         [](DicomStation& s, examstore::ExamRecord&) {
             // The two keys choose which name part comes first and second: 1 is the surname, 2 the
             // first name.
             s.Set("DICOM", "SortField1", "2");
             s.Set("DICOM", "SortField2", "1");
         },
         {{"0010,0010", "Ivan^Petrov^Ilyich"}}},
        {"surname only keeps one ^",
         [](DicomStation&, examstore::ExamRecord& r) { r.firstName = r.secondName = ""; },
         {{"0010,0010", "Petrov^"}}},
        {"birth year blank, month blank",
         [](DicomStation&, examstore::ExamRecord& r) { r.birthYear = "    "; },
         {{"0010,0030", ""}}},
        {"birth month blank",
         [](DicomStation&, examstore::ExamRecord& r) { r.birthMonth = "  "; },
         {{"0010,0030", "19700107"}}},
        {"stored case-history number",
         [](DicomStation&, examstore::ExamRecord& r) { r.historyNumber = "A-1234"; },
         {{"0010,0020", "A-1234"}}},
        {"caption ending R, mAs without tenths",
         [](DicomStation&, examstore::ExamRecord& r) {
             // The catalogue caption of organ 22 ends in a blank and R, which gives the
             // laterality, while HAND comes from the English caption file.
             r.organNumber = 22;
             // Without tenths the same 125 means whole mAs, so the finer element becomes 125000.
             r.masTenths = 0;
         },
         {{"0020,0060", "R"}, {"0018,0015", "HAND"}, {"0018,1152", "125"}, {"0018,1153", "125000"}}},
        {"dose as a whole number",
         [](DicomStation& s, examstore::ExamRecord&) { s.Set("DICOM", "IntegerValue", "1"); },
         {{"0018,115e", "12"}}},
        {"no dose text",
         [](DicomStation&, examstore::ExamRecord& r) { r.doseText = "      "; },
         {{"0018,115e", "-"}, {"0018,1152", "12"}}},
        {"NoWriteDose",
         [](DicomStation& s, examstore::ExamRecord&) { s.Set("DICOM", "NoWriteDose", "1"); },
         {{"0018,0060", "-"}, {"0018,1152", "-"}, {"0018,1153", "-"}, {"0018,115e", "-"}}},
        {"ISO_IR 192 is used, Cyrillic names kept",
         [](DicomStation& s, examstore::ExamRecord& r) {
             // ISO_IR 192 is UTF-8, which can hold the Cyrillic surname next to the Latin names.
             s.Set("DICOM", "StorageCSUCharacterSet", "ISO_IR 192");
             r.surname = "Петров";
         },
         {{"0008,0005", "ISO_IR 192"}, {"0010,0010", "Петров^Ivan^Ilyich"}}},
        {"ISO_IR 6 is too short: the language's set",
         [](DicomStation& s, examstore::ExamRecord& r) {
             // The setting is passed over and the English station's Latin set is used, which can
             // hold the ü.
             s.Set("DICOM", "StorageCSUCharacterSet", "ISO_IR 6");
             r.surname = "Müller";
         },
         {{"0008,0005", "ISO_IR 100"}, {"0010,0010", "Müller^Ivan^Ilyich"}}},
        {"Cyrillic in a Latin set becomes ?",
         [](DicomStation&, examstore::ExamRecord& r) { r.surname = "Петров"; },
         {{"0010,0010", "??????^Ivan^Ilyich"}}},
        {"dictionary entries \"!?\" (none chosen) go out empty",
         [](DicomStation& s, examstore::ExamRecord& r) {
             // Codes of 0 pick entry 0 of each list. The placeholder text must not reach the file,
             // but the elements are still written, empty.
             for (auto* list : {&s.store.PhysList, &s.store.DepInList, &s.store.LabList}) (*list)[0].text = "!?";
             r.physicianCode = r.referringCode = r.radiographerCode = 0;
         },
         {{"0008,1060", ""}, {"0008,0090", ""}, {"0008,1070", ""}}},
        {"image without a stored window: the default window",
         [](DicomStation& s, examstore::ExamRecord& r) { s.WriteImage(r.ExamId, 0, 0, 5400, 1); },
         {{"0028,1051", "15000"}, {"0028,1050", "8500"}}},
        {"stored window high below low: the default window",
         [](DicomStation& s, examstore::ExamRecord& r) { s.WriteImage(r.ExamId, 3000, 2000, 5400, 1); },
         {{"0028,1051", "15000"}, {"0028,1050", "8500"}}},
        {"diagnosis date and time",
         [](DicomStation&, examstore::ExamRecord& r) {
             // Day, month, year turn into year, month, day; a time without seconds is filled up
             // with zeros.
             r.diagDate = "09032025";
             r.diagTime = "1130";
         },
         {{"0032,0034", "20250309"}, {"0032,0035", "113000.000000"}}},
    };
    // A new station for each row, so neither settings nor identifiers stored in a record carry
    // over to the next.
    for (const Row& row : rows) {
        DicomStation s;
        const int i = s.AddExam("0012025030814100000");
        if (row.change) row.change(s, s.Exam(i));
        const fs::path file = s.dir / "out.dcm";
        ASSERT_EQ(s.files.CreateDICOM_File(file.string(), i), 1) << row.what;
        // Values are read converted to UTF-8 so that they compare with the literals above; the
        // declared character set has to come from the second, unconverted dump.
        const auto dump = testkit::DumpDicom(file.string(), {"+U8"});
        const auto declared = testkit::DumpDicom(file.string());  // +U8 declares UTF-8 instead
        for (const auto& [tag, value] : row.expected)
            EXPECT_EQ(Dumped(tag == "0008,0005" ? declared : dump, tag), value) << row.what << " " << tag;
        EXPECT_EQ(testkit::DicomValidationErrors(file.string()), std::vector<std::string>{}) << row.what;
    }
}

TEST(ExamDataSet, PatientIdAndStudyUidAreMadeOnceKeptAndReplacedWhenNoUid) {
    // Follows one record through several exports, since the identifiers made for the first file
    // are stored in it and must serve the later ones.
    DicomStation s;
    const int i = s.AddExam("0012025030814100000");
    const fs::path a = s.dir / "a.dcm", b = s.dir / "b.dcm";
    ASSERT_EQ(s.files.CreateDICOM_File(a.string(), i), 1);
    EXPECT_EQ(s.Exam(i).historyNumber, "D_00050742");
    const std::string uid = s.Exam(i).studyInstanceUid;
    EXPECT_EQ(uid, platform::dicom::UidFromName("0012025030814100000"));
    // The clock moves to 10:08:43, so a Patient ID made anew would read D_00050843 and the
    // comparison below would fail.
    s.clock.AdvanceMs(61000);  // another minute and second: the kept values still hold
    ASSERT_EQ(s.files.CreateDICOM_File(b.string(), i), 1);
    const auto da = testkit::DumpDicom(a.string()), db = testkit::DumpDicom(b.string());
    for (const char* tag : {"0010,0020", "0020,000d", "0020,000e"}) EXPECT_EQ(da.Value(tag), db.Value(tag)) << tag;
    // The series UID is the study UID with ".0" added.
    EXPECT_EQ(db.Value("0020,000e"), uid + ".0");
    EXPECT_NE(da.Value("0008,0018"), db.Value("0008,0018"));  // two files, two instances

    // A stored UID that is no UID text is replaced; with a root, the root's form.
    s.Exam(i).studyInstanceUid = "12a.3";
    s.Set("DICOM", "UIDRoot", "1.2.826.0.1.3680043.10.7");
    ASSERT_EQ(s.files.CreateDICOM_File(a.string(), i), 1);
    // After the root and ".10." comes station 001 without its leading zeros, then the examination
    // id from the two-digit year on.
    EXPECT_EQ(s.Exam(i).studyInstanceUid, "1.2.826.0.1.3680043.10.7.10.1.25030814100000");
    EXPECT_EQ(testkit::DumpDicom(a.string()).Value("0020,000d"), s.Exam(i).studyInstanceUid);
    // A worklist's UID is used unchanged.
    s.Exam(i).studyInstanceUid = "1.2.3.4";
    ASSERT_EQ(s.files.CreateDICOM_File(a.string(), i), 1);
    EXPECT_EQ(testkit::DumpDicom(a.string()).Value("0020,000e"), "1.2.3.4.0");
}

// Two digits with a leading zero, 7 as "07"; meant for 0 to 99 only.
std::string Two(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

TEST(ExamDataSet, UidsUnderARootTellEveryExaminationApartAndStayItsOwn) {
    DicomStation s;
    s.Set("DICOM", "UIDRoot", "1.2.643.5.1.13.3");
    std::set<std::string> studies;
    // 100 examinations of one second, each UID made twice at other moments.
    for (int cc = 0; cc < 100; ++cc) {
        // A blank record holds no study UID, so the call below has to make one. The ids differ
        // only in their last two digits.
        examstore::ExamRecord r = examstore::BlankExamRecord();
        r.ExamId = "00120261229101500" + Two(cc);
        const std::string uid = dicom::EnsureStudyUid(s.ctx, r, {2026, 12, 29, 10, 15, 0, 0});
        EXPECT_TRUE(uid.starts_with("1.2.643.5.1.13.3.10.1.")) << uid;
        EXPECT_TRUE(platform::dicom::IsValidUid(uid)) << uid;
        EXPECT_TRUE(platform::dicom::IsValidUid(dicom::SeriesUidOf(uid, r.ExamId))) << uid;
        EXPECT_EQ(core::TrimAtControl(r.studyInstanceUid), uid);
        // A second blank record with the same id and a different time: equal results show that the
        // UID comes from the id and not from the clock or a stored value.
        examstore::ExamRecord again = examstore::BlankExamRecord();
        again.ExamId = r.ExamId;
        EXPECT_EQ(dicom::EnsureStudyUid(s.ctx, again, {2027, 1, 2, 3, 4, 5, 0}), uid);
        studies.insert(uid);
    }
    // A repeated UID would leave fewer than 100 entries in the set.
    EXPECT_EQ(studies.size(), 100u);
    EXPECT_TRUE(s.boxes.shown().empty());
}

TEST(ExamDataSet, ARootThatCannotCarryTheUidsIsRefusedWithAMessage) {
    // For the 43-character root even a one-digit station code makes a study UID of 43 + 4 + 1 + 1
    // + 14 = 63 characters, and the series form with ".0" reaches 65, one past the limit of 64.
    const char* roots[] = {
        "1.2.826.0.1.3680043.10.001",                // a component with leading zeros
        "1.2.x.4", "1..2", ".1.2", "1.2.",           // not a dotted number
        "1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.1717",  // 43 characters: no room for the rest
    };
    for (const char* root : roots) {
        // A new station for each root, because the message count below must start from zero.
        DicomStation s;
        s.Set("DICOM", "UIDRoot", root);
        examstore::ExamRecord r = examstore::BlankExamRecord();
        r.ExamId = "0012026122910150042";
        // A refused root gives the same UID as having no root at all, one made from the
        // examination id.
        EXPECT_EQ(dicom::EnsureStudyUid(s.ctx, r, {}), platform::dicom::UidFromName(r.ExamId)) << root;
        // Clearing the stored UID makes the next call build one again and meet the refused root a
        // second time; there must still be one box only.
        r.studyInstanceUid.clear();
        dicom::EnsureStudyUid(s.ctx, r, {});
        ASSERT_EQ(s.boxes.shown().size(), 1u) << root;  // told once
        EXPECT_NE(s.boxes.shown()[0].text.find(std::string("'") + root + "' is refused"), std::string::npos)
            << s.boxes.shown()[0].text;
        EXPECT_NE(testkit::ReadBytes(s.App() / "Error" / "DICOMStore.Log").find(root), std::string::npos) << root;
    }
    // 40 characters still leave room for a station code of three digits.
    DicomStation s;
    s.Set("DICOM", "UIDRoot", "1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.1");
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.ExamId = "9992026122910150042";
    const std::string uid = dicom::EnsureStudyUid(s.ctx, r, {});
    // 40 for the root, 4 for ".10.", 3 for the station, a dot and 14 digits make 62; ".0" for the
    // series then reaches exactly 64, the longest UID that DICOM allows.
    EXPECT_EQ(uid.size(), 62u);
    EXPECT_TRUE(s.boxes.shown().empty());
}

}  // namespace
}  // namespace dicom_test
