// Folder creation and repair with its result codes, the date file and the existence flag.
#include "archivewriter/common/writer_files.h"

#include <gtest/gtest.h>

#include "archivewriter/common/tests/writer_fixture.h"
#include "platform/sys/files.h"
#include "testkit/temp_dir.h"

namespace archivewriter::testing {
namespace {

using WriterFiles = WriterFolder;

// Each row prepares one state of the path, makes a single call and compares both the code and
// whether a folder stands there afterwards. The code -2 has no row, because it comes with a
// message and the test ends by expecting none.
TEST_F(WriterFiles, CreateFolderRepairingGivesItsCodes) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        bool checkOnly;
        std::int32_t result;
        bool folderAfter;
    };
    auto none = [](const fs::path&) {};
    auto plain = [](const fs::path& p) { fs::create_directories(p); };
    // Taking away the owner's write permission is what makes the folder count as read-only, so its
    // attributes are no longer those of a plain folder.
    auto readOnly = [](const fs::path& p) {
        fs::create_directories(p);
        fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec);
    };
    auto file = [](const fs::path& p) { testkit::WriteBytes(p, "x"); };
    const Case cases[] = {
        {"new", none, false, 1, true},
        {"plain", plain, false, 0, true},
        {"plain, check only", plain, true, 0, true},
        {"read-only folder repaired", readOnly, false, 3, true},
        {"read-only folder inspected", readOnly, true, -1, true},
        {"file replaced", file, false, 2, true},
        {"file inspected", file, true, -3, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter gives each row a path of its own; a folder left by an earlier row would turn
        // the expected 1 for "new" into 0.
        const fs::path p = Drive("F") / ("case" + std::to_string(n++));
        c.prepare(p);
        const auto before = platform::GetAttributes(p.string());
        EXPECT_EQ(CreateFolderRepairing(ctx, p.string(), c.checkOnly), c.result);
        EXPECT_EQ(fs::is_directory(p), c.folderAfter);
        if (c.checkOnly) {
            EXPECT_EQ(platform::GetAttributes(p.string()), before) << "inspecting changes nothing";
        }
        // 16 is the directory attribute alone, so code 3 has to mean that the read-only attribute
        // is really gone.
        if (c.result == 3) {
            EXPECT_EQ(platform::GetAttributes(p.string()), std::optional<std::uint32_t>(16));
        }
    }
    // The check-only results -1 and -3 are silent too; a message belongs only to a failed creation
    // or repair.
    EXPECT_TRUE(Shown().empty());
}

// The fixture makes folders for F and G only, so on Q the creation fails and the lookup afterwards
// finds nothing, which selects code 9001002 and result -2.
TEST_F(WriterFiles, AFolderThatCannotBeMadeIsReportedWithItsCode) {
    const std::string path = "Q:\\Missing\\Deeper";
    EXPECT_EQ(CreateFolderRepairing(ctx, path, false), -2);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Critical error 'Create directory 'Q:\\Missing\\Deeper''. Code 9001002. "
                                                "Reboot computer"});
    EXPECT_EQ(boxes.shown()[0].icon, platform::ui::MsgIcon::Critical);
}

// The four names cover three starting states: Temp is blocked by a file, Lang and Error already
// exist from the fixture, and SaveConfig is new.
TEST_F(WriterFiles, TheProgramFoldersAreMadeOrRepaired) {
    testkit::WriteBytes(App() / "Temp", "a file in the way");
    CreateWriterFolders(ctx);
    for (const char* name : {"Temp", "Lang", "SaveConfig", "Error"}) EXPECT_TRUE(fs::is_directory(App() / name)) << name;
}

// The second call comes a day later on the set clock, yet the file still reads 05.03.2004 because
// an existing file is not opened for writing.
TEST_F(WriterFiles, TheDateFileKeepsTheDateOfItsFirstWriting) {
    const fs::path file = Drive("F") / "date.dat";
    clock_.Set({2004, 3, 5, 10, 0, 0, 0});
    WriteDateFile(ctx, "F:\\date.dat");
    clock_.Set({2004, 3, 6, 10, 0, 0, 0});
    WriteDateFile(ctx, "F:\\date.dat");
    EXPECT_EQ(testkit::ReadBytes(file), "05.03.2004");

    std::string text = "xxxxxxxxxx";
    ReadDateFile(ctx, "F:\\date.dat", text);
    EXPECT_EQ(text, "05.03.2004");
}

// The five bytes "07.11" replace A to E and leave FGHIJ; the missing file then leaves all ten
// characters as they were.
TEST_F(WriterFiles, ReadingAShortOrMissingDateFileKeepsTheRest) {
    testkit::WriteBytes(Drive("F") / "short.dat", "07.11");
    std::string text = "ABCDEFGHIJ";
    ReadDateFile(ctx, "F:\\short.dat", text);
    EXPECT_EQ(text, "07.11FGHIJ");
    ReadDateFile(ctx, "F:\\none.dat", text);
    EXPECT_EQ(text, "07.11FGHIJ");
}

// a.txt is empty and still gives 1, since being able to open the file counts and not its size.
TEST_F(WriterFiles, FileExistsFlagIsOneOrZero) {
    testkit::WriteBytes(Drive("F") / "a.txt", "");
    EXPECT_EQ(FileExistsFlag("F:\\a.txt"), 1);
    EXPECT_EQ(FileExistsFlag("F:\\b.txt"), 0);
    EXPECT_EQ(FileExistsFlag("F:"), 0) << "a folder";
}

}  // namespace
}  // namespace archivewriter::testing
