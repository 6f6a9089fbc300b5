// The DICOM file of an archived examination, read back with dcmdump: settings and their
// write-back, the element texts, the crop against the image library's own pixels, the
// rescaling, the window and the exposure.
#include <gtest/gtest.h>

#include "archive_station.h"
#include "archivewriter/selection/archived_exam_dicom.h"
#include "archivewriter/selection/exam_file_copies.h"
#include "core/transliteration.h"
#include "core/utf8_chars.h"
#include "testkit/run_tool.h"

namespace selection_test {
namespace {

// The examination's date and time stand in the id from the fourth character on: 20250308, then
// 14100712. AddExam's record holds the same moment with the date as day, month, year.
const std::string kId = "1002025030814100712";

// What dcmdump reads back from one file: the element texts, and the pixel samples row by row, so
// row r, column c is samples[r * columns + c].
struct Written {
    testkit::DicomDump dump;
    int rows = 0, columns = 0;
    std::vector<std::uint16_t> samples;
};

// Runs dcmdump twice, once for the element texts in UTF-8 and once with +W, which puts the pixel
// data into a raw file of its own.
Written Read(const fs::path& file) {
    Written w;
    w.dump = testkit::DumpDicom(file.string(), {"+U8"});
    w.rows = std::atoi(w.dump.Value("0028,0010").c_str());
    w.columns = std::atoi(w.dump.Value("0028,0011").c_str());
    const fs::path raw = file.parent_path() / "raw";
    fs::create_directories(raw);
    testkit::RunTool({"dcmdump", "-q", "+W", raw.string(), file.string()});
    for (const auto& e : fs::directory_iterator(raw)) {
        const std::string b = testkit::ReadBytes(e.path());
        // Two bytes make a sample, low byte first; an odd last byte would be ignored.
        for (std::size_t i = 0; i + 1 < b.size(); i += 2)
            w.samples.push_back(std::uint16_t(std::uint8_t(b[i]) | (std::uint8_t(b[i + 1]) << 8)));
        // The raw folder is used again by the next Read of the same station, and a file left there
        // would add its samples to the new ones.
        fs::remove(e.path());
    }
    return w;
}

// Copies the pixels of whatever image the library has open. The tests call it after WriteFor,
// which opens the examination's image and does not reset the library.
std::vector<std::uint16_t> LibraryPixels() {
    std::vector<std::uint8_t> b(2048 * 2048 * 2);
    platform::IxoCopyIxoBits(b, 2048, 2048);
    std::vector<std::uint16_t> s(2048 * 2048);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::uint16_t(b[2 * i] | (b[2 * i + 1] << 8));
    return s;
}

// The image opened as the copy opens it, then the file written.
Written WriteFor(ArchiveStation& s, std::int32_t index = 0) {
    // The index picks a record of s.exams and must be in range. Settings, record changes and image
    // header values have to be in place before this function is called.
    const std::string image = s.ImageOf(s.exams[std::size_t(index)].ExamId).string();
    EXPECT_GE(platform::IxoOpenFile(image, 0), 1);
    s.state.DicomImagePath = image;
    auto env = s.Env();
    selection::ArchivedExamDicom dicom(env);
    const fs::path out = s.dir / "out.dcm";
    dicom.CreateDICOMFile(index, out.string());
    EXPECT_TRUE(fs::exists(out));
    Written w = Read(out);
    // With the old file gone, the existence check above cannot pass on the output of an earlier
    // call.
    fs::remove(out);
    return w;
}

// The settings file has no DICOM keys here, so defaults decide: name fields 1, 2 and 3 give
// surname, first and second name, and the other patient ID takes field 1, the history number.
TEST(ArchivedExamDicom, DefaultsAreWrittenBackAndFillTheElements) {
    ArchiveStation s;
    s.AddExam(kId);
    const Written w = WriteFor(s);
    EXPECT_EQ(w.dump.Value("0010,0010"), "Petrov^Ivan^Ilyich");
    EXPECT_EQ(w.dump.Value("0010,0020"), "H-0712");
    EXPECT_EQ(w.dump.Value("0010,0030"), "19700307");
    EXPECT_EQ(w.dump.Value("0010,0040"), "M");
    // The settings reader drops the trailing blank of a default it does not write.
    EXPECT_EQ(w.dump.Value("0010,1000"), "History ID:H-0712");
    EXPECT_EQ(w.dump.Value("0010,4000"), "Alerts:Pacemaker");
    // The record's 08032025 is turned round to year, month, day. The study time below keeps just
    // the hour of 14100712, while the acquisition time further down keeps six digits.
    EXPECT_EQ(w.dump.Value("0008,0020"), "20250308");
    EXPECT_EQ(w.dump.Value("0008,0030"), "14");
    EXPECT_EQ(w.dump.Value("0008,1048"), "Smith");
    // Without a StudyIDGS_Field key the study ID is the first 14 characters of the id, here
    // 10020250308141.
    EXPECT_EQ(w.dump.Value("0020,0010"), kId.substr(0, 14));
    EXPECT_EQ(w.dump.Value("0008,1070"), "Jones");
    EXPECT_EQ(w.dump.Value("0020,0011"), "1");
    // Code strings: upper case, as the writer keeps them.
    EXPECT_EQ(w.dump.Value("0018,0015"), "CHEST");
    EXPECT_EQ(w.dump.Value("0018,5101"), "FRONTAL");
    EXPECT_EQ(w.dump.Value("0008,1050"), "Smith");
    EXPECT_EQ(w.dump.Value("0008,0070"), "QUORVEL");
    EXPECT_EQ(w.dump.Value("0008,1010"), "Mox");
    EXPECT_EQ(w.dump.Value("0008,1090"), "Mox-001");
    EXPECT_EQ(w.dump.Value("0018,1020"), "1.0");
    EXPECT_EQ(w.dump.Value("0018,1050"), "2.8");
    // Elements 6 and 7 of the image module are the acquisition's date and time.
    EXPECT_EQ(w.dump.Value("0008,0022"), "20250308");
    EXPECT_EQ(w.dump.Value("0008,0032"), "141007");
    EXPECT_EQ(w.dump.Value("0018,0060"), "80");
    // UIDs the workstation's files of this examination carry too: 2.25 from the ExamId.
    EXPECT_EQ(w.dump.Value("0020,000d").rfind("2.25.", 0), 0u);
    // A missing key with a default is not added; one with an empty default is.
    for (const char* key : {"SortField1", "SortField2", "SortField3", "OtherPatientID_Text", "OtherPatientID_Field",
                            "PatientCommentsP_Text", "PatientCommentsP_Field", "StationName", "ManufacturersModelName",
                            "SpatialResolution", "StudyIDGS_Field"})
        EXPECT_EQ(s.Get("DICOM", key), "<missing>") << key;
    // Get answers "<missing>" for an absent key, so an empty text means that the key is now in the
    // file.
    EXPECT_EQ(s.Get("DICOM", "InstitutionName"), "");
}

// A key that is present but empty is treated differently from an absent one: its default is
// written into the file. The element then has a blank after the colon, "History ID: H-0712",
// though Get returns the key's text without that blank.
TEST(ArchivedExamDicom, EmptyKeysGetTheirDefaultsWrittenBack) {
    ArchiveStation s;
    const std::vector<std::pair<const char*, const char*>> defaults{
        {"SortField1", "1"}, {"SortField2", "2"}, {"SortField3", "3"}, {"OtherPatientID_Text", "History ID:"},
        {"OtherPatientID_Field", "1"}, {"PatientCommentsP_Text", "Alerts:"}, {"PatientCommentsP_Field", "6"},
        {"InstitutionName", ""}, {"StationName", "Mox"}, {"ManufacturersModelName", "Mox-001"},
        {"SpatialResolution", "2.8"}};
    for (const auto& [key, value] : defaults) s.Set("DICOM", key, "");
    // Has to follow the loop, which would otherwise empty this key again.
    s.Set("DICOM", "SortField2", "x");  // not a number: the default, written back
    s.AddExam(kId);
    const Written w = WriteFor(s);
    EXPECT_EQ(w.dump.Value("0010,0010"), "Petrov^Ivan^Ilyich");
    EXPECT_EQ(w.dump.Value("0010,1000"), "History ID: H-0712");
    EXPECT_EQ(w.dump.Value("0010,4000"), "Alerts: Pacemaker");
    EXPECT_EQ(w.dump.Value("0008,1010"), "Mox");
    for (const auto& [key, value] : defaults) EXPECT_EQ(s.Get("DICOM", key), value) << key;
    // This key was neither set here nor given a default, so it must stay absent.
    EXPECT_EQ(s.Get("DICOM", "StudyIDGS_Field"), "<missing>");
}

TEST(ArchivedExamDicom, SettingsChooseTheElementTexts) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::string>> keys;
        // Edits the record in s.exams after its files are written; null leaves it as AddExam made
        // it. The ExamId must stay, since the image is found by it.
        std::function<void(examstore::ExamRecord&)> change;
        const char* tag;
        std::string expected;
    };
    // Text and field value are joined with nothing between them: "Card" and H-0712 give
    // CardH-0712. A third name field of 7 yields the second name, just as the default 3 does. The
    // physician list ends at index 1, so code 2 gives an empty name. Sex 1 becomes F and 0 becomes
    // O; AddExam's 2 is M.
    const std::vector<Case> cases{
        {"name order 2, 1, 7", {{"SortField1", "2"}, {"SortField2", "1"}, {"SortField3", "7"}}, nullptr, "0010,0010",
         "Ivan^Petrov^Ilyich"},
        {"the other ID's text alone is trimmed", {}, [](auto& r) { r.historyNumber = ""; }, "0010,1000", "History ID:"},
        {"study ID from field 3", {{"StudyIDGS_Field", "3"}}, [](auto& r) { r.department = " Ortho "; }, "0020,0010",
         "Ortho"},
        {"field out of range gives an empty text", {{"PatientCommentsP_Field", "15"}}, nullptr, "0010,4000",
         "Alerts:"},
        {"field 2: the referring institution's name", {{"OtherPatientID_Field", "2"}}, nullptr, "0010,1000",
         "History ID:Surgery"},
        {"a text of the settings", {{"OtherPatientID_Text", "Card"}}, nullptr, "0010,1000", "CardH-0712"},
        {"a code beyond the list gives an empty name", {}, [](auto& r) { r.physicianCode = 2; }, "0008,1048", ""},
        {"the study UID the record holds", {}, [](auto& r) { r.studyInstanceUid = "1.2.840.99.7"; }, "0020,000d",
         "1.2.840.99.7"},
        {"sex byte 1", {}, [](auto& r) { r.sex = 1; }, "0010,0040", "F"},
        {"sex byte 0", {}, [](auto& r) { r.sex = 0; }, "0010,0040", "O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new station, so keys set for one case cannot reach the next.
        ArchiveStation s;
        for (const auto& [k, v] : c.keys) s.Set("DICOM", k, v);
        examstore::ExamRecord& r = s.AddExam(kId);
        if (c.change) c.change(r);
        EXPECT_EQ(WriteFor(s).dump.Value(c.tag), c.expected);
    }
}

// Both spellings of the Russian code must give the same manufacturer, which differs from the one
// for "Eng".
TEST(ArchivedExamDicom, ManufacturerByLanguage) {
    for (const auto& [lang, expected] : std::vector<std::pair<std::string, std::string>>{
             {"rus", "VESMAR"}, {"Rus", "VESMAR"}, {"Eng", "QUORVEL"}}) {
        ArchiveStation s(lang);
        s.AddExam(kId);
        EXPECT_EQ(WriteFor(s).dump.Value("0008,0070"), expected) << lang;
    }
}

TEST(ArchivedExamDicom, DefaultCropPixelForPixelAgainstTheLibrary) {
    ArchiveStation s;
    // With viewer 1 the file holds the stored pixel values, so they can be compared directly; with
    // 0 they would be rescaled.
    s.settings.DICOMViewer = 1;
    s.AddExam(kId, false, 7);
    const Written w = WriteFor(s);
    ASSERT_EQ(w.rows, 1984);
    ASSERT_EQ(w.columns, 2008);
    const std::vector<std::uint16_t> image = LibraryPixels();
    // Must stop the test on a wrong size, since the loop below indexes samples without a check of
    // its own.
    ASSERT_EQ(w.samples.size(), std::size_t(1984) * 2008);
    // Differences are counted and reported once; a shifted crop could otherwise print millions of
    // failures. Sample (r, c) belongs to image row 32 + r and column 20 + c.
    std::size_t wrong = 0;
    for (int r = 0; r < 1984; ++r)
        for (int c = 0; c < 2008; ++c)
            if (w.samples[std::size_t(r) * 2008 + c] != image[std::size_t(32 + r) * 2048 + 20 + c]) ++wrong;
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(w.dump.Value("0028,0101"), "16");
    EXPECT_EQ(w.dump.Value("0028,0102"), "15");
}

// Blinds are left, top, right and bottom in units of two pixels. For 100, 200, 301, 700 the crop
// starts at column 200, row 400, with (700 - 200) * 2 = 1000 rows and (301 - 100) * 2 = 402
// columns, raised to 404. In the second case (1013 - 10) * 2 = 2006 columns become 2008. When one
// direction has nothing left, all four values fall back to the defaults.
TEST(ArchivedExamDicom, BlindLimits) {
    struct Case {
        std::int32_t b1, b2, b3, b4;
        selection::ArchiveCrop expected;
    };
    const std::vector<Case> cases{
        {0, 0, 0, 0, {20, 32, 1984, 2008}},           // no values: the defaults
        {5, 16, 1013, 1020, {20, 32, 1984, 2008}},    // 5 taken as 10, 1020 as 1008
        {100, 200, 301, 700, {200, 400, 1000, 404}},  // 402 columns rounded up to 404
        {600, 16, 400, 1008, {20, 32, 1984, 2008}},   // no width left: the defaults
        {10, 900, 1013, 500, {20, 32, 1984, 2008}},   // no height left: the defaults
    };
    for (const Case& c : cases) {
        const selection::ArchiveCrop a = selection::ArchiveCropOf(c.b1, c.b2, c.b3, c.b4);
        EXPECT_EQ(a.left, c.expected.left) << c.b1;
        EXPECT_EQ(a.top, c.expected.top) << c.b2;
        EXPECT_EQ(a.rows, c.expected.rows) << c.b4;
        EXPECT_EQ(a.columns, c.expected.columns) << c.b3;
    }
}

TEST(ArchivedExamDicom, BlindsFromTheImageHeader) {
    ArchiveStation s;
    s.settings.DICOMViewer = 1;
    s.AddExam(kId);
    const std::string image = s.ImageOf(kId).string();
    // The blinds are stored in the image file itself, so they must be set before WriteFor opens
    // it. The numbers are those of the third case in BlindLimits.
    for (const auto& [key, v] : std::vector<std::pair<const char*, int>>{
             {"Blind1", 100}, {"Blind2", 200}, {"Blind3", 301}, {"Blind4", 700}})
        ASSERT_EQ(platform::IxoSetDword(image, "Blinds", key, v), 1);
    const Written w = WriteFor(s);
    EXPECT_EQ(w.rows, 1000);
    EXPECT_EQ(w.columns, 404);
    const std::vector<std::uint16_t> pixels = LibraryPixels();
    EXPECT_EQ(w.samples[0], pixels[std::size_t(400) * 2048 + 200]);
    // The last sample: row 400 + 999 = 1399 and column 200 + 403 = 603. Together with the first
    // sample it fixes both corners of the crop.
    EXPECT_EQ(w.samples[std::size_t(999) * 404 + 403], pixels[std::size_t(1399) * 2048 + 603]);
}

TEST(ArchivedExamDicom, RescaledPixels) {
    // value × 32768 / high, halves to even, at most 65000.
    std::vector<std::uint8_t> image(2048 * 2048 * 2, 0);
    const std::uint16_t values[] = {16384, 32768, 3, 5, 65535};
    // The five values go to row 32, columns 20 to 24, where the default crop begins, so they come
    // out as the first five samples of the block.
    for (int k = 0; k < 5; ++k) {
        image[std::size_t(32 * 2048 + 20 + k) * 2] = std::uint8_t(values[k] & 0xFF);
        image[std::size_t(32 * 2048 + 20 + k) * 2 + 1] = std::uint8_t(values[k] >> 8);
    }
    const selection::ArchiveCrop crop = selection::ArchiveCropOf(0, 0, 0, 0);
    struct Case {
        std::int32_t high;
        std::uint16_t expected[5];
    };
    // With high 65536 the value 65535 becomes 32767.5 and goes to the even 32768. With high 16384
    // values double, and 32768 would give 65536, which is held at 65000.
    const std::vector<Case> cases{
        {32768, {16384, 32768, 3, 5, 65000}},
        {65536, {8192, 16384, 2, 2, 32768}},  // 1.5 → 2 and 2.5 → 2
        {16384, {32768, 65000, 6, 10, 65000}},
    };
    // One block serves all the cases, so each call has to replace the contents of the one before.
    std::vector<std::uint8_t> block;
    for (const Case& c : cases) {
        selection::ArchivePixelBlock(image, crop, false, c.high, block);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(block[2 * k] | (block[2 * k + 1] << 8), c.expected[k]) << c.high << " " << k;
    }
}

TEST(ArchivedExamDicom, WindowAndExposure) {
    struct Case {
        const char* what;
        // A tenths value of 1 means that mas counts tenths; with 0 it counts whole units.
        std::int32_t viewer, low, high, mas, tenths;
        const char *width, *center, *exposure, *microAs;
        std::uint16_t pixelOf16384;
    };
    // Stored values keep the image's own window: 4001 - 1000 = 3001 wide, centre 5001 / 2 =
    // 2500.5. Rescaled files have the fixed window 65000 and 32500. Exposure is rounded to a whole
    // number, 12.5 to 12 and 0.7 to 1, while the finer element keeps 12500 and 700. For the pixel,
    // 16384 * 32768 / 16384 = 32768.
    const std::vector<Case> cases{
        {"stored values, odd sum", 1, 1000, 4001, 125, 1, "3001", "2500.5", "12", "12500", 16384},
        {"stored values, even sum", 1, 1000, 4000, 7, 1, "3000", "2500", "1", "700", 16384},
        {"rescaled: a window high of 8 counts as 32768", 0, 0, 8, 40, 0, "65000", "32500", "40", "40000", 16384},
        {"rescaled by high 16384", 0, 0, 16384, 40, 0, "65000", "32500", "40", "40000", 32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveStation s;
        s.settings.DICOMViewer = c.viewer;
        examstore::ExamRecord& r = s.AddExam(kId);
        r.mas = c.mas;
        r.masTenths = c.tenths;
        // Replaces the image from AddExam with one that has this case's window. It writes new
        // pixels too, so the single pixel can be changed only afterwards.
        s.WriteImage(kId, 1, c.low, c.high);
        // A pixel of 16384 inside the crop, to see the rescaling in the file.
        platform::ixo::IxoImage img;
        platform::ixo::Error err;
        ASSERT_TRUE(platform::ixo::ReadIxoFile(s.ImageOf(kId), true, img, err));
        img.pixels[std::size_t(32) * 2048 + 20] = 16384;
        // Writing back the header that was read keeps the window values set by WriteImage.
        ASSERT_TRUE(platform::ixo::WriteIxoFile(s.ImageOf(kId), img.header, img.pixels, false, err));
        const Written w = WriteFor(s);
        EXPECT_EQ(w.dump.Value("0028,1051"), c.width);
        EXPECT_EQ(w.dump.Value("0028,1050"), c.center);
        EXPECT_EQ(w.dump.Value("0018,1152"), c.exposure);
        EXPECT_EQ(w.dump.Value("0018,1153"), c.microAs);
        ASSERT_FALSE(w.samples.empty());
        EXPECT_EQ(w.samples[0], c.pixelOf16384);
        EXPECT_EQ(w.dump.Value("0028,0101"), "16");
    }
}

TEST(ArchivedExamDicom, TransliteratedTexts) {
    ArchiveStation s("Rus");
    testkit::WriteBytes(s.App() / "Rus.eng", "[Lang]\r\n000=\xCF P\r\n");  // П as P
    // Has to come after the table is written and before the DICOM file is made.
    core::LoadTransliteration(s.ctx);
    examstore::ExamRecord& r = s.AddExam(kId);
    // The table holds one letter, so the check covers the first character and leaves open what
    // happens to the others. The empty first and second names keep the surname alone in the
    // element.
    r.surname = "Петров";
    r.firstName = "";
    r.secondName = "";
    EXPECT_EQ(WriteFor(s).dump.Value("0010,0010").substr(0, 1), "P");
}

}  // namespace
}  // namespace selection_test

namespace selection_test {
namespace {

// A record made in memory holds its Cyrillic texts shorter than their fields: the text blocks
// that run on through the fields after them and the report's columns keep each field at its
// width in characters, so what follows stands where the stored record has it.
TEST(ArchivedExamDicom, PaddedFieldsCountCyrillicTextsInCharacters) {
    examstore::ExamRecord r;
    r.anamnesis = "Кашель";
    r.studyInstanceUid = "1.2.3";
    r.occupation = "Инженер";
    r.reserved454 = "X";
    const selection::ArcDictionaries none;
    // Field 8 starts at the anamnesis and runs on into the study UID. Six letters and 122 blanks
    // fill its 128 characters; the letters take 12 bytes in UTF-8, so a width counted in bytes
    // would move the UID forward by six.
    const std::string block = selection::ОтдатьСтрокуПоНомеруПоля(none, 8, r);
    EXPECT_EQ(core::MidChars(block, 0, 6), "Кашель");
    EXPECT_EQ(core::MidChars(block, 6, 122), std::string(122, ' '));
    EXPECT_EQ(core::MidChars(block, 128, 5), "1.2.3");
    // The same for field 12: 7 letters and 57 blanks make 64 characters, and then the next field's
    // X follows.
    const std::string occupation = selection::ОтдатьСтрокуПоНомеруПоля(none, 12, r);
    EXPECT_EQ(occupation, "Инженер" + std::string(57, ' ') + "X");
    // The copy report's surname column stays 30 characters wide for a Cyrillic name too.
    r.imageNumber = "12";
    r.surname = "Петров";
    EXPECT_EQ(selection::CopyReportLine("", "Frame", ":", r, "lost", ""),
              "Frame 12  : Петров" + std::string(24, ' ') + " - lost");
}

}  // namespace
}  // namespace selection_test
