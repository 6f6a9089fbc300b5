// The file-set writer and the DICOM file writer library write valid CR images, whole or
// not at all, as DCMTK's dcmdump and dicom3tools' dciodvfy read them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/dicom/cr_file.h"
#include "platform/dicom/dcmconv.h"
#include "platform/dicom/file_set_writer.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"

namespace platform::dicom {
namespace {

namespace fs = std::filesystem;

// Sample i holds its own index, low byte first, with the high byte cut to four bits: 300 is 0x012C
// and gives 0x2C, 0x01. Values stay within 0 … 4095 and start again at 0 from sample 4096.
std::vector<std::uint8_t> Ramp(int rows, int columns) {
    std::vector<std::uint8_t> p(std::size_t(rows) * columns * 2);
    for (std::size_t i = 0; i < p.size() / 2; ++i) {
        p[2 * i] = std::uint8_t(i & 0xFF);
        p[2 * i + 1] = std::uint8_t((i >> 8) & 0x0F);
    }
    return p;
}

// A data set as the workstation fills one: image attributes, pixels, then the examination.
std::int16_t FillFile(FileSetWriter& w, const fs::path& target, const std::vector<std::uint8_t>& pixels,
                      int rows = 16, int columns = 8) {
    // The number returned here names the file in every later call, so one writer can hold several.
    const std::int16_t n = w.AddFile(target.string());
    w.SetClassIOD(0, n);
    // Rows and columns go in before the pixels, because SetImageData checks the byte count against
    // them.
    EXPECT_EQ(w.SetTagValue(std::to_string(rows), 0x00280010u, n), 0);
    EXPECT_EQ(w.SetTagValue(std::to_string(columns), 0x00280011u, n), 0);
    for (auto [text, tag] : {std::pair{"CR", 0x00080060u}, {"MONOCHROME2", 0x00280004u}, {"16", 0x00280100u},
                             {"16", 0x00280101u}, {"15", 0x00280102u}})
        EXPECT_EQ(w.SetTagValue(text, tag, n), 0) << std::hex << tag;
    EXPECT_LT(w.SetImageData(pixels.data(), std::int64_t(pixels.size()), 0, 0, n), 1);
    // Some values are deliberately not in DICOM form: dates as month/day/year, a time with colons,
    // a decimal comma. The writer must convert them, and the first test below reads the converted
    // forms back.
    for (auto [text, tag] : {std::pair{"ISO_IR 144", 0x00080005u}, {"Иванов^Иван", 0x00100010u},
                             {"D_00050742", 0x00100020u}, {"03/07/1970", 0x00100030u}, {"O", 0x00100040u},
                             {"1.2.826.0.1.3680043.10.1.250308141000", 0x0020000Du},
                             {"1.2.826.0.1.3680043.10.1.250308141000.0", 0x0020000Eu}, {"0", 0x00200011u},
                             {"14100000", 0x00200013u}, {"03/08/2025", 0x00080020u}, {"14:10:00:000000", 0x00080030u},
                             {"0", 0x00200010u}, {"", 0x00200020u}, {"CHEST", 0x00180015u}, {"PA", 0x00185101u},
                             {"Заключение: норма", 0x00204000u}, {"12,5", 0x0018115Eu}})
        EXPECT_EQ(w.SetTagValue(text, tag, n), 0) << std::hex << tag;
    return n;
}

TEST(FileSetWriter, WritesACrImageThatIndependentReadersAccept) {
    testkit::TempDir dir;
    FileSetWriter w;
    const auto pixels = Ramp(16, 8);
    const std::int16_t n = FillFile(w, dir / "a.dcm", pixels);
    ASSERT_EQ(w.WriteFile(n), 0);
    w.FreeFiles();
    // Readable as any file the station writes, not private like its temporary.
    const mode_t mask = umask(0);
    // The mask can be read only by setting it, so it is put back at once; files made in between
    // would get the wrong permissions.
    umask(mask);
    // With a mask of 022 the file must have 0644.
    EXPECT_EQ(fs::status(dir / "a.dcm").permissions(), fs::perms(0666 & ~mask));

    // The option makes dcmdump convert text to UTF-8, so Cyrillic stored in ISO_IR 144 compares
    // equal to the literals here.
    const auto dump = testkit::DumpDicom((dir / "a.dcm").string(), {"+U8"});
    EXPECT_EQ(dump.Value("0002,0010"), "1.2.840.10008.1.2.1") << dump.text;  // Explicit VR Little Endian
    EXPECT_EQ(dump.Value("0008,0016"), "1.2.840.10008.5.1.4.1.1.1");          // CR Image Storage
    EXPECT_EQ(dump.Value("0010,0010"), "Иванов^Иван");                           // through ISO_IR 144
    // Entered as 03/07/1970: the month came first.
    EXPECT_EQ(dump.Value("0010,0030"), "19700307");
    EXPECT_EQ(dump.Value("0008,0030"), "141000.000000");
    EXPECT_EQ(dump.Value("0018,115e"), "12.5");
    EXPECT_EQ(dump.Value("0028,0010"), "16");
    EXPECT_EQ(dump.Value("0020,4000"), "Заключение: норма");
    EXPECT_EQ(testkit::DicomValidationErrors((dir / "a.dcm").string()), std::vector<std::string>{});
}

TEST(FileSetWriter, WritesNothingWhenThePixelsWereRefusedOrTheFolderIsUnusable) {
    testkit::TempDir dir;
    FileSetWriter w;
    // Refused pixels: a byte count that is not rows × columns × 2.
    const auto pixels = Ramp(16, 8);
    std::int16_t n = w.AddFile((dir / "short.dcm").string());
    w.SetTagValue("16", 0x00280010, n);
    w.SetTagValue("8", 0x00280011, n);
    // 16 × 8 × 2 is 256 bytes, so 100 are refused. The file then has no pixels, and WriteFile must
    // say so without creating anything.
    EXPECT_EQ(w.SetImageData(pixels.data(), 100, 0, 0, n), kWrongByteCount);
    EXPECT_EQ(w.WriteFile(n), kNoPixelData);
    EXPECT_FALSE(fs::exists(dir / "short.dcm"));

    // A missing folder is already refused when the file is added, not first at the write.
    EXPECT_LT(w.AddFile((dir / "missing" / "a.dcm").string()), 0);

    fs::create_directories(dir / "ro");
    testkit::WriteBytes(dir / "ro" / "a.dcm", "old file");
    // Without the write permission no new file can be created in the folder, though the old one
    // stays readable.
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    n = FillFile(w, dir / "ro" / "a.dcm", pixels);
    const std::int16_t code = w.WriteFile(n);
    // Restored before the checks, so that the folder can be cleaned up whatever they find.
    fs::permissions(dir / "ro", fs::perms::owner_all);
    if (geteuid() != 0) {
        EXPECT_EQ(code, kCannotCreate);  // root writes into any folder
    }
    // Under root the write may succeed and replace the file, so the old content is asked for only
    // after a failure. A count of 1 means that no temporary stayed beside it.
    if (code != 0) {
        EXPECT_EQ(testkit::ReadBytes(dir / "ro" / "a.dcm"), "old file");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "ro"), fs::directory_iterator()), 1);
    }
}

// A full disk, as a file size limit in a child process: the old file stays, no temporary is left.
TEST(FileSetWriter, AFullDiskLeavesTheOldFileAndNoTemporary) {
    testkit::TempDir dir;
    testkit::WriteBytes(dir / "a.dcm", "old file");
    // The limit holds for a whole process and could not be raised again by an ordinary user, so it
    // is set in a child.
    const pid_t child = fork();
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which would kill the child. When it is ignored, the
        // write fails with an error the writer can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        FileSetWriter w;
        const auto pixels = Ramp(64, 64);  // 8 KB of pixels: more than the disk takes
        const std::int16_t n = FillFile(w, dir / "a.dcm", pixels, 64, 64);
        // _exit runs no destructors, so the child's copy of TempDir does not delete the folder the
        // parent is about to inspect. The exit code carries the verdict, as failed expectations in
        // the child do not reach the parent's results.
        _exit(w.WriteFile(n) == kWriteFailed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(testkit::ReadBytes(dir / "a.dcm"), "old file");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(Dcmconv, ModuleElementsLandOnTheirAttributes) {
    testkit::TempDir dir;
    // The settings file has to exist, but an empty one is enough.
    testkit::WriteBytes(dir / "dicom.ini", "");
    Dcmconv lib;
    // The code page tells how the incoming bytes are read, the character set how the file stores
    // them. The names below pass through both and come back as UTF-8 from the dump.
    lib.codePage = CodePage::Cp1251;
    lib.characterSet = "ISO_IR 144";
    ASSERT_LE(lib.OpenDICOM((dir / "x.dcm").string(), (dir / "dicom.ini").string(), 0), 0);
    struct E {
        std::int32_t module, index;
        const char* bytes;  // cp1251
        const char* tag;
        const char* shown;
    };
    // Most rows come back as they went in. The exceptions show conversions: body part and view
    // position are put in capitals, and a patient orientation of "0" is left empty.
    const E elements[] = {
        {kModulePatient, 0, "\xCF\xE5\xF2\xF0\xEE\xE2^\xCF\xB8\xF2\xF0", "0010,0010", "Петров^Пётр"},
        {kModulePatient, 1, "12345", "0010,0020", "12345"},
        {kModulePatient, 6, "History ID: 77", "0010,1000", "History ID: 77"},
        {kModuleGeneralStudy, 1, "20250308", "0008,0020", "20250308"},
        {kModuleGeneralStudy, 2, "141007", "0008,0030", "141007"},
        {kModuleGeneralStudy, 4, "2503081410", "0020,0010", "2503081410"},
        {kModuleGeneralStudy, 7, "Smith", "0008,1048", "Smith"},
        {kModuleGeneralSeries, 3, "R", "0020,0060", "R"},
        {kModuleGeneralSeries, 9, "Lab", "0008,1070", "Lab"},
        {kModuleCRSeries, 0, "Hand", "0018,0015", "HAND"},  // a paired part, as laterality asks
        {kModuleCRSeries, 1, "pa", "0018,5101", "PA"},
        {kModuleGeneralEquipment, 7, "Tarvix v.1.0", "0018,1020", "Tarvix v.1.0"},
        {kModuleGeneralImage, 1, "0", "0020,0020", ""},
        {kModuleGeneralImage, 6, "20250308", "0008,0022", "20250308"},
        {kModuleVOILUT, 1, "8500", "0028,1050", "8500"},
        {kModuleVOILUT, 2, "15000", "0028,1051", "15000"},
        {kModuleCRImage, 2, "115.00", "0018,1110", "115.00"},
        {kModuleCRImage, 6, "12", "0018,1152", "12"},
        {kModuleCRM_ImagePlane, 0, "0.1852\\0.1852", "0028,0030", "0.1852\\0.1852"},
    };
    for (const E& e : elements) {
        // CreateModule returns 0 for failure, the reverse of PutElement. Each row selects its
        // module anew, so the patient module is created three times and must keep the elements put
        // earlier.
        ASSERT_NE(lib.CreateModule(e.module), 0);
        EXPECT_EQ(lib.PutElement(e.index, e.bytes), 0) << e.tag;
    }
    // Relies on the last row of the table having left the image plane module selected; a row added
    // after it would change what is tested here.
    EXPECT_EQ(lib.PutElement(4, "x"), kNoSuchElement);  // the image plane module has only 0
    const auto pixels = Ramp(10, 12);
    EXPECT_EQ(lib.CreateImage(10, 12, 16, 16, 15, 4095, pixels.data()), 0);
    ASSERT_LE(lib.CloseDICOM(), 0);

    const std::string file = (dir / "x.dcm").string();
    const auto dump = testkit::DumpDicom(file, {"+U8"});
    for (const E& e : elements) EXPECT_EQ(dump.Value(e.tag), e.shown) << e.tag << "\n" << dump.text;
    // Unequal sides show that CreateImage takes rows first and columns second: swapped, this would
    // read 10.
    EXPECT_EQ(dump.Value("0028,0011"), "12");
    EXPECT_EQ(testkit::DicomValidationErrors(file), std::vector<std::string>{});
}

TEST(Dcmconv, FailuresAreCodesAndAnUnclosedFileIsDroppedByTheNextOpen) {
    testkit::TempDir dir;
    Dcmconv lib;
    // The settings file is not written yet, so the open fails. The two calls after it show that a
    // failed open leaves nothing open to work on.
    EXPECT_EQ(lib.OpenDICOM((dir / "x.dcm").string(), (dir / "dicom.ini").string(), 0), kNoSettingsFile);
    EXPECT_EQ(lib.CreateModule(kModulePatient), 0);
    EXPECT_EQ(lib.CloseDICOM(), kNotOpen);
    testkit::WriteBytes(dir / "dicom.ini", "");
    EXPECT_EQ(lib.OpenDICOM((dir / "no" / "x.dcm").string(), (dir / "dicom.ini").string(), 0), kTargetUnusable);

    ASSERT_LE(lib.OpenDICOM((dir / "first.dcm").string(), (dir / "dicom.ini").string(), 0), 0);
    lib.CreateModule(kModulePatient);
    lib.PutElement(0, "First^Patient");
    // An unknown module number gives 0 even while a file is open.
    EXPECT_EQ(lib.CreateModule(99), 0);
    // Started again: nothing of the first file reaches the second.
    ASSERT_LE(lib.OpenDICOM((dir / "second.dcm").string(), (dir / "dicom.ini").string(), 0), 0);
    const auto pixels = Ramp(4, 4);
    lib.CreateImage(4, 4, 16, 16, 15, 0, pixels.data());
    ASSERT_LE(lib.CloseDICOM(), 0);
    // The first file was never closed, and its name was never written to the disk.
    EXPECT_FALSE(fs::exists(dir / "first.dcm"));
    EXPECT_EQ(testkit::DumpDicom((dir / "second.dcm").string()).Value("0010,0010"), "");
    // No image: nothing written.
    ASSERT_LE(lib.OpenDICOM((dir / "third.dcm").string(), (dir / "dicom.ini").string(), 0), 0);
    // Closing is what writes the file, so the missing image is reported here and not at the open.
    EXPECT_EQ(lib.CloseDICOM(), kNoPixelData);
    EXPECT_FALSE(fs::exists(dir / "third.dcm"));
}

}  // namespace
}  // namespace platform::dicom
