/*
 * Runs the legacy store's backup between two folder trees in a temporary directory and compares
 * the files afterwards. A run first applies the size guard on man.dat, which can refuse
 * everything, then copies by file kind and serves the picture requests. A request is a file in
 * BackupRq whose name tells the folder and picture, and its removal is the sign that it was
 * served. The tests therefore look at three things: the copies, the reported failures and the
 * requests left behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "testkit/temp_dir.h"
#include "workstation/archivedb/legacy_backup.h"

namespace archivedb_test {
namespace {

namespace fs = std::filesystem;
using testkit::ReadBytes;
using testkit::WriteBytes;

// A work folder and a backup root, each with the legacy store's folders.
class LegacyBackup : public ::testing::Test {
  protected:
    // Both trees are complete at the start, so a test that needs a missing folder removes it
    // itself.
    void SetUp() override {
        for (const fs::path& root : {Work(), Backup()})
            for (const char* sub : {"UXF", "UXF/FORM", "UXF/MAN", "UXF/IMAGE", "UXF/DOCUM", "UXF/BackupRq"})
                fs::create_directories(root / sub);
    }
    fs::path Work() const { return dir / "work"; }
    fs::path Backup() const { return dir / "backup"; }
    archivedb::LegacyBackupResult Run() { return archivedb::BackupLegacyStore(Work().string(), Backup().string()); }
    // The file is empty because the request is all in its name: IMAGE_0001234.brq asks for
    // IMAGE/0001234.bmp.
    void Request(const std::string& name) { WriteBytes(Work() / "UXF" / "BackupRq" / name, ""); }
    bool Requested(const std::string& name) const { return fs::exists(Work() / "UXF" / "BackupRq" / name); }

    testkit::TempDir dir;
};

TEST_F(LegacyBackup, CopiesTheStoreByFileKindAndServesPictureRequests) {
    WriteBytes(Work() / "UXF" / "man.dat", std::string(1210, 'm'));
    WriteBytes(Work() / "UXF" / "pat.dat", "p");
    WriteBytes(Work() / "UXF" / "list.cat", "c");
    WriteBytes(Work() / "UXF" / "note.txt", "not copied");
    WriteBytes(Work() / "UXF" / "FORM" / "a.frm", "f");
    WriteBytes(Work() / "UXF" / "MAN" / "1.i", "i");
    WriteBytes(Work() / "UXF" / "MAN" / "1.i24", "i24");
    WriteBytes(Work() / "UXF" / "MAN" / "1.d", "d");
    WriteBytes(Work() / "UXF" / "IMAGE" / "0001234.bmp", "picture");
    // Older copies are in place in the backup, so the test also shows that existing targets are
    // overwritten.
    WriteBytes(Backup() / "UXF" / "IMAGE" / "0001234.bmp", "old picture");
    WriteBytes(Backup() / "UXF" / "pat.dat", "old");
    Request("IMAGE_0001234.brq");
    Request("DOCUM_0009999.brq");  // no such picture: nothing copied, the request served
    Request("IMAGE0001234.brq");   // no underscore: no request
    const archivedb::LegacyBackupResult r = Run();
    EXPECT_FALSE(r.refused);
    EXPECT_TRUE(r.failures.empty());
    for (const char* f : {"UXF/man.dat", "UXF/pat.dat", "UXF/list.cat", "UXF/FORM/a.frm", "UXF/MAN/1.i", "UXF/MAN/1.i24", "UXF/MAN/1.d"})
        EXPECT_EQ(ReadBytes(Backup() / f), ReadBytes(Work() / f)) << f;
    EXPECT_FALSE(fs::exists(Backup() / "UXF" / "note.txt"));
    EXPECT_EQ(ReadBytes(Backup() / "UXF" / "IMAGE" / "0001234.bmp"), "picture");
    EXPECT_FALSE(fs::exists(Backup() / "UXF" / "DOCUM" / "0009999.bmp"));
    EXPECT_FALSE(Requested("IMAGE_0001234.brq"));
    EXPECT_FALSE(Requested("DOCUM_0009999.brq"));
    EXPECT_TRUE(Requested("IMAGE0001234.brq"));
}

TEST_F(LegacyBackup, TheSizeGuardRefusesEverything) {
    // The backup's man.dat is larger by a single byte, 606 against 605, which is enough for a
    // refusal. It keeps a shortened working file from replacing a fuller backup.
    WriteBytes(Work() / "UXF" / "man.dat", std::string(605, 'w'));
    WriteBytes(Backup() / "UXF" / "man.dat", std::string(606, 'b'));
    WriteBytes(Work() / "UXF" / "list.cat", "c");
    WriteBytes(Work() / "UXF" / "IMAGE" / "0001234.bmp", "picture");
    Request("IMAGE_0001234.brq");
    const archivedb::LegacyBackupResult r = Run();
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.refusal, "Critical error: Size of file: " + Backup().string() + "\\UXF\\man.dat more size of file " +
                             Work().string() + "\\UXF\\man.dat");
    // A refusal must come before any copying: the backup is unchanged, and the request stays for a
    // later run.
    EXPECT_EQ(ReadBytes(Backup() / "UXF" / "man.dat"), std::string(606, 'b'));
    EXPECT_FALSE(fs::exists(Backup() / "UXF" / "list.cat"));
    EXPECT_TRUE(Requested("IMAGE_0001234.brq"));
}

// The guard compares two sizes, so with no man.dat in the work folder the run goes on, whatever
// the backup holds.
TEST_F(LegacyBackup, WithoutAWorkingPatientFileThereIsNoGuard) {
    WriteBytes(Backup() / "UXF" / "man.dat", std::string(606, 'b'));
    WriteBytes(Work() / "UXF" / "list.cat", "c");
    EXPECT_FALSE(Run().refused);
    EXPECT_EQ(ReadBytes(Backup() / "UXF" / "list.cat"), "c");
}

TEST_F(LegacyBackup, AMissingTargetFolderIsReportedPerKindAndTheRestGoesOn) {
    fs::remove_all(Backup() / "UXF" / "MAN");
    WriteBytes(Work() / "UXF" / "MAN" / "1.i", "i");
    WriteBytes(Work() / "UXF" / "MAN" / "2.i", "i");
    WriteBytes(Work() / "UXF" / "MAN" / "1.d", "d");
    WriteBytes(Work() / "UXF" / "list.cat", "c");
    WriteBytes(Work() / "UXF" / "FORM" / "a.frm", "f");
    WriteBytes(Work() / "UXF" / "IMAGE" / "0001234.bmp", "picture");
    Request("IMAGE_0001234.brq");
    const archivedb::LegacyBackupResult r = Run();
    // Two .i files and one .d file fail, one entry for each. The .d entry is last because that
    // kind is copied after .i.
    ASSERT_EQ(r.failures.size(), 3u) << "each file of the missing folder";
    const std::string from = Work().string() + "\\UXF\\MAN\\1.d";
    const std::string to = Backup().string() + "\\UXF\\MAN\\1.d";
    // In the message, OutFile is the file read and InFile the file to be written. The separators
    // are backslashes, although the folders were given with strokes.
    EXPECT_EQ(r.failures.back(), "Critical error, CopyFile=0, hFindFile=1, OutFile=" + from + ", InFile=" + to);
    EXPECT_EQ(ReadBytes(Backup() / "UXF" / "list.cat"), "c");
    EXPECT_EQ(ReadBytes(Backup() / "UXF" / "FORM" / "a.frm"), "f");
    // Failures in the copying by kind do not hold up the picture requests, so this one is still
    // served.
    EXPECT_FALSE(Requested("IMAGE_0001234.brq"));
}

TEST_F(LegacyBackup, CopyByKindGoesOnPastAFailure) {
    WriteBytes(Work() / "UXF" / "a.cat", "a");
    WriteBytes(Work() / "UXF" / "b.cat", "b");
    fs::create_directories(Backup() / "UXF" / "a.cat");  // a folder in the way of the first
    const archivedb::CopyResult r =
        archivedb::CopyFilesByExtension((Work() / "UXF").string(), (Backup() / "UXF").string(), "cat");
    // The result is -1 when a copy failed, although b.cat after it was copied. A source folder
    // that does not exist gives 1 instead.
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(ReadBytes(Backup() / "UXF" / "b.cat"), "b");
    EXPECT_EQ(archivedb::CopyFilesByExtension((Work() / "none").string(), (Backup() / "UXF").string(), "cat").result, 1);
}

// A full backup disc: no write beyond a few bytes succeeds.
TEST_F(LegacyBackup, AFullTargetKeepsTheRequestAndReportsTheCopies) {
    WriteBytes(Work() / "UXF" / "big.cat", std::string(64 * 1024, 'c'));
    WriteBytes(Work() / "UXF" / "IMAGE" / "0001234.bmp", std::string(64 * 1024, 'p'));
    Request("IMAGE_0001234.brq");
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // A write past the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error, as it would on a full disc.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, since an ordinary process could not raise a lowered hard
    // limit again.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const archivedb::LegacyBackupResult r = Run();
    // The limit applies to the whole process, so it is lifted before the checks, which may have to
    // write output of their own.
    setrlimit(RLIMIT_FSIZE, &old);
    // The one failure is big.cat. The picture is not listed here; its request file staying in
    // place is what records that it was not copied.
    EXPECT_EQ(r.failures.size(), 1u);
    // A copy that breaks off must not leave a partial file in the backup.
    EXPECT_FALSE(fs::exists(Backup() / "UXF" / "big.cat"));
    EXPECT_FALSE(fs::exists(Backup() / "UXF" / "IMAGE" / "0001234.bmp"));
    EXPECT_TRUE(Requested("IMAGE_0001234.brq")) << "the picture still has to reach the backup";
}

TEST_F(LegacyBackup, RequestNamesThatWouldLeaveTheStoreAreLeftAlone) {
    WriteBytes(Work() / "UXF" / "IMAGE" / "0001234.bmp", "picture");
    fs::create_directories(dir / "secret");
    WriteBytes(dir / "secret.bmp", "outside");
    // On Linux a backslash is an ordinary character in a file name, so these requests can be
    // created, while the store's own paths use it as a separator. Only the last name is a proper
    // request, hence the count of 1.
    for (const char* name : {"..\\.._0001234.brq", "IMAGE_..\\..\\x.brq", "IM.._0001234.brq", "IMAGE_0001234.brq"})
        Request(name);
    ASSERT_EQ(archivedb::ServeLegacyBackupRequests((Work() / "UXF").string(), (Backup() / "UXF").string()), 1);
    EXPECT_EQ(ReadBytes(Backup() / "UXF" / "IMAGE" / "0001234.bmp"), "picture");
    for (const char* name : {"..\\.._0001234.brq", "IMAGE_..\\..\\x.brq", "IM.._0001234.brq"}) EXPECT_TRUE(Requested(name)) << name;
    std::size_t inBackup = 0;
    // Counts files in the whole backup tree, so a copy that landed in an unexpected folder would
    // show too.
    for (const auto& e : fs::recursive_directory_iterator(Backup())) inBackup += e.is_regular_file();
    EXPECT_EQ(inBackup, 1u);
}

TEST_F(LegacyBackup, AtMostAThousandRequestsACall) {
    WriteBytes(Work() / "UXF" / "IMAGE" / "0000001.bmp", "p");
    // One request more than the limit. All but one ask for pictures that do not exist; such
    // requests are served and counted as well, so the call returns 1000 and leaves one file.
    for (int i = 0; i < 1001; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "IMAGE_%07d.brq", i);
        Request(name);
    }
    EXPECT_EQ(archivedb::ServeLegacyBackupRequests((Work() / "UXF").string(), (Backup() / "UXF").string()), 1000);
    EXPECT_EQ(std::distance(fs::directory_iterator(Work() / "UXF" / "BackupRq"), fs::directory_iterator()), 1);
    EXPECT_EQ(ReadBytes(Backup() / "UXF" / "IMAGE" / "0000001.bmp"), "p");
}

}  // namespace
}  // namespace archivedb_test
