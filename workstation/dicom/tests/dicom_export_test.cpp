// The export of the selected examination, its reduced form and the test file: pixels
// against the image library's own copy of the image, the step log, the settings file and
// the failures; dcmdump and dciodvfy read every file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>

#include "core/file_helpers.h"
#include "dicom_station.h"
#include "platform/sys/ini.h"

namespace dicom_test {
namespace {

using dicom::DisplayValues;

// The samples run row by row and are widened to 16 bits, so tests index them as row * columns +
// column whether the file holds 8 or 16 bits per sample.
struct Exported {
    int rows = 0, columns = 0;
    std::vector<std::uint16_t> samples;
    testkit::DicomDump dump;
};

// The file's pixels as dcmdump writes them out (+W), low byte first.
Exported Read(const fs::path& file) {
    Exported e;
    e.dump = testkit::DumpDicom(file.string(), {"+U8"});
    e.rows = std::atoi(e.dump.Value("0028,0010").c_str());
    e.columns = std::atoi(e.dump.Value("0028,0011").c_str());
    // The raw folder lies beside the file and may already exist from an earlier call. Each raw
    // file is removed once read; otherwise a second Read in the same folder would append the old
    // samples to the new ones.
    const fs::path raw = file.parent_path() / "raw";
    fs::create_directories(raw);
    testkit::RunTool({"dcmdump", "-q", "+W", raw.string(), file.string()});
    for (const auto& entry : fs::directory_iterator(raw)) {
        const std::string bytes = testkit::ReadBytes(entry.path());
        const bool eight = e.dump.Value("0028,0100") == "8";
        // A 16-bit sample takes two bytes, so 0x34 0x12 becomes 0x1234. The casts to an unsigned
        // byte keep a char above 0x7F from being sign-extended into the high byte.
        for (std::size_t i = 0; i < bytes.size(); i += eight ? 1 : 2)
            e.samples.push_back(eight ? std::uint8_t(bytes[i])
                                      : std::uint16_t(std::uint8_t(bytes[i]) | (std::uint8_t(bytes[i + 1]) << 8)));
        fs::remove(entry.path());
    }
    return e;
}

// The current image as the library copies it.
std::vector<std::uint16_t> LibraryImage() {
    // Copies whatever image the library has open at the moment, so the wanted file must be open
    // before the call. The buffer holds 2048 * 2048 samples of two bytes.
    std::vector<std::uint8_t> b(2048 * 2048 * 2);
    platform::IxoCopyIxoBits(b, 2048, 2048);
    std::vector<std::uint16_t> s(2048 * 2048);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::uint16_t(b[2 * i] | (b[2 * i + 1] << 8));
    return s;
}

// Stands in for the screen: whether the image is displayed, and with which window, blinds, lookup
// table and small picture.
struct Shown {
    DisplayValues values;
    bool onScreen = true;
};

// The callbacks keep a reference, not a copy. A test may therefore change the values after this
// call, but the Shown object has to live as long as exports are made.
void ShowOnScreen(DicomStation& s, Shown& shown) {
    s.files.env().imageOnScreen = [&shown] { return shown.onScreen; };
    s.files.env().displayValues = [&shown] { return shown.values; };
}

// Outside the scale marks (rows and columns 0 … 9 at the edges).
bool Unmarked(int row, int column) { return row >= 10 && column >= 10; }

TEST(DicomExport, BlindAreaAndRemapAgainstTheLibrarysPixels) {
    // Blinds count in steps of two image pixels. Positions 100 to 201 are 101 steps, which make
    // 202 pixels; the rows stay at 202 while the columns are expected at 204, the next multiple of
    // four.
    struct Case {
        const char* what;
        display::BlindPositions blinds;
        std::int32_t W, L, viewer;
        int rows, columns;
        std::function<std::uint16_t(std::uint16_t)> expected;  // of an unmarked sample inside the image
        const char* width;
        const char* center;
    };
    // The displayed window. Viewer mode leaves the samples alone and writes this window itself:
    // width 12000 - 2000 = 10000, centre 7000.
    const std::int32_t low = 2000, high = 12000;
    // Expected remapping, rounded to nearest with ties to even and clamped to 0 … 65534. With
    // factor 1.5 and offset -2000, sample 2001 gives 1001.5 and so 1002, while 1000 gives -500 and
    // so 0.
    const auto remap = [](float k, float b) {
        return [k, b](std::uint16_t v) {
            return std::uint16_t(std::clamp(std::nearbyint(float(v) * k + b), 0.0f, 65534.0f));
        };
    };
    // Window 15000 at level 8500 spans 1000 to 16000, so k = 15000 / 10000 = 1.5 and the offset is
    // 1000 - 1.5 * 2000 = -2000. Sample 2000 then lands on 1000, 7000 on 8500 and 12000 on 16000.
    // In the case with Level 100000 the factor is 65534 / 12000 without an offset, so 12000 lands
    // on 65534.
    const float k = float(16000 - 1000) / float(high - low);
    const Case cases[] = {
        {"blinds 100 apart, window 15000/8500", {100, 200, 200, 300}, 15000, 8500, 0, 200, 200,
         remap(k, 1000.0f - k * low), "15000", "8500"},
        {"blinds 101 apart round up to 204", {100, 200, 201, 301}, 15000, 8500, 0, 202, 204,
         remap(k, 1000.0f - k * low), "15000", "8500"},
        {"Level 100000 spreads up to DisplayMax", {100, 200, 200, 300}, 15000, 100000, 0, 200, 200,
         remap(65534.0f / float(high), 0.0f), "65534", "32767"},
        {"viewer mode copies", {100, 200, 200, 300}, 15000, 8500, 1, 200, 200, [](std::uint16_t v) { return v; },
         "10000", "7000"},
        {"empty blind area: the whole image", {300, 300, 300, 600}, 15000, 8500, 1, 2048, 2048,
         [](std::uint16_t v) { return v; }, "10000", "7000"},
    };
    for (const Case& c : cases) {
        DicomStation s;
        s.AddExam("0012025030814100000");
        // AddExam ends by pointing the library at another name, so the image that counts as
        // displayed has to be opened again. LibraryImage relies on this as well.
        platform::IxoOpenFile((s.Work() / "IXO" / "0012025030814100000.ixo").string(), 0);
        Shown shown;
        shown.values.window = {low, high, 7000, 5400};
        shown.values.blinds = c.blinds;
        ShowOnScreen(s, shown);
        // Window and Level matter where the viewer mode is 0; the viewer cases expect the
        // displayed window although the same two keys are set.
        s.Set("DICOM", "Window", std::to_string(c.W));
        s.Set("DICOM", "Level", std::to_string(c.L));
        s.files.env().DicomViewerMode = c.viewer;
        const fs::path file = s.dir / "12345.dcm";
        ASSERT_EQ(s.files.CreateDICOMFile(file.string()), 1) << c.what << " " << (s.boxes.shown().empty() ? "" : s.boxes.shown()[0].text);
        const Exported e = Read(file);
        ASSERT_EQ(e.rows, c.rows) << c.what;
        ASSERT_EQ(e.columns, c.columns) << c.what;
        // Guards the indexing in the pixel loop below, which would otherwise read past the end of
        // a short file.
        ASSERT_EQ(e.samples.size(), std::size_t(c.rows) * c.columns) << c.what;
        EXPECT_EQ(e.dump.Value("0028,1051"), c.width) << c.what;
        EXPECT_EQ(e.dump.Value("0028,1050"), c.center) << c.what;
        // The resolution 5400 gives a pixel spacing of 1000 / 5400 = 0.1852.
        EXPECT_EQ(e.dump.Value("0028,0030"), "0.1852\\0.1852") << c.what;
        const std::vector<std::uint16_t> image = LibraryImage();
        const bool whole = c.rows == 2048;
        // One blind step covers two image pixels, hence the doubling. When the whole image is
        // expected, the blinds play no part and the comparison starts at the corner.
        const int left = whole ? 0 : 2 * c.blinds.BlindLeftX, top = whole ? 0 : 2 * c.blinds.BlindTopY;
        // Mismatches are counted rather than reported one by one, since the whole image has over
        // four million samples.
        int wrong = 0;
        for (int y = 0; y < c.rows; ++y)
            for (int x = 0; x < c.columns; ++x) {
                if (!Unmarked(y, x)) continue;
                const std::uint16_t got = e.samples[std::size_t(y) * c.columns + x];
                // A column past the right edge of the image would be expected as 0. The cases here
                // stay inside it: the cut ones end at column 403, the whole image at 2047.
                const std::uint16_t want =
                    left + x < 2048 ? c.expected(image[std::size_t(top + y) * 2048 + std::size_t(left + x)]) : 0;
                wrong += got != want;
            }
        EXPECT_EQ(wrong, 0) << c.what;
        EXPECT_EQ(testkit::DicomValidationErrors(file.string()), std::vector<std::string>{}) << c.what;
    }
}

// Takes a tiny area and a stored resolution of 0, which leaves no pixel spacing to write and packs
// the scale marks as closely as they can be.
TEST(DicomExport, ScaleMarksEveryCentimetreAndNoPlaneWithoutResolution) {
    DicomStation s;
    s.AddExam("0012025030814100000", 1000, 16001, 0);
    s.files.env().DicomViewerMode = 1;
    Shown shown;
    shown.onScreen = false;  // from the selected row's file, with its stored values
    // 20 by 10 blind steps make 40 columns by 20 rows.
    shown.values.blinds = {0, 0, 20, 10};
    ShowOnScreen(s, shown);
    const fs::path file = s.dir / "x.dcm";
    ASSERT_EQ(s.files.CreateDICOMFile(file.string()), 1);
    const Exported e = Read(file);
    ASSERT_EQ(e.columns, 40);
    ASSERT_EQ(e.rows, 20);
    EXPECT_FALSE(e.dump.Has("0028,0030"));
    // Resolution 0: a mark at every pixel step, so the last mark's four columns and rows end
    // each edge: 0 0 white white.
    const auto at = [&](int y, int x) { return e.samples[std::size_t(y) * 40 + x]; };
    // Row 5 lies in the mark strip along the top edge and column 5 in the one along the left edge,
    // so the first four checks read across and the next three read down.
    EXPECT_EQ(at(5, 35), 0);
    EXPECT_EQ(at(5, 36), 0);
    EXPECT_EQ(at(5, 37), 65535);
    EXPECT_EQ(at(5, 38), 65535);
    EXPECT_EQ(at(17, 5), 0);
    EXPECT_EQ(at(18, 5), 65535);
    EXPECT_EQ(at(19, 5), 65535);
    // Width 16001 - 1000 = 15001. The centre is half of 17001; the middle value stored by
    // WriteImage is the whole number 8500, so the .5 shows that the centre is worked out from the
    // two ends.
    EXPECT_EQ(e.dump.Value("0028,1051"), "15001");
    EXPECT_EQ(e.dump.Value("0028,1050"), "8500.5");
}

TEST(DicomExport, ExaminationElementsAndDecisions) {
    DicomStation s("Rus");
    const int i = s.AddExam("0012025030814100000");
    s.Exam(i).organNumber = 22;  // "Кисть R"
    s.files.env().DicomViewerMode = 1;
    const fs::path file = s.dir / "x.dcm";
    ASSERT_EQ(s.files.CreateDICOMFile(file.string()), 1);
    const auto d = testkit::DumpDicom(file.string(), {"+U8"});
    // Dumped without +U8, because that option makes the dump declare UTF-8 in place of the file's
    // own character set.
    EXPECT_EQ(testkit::DumpDicom(file.string()).Value("0008,0005"), "ISO_IR 144");
    EXPECT_EQ(d.Value("0010,0010"), "Petrov^Ivan^Ilyich");
    EXPECT_EQ(d.Value("0010,0020"), "D_00050742");  // the one stored scheme
    // The Patient ID made during the export is also stored in the record, so later exports find it
    // there.
    EXPECT_EQ(s.Exam(i).historyNumber, "D_00050742");
    EXPECT_TRUE(d.Value("0010,1000").starts_with("History ID:")) << d.Value("0010,1000");
    EXPECT_EQ(d.Value("0008,0030"), "141007");
    // The examination's date and time as two-digit year, month, day, hour and minute: 8 March
    // 2025, 14:10.
    EXPECT_EQ(d.Value("0020,0010"), "2503081410");
    EXPECT_EQ(d.Value("0008,0090"), "Surgery");
    EXPECT_EQ(d.Value("0008,1048"), "Smith");
    EXPECT_EQ(d.Value("0020,0060"), "R");
    EXPECT_EQ(d.Value("0008,0070"), "VESMAR");
    EXPECT_EQ(d.Value("0008,1090"), "Tarvix Cam model 5810");
    EXPECT_EQ(d.Value("0020,0020"), "");
    EXPECT_EQ(d.Value("0008,0022"), "20250308");
    // 12.5 rounds to the even 12.
    EXPECT_EQ(d.Value("0018,1152"), "12");  // 125 tenths
    EXPECT_EQ(d.Value("0018,1111"), "110.00");
    // Neither this test nor the station writes the key, so its presence shows that the export put
    // it into the settings file.
    EXPECT_TRUE(platform::ProfileKeyExists(s.Ini(), "DICOM", "InstitutionName", s.ctx.codePage));
    // 135 tenths rounds to the even 14; a second export of the same examination is one study.
    const std::string study = d.Value("0020,000d");
    // Changing the exposure must not change the identity of the study; only the mAs value may
    // differ in the second file.
    s.Exam(i).mas = 135;
    ASSERT_EQ(s.files.CreateDICOMFile(file.string()), 1);
    const auto again = testkit::DumpDicom(file.string());
    EXPECT_EQ(again.Value("0018,1152"), "14");
    EXPECT_EQ(again.Value("0020,000d"), study);
}

// Checks that the log lists the steps in the order they ran, then that a failing step is the last
// thing logged.
TEST(DicomExport, StepLogKeysInOrderAndTheFailingStepLast) {
    DicomStation s;
    s.AddExam("0012025030814100000");
    s.files.env().DicomViewerMode = 0;
    const std::string log = (s.App() / "Error" / "dicom.log").string();
    ASSERT_EQ(s.files.CreateDICOMFile((s.dir / "x.dcm").string()), 1);
    const std::string text = testkit::ReadBytes(log);
    const char* keys[] = {"[2025.03.08 10:07:42]", "FileName=", "OpenDICOM=0", "CreateModule(Patient)=30",
                          "CreateModule(GeneralStudy)=14", "CreateModule(GeneralSeries)=75",
                          "CreateModule(CRSeries)=72", "CreateModule(GeneralEquipment)=9",
                          "CreateModule(GeneralImage)=13", "IxoCopyIxoBits=1",
                          "CreateImage16-0_beg=2044, 2044, 16, 16, 15, 16000", "CreateImage16-0=0",
                          "CreateModule(VOILUT)=62", "CreateModule(CRImage)=71", "CreateModule(CRM_ImagePlane)=63",
                          "CloseDICOM=0"};
    std::size_t at = 0;
    for (const char* key : keys) {
        // Each search starts at the previous hit, so a step logged too early counts as missing. A
        // key that is not found leaves the position alone, and the later keys are still checked
        // from the last good one.
        const std::size_t found = text.find(key, at);
        EXPECT_NE(found, std::string::npos) << key << "\n" << text;
        if (found != std::string::npos) at = found;
    }
    // A target folder that does not exist: OpenDICOM fails, last in the log, nothing written.
    s.boxes.Clear();
    EXPECT_EQ(s.files.CreateDICOMFile((s.dir / "missing" / "x.dcm").string()), -1);
    ASSERT_EQ(s.boxes.shown().size(), 1u);
    EXPECT_EQ(s.boxes.shown()[0].text, "OpenDICOM error!");
    const std::string failed = testkit::ReadBytes(log);
    EXPECT_TRUE(failed.ends_with("OpenDICOM=42\r\n") || failed.ends_with("OpenDICOM=42\n")) << failed;
    // The first export logged CreateModule lines. Finding none now shows that the log starts anew
    // with each export and that the run stopped at the open step.
    EXPECT_EQ(failed.find("CreateModule"), std::string::npos);
}

// The three exports treat the settings file differently: the full export and the test file need it
// to exist, the reduced export also needs it to have content.
TEST(DicomExport, SettingsFileMissingOrEmpty) {
    DicomStation s;
    s.AddExam("0012025030814100000");
    // Replaces the one-line file that the station's constructor wrote.
    testkit::WriteBytes(s.App() / "dicom.ini", "");
    EXPECT_EQ(s.files.CreateDICOMFile((s.dir / "a.dcm").string()), 1);  // an empty one counts
    EXPECT_EQ(s.files.CreateTestDICOMFile(), 1);
    EXPECT_EQ(s.files.CreateDICOMSpecFile((s.dir / "b.dcm").string()), -1);  // not for the reduced file
    ASSERT_FALSE(s.boxes.shown().empty());
    EXPECT_EQ(s.boxes.shown().back().text, "File 'dicom.ini' is not found!");
    fs::remove(s.App() / "dicom.ini");
    // Kept for comparison, to show that an export refused for lack of dicom.ini leaves the log of
    // the earlier run as it was.
    const std::string logBefore = testkit::ReadBytes(s.App() / "Error" / "dicom.log");
    s.boxes.Clear();
    EXPECT_EQ(s.files.CreateDICOMFile((s.dir / "c.dcm").string()), -1);
    EXPECT_EQ(s.boxes.shown().at(0).text, "File 'dicom.ini' is not found!");
    EXPECT_EQ(s.files.CreateTestDICOMFile(), -1);
    EXPECT_FALSE(fs::exists(s.App() / "test.dcm"));
    EXPECT_EQ(testkit::ReadBytes(s.App() / "Error" / "dicom.log"), logBefore);
    EXPECT_EQ(s.boxes.shown().size(), 1u);  // the test file tells nobody
    EXPECT_FALSE(fs::exists(s.dir / "c.dcm"));
}

TEST(DicomExport, MissingOrTruncatedImageGivesAMessageAndNoFile) {
    DicomStation s;
    s.AddExam("0012025030814100000");
    const fs::path ixo = s.Work() / "IXO" / "0012025030814100000.ixo";
    for (const bool truncate : {false, true}) {
        if (truncate) {
            // The first pass removed the image, so it has to be written again before it can be cut
            // to 4096 bytes, too short for its pixels.
            s.WriteImage("0012025030814100000", 1000, 16000, 5400, 1);
            fs::resize_file(ixo, 4096);
        } else {
            fs::remove(ixo);
        }
        s.boxes.Clear();
        EXPECT_EQ(s.files.CreateDICOMFile((s.dir / "a.dcm").string()), -1);
        EXPECT_EQ(s.files.CreateDICOM_File((s.dir / "b.dcm").string(), 0), -1);
        // One box from each export: both entry points must report the bad image themselves, and in
        // the same words.
        ASSERT_EQ(s.boxes.shown().size(), 2u);
        for (const auto& b : s.boxes.shown()) EXPECT_EQ(b.text, "'ixo' file is bad!");
        EXPECT_FALSE(fs::exists(s.dir / "a.dcm"));
        EXPECT_FALSE(fs::exists(s.dir / "b.dcm"));
    }
}

TEST(DicomExport, LongTextsAndAReadOnlyFolder) {
    DicomStation s;
    const int i = s.AddExam("0012025030814100000");
    // A text of 300 characters does not fit Other Patient IDs: left out, the file still valid.
    s.Set("DICOM", "OtherPatientID_Text", std::string(300, 'b'));
    const fs::path file = s.dir / "a.dcm";
    ASSERT_EQ(s.files.CreateDICOMFile(file.string()), 1);
    const auto d = testkit::DumpDicom(file.string());
    EXPECT_FALSE(d.Has("0010,1000"));  // Other Patient IDs (LO) cannot hold it
    EXPECT_EQ(testkit::DicomValidationErrors(file.string()), std::vector<std::string>{});

    // The checks above have already run at this point; only the folder part depends on permission
    // bits, which root bypasses.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::create_directories(s.dir / "ro");
    fs::permissions(s.dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    s.boxes.Clear();
    EXPECT_EQ(s.files.CreateDICOMFile((s.dir / "ro" / "a.dcm").string()), -1);
    EXPECT_EQ(s.files.CreateDICOM_File((s.dir / "ro" / "b.dcm").string(), i), -1);
    // Write permission comes back before the checks, so that an assertion leaving the test early
    // does not leave behind a folder that cannot be cleared.
    fs::permissions(s.dir / "ro", fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(s.dir / "ro"));
    ASSERT_EQ(s.boxes.shown().size(), 2u);
    // With an existing folder that cannot be written to, CreateDICOMFile fails at the closing
    // step; a folder that does not exist already fails at OpenDICOM.
    EXPECT_EQ(s.boxes.shown()[0].text, "CloseDICOM error!");
    EXPECT_EQ(s.boxes.shown()[1].text, "Error of DICOM WriteFile, Code=22");
}

// A full disk, as a file size limit: a message, and the file not there. The limit is set in
// this process and lifted after: a forked child of a process whose image library runs helper
// threads can hang on a lock one of them held at the fork.
TEST(DicomExport, AFullDiskGivesAMessageAndNoFile) {
    DicomStation s;
    const int i = s.AddExam("0012025030814100000");
    const fs::path file = s.dir / "full.dcm";
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the write fails with an error instead, as it would on a full disk.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    // One mebibyte, far below the roughly eight that a full 16-bit image takes. Only the soft
    // limit is lowered; the hard limit stays, so the old value can be set again without
    // privileges.
    const rlimit limit{1 << 20, before.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // Results and messages are only collected while the limit is in force. An assertion here could
    // leave the test early and keep the limit on for the rest of the process.
    const int written = s.files.CreateDICOM_File(file.string(), i);
    const std::string told = s.boxes.shown().empty() ? "" : s.boxes.shown().back().text;
    const int exported = s.files.CreateDICOMFile(file.string());
    // The two exports end with different messages, so the text left by the first cannot pass for
    // that of the second.
    const std::string toldToo = s.boxes.shown().empty() ? "" : s.boxes.shown().back().text;
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(written, -1);
    EXPECT_EQ(told, "Error of DICOM WriteFile, Code=23");
    EXPECT_EQ(exported, -1);
    EXPECT_EQ(toldToo, "CloseDICOM error!");
    EXPECT_FALSE(fs::exists(file));
    // A hidden partial file beside the target would also count as something left behind.
    for (const auto& entry : fs::directory_iterator(s.dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".full.dcm")) << entry.path();
}

TEST(ReducedAndTestFiles, TheSmallPictureThroughTheLutAndTheFixedTestFile) {
    DicomStation s;
    s.AddExam("0012025030814100000");
    s.catalogue.ExamCaptions[1] = "Грудная клеткаR+L";  // no blank before R+L: no laterality here
    Shown shown;
    // An inverting table: v and 255 - v are never equal for whole numbers, so a picture written
    // without the table would be wrong at every pixel.
    for (int v = 0; v < 256; ++v) shown.values.lut[std::size_t(v)] = std::uint8_t(255 - v);
    shown.values.smallPicture.resize(512 * 512);
    // Row plus column modulo 256, a diagonal ramp that uses all 256 entries of the table: p = 513
    // is row 1, column 1 and holds 2.
    for (std::size_t p = 0; p < shown.values.smallPicture.size(); ++p)
        shown.values.smallPicture[p] = std::uint8_t((p / 512 + p % 512) & 0xFF);
    ShowOnScreen(s, shown);
    const fs::path file = s.dir / "small.dcm";
    ASSERT_EQ(s.files.CreateDICOMSpecFile(file.string()), 1);
    const Exported e = Read(file);
    ASSERT_EQ(e.samples.size(), 512u * 512u);
    int wrong = 0;
    for (std::size_t p = 0; p < e.samples.size(); ++p) wrong += e.samples[p] != shown.values.lut[shown.values.smallPicture[p]];
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(e.dump.Value("0028,0101"), "8");
    // The middle of the 8-bit range, 255 / 2.
    EXPECT_EQ(e.dump.Value("0028,1050"), "127.5");
    // The full export writes the department into this element, the reduced one the physician.
    EXPECT_EQ(e.dump.Value("0008,0090"), "Smith");  // the physician, as index 7
    EXPECT_EQ(e.dump.Value("0008,1010"), "Mox");
    EXPECT_FALSE(e.dump.Has("0020,0060"));
    EXPECT_FALSE(e.dump.Has("0018,1111"));
    EXPECT_FALSE(e.dump.Has("0028,0030"));
    EXPECT_EQ(testkit::DicomValidationErrors(file.string()), std::vector<std::string>{});
    const std::string log = testkit::ReadBytes(s.App() / "Error" / "dicom.log");
    EXPECT_NE(log.find("CreateImage8-0_beg=512, 512, 8, 8, 7, 255"), std::string::npos);
    // No copy from the image library is logged, so the pixels came from the small picture alone.
    EXPECT_EQ(log.find("IxoCopyIxoBits"), std::string::npos);
    // " R+L" with the blank writes an empty laterality in the reduced file.
    s.catalogue.ExamCaptions[1] = "Грудная клетка R+L";
    ASSERT_EQ(s.files.CreateDICOMSpecFile(file.string()), 1);
    EXPECT_TRUE(testkit::DumpDicom(file.string()).Has("0020,0060"));

    ASSERT_EQ(s.files.CreateTestDICOMFile(), 1);
    const fs::path test = s.App() / "test.dcm";
    const Exported t = Read(test);
    // Rows and columns differ by one, which lets a mix-up of the two show.
    ASSERT_EQ(t.rows, 101);
    ASSERT_EQ(t.columns, 100);
    EXPECT_EQ(t.samples[12], 65535);       // top edge: columns 12, 13 of the mark at 10
    EXPECT_EQ(t.samples[22], 65535);       // the next mark, 10 pixels on
    EXPECT_EQ(t.samples[12 * 100 + 5], 65535);  // left edge: rows 12, 13 of the mark at 10
    EXPECT_EQ(t.samples[50 * 100 + 50], 0);
    // The fixed values stand although an examination is selected: the test file takes nothing from
    // it here.
    EXPECT_EQ(t.dump.Value("0010,0010"), "FIO");
    EXPECT_EQ(t.dump.Value("0018,0015"), "NO_DATA");
    EXPECT_EQ(t.dump.Value("0008,0030"), "12");
    EXPECT_EQ(t.dump.Value("0028,0030"), "1\\1");
    EXPECT_EQ(t.dump.Value("0018,1020"), "1.0");
    EXPECT_EQ(testkit::DicomValidationErrors(test.string()), std::vector<std::string>{});
}

}  // namespace
}  // namespace dicom_test
