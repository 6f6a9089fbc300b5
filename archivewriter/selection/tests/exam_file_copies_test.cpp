// The copies of one examination's files into the disc images, with the faults a file
// system can really give: a folder replaced by a file, a damaged image, a header that
// makes the reduced file too long, a file size limit in a child process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archive_station.h"
#include "archivewriter/selection/exam_file_copies.h"
#include "testkit/run_tool.h"

namespace selection_test {
namespace {

const std::string kId = "1002025030814100712";
const std::string kPadded = "Petrov                        ";  // 30 characters as stored

// Puts colour and text of each warning into one string, so a single vector comparison checks
// wording, colour and order together. A colour other than Red counts as black.
std::vector<std::string> Lines(const ArchiveStation& s) {
    std::vector<std::string> out;
    for (const auto& l : s.window.warnings.lines())
        out.push_back(std::string(l.colour == selection::LineColour::Red ? "red " : "black ") + l.text);
    return out;
}

// Builds the red line expected for an examination. An empty root drops the drive together with its
// blank: Line("", "report is missing") starts with "red Frame 0012: ". The stored padding of the
// surname is kept before the dash.
std::string Line(const std::string& root, const std::string& reason, const std::string& code = {}) {
    return "red " + (root.empty() ? "" : root + " ") + "Frame 0012: " + kPadded + " - " + reason + code;
}

// Runs the copy steps in a fixed order with one ExamFileCopies for the whole table. The expected
// lists depend on it: a DICOM line comes before the image line, then preview, then report.
void CopyAll(ArchiveStation& s) {
    auto env = s.Env();
    selection::ExamFileCopies copies(env);
    for (std::int32_t i = 0; i < std::int32_t(s.exams.size()); ++i) {
        if (s.settings.UseDICOMArchive) copies.КопироватьIXOtoDICOM(i, "Frame", ":");
        copies.КопироватьIXO(i, "Frame", ":");
        copies.КопироватьBMP(i, "Frame", ":");
        copies.КопироватьRTF(i, "Frame", ":");
    }
}

// A plain file where a folder belongs makes opening or creating anything below it fail, also for
// root, whom permission bits would not stop.
void ReplaceByFile(const fs::path& folder) {
    fs::remove_all(folder);
    testkit::WriteBytes(folder, "in the way");
}

// The header of 4608 bytes lifts the reduced file to 2,101,760 bytes, 512 above the 2,101,248 that
// a 4096-byte header gives and that is still taken. The test fixes the exact line and its CR LF in
// the plain text.
TEST(ExamFileCopies, TheLineOfAReducedImageTooLong) {
    ArchiveStation s;
    fs::create_directories(s.Drive('F') / "IXO");
    examstore::ExamRecord& r = s.AddExam(kId);
    r.surname = "Qq" + std::string(28, ' ');
    s.WriteImage(kId, 1, 1000, 16000, 4608);  // its reduced form is 2,101,760 bytes
    auto env = s.Env();
    selection::ExamFileCopies copies(env);
    copies.КопироватьIXO(0, "A", "B");
    ASSERT_EQ(s.window.warnings.lines().size(), 1u);
    EXPECT_EQ(s.window.warnings.lines()[0].text, "F: A 0012B Qq" + std::string(28, ' ') + " - image is not copied, Code 003");
    EXPECT_EQ(s.window.warnings.PlainText(), "F: A 0012B Qq" + std::string(28, ' ') + " - image is not copied, Code 003\r\n");
    EXPECT_TRUE(s.state.ArcWarningFlag);
    EXPECT_FALSE(fs::exists(s.Drive('F') / "IXO" / (kId + ".ixo")));
    EXPECT_FALSE(fs::exists(s.App() / "Temp" / (kId + ".ixo")));
}

TEST(ExamFileCopies, ReducedImageCodesFromRealFaults) {
    struct Case {
        const char* what;
        bool dual;
        std::function<void(ArchiveStation&)> fault;
        std::vector<std::string> expected;
        bool onF, onG;
    };
    const std::string failed = "image is not copied";
    // Codes 001 to 003 arise before a drive is written, so each drive in use gets its own line,
    // TempDrive's first. Codes 005 and 006 belong to one drive: when G fails, the copy on F stays.
    const std::vector<Case> cases{
        {"reduced and copied to both", true, nullptr, {}, true, true},
        {"a reduced file of exactly 2,101,248 bytes is taken", false,
         [](ArchiveStation& s) { s.WriteImage(kId, 1, 1000, 16000, 4096); }, {}, true, false},
        {"001 on one drive: the Temp folder is a file", false, [](ArchiveStation& s) { ReplaceByFile(s.App() / "Temp"); },
         {Line("F:", failed, ", Code 001")}, false, false},
        {"001 on two drives: TempDrive's line first", true, [](ArchiveStation& s) { ReplaceByFile(s.App() / "Temp"); },
         {Line("F:", failed, ", Code 001"), Line("G:", failed, ", Code 001")}, false, false},
        {"002: the image is damaged", false,
         [](ArchiveStation& s) { testkit::WriteBytes(s.ImageOf(kId), std::string(9000000, 'x')); },
         {Line("F:", failed, ", Code 002")}, false, false},
        {"003: the reduced file is one block too long", true,
         [](ArchiveStation& s) { s.WriteImage(kId, 1, 1000, 16000, 4608); },
         {Line("F:", failed, ", Code 003"), Line("G:", failed, ", Code 003")}, false, false},
        {"005: the image folder of TempDrive is a file", false,
         [](ArchiveStation& s) { ReplaceByFile(s.Drive('F') / "IXO"); }, {Line("F:", failed, ", Code 005")}, false,
         false},
        {"006: only the second drive's line", true, [](ArchiveStation& s) { ReplaceByFile(s.Drive('G') / "IXO"); },
         {Line("G:", failed, ", Code 006")}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveStation s;
        if (c.dual) s.UseTwoDrives();
        // G gets its folders in the one-drive rows too, so a missing copy there follows from the
        // settings and not from a missing folder.
        for (char d : {'F', 'G'})
            for (const char* f : {"IXO", "BMP", "RTF"}) fs::create_directories(s.Drive(d) / f);
        s.AddExam(kId);
        if (c.fault) c.fault(s);
        CopyAll(s);
        EXPECT_EQ(Lines(s), c.expected);
        EXPECT_EQ(s.state.ArcWarningFlag, !c.expected.empty());
        const fs::path onF = s.Drive('F') / "IXO" / (kId + ".ixo");
        EXPECT_EQ(fs::is_regular_file(onF), c.onF);
        EXPECT_EQ(fs::is_regular_file(s.Drive('G') / "IXO" / (kId + ".ixo")), c.onG);
        if (c.onF) {
            // At most, not less: the second row reduces to exactly 2,101,248 bytes.
            EXPECT_LE(fs::file_size(onF), std::uintmax_t(selection::kMaxReducedImageBytes));
            EXPECT_GE(platform::IxoOpenFile(onF.string(), 0), 1);
        }
        // Holds after success and failure alike; where Temp itself is a file, nothing can exist
        // below it.
        EXPECT_FALSE(fs::exists(s.App() / "Temp" / (kId + ".ixo")));
    }
}

TEST(ExamFileCopies, FullImagesPreviewsAndReports) {
    struct Case {
        const char* what;
        bool full;
        std::string state;
        // quiet becomes MessageOnlyCriticalError. The two preview values are the results s.window
        // gives for rendering to the first and second drive: 1 and -1 leave F without a line and
        // list G as not rebuilt.
        std::int32_t quiet, previewFirst, previewSecond;
        std::function<void(ArchiveStation&)> fault;
        std::vector<std::string> expected;
        bool flag;
    };
    const std::vector<Case> cases{
        {"full image on both drives", true, "", 1, 1, 1, nullptr, {}, false},
        {"both copies of a full image fail", true, "", 1, 1, 1,
         [](ArchiveStation& s) {
             // A full image goes over unreduced, and its failure lines carry no code, unlike those
             // of a reduced one.
             ReplaceByFile(s.Drive('F') / "IXO");
             ReplaceByFile(s.Drive('G') / "IXO");
         },
         {Line("F:", "image is not copied"), Line("G:", "image is not copied")}, true},
        {"deleted image: only the missing report is listed", false, "Delt", 1, 1, 1,
         [](ArchiveStation& s) {
             // Image and report are both gone, yet one line is expected: the mark Delt excuses the
             // image, not the report. The older mark in the next row does not excuse it here,
             // although ПроверитьСнимок accepts both.
             fs::remove(s.ImageOf(kId));
             fs::remove(s.Work() / "RTF" / (kId + ".rtf"));
         },
         {Line("", "report is missing")}, true},
        {"the older deletion mark is a missing image", false, "Удал", 1, 1, 1,
         [](ArchiveStation& s) { fs::remove(s.ImageOf(kId)); }, {Line("", "image is missing")}, true},
        {"rendered preview, not quiet: black lines", false, "", 0, 1, 1,
         [](ArchiveStation& s) { fs::remove(s.Work() / "BMP" / ("m" + kId + ".bmp")); },
         {"black F: Frame 0012: " + kPadded + " - preview rebuilt", "black G: Frame 0012: " + kPadded + " - preview rebuilt"},
         true},
        {"rendered preview, quiet: nothing", false, "", 1, 1, 1,
         [](ArchiveStation& s) { fs::remove(s.Work() / "BMP" / ("m" + kId + ".bmp")); }, {}, false},
        {"preview rendered on the first drive only", false, "", 1, 1, -1,
         [](ArchiveStation& s) { fs::remove(s.Work() / "BMP" / ("m" + kId + ".bmp")); },
         {Line("G:", "preview not rebuilt")}, true},
        {"preview and report folders are files", false, "", 1, 1, 1,
         [](ArchiveStation& s) {
             ReplaceByFile(s.Drive('G') / "BMP");
             ReplaceByFile(s.Drive('F') / "RTF");
         },
         {Line("G:", "preview is not copied"), Line("F:", "report is not copied")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveStation s;
        s.UseTwoDrives();
        s.settings.MessageOnlyCriticalError = c.quiet;
        s.window.previewFirst = c.previewFirst;
        s.window.previewSecond = c.previewSecond;
        for (char d : {'F', 'G'})
            for (const char* f : {"IXO", "BMP", "RTF"}) fs::create_directories(s.Drive(d) / f);
        examstore::ExamRecord& r = s.AddExam(kId, c.full);
        r.imageState = c.state;
        if (c.fault) c.fault(s);
        CopyAll(s);
        EXPECT_EQ(Lines(s), c.expected);
        EXPECT_EQ(s.state.ArcWarningFlag, c.flag);
        // A full image must arrive byte for byte; a reduced copy differs from its source, so it is
        // not compared.
        if (c.full && c.expected.empty()) {
            for (char d : {'F', 'G'}) {
                EXPECT_EQ(testkit::ReadBytes(s.Drive(d) / "IXO" / (kId + ".ixo")), testkit::ReadBytes(s.ImageOf(kId)));
            }
        }
    }
}

// Checks the conversion to a .dcm file and its copy into the server folder, beside the ordinary
// copy to F. The length decides: 8,389,120 bytes are converted, one byte less gives the
// missing-image line and no .dcm file.
TEST(ExamFileCopies, DicomCopiesIntoTheServerFolder) {
    struct Case {
        const char* what;
        std::int64_t imageBytes;  // 0: a whole image
        bool serverFolder;
        std::vector<std::string> expected;
        bool onServer;
    };
    const std::vector<Case> cases{
        {"a whole image", 0, true, {}, true},
        {"8,389,120 bytes are converted", 8389120, true, {}, true},
        {"8,389,119 bytes are not, but still copied", 8389119, true, {Line("", "image is missing")}, false},
        {"a server folder that does not exist", 0, false, {Line("", "DICOM copying is corrupted")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveStation s;
        s.settings.UseDICOMArchive = 1;
        s.settings.ServerDICOMPath = (s.dir / "server").string();
        if (c.serverFolder) fs::create_directories(s.dir / "server");
        for (const char* f : {"IXO", "BMP", "RTF"}) fs::create_directories(s.Drive('F') / f);
        s.AddExam(kId, true);
        if (c.imageBytes > 0) {
            s.WriteImage(kId, 1, 1000, 16000, 512);
            fs::resize_file(s.ImageOf(kId), std::uintmax_t(c.imageBytes));
        }
        CopyAll(s);
        EXPECT_EQ(Lines(s), c.expected);
        const fs::path onServer = s.dir / "server" / (kId + ".dcm");
        EXPECT_EQ(fs::exists(onServer), c.onServer);
        EXPECT_TRUE(fs::exists(s.Drive('F') / "IXO" / (kId + ".ixo")));
        if (c.onServer) {
            const testkit::DicomDump d = testkit::DumpDicom(onServer.string());
            // In DICOM, 0010,0020 is the patient ID and 0028,0010 the number of pixel rows.
            EXPECT_EQ(d.Value("0010,0020"), "H-0712");
            EXPECT_EQ(d.Value("0028,0010"), "1984");
        }
        if (!c.serverFolder) {
            // The converted file exists, so the line about corrupted copying stems from the last
            // step, not from the conversion.
            EXPECT_TRUE(fs::exists(s.App() / "Temp" / "DICOM" / (kId + ".dcm")));
        }
        for (const auto& e : fs::directory_iterator(s.App() / "Temp")) {
            if (e.is_directory()) {
                // The mask keeps the nine access bits; a folder passes only with 0700.
                EXPECT_EQ(fs::status(e).permissions() & fs::perms::all, fs::perms::owner_all);
            }
        }
    }
}

// The DICOM step and the image step each look for the file and each write a line; the two equal
// lines are not merged.
TEST(ExamFileCopies, AMissingImageWithDicomGivesTwoLines) {
    ArchiveStation s;
    s.settings.UseDICOMArchive = 1;
    s.settings.ServerDICOMPath = (s.dir / "server").string();
    fs::create_directories(s.dir / "server");
    for (const char* f : {"IXO", "BMP", "RTF"}) fs::create_directories(s.Drive('F') / f);
    s.AddExam(kId);
    fs::remove(s.ImageOf(kId));
    CopyAll(s);
    EXPECT_EQ(Lines(s), (std::vector<std::string>{Line("", "image is missing"), Line("", "image is missing")}));
}

// The image library has one current image, and a failed open leaves the previous one in place. If
// that failure went unnoticed, the second .dcm would carry the first examination's picture under
// another identifier.
TEST(ExamFileCopies, ADicomFileIsNeverMadeFromTheImageOpenBefore) {
    ArchiveStation s;
    s.settings.UseDICOMArchive = 1;
    s.settings.ServerDICOMPath = (s.dir / "server").string();
    fs::create_directories(s.dir / "server");
    for (const char* f : {"IXO", "BMP", "RTF"}) fs::create_directories(s.Drive('F') / f);
    s.AddExam("1002025030814100711", true, 1);
    s.AddExam(kId, true, 2);
    // The second image is long enough but no image: the first stays the library's current one.
    testkit::WriteBytes(s.ImageOf(kId), std::string(8389120, 'x'));
    CopyAll(s);
    EXPECT_TRUE(fs::exists(s.dir / "server" / "1002025030814100711.dcm"));
    EXPECT_FALSE(fs::exists(s.dir / "server" / (kId + ".dcm")));
    // The one line comes from the DICOM step; the ordinary copy takes the full file's bytes as
    // they are and adds no line.
    EXPECT_EQ(Lines(s), std::vector<std::string>{Line("", "image is missing")});
}

// A file size limit makes writes fail as on a full disk. It holds for a whole process, so a forked
// child takes it and the parent stays free of it.
TEST(ExamFileCopies, AFullDiskFailsTheCopy) {
    ArchiveStation s;
    s.UseTwoDrives();
    for (char d : {'F', 'G'})
        for (const char* f : {"IXO", "BMP", "RTF"}) fs::create_directories(s.Drive(d) / f);
    s.AddExam(kId, true);
    const pid_t child = fork();
    if (child == 0) {
        // Otherwise the signal would end the child at the first write past the limit; ignored, the
        // write fails with EFBIG and the copy code sees the error.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        CopyAll(s);
        // The child's lines and flag exist in its own memory alone, so they travel in the exit
        // status: two lines and a raised flag give 2 * 10 + 1 = 21. _exit skips destructors, so
        // the child's copy of s cleans up nothing that the parent still checks.
        _exit(int(Lines(s).size()) * 10 + (s.state.ArcWarningFlag ? 1 : 0));
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 21);  // the image on both drives; preview and report are small
    // What was written before the limit must be removed, not left as a short image.
    EXPECT_FALSE(fs::exists(s.Drive('F') / "IXO" / (kId + ".ixo")));
    EXPECT_TRUE(fs::exists(s.Drive('F') / "RTF" / (kId + ".rtf")));
}

}  // namespace
}  // namespace selection_test
