// The disc-directory writer: a DICOMDIR that dcmmkdir would make of the same files, kept
// when appended to, and the old one left standing when a write cannot be completed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dicom/cr_file.h"
#include "platform/dicom/data_set.h"
#include "platform/dicom/dicom_dir_writer.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::dicom::DicomDirWriter;

// A small CR image of a patient at `relative` below the root.
void WriteImage(const fs::path& root, const std::string& relative, const std::string& patient, const std::string& id) {
    platform::dicom::DataSet set;
    set.SetTagValue(patient, 0x00100010);
    set.SetTagValue(id, 0x00100020);
    set.SetTagValue("20250101", 0x00080020);
    set.SetTagValue("101530", 0x00080030);
    set.SetTagValue("1", 0x00200010);
    set.SetTagValue("1", 0x00200011);
    set.SetTagValue("1", 0x00200013);
    set.SetTagValue("4", 0x00280010);
    set.SetTagValue("4", 0x00280011);
    std::vector<std::uint8_t> pixels(4 * 4 * 2, 7);
    set.SetImageData(pixels.data(), std::int64_t(pixels.size()));
    platform::dicom::CompleteCrImage(set, id);
    fs::create_directories((root / relative).parent_path());
    ASSERT_EQ(platform::dicom::WriteDataSetFile(set, (root / relative).string()), 0);
}

// dcmmkdir's DICOMDIR of the same files, in a copy of the root.
std::string Witness(const fs::path& root, const std::vector<std::string>& files, const fs::path& copy) {
    fs::copy(root, copy, fs::copy_options::recursive);
    fs::remove(copy / "DICOMDIR");
    std::vector<std::string> argv = {"dcmmkdir", "+id", copy.string(), "+F", "TARVIX", "+D", (copy / "DICOMDIR").string()};
    argv.insert(argv.end(), files.begin(), files.end());
    const auto run = testkit::RunTool(argv);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return testkit::DicomDirRecords((copy / "DICOMDIR").string());
}

TEST(DicomDirWriter, AppendedDirectoryEqualsTheOneDcmmkdirMakesOfAllFiles) {
    testkit::TempDir dir;
    const fs::path root = dir.path() / "MedDisk";
    const std::vector<std::string> files = {"TARVIX/001/20250101/09000000", "TARVIX/001/20250102/10153012",
                                            "TARVIX/002/20250101/09010000"};
    WriteImage(root, files[0], "First^Patient", "P1");
    WriteImage(root, files[1], "First^Patient", "P1");
    WriteImage(root, files[2], "Second^Patient", "P2");
    DicomDirWriter w;
    // One file per write, as the disc adds them, each write with its own root call.
    for (const std::string& f : files) {
        ASSERT_EQ(w.SetRoot(root.string()), 1);
        ASSERT_EQ(w.AddDicomFile((root / f).string()), 1) << w.LastError();
        ASSERT_EQ(w.WriteDicomDir(), 1) << w.LastError();
    }
    const std::string ours = testkit::DicomDirRecords((root / "DICOMDIR").string());
    EXPECT_NE(ours.find("TARVIX\\002\\20250101\\09010000"), std::string::npos) << ours;
    EXPECT_EQ(ours, Witness(root, files, dir.path() / "witness"));
    // dcmmkdir accepts it as a directory it may append to.
    WriteImage(root, "TARVIX/003/20250101/09020000", "Third^Patient", "P3");
    const auto append = testkit::RunTool({"dcmmkdir", "+id", root.string(), "+A", "+D", (root / "DICOMDIR").string(),
                                          "TARVIX/003/20250101/09020000"});
    EXPECT_EQ(append.exitCode, 0) << append.output;
    fs::remove_all(root / "TARVIX" / "003");
    // No temporaries are left beside it.
    for (const auto& e : fs::directory_iterator(root)) EXPECT_TRUE(e.path().filename() == "DICOMDIR" || e.is_directory()) << e.path();
}

TEST(DicomDirWriter, RefusesWhatCannotBeAFileOfTheSetAndKeepsTheOldDirectory) {
    testkit::TempDir dir;
    const fs::path root = dir.path() / "MedDisk";
    WriteImage(root, "TARVIX/001/20250101/09000000", "First^Patient", "P1");
    DicomDirWriter w;
    ASSERT_EQ(w.SetRoot(root.string()), 1);
    ASSERT_EQ(w.AddDicomFile((root / "TARVIX/001/20250101/09000000").string()), 1);
    ASSERT_EQ(w.WriteDicomDir(), 1);
    const std::string before = testkit::DicomDirRecords((root / "DICOMDIR").string());

    // Names a file ID cannot hold, and paths outside the root.
    fs::create_directories(root / "Tarvix_001");
    for (const fs::path& p : {root / "Tarvix_001" / "x.dcm", root / "TARVIX" / "TOOLONGNAME1", dir.path() / "OUTSIDE"})
        EXPECT_EQ(w.AddDicomFile(p.string()), -1) << p;
    // A file that is no DICOM file is left out and said so; the directory keeps what it listed.
    fs::create_directories(root / "TARVIX" / "001");
    std::ofstream(root / "TARVIX" / "001" / "NOTDICOM") << "not a DICOM file";
    ASSERT_EQ(w.AddDicomFile((root / "TARVIX/001/NOTDICOM").string()), 1);
    EXPECT_EQ(w.WriteDicomDir(), -1);
    EXPECT_NE(w.LastError().find("NOTDICOM"), std::string::npos) << w.LastError();
    EXPECT_EQ(testkit::DicomDirRecords((root / "DICOMDIR").string()), before);
    EXPECT_EQ(DicomDirWriter().SetRoot((dir.path() / "missing").string()), -1);
}

TEST(DicomDirWriter, FileIdsFollowTheMediaRules) {
    const std::pair<const char*, const char*> cases[] = {
        {"TARVIX/001/20250101/09000000", "TARVIX\\001\\20250101\\09000000"},
        {"A_B/C", "A_B\\C"},
        {"tarvix/001", ""},
        {"TARVIX/0010203040", ""},
        {"TARVIX/x.dcm", ""},
        {"A/B/C/D/E/F/G/H", "A\\B\\C\\D\\E\\F\\G\\H"},
        {"A/B/C/D/E/F/G/H/I", ""},
        {"", ""},
    };
    for (const auto& [relative, id] : cases) EXPECT_EQ(platform::dicom::DicomFileId(relative), id) << relative;
}

}  // namespace
