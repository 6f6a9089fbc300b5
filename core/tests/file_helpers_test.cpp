/*
 * Checks the file, folder and code page helpers against a temporary folder that a drive map
 * presents as drive D:. A test prepares the disk through std::filesystem on the mapped folder,
 * calls a helper with a backslash path, then checks the returned code and what is left on disk.
 * CreateFolder also reports through message boxes, which boxes_ records by way of ctx_.messages.
 * The byte buffer test touches no disk and follows ctx_.codePage.
 */
#include "core/file_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/helper/ff_calls.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"

namespace core {
namespace {

namespace fs = std::filesystem;
using platform::ui::MsgIcon;

// Drive D: of the stored paths is the folder <temp>/D.
class FileHelpers : public ::testing::Test {
  protected:
    // dir_ is declared before drives_, so the folder exists when the map is built from its path,
    // and the map is destroyed first. Swapping the two members would read the path of an object
    // not yet constructed.
    FileHelpers() : drives_(platform::DriveMap(dir_.path())) {
        fs::create_directory(dir_ / "D");
        ctx_.messages = &boxes_;
        ctx_.WorkPath = "D:\\Data";
    }
    fs::path D(std::string_view rel) const { return dir_.path() / "D" / rel; }
    static bool ReadOnly(const fs::path& p) {
        return (fs::status(p).permissions() & fs::perms::owner_write) == fs::perms::none;
    }
    static void MakeReadOnly(const fs::path& p) {
        fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }

    testkit::TempDir dir_;
    platform::ScopedDriveMap drives_;
    platform::ui::ScriptedMessageBoxes boxes_;
    AppContext ctx_;
};

TEST_F(FileHelpers, ExistenceAndSize) {
    fs::create_directories(D("Data/IXO"));
    testkit::WriteBytes(D("empty.dat"), "");
    testkit::WriteBytes(D("five.dat"), "12345");
    EXPECT_EQ(FileExists("D:\\empty.dat"), 1);
    EXPECT_EQ(FileSizeOrMissing("D:\\empty.dat"), 0);
    EXPECT_EQ(FileExists("d:\\FIVE.DAT"), 1);
    EXPECT_EQ(FileSizeOrMissing("D:\\five.dat"), 5);
    // A folder counts as missing for FileExists but has size 0 for FileSizeOrMissing, so a size of
    // 0 does not prove that a file is there.
    EXPECT_EQ(FileExists("D:\\Data"), -1);
    EXPECT_EQ(FileSizeOrMissing("D:\\Data"), 0);
    EXPECT_EQ(FileExists("D:\\none.dat"), -1);
    EXPECT_EQ(FileSizeOrMissing("D:\\none.dat"), -1);

    // A pattern is accepted too: with no match it gives -1, and with a.ixo as the one match it
    // gives that file's 3 bytes.
    EXPECT_EQ(FileSizeOrMissing("D:\\Data\\IXO\\*.ixo"), -1);
    testkit::WriteBytes(D("Data/IXO/a.ixo"), "abc");
    EXPECT_EQ(FileSizeOrMissing("D:\\Data\\IXO\\*.ixo"), 3);

    // Only the low 32 bits count: 3 GB reads as negative, i.e. missing for the callers.
    ASSERT_EQ(::truncate(D("five.dat").c_str(), 3LL << 30), 0);
    // 3 << 30 is 3221225472; read as a signed 32-bit number that is 3221225472 - 4294967296 =
    // -1073741824.
    EXPECT_LT(FileSizeOrMissing("D:\\five.dat"), 0);
}

TEST_F(FileHelpers, FileHeldForWritingIsMissingButStillHasASize) {
    testkit::WriteBytes(D("busy.dat"), "xy");
    // The descriptor must stay open across the next two checks. FileExists answers -1 while the
    // file is open for writing and 1 again after the close, so -1 does not prove that the file is
    // absent.
    const int fd = platform::OpenFileFd("D:\\busy.dat", platform::OpenMode::ReadWriteExisting);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(FileExists("D:\\busy.dat"), -1);
    EXPECT_EQ(FileSizeOrMissing("D:\\busy.dat"), 2);
    ::close(fd);
    EXPECT_EQ(FileExists("D:\\busy.dat"), 1);
}

TEST_F(FileHelpers, FolderWritable) {
    fs::create_directory(D("Work"));
    EXPECT_EQ(FolderWritable(""), 0);
    EXPECT_EQ(FolderWritable("   "), 0);
    EXPECT_EQ(FolderWritable("D:\\Work"), 1);
    EXPECT_EQ(FolderWritable("D:\\Work\\"), 1);
    EXPECT_TRUE(fs::is_empty(D("Work")));  // the probe is gone
    EXPECT_EQ(FolderWritable("D:\\Missing"), 0);
}

TEST_F(FileHelpers, CreateOpenAndForcedDelete) {
    testkit::WriteBytes(D("keep.txt"), "contents");
    CreateEmptyFile("D:\\keep.txt");
    EXPECT_EQ(testkit::ReadBytes(D("keep.txt")), "contents");
    CreateEmptyFile("D:\\new.txt");
    EXPECT_TRUE(fs::exists(D("new.txt")));
    EXPECT_EQ(fs::file_size(D("new.txt")), 0u);

    EXPECT_EQ(CreateFileWrite("D:\\keep.txt"), -1);  // never overwrites
    int w = CreateFileWrite("D:\\out.bin");
    ASSERT_GT(w, 0);
    EXPECT_EQ(platform::FfWrite(w, "abc", 3), 3);
    EXPECT_NE(platform::FfClose(w), 0);
    int r = OpenFileRead("D:\\out.bin");
    ASSERT_GT(r, 0);
    char buf[3];
    EXPECT_EQ(platform::FfRead(r, buf, 3), 3);
    EXPECT_NE(platform::FfClose(r), 0);
    int missing = OpenFileRead("D:\\nothing.bin");
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(platform::FfClose(missing), 0);

    // The read-only mark must not stop the deletion. The second call finds no file and returns 0,
    // which tells "nothing to delete" from "deleted".
    MakeReadOnly(D("keep.txt"));
    EXPECT_EQ(DeleteFileForce("D:\\keep.txt"), 1);
    EXPECT_FALSE(fs::exists(D("keep.txt")));
    EXPECT_EQ(DeleteFileForce("D:\\keep.txt"), 0);
}

TEST_F(FileHelpers, AnyImageFilesPresent) {
    fs::create_directories(D("Data/IXO"));
    // ctx_.WorkPath is D:\Data, so the search looks in its IXO folder. Neither an empty folder nor
    // note.txt counts; A1.IXO does, although its extension is in capitals.
    EXPECT_EQ(AnyImageFilesPresent(ctx_), -1);
    testkit::WriteBytes(D("Data/IXO/note.txt"), "");
    EXPECT_EQ(AnyImageFilesPresent(ctx_), -1);
    testkit::WriteBytes(D("Data/IXO/A1.IXO"), "");
    EXPECT_EQ(AnyImageFilesPresent(ctx_), 1);
}

// The table fixes the codes of CreateFolder: 1 created, 0 already there, 3 read-only mark removed,
// 2 file replaced, -2 not created, -5 drive root, -6 network path. With inspect set the disk stays
// as it is, and a read-only folder gives -1 and a file -3.
TEST_F(FileHelpers, CreateFolderCodesAndMessages) {
    struct Case {
        const char* name;
        std::string path;
        bool inspect;
        std::function<void()> setup;
        int code;
        std::string message;  // empty: no box
        MsgIcon icon;
        std::function<bool()> after;
    };
    const std::string data = "D:\\Data";
    auto folder = [&] { fs::create_directory(D("Data")); };
    auto readOnlyFolder = [&] {
        folder();
        MakeReadOnly(D("Data"));
    };
    auto file = [&] { testkit::WriteBytes(D("Data"), "in the way"); };
    auto isPlainFolder = [&] { return fs::is_directory(D("Data")) && !ReadOnly(D("Data")); };
    auto nothing = [] {};
    auto yes = [] { return true; };
    const std::vector<Case> cases = {
        {"root of a drive", "C:\\", false, nothing, -5, "", MsgIcon::None, yes},
        {"blanks around a root", "  D:\\  ", false, nothing, -5, "", MsgIcon::None, yes},
        {"created", data, false, nothing, 1, "", MsgIcon::None, isPlainFolder},
        {"plain folder stands there", data, false, folder, 0, "", MsgIcon::None, isPlainFolder},
        {"read-only folder made plain", data, false, readOnlyFolder, 3, "", MsgIcon::None, isPlainFolder},
        {"file replaced by the folder", data, false, file, 2, "", MsgIcon::None, isPlainFolder},
        // Messages name the folder as it lies on this machine.
        {"missing parent", "D:\\Data\\IXO", false, nothing, -2,
         "Path '" + (D("Data") / "IXO").string() + "''. is not created",
         MsgIcon::Warning, [&] { return !fs::exists(D("Data")); }},
        {"network path", "\\\\server\\share\\Data", false, nothing, -6, "", MsgIcon::None, yes},
        {"inspect: plain folder", data, true, folder, 0, "", MsgIcon::None, isPlainFolder},
        {"inspect: read-only folder left alone", data, true, readOnlyFolder, -1, "", MsgIcon::None,
         [&] { return ReadOnly(D("Data")); }},
        {"inspect: file left alone", data, true, file, -3, "", MsgIcon::None,
         [&] { return fs::is_regular_file(D("Data")); }},
    };
    for (const Case& c : cases) {
        // Each case must start from an empty drive. A folder left read-only by an earlier case
        // gets its owner rights back before it is removed, since entries cannot be taken out of a
        // folder without write permission.
        fs::permissions(dir_ / "D", fs::perms::owner_all, fs::perm_options::add);
        for (const auto& e : fs::directory_iterator(dir_ / "D")) {
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
            fs::remove_all(e.path());
        }
        boxes_.Clear();
        c.setup();
        EXPECT_EQ(CreateFolder(ctx_, c.path, c.inspect), c.code) << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(boxes_.shown().empty()) << c.name;
        } else {
            ASSERT_EQ(boxes_.shown().size(), 1u) << c.name;
            EXPECT_EQ(boxes_.shown()[0].text, c.message) << c.name;
            EXPECT_EQ(boxes_.shown()[0].icon, c.icon) << c.name;
        }
        EXPECT_TRUE(c.after()) << c.name;
    }
}

// A file that another open holds cannot be deleted, so the folder cannot take its place.
TEST_F(FileHelpers, CreateFolderOverAFileThatCannotGo) {
    testkit::WriteBytes(D("Data"), "held");
    const int fd = platform::OpenFileFd("D:\\Data", platform::OpenMode::Read);
    ASSERT_GE(fd, 0);
    // The table above has the same call replace a file and return 2. Here the result is -2 with
    // one warning, and the file keeps its contents.
    EXPECT_EQ(CreateFolder(ctx_, "D:\\Data", false), -2);
    ::close(fd);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text,
              "Path '" + D("Data").string() + "''is not created. Exist file '" + D("Data").string() + "'");
    EXPECT_EQ(boxes_.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(testkit::ReadBytes(D("Data")), "held");
}

TEST_F(FileHelpers, AnsiByteBuffers) {
    // Three letters take three bytes in code page 1251 and one more goes to the closing 0, so 4 is
    // the smallest buffer that fits.
    std::vector<std::uint8_t> b(4, 0xEE);
    EXPECT_EQ(TextToAnsiBytes(ctx_, "АБВ", b), 1);
    EXPECT_EQ(b, (std::vector<std::uint8_t>{192, 193, 194, 0}));

    std::vector<std::uint8_t> small(3, 0xEE);
    EXPECT_EQ(TextToAnsiBytes(ctx_, "АБВ", small), -1);  // no room for the 0 byte
    EXPECT_EQ(small, (std::vector<std::uint8_t>(3, 0xEE)));
    EXPECT_EQ(TextToAnsiBytes(ctx_, "", std::span<std::uint8_t>()), -1);

    std::vector<std::uint8_t> q(3, 0xEE);
    EXPECT_EQ(TextToAnsiBytes(ctx_, "ü1", q), 1);  // cp1251 has no ü
    EXPECT_EQ(q, (std::vector<std::uint8_t>{'?', '1', 0}));

    std::string text = "old";
    const std::vector<std::uint8_t> in = {192, 'b', 0, 'x'};
    EXPECT_EQ(AnsiBytesToText(ctx_, in, text), 1);
    EXPECT_EQ(text, "Аb");
    const std::vector<std::uint8_t> unterminated = {'a', 'b'};
    // Without a 0 byte the result is -1, yet text still receives all that was in the buffer. A
    // caller that looks at the text alone cannot tell the two outcomes apart.
    EXPECT_EQ(AnsiBytesToText(ctx_, unterminated, text), -1);
    EXPECT_EQ(text, "ab");

    AppContext latin = ctx_;
    latin.codePage = platform::CodePage::Cp1252;
    // b still holds 192, 193, 194, 0 from above. Reading back ü alone shows that the 0 is written
    // right behind the text, as otherwise 193 would come out as a second letter.
    EXPECT_EQ(TextToAnsiBytes(latin, "ü", b), 1);
    EXPECT_EQ(b[0], 0xFC);
    EXPECT_EQ(AnsiBytesToText(latin, b, text), 1);
    EXPECT_EQ(text, "ü");
}

}  // namespace
}  // namespace core
