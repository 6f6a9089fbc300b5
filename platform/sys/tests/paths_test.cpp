/*
 * These tests pin how Windows-style paths become paths on a POSIX file system. Drive letters and
 * shares go through a drive map to real folders, and the remaining names are then matched against
 * what exists on disk. The fixture puts a map over a temporary folder in force, so ResolvePath
 * never depends on the drives of the machine. Joining untrusted names to a root and recognising
 * root paths are checked as text.
 */
#include "platform/sys/paths.h"

#include <gtest/gtest.h>

#include "testkit/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Members are initialised in the order of declaration, so tmp must stay first: map and drives are
// both built from its path.
class PathsTest : public ::testing::Test {
  protected:
    testkit::TempDir tmp;
    ScopedDriveMap map{DriveMap(tmp / "drives")};
    fs::path drives = tmp / "drives";
};

TEST_F(PathsTest, DriveLettersMapUnderTheDrivesRoot) {
    // The letter's folder is upper case whichever way the letter was written, and both kinds of
    // slash separate names, even in a path that starts out as POSIX.
    EXPECT_EQ(ResolvePath("D:\\Work\\IXO\\a.ixo"), drives / "D/Work/IXO/a.ixo");
    EXPECT_EQ(ResolvePath("d:/Work/IXO"), drives / "D/Work/IXO");
    EXPECT_EQ(ResolvePath("F:"), drives / "F");
    EXPECT_EQ(ResolvePath("F:\\"), drives / "F");
    EXPECT_EQ(ResolvePath("/opt/xr\\Lang\\x.Rus"), fs::path("/opt/xr/Lang/x.Rus"));
    // ".." stops at the drive root, as Windows' own path handling does.
    EXPECT_EQ(ResolvePath("D:\\Work\\..\\..\\..\\etc"), drives / "D/etc");
}

TEST_F(PathsTest, MappedLettersAndSharesUseTheirFolders) {
    // This map takes the place of the fixture's own until scoped ends. Letters, servers and shares
    // match without regard to case, and a share that is not listed falls back to unc/server/share
    // under the drives root.
    DriveMap custom(drives);
    custom.MapLetter('o', tmp / "archive");
    custom.MapUnc("\\\\Server\\Share", tmp / "share");
    ScopedDriveMap scoped(custom);
    EXPECT_EQ(ResolvePath("O:\\Exams\\exams.dat"), tmp / "archive/Exams/exams.dat");
    EXPECT_EQ(ResolvePath("\\\\server\\SHARE\\Data\\x"), tmp / "share/Data/x");
    EXPECT_EQ(ResolvePath("\\\\other\\pub\\x"), drives / "unc/other/pub/x");
    // The share is the floor for "..", as the drive root is for a letter, so pub stays in the
    // path.
    EXPECT_EQ(ResolvePath("\\\\other\\pub\\..\\..\\x"), drives / "unc/other/pub/x");
}

// Names from records, list files, requests and a crafted catalogue's icon entries.
TEST_F(PathsTest, JoinInsideRootRefusesEveryWayOut) {
    // An accepted name is appended as it stands, with its own slashes. A name is refused when any
    // part is empty or made of dots alone, or when it holds a colon or a control character. Dots
    // within a longer name, as in "a..b.ico", are fine.
    struct Case {
        const char* name;
        const char* joined;  // nullptr: refused
    } cases[] = {
        {"0012025010214050937.ixo", "D:\\Work\\IXO\\0012025010214050937.ixo"},
        {"Rus\\hand.bmp", "D:\\Work\\IXO\\Rus\\hand.bmp"},
        {"rus/hand.bmp", "D:\\Work\\IXO\\rus/hand.bmp"},
        {"a..b.ico", "D:\\Work\\IXO\\a..b.ico"},
        {"..", nullptr},
        {"..\\Lumbra.Ini", nullptr},
        {"../../etc/passwd", nullptr},
        {"ICO\\..\\..\\..\\x.bmp", nullptr},
        {"...\\x", nullptr},
        {".\\x", nullptr},
        {"\\Windows\\x.bmp", nullptr},
        {"/etc/passwd", nullptr},
        {"C:\\Windows\\x.bmp", nullptr},
        {"C:x.bmp", nullptr},
        {"x.bmp:stream", nullptr},
        {"\\\\server\\share\\x", nullptr},
        {"a\\\\b", nullptr},
        {"a\\", nullptr},
        {"", nullptr},
        {"x\x01.bmp", nullptr},
        {"x\r\n[Evil]", nullptr},
    };
    for (const Case& c : cases) {
        std::optional<std::string> joined = JoinInsideRoot("D:\\Work\\IXO", c.name);
        if (c.joined) {
            EXPECT_EQ(joined.value_or("(refused)"), c.joined) << c.name;
        } else {
            EXPECT_FALSE(joined) << c.name << " -> " << *joined;
        }
    }
    // A root that already ends in a backslash does not get a second one.
    EXPECT_EQ(JoinInsideRoot("D:\\Work\\", "x").value_or(""), "D:\\Work\\x");
    // A POSIX root is joined with a backslash too; ResolvePath accepts such a mix.
    EXPECT_EQ(JoinInsideRoot((tmp / "app").string(), "Lang/x.Rus").value_or(""),
              (tmp / "app").string() + "\\Lang/x.Rus");
}

// Each existing part of the path takes its spelling from the disk. The Cyrillic name shows that
// the matching goes beyond ASCII letters.
TEST_F(PathsTest, AbsentSpellingsAreFoundWithoutRegardToCase) {
    fs::create_directories(drives / "D/Work/Lang");
    testkit::WriteBytes(drives / "D/Work/Lang/Form_Main.Rus", "x");
    testkit::WriteBytes(drives / "D/Work/Lang/Журнал.log", "x");
    EXPECT_EQ(ResolvePath("D:\\work\\LANG\\Form_main.Rus"), drives / "D/Work/Lang/Form_Main.Rus");
    EXPECT_EQ(ResolvePath("D:\\Work\\Lang\\ЖУРНАЛ.LOG"), drives / "D/Work/Lang/Журнал.log");
    // A new name keeps the spelling it was given, below the existing folder's.
    EXPECT_EQ(ResolvePath("D:\\WORK\\New\\File.TXT"), drives / "D/Work/New/File.TXT");
}

// The two files differ only in case, so this test needs a case-sensitive file system.
TEST_F(PathsTest, AnExactSpellingWinsOverOtherCases) {
    fs::create_directories(drives / "D");
    testkit::WriteBytes(drives / "D/capture.log", "a");
    testkit::WriteBytes(drives / "D/Capture.Log", "b");
    EXPECT_EQ(ResolvePath("D:\\Capture.Log"), drives / "D/Capture.Log");
    EXPECT_EQ(ResolvePath("D:\\capture.log"), drives / "D/capture.log");
}

// Section names and letters are read without regard to case, and line ends may be CRLF or LF. A
// relative folder such as "archive" is taken from the folder that holds the table.
TEST_F(PathsTest, TheTableFileOfTheProgramFolder) {
    fs::create_directories(tmp / "app");
    testkit::WriteBytes(tmp / "app/drives.ini",
                        "; drive table\r\n[drives]\r\nd = /mnt/data\r\nO=archive\r\n"
                        "[UNC]\r\n\\\\srv\\pub=/mnt/pub\r\n");
    DriveMap loaded = DriveMap::Load(tmp / "app");
    EXPECT_EQ(loaded.DrivesRoot(), tmp / "drives");
    EXPECT_EQ(loaded.LetterRoot('D'), fs::path("/mnt/data"));
    EXPECT_EQ(loaded.LetterRoot('o'), tmp / "app/archive");
    EXPECT_EQ(loaded.LetterRoot('E'), tmp / "drives/E");
    EXPECT_EQ(loaded.UncRoot("SRV", "Pub"), fs::path("/mnt/pub"));
    // UncRoot itself answers with an empty path for a share that is not listed; the unc folder
    // comes in only through ResolvePath.
    EXPECT_TRUE(loaded.UncRoot("srv", "other").empty());

    // A Root entry moves the letters that have no line of their own, so F becomes /srv/drives/F. A
    // folder without a table still loads, with the usual drives root.
    testkit::WriteBytes(tmp / "app/drives.ini", "[Drives]\nRoot=/srv/drives\n");
    EXPECT_EQ(DriveMap::Load(tmp / "app").LetterRoot('F'), fs::path("/srv/drives/F"));
    EXPECT_EQ(DriveMap::Load(tmp / "none").DrivesRoot(), tmp / "drives");
}

// Only the form of the text counts here. "D:Data" lacks the slash after the colon, and a server
// without a share is no root either. "/mnt" is none even if a volume is mounted there, which is
// why GetVolumeLabel looks for mount points separately.
TEST(IsRootPathTest, RootsAndPathsBelowThem) {
    struct Case {
        const char* path;
        bool root;
    } cases[] = {
        {"D:", true},
        {"D:\\", true},
        {"d:/", true},
        {"\\\\srv\\share", true},
        {"\\\\srv\\share\\", true},
        {"/", true},
        {"D:\\Data", false},
        {"D:Data", false},
        {"\\\\srv\\share\\x", false},
        {"\\\\srv", false},
        {"/mnt", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsRootPath(c.path), c.root) << c.path;
}

}  // namespace
}  // namespace platform
