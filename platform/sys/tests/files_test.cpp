/*
 * Exercises the file calls on a real temporary folder reached through a drive letter, so that
 * paths with backslashes and mixed case meet names spelled differently on disk. Tests place files
 * directly under the folder, act through the D: path and then often look at the disk itself, which
 * keeps the check independent of the calls being tested. Counting the folder's entries shows
 * whether a hidden temporary was left. The wildcard test alone works on plain strings.
 */
#include "platform/sys/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/sys/paths.h"
#include "platform/sys/temp_files.h"
#include "testkit/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
  protected:
    // The body runs after the members below are built, so data already holds its path here.
    FilesTest() { fs::create_directories(data); }

    std::vector<std::string> Names(std::string_view pattern) {
        std::vector<std::string> names;
        for (const FindEntry& e : FindFiles(pattern)) names.push_back(e.name);
        return names;
    }

    // The order of these members matters: map and data both take their paths from tmp, so it must
    // be built before them.
    testkit::TempDir tmp;
    ScopedDriveMap map{DriveMap(tmp / "drives")};
    // The folder that "D:\Data" stands for; drive D is the folder D below the map's root.
    fs::path data = tmp / "drives/D/Data";
};

TEST(WildcardTest, WindowsPatternRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool upTo;
        bool match;
    } cases[] = {
        {"*.ixo", "A.IXO", false, true},
        {"*.ixo", "a.ixo.bak", false, false},
        {"*.ixo", ".", false, false},
        {"*?.tmp", "a.tmp", false, true},
        {"*?.tmp", ".tmp", false, false},
        {"???.ico", "abc.ico", false, true},
        {"???.ico", "ab.ico", false, false},
        {"???.ico", "abcd.ico", false, false},
        {"???.ico", "ab.ico", true, true},
        {"???.ico", "a.ico", true, true},
        {"???.ico", ".ico", true, false},
        {"???.ico", "abcd.ico", true, false},
        {"???.txt", "абв.txt", false, true},  // characters, not bytes
        {"ж*.LOG", "Журнал.log", false, true},
        {"Add01???????????????????.tmp", "add010002024030510203000.tmp", false, true},
        {"Add01???????????????????.tmp", "Add020002024030510203000.tmp", false, false},
        {"*", ".", false, true},
        {"*", "..", false, true},
        {"*.*", "README", false, true},
        {"*.*", "..", false, true},
        {"a*b*c", "aXbYbZc", false, true},
        {"a*b*c", "aXbYbZ", false, false},
        {"Form*.Rus", "Form_Main.rus", false, true},
    };
    // Two rows go against plain pattern matching: "*.*" takes "README", which has no dot, and ".."
    // as well. Letter case is ignored for Cyrillic too, as "ж*.LOG" against "Журнал.log" shows.
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.name, c.upTo), c.match)
            << c.pattern << " / " << c.name << (c.upTo ? " (up to)" : "");
}

TEST_F(FilesTest, FindListsDotsOutsideRootsAndSortsWithoutCase) {
    testkit::WriteBytes(data / "b.ixo", "12345");
    testkit::WriteBytes(data / "A.IXO", "123");
    testkit::WriteBytes(data / "c.txt", "");
    fs::create_directory(data / "Sub");
    // With no write permission bits left, the file must be reported as read-only.
    chmod((data / "c.txt").c_str(), 0444);

    auto all = FindFiles("D:\\Data\\*");
    std::vector<std::string> names;
    for (const auto& e : all) names.push_back(e.name);
    // Plain byte order would put "Sub" before "b.ixo" and "c.txt", since capitals have the lower
    // codes; the order expected here ignores case.
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "A.IXO", "b.ixo", "c.txt", "Sub"}));
    EXPECT_EQ(all[0].attributes, kAttrDirectory);
    EXPECT_EQ(all[3].attributes, kAttrArchive);
    EXPECT_EQ(all[3].size, 5);
    EXPECT_EQ(all[4].attributes, kAttrArchive | kAttrReadOnly);
    EXPECT_EQ(all[5].attributes, kAttrDirectory);

    EXPECT_EQ(Names("d:\\data\\*.IXO"), (std::vector<std::string>{"A.IXO", "b.ixo"}));
    EXPECT_EQ(Names("D:\\*"), std::vector<std::string>{"Data"});  // a root lists no dots
    // Without a wildcard the pattern names the folder itself, not its contents, and the name comes
    // back as the disk spells it.
    EXPECT_EQ(Names("D:\\DATA"), std::vector<std::string>{"Data"});
    EXPECT_TRUE(FindFiles("D:\\Missing\\*").empty());

    auto first = FindFirst("D:\\Data\\*.ixo");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "A.IXO");
    ASSERT_TRUE(DeleteFile("D:\\Data\\A.IXO"));
    // The search must look at the folder again: the earlier first entry has just been deleted.
    EXPECT_EQ(FindFirst("D:\\Data\\*.ixo")->name, "b.ixo");
    // A link to nowhere that would come first is no entry; the next one is, with its size.
    fs::create_symlink(data / "gone", data / "0.ixo");
    // '0' sorts before 'b', so the link would be the first answer if it were not passed over.
    first = FindFirst("D:\\Data\\*.ixo");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "b.ixo");
    EXPECT_EQ(first->size, 5);

    // The question whether anything matches follows the same rules.
    EXPECT_TRUE(AnyMatch("d:\\data\\*.IXO"));
    ASSERT_TRUE(DeleteFile("D:\\Data\\b.ixo"));
    EXPECT_FALSE(AnyMatch("D:\\Data\\*.ixo")) << "only the link to nowhere is left";
    EXPECT_TRUE(AnyMatch("D:\\Data\\*.txt"));
    EXPECT_FALSE(AnyMatch("D:\\Missing\\*"));
}

// A plain name is answered by a look at the path itself, yet finds any spelling, and a
// file that appears in another case after a miss is found at the next search.
TEST_F(FilesTest, FindFirstOfAPlainNameTakesEverySpelling) {
    testkit::WriteBytes(data / "IsCapture.123", "xy");
    fs::create_directory(data / "Sub");
    for (const char* spelling : {"D:\\Data\\IsCapture.123", "d:\\DATA\\iscapture.123", "D:/Data/ISCAPTURE.123"}) {
        auto e = FindFirst(spelling);
        ASSERT_TRUE(e) << spelling;
        // The name returned is the one on disk, whichever spelling was asked for.
        EXPECT_EQ(e->name, "IsCapture.123") << spelling;
        EXPECT_EQ(e->size, 2);
        EXPECT_EQ(e->attributes, kAttrArchive);
    }
    EXPECT_EQ(FindFirst("D:\\Data\\SUB")->attributes, kAttrDirectory);
    EXPECT_EQ(FindFirst("D:\\Data\\SUB")->size, 0);
    EXPECT_FALSE(FindFirst("D:\\Data\\late.psd"));
    // The same name has just been searched for in vain, so an answer kept from that miss would now
    // be wrong.
    testkit::WriteBytes(data / "LATE.PSD", "abc");
    ASSERT_TRUE(FindFirst("D:\\Data\\late.psd"));
    EXPECT_EQ(FindFirst("D:\\Data\\late.psd")->name, "LATE.PSD");
    EXPECT_FALSE(FindFirst("D:\\Missing\\late.psd"));
}

TEST_F(FilesTest, CopyKeepsTimeAndRefusesWhereWindowsDoes) {
    testkit::WriteBytes(data / "src.dat", "new");
    testkit::WriteBytes(data / "dst.dat", "old");
    // A moment well in the past, so that a copy which merely took the time of its own writing
    // could not pass the comparison of times below.
    struct timespec times[2] = {{1709634030, 0}, {1709634030, 0}};
    utimensat(AT_FDCWD, (data / "src.dat").c_str(), times, 0);

    // The last argument refuses an existing target when true; the old content must then stay.
    EXPECT_FALSE(CopyFileTo("D:\\Data\\src.dat", "D:\\Data\\dst.dat", true));
    EXPECT_EQ(testkit::ReadBytes(data / "dst.dat"), "old");
    EXPECT_TRUE(CopyFileTo("D:\\Data\\src.dat", "D:\\Data\\DST.DAT", false));
    EXPECT_EQ(testkit::ReadBytes(data / "dst.dat"), "new");
    // Writing to "DST.DAT" must land in the existing "dst.dat". A second file differing only in
    // case would leave two that Windows paths cannot tell apart.
    EXPECT_FALSE(fs::exists(data / "DST.DAT"));
    EXPECT_EQ(fs::last_write_time(data / "dst.dat"), fs::last_write_time(data / "src.dat"));
    EXPECT_TRUE(CopyFileTo("D:\\Data\\src.dat", "D:\\Data\\fresh.dat", true));
    EXPECT_EQ(testkit::ReadBytes(data / "fresh.dat"), "new");

    ASSERT_TRUE(SetAttributes("D:\\Data\\dst.dat", kAttrReadOnly));
    // Permission to overwrite does not extend to a read-only target.
    EXPECT_FALSE(CopyFileTo("D:\\Data\\src.dat", "D:\\Data\\dst.dat", false));
    EXPECT_FALSE(CopyFileTo("D:\\Data\\missing", "D:\\Data\\x.dat", false));
    // A file copied onto itself is refused, and the listing below shows it is still there.
    EXPECT_FALSE(CopyFileTo("D:\\Data\\src.dat", "D:\\Data\\src.dat", false));
    // The failed copy from a missing source must not have created "x.dat".
    EXPECT_EQ(Names("D:\\Data\\*"), (std::vector<std::string>{".", "..", "dst.dat", "fresh.dat", "src.dat"}));
}

TEST_F(FilesTest, MoveDeleteAndFolderRules) {
    testkit::WriteBytes(data / "a.rus", "a");
    testkit::WriteBytes(data / "b.rus", "b");
    fs::create_directory(data / "Lang");
    testkit::WriteBytes(data / "Lang/B.RUS", "old");

    // A move never replaces: "b.rus" meets "B.RUS" in the target folder, and the source stays
    // where it was.
    EXPECT_FALSE(MoveFileTo("D:\\Data\\b.rus", "D:\\Data\\Lang\\b.rus"));  // exists in another case
    EXPECT_EQ(testkit::ReadBytes(data / "b.rus"), "b");
    EXPECT_TRUE(MoveFileTo("D:\\Data\\a.rus", "D:\\Data\\Lang\\a.rus"));
    EXPECT_FALSE(fs::exists(data / "a.rus"));
    EXPECT_EQ(testkit::ReadBytes(data / "Lang/a.rus"), "a");

    ASSERT_TRUE(SetAttributes("D:\\Data\\b.rus", kAttrArchive | kAttrReadOnly));
    EXPECT_EQ(GetAttributes("D:\\Data\\b.rus"), kAttrArchive | kAttrReadOnly);
    // Read-only protects against deletion, so the attribute has to be cleared before the delete
    // further down can succeed.
    EXPECT_FALSE(DeleteFile("D:\\Data\\b.rus"));
    ASSERT_TRUE(SetAttributes("D:\\Data\\b.rus", kAttrArchive));
    EXPECT_EQ(GetAttributes("D:\\Data\\b.rus"), kAttrArchive);
    EXPECT_TRUE(DeleteFile("D:\\Data\\B.RUS"));
    EXPECT_FALSE(DeleteFile("D:\\Data\\b.rus"));
    // Folders are not deleted as files; RemoveDir is the call for them, and it takes only empty
    // ones.
    EXPECT_FALSE(DeleteFile("D:\\Data\\Lang"));

    EXPECT_FALSE(CreateDir("D:\\Data\\No\\Sub"));  // parent missing
    EXPECT_TRUE(CreateDir("D:\\Data\\New"));
    // "New" already exists, and a different case does not make a new name.
    EXPECT_FALSE(CreateDir("D:\\Data\\new"));
    EXPECT_EQ(GetAttributes("D:\\Data\\New"), kAttrDirectory);
    EXPECT_FALSE(RemoveDir("D:\\Data\\Lang"));  // not empty
    EXPECT_TRUE(RemoveDir("D:\\Data\\NEW"));
    EXPECT_FALSE(GetAttributes("D:\\Data\\New"));
    // A folder has size 0, which is distinct from the empty result for a name that does not exist.
    EXPECT_EQ(FileSize("D:\\Data\\Lang"), 0);
    EXPECT_EQ(FileSize("D:\\Data\\Lang\\b.rus"), 3);
    EXPECT_FALSE(FileSize("D:\\Data\\none"));
}

// An open for writing excludes other opens, while readers may share the file. The steps go from
// one writer to two readers and back to a writer, and each close is what lets the next stage in.
TEST_F(FilesTest, ShareRuleAcrossOpens) {
    int writer = OpenFileFd("D:\\Data\\exams.dat", OpenMode::CreateNew);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "abc", 3), 3);
    EXPECT_EQ(OpenFileFd("D:\\Data\\exams.dat", OpenMode::Read), -1);
    // CreateNew fails here in any case, as the file already exists.
    EXPECT_EQ(OpenFileFd("D:\\Data\\exams.dat", OpenMode::CreateNew), -1);
    EXPECT_EQ(FileSize("D:\\Data\\exams.dat"), 3);  // the size is still seen
    EXPECT_FALSE(DeleteFile("D:\\Data\\exams.dat"));
    close(writer);

    int r1 = OpenFileFd("D:\\Data\\EXAMS.DAT", OpenMode::Read);
    int r2 = OpenFileFd("D:\\Data\\exams.dat", OpenMode::Read);
    EXPECT_GE(r1, 0);
    EXPECT_GE(r2, 0);
    // A writer must wait for the readers, and must not have truncated the file meanwhile.
    EXPECT_EQ(OpenFileFd("D:\\Data\\exams.dat", OpenMode::CreateAlways), -1);
    EXPECT_EQ(OpenFileFd("D:\\Data\\exams.dat", OpenMode::ReadWriteExisting), -1);
    // The three bytes prove that CreateAlways empties the file only after it has gained access,
    // not while opening it.
    EXPECT_EQ(FileSize("D:\\Data\\exams.dat"), 3);
    close(r1);
    close(r2);

    int patch = OpenFileFd("D:\\Data\\exams.dat", OpenMode::ReadWriteExisting);
    EXPECT_GE(patch, 0);
    close(patch);
    int again = OpenFileFd("D:\\Data\\exams.dat", OpenMode::CreateAlways);
    EXPECT_GE(again, 0);
    close(again);
    // With the readers gone, the same mode succeeds and does empty the file.
    EXPECT_EQ(FileSize("D:\\Data\\exams.dat"), 0);

    EXPECT_EQ(OpenFileFd("D:\\Data", OpenMode::Read), -1);
    EXPECT_EQ(OpenFileFd("D:\\Data\\missing", OpenMode::Read), -1);
    EXPECT_EQ(OpenFileFd("D:\\Data\\missing", OpenMode::ReadWriteExisting), -1);
    ASSERT_TRUE(SetAttributes("D:\\Data\\exams.dat", kAttrReadOnly));
    // CreateAlways must not get round the read-only attribute, even with nobody holding the file.
    EXPECT_EQ(OpenFileFd("D:\\Data\\exams.dat", OpenMode::CreateAlways), -1);
}

TEST_F(FilesTest, AtomicWriteReplacesOrKeepsTheOldFile) {
    EXPECT_TRUE(WriteFileAtomic("D:\\Data\\Lumbra.Ini", "first"));
    // Another spelling of the same name: the content is replaced and the file keeps the name it
    // was first given.
    EXPECT_TRUE(WriteFileAtomic("D:\\Data\\lumbra.ini", "second"));
    EXPECT_EQ(testkit::ReadBytes(data / "Lumbra.Ini"), "second");
    ASSERT_TRUE(SetAttributes("D:\\Data\\Lumbra.Ini", kAttrReadOnly));
    EXPECT_FALSE(WriteFileAtomic("D:\\Data\\Lumbra.Ini", "third"));
    EXPECT_EQ(testkit::ReadBytes(data / "Lumbra.Ini"), "second");
    EXPECT_FALSE(WriteFileAtomic("D:\\Missing\\x.ini", "x"));
    // A directory iterator also returns names starting with a dot, though not "." and "..", so a
    // leftover temporary would make this 2. The writes refused above are covered as well.
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);  // no temp left
    // A working file left in the page cache is replaced by the same rules, from its parts.
    const std::string_view parts[] = {"IXO", "", "pixels"};
    EXPECT_FALSE(WriteFileAtomic("D:\\Data\\Lumbra.Ini", parts, Durability::Cached));
    EXPECT_EQ(testkit::ReadBytes(data / "Lumbra.Ini"), "second");
    EXPECT_TRUE(WriteFileAtomic("D:\\Data\\b00.ixo", parts, Durability::Cached));
    EXPECT_EQ(testkit::ReadBytes(data / "b00.ixo"), "IXOpixels");
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 2);
}

// The temporary is made first and lives hidden beside the target until it is published; a
// write given up leaves the folder as it was.
TEST_F(FilesTest, AStagedWriteIsPublishedWholeOrLeavesNothing) {
    testkit::WriteBytes(data / "s1.gif", "old");
    {
        StagedFile dropped("D:\\Data\\s1.gif");
        // The old file and the hidden temporary, which exists as soon as the object is built.
        EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 2);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
    EXPECT_EQ(testkit::ReadBytes(data / "s1.gif"), "old");

    StagedFile staged("D:\\Data\\S1.GIF");
    // The target changes after the temporary was made; publishing replaces whatever is there at
    // that moment.
    testkit::WriteBytes(data / "s1.gif", "rewritten meanwhile");
    EXPECT_TRUE(staged.Publish("new"));
    // A staged file can be published once; the second call must fail and leave "new" in place.
    EXPECT_FALSE(staged.Publish("again"));
    EXPECT_EQ(testkit::ReadBytes(data / "s1.gif"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);

    StagedFile ontoReadOnly("D:\\Data\\s1.gif");
    ASSERT_TRUE(SetAttributes("D:\\Data\\s1.gif", kAttrReadOnly));  // made read-only while staged
    // The attribute was set after staging, so it has to be looked at when publishing and not just
    // when the temporary is made.
    EXPECT_FALSE(ontoReadOnly.Publish("newer"));
    EXPECT_EQ(testkit::ReadBytes(data / "s1.gif"), "new");
    // No temporary can be made in a missing folder. The constructor does not report that; Publish
    // returns false.
    EXPECT_FALSE(StagedFile("D:\\Missing\\s1.gif").Publish("x"));
}

// Files replaced together: nothing shows under a name before its own rename, a refused
// write leaves no temporary, and a dropped one leaves the old file.
TEST_F(FilesTest, StagedFilesSyncedTogetherAppearOnlyWhenInstalled) {
    testkit::WriteBytes(data / "a.rtf", "old a");
    testkit::WriteBytes(data / "b.txt", "old b");
    const std::string_view a[] = {"new ", "a"};
    // Held by pointer so that one of them can be destroyed in the middle of the test.
    auto first = std::make_unique<StagedFile>("D:\\Data\\A.RTF");
    auto second = std::make_unique<StagedFile>("D:\\Data\\b.txt");
    ASSERT_TRUE(first->Write(a, Durability::Cached) && second->Write("new b", Durability::Cached));
    // An empty place in the set is allowed and skipped, so a caller need not close the gaps.
    StagedFile* set[] = {first.get(), nullptr, second.get()};
    SyncTogether(set);
    // Written and synced, but not yet renamed: both targets must still show their old content.
    EXPECT_TRUE(first->Pending() && second->Pending());
    EXPECT_EQ(testkit::ReadBytes(data / "a.rtf"), "old a");
    EXPECT_EQ(testkit::ReadBytes(data / "b.txt"), "old b");
    EXPECT_TRUE(first->Install());
    EXPECT_FALSE(first->Pending());
    EXPECT_EQ(testkit::ReadBytes(data / "a.rtf"), "new a");  // the spelling found on disk
    // Destroying a written file that was not installed discards its temporary and leaves the
    // target alone.
    second.reset();
    EXPECT_EQ(testkit::ReadBytes(data / "b.txt"), "old b");
    ASSERT_TRUE(SetAttributes("D:\\Data\\b.txt", kAttrReadOnly));
    StagedFile refused("D:\\Data\\b.txt");
    // The refusal comes at Write, before there is anything to install, so Pending stays false.
    EXPECT_FALSE(refused.Write("newer", Durability::Cached));
    EXPECT_FALSE(refused.Pending());
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 2);  // no temp left
}

// A replaced file keeps its mode; a new one gets the process's mask as it was at the start,
// and the mask is still that one afterwards (nothing of ours changes it).
TEST_F(FilesTest, ReplacedFilesKeepTheirModeAndNewOnesFollowTheMaskOfTheStart) {
    // Mode 0640, set next, differs from the 0644 a new file gets under the common mask 022, so
    // keeping the old mode cannot be mistaken for making a new one.
    testkit::WriteBytes(data / "Old.BMP", "old");
    ::chmod((data / "Old.BMP").c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomic("D:\\Data\\old.bmp", "new"));
    const std::string_view parts[] = {"se", "cond"};
    ASSERT_TRUE(StagedFile("D:\\Data\\second.bmp").Publish(parts, Durability::Cached));
    ASSERT_TRUE(WriteFileNew("D:\\Data\\third.bmp", "3"));
    struct stat old, made, fresh;
    ASSERT_TRUE(::stat((data / "Old.BMP").c_str(), &old) == 0 && ::stat((data / "second.bmp").c_str(), &made) == 0 &&
                ::stat((data / "third.bmp").c_str(), &fresh) == 0);
    EXPECT_EQ(testkit::ReadBytes(data / "Old.BMP"), "new");
    EXPECT_EQ(old.st_mode & 07777, 0640u) << "the replaced file's mode";
    // The mask can only be read by setting it, so it is set to a passing value and put back at
    // once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(mask, mode_t(UmaskAtStart()));
    // A temporary from mkostemp starts as 0600, so the mode has to be widened before the file
    // appears: with mask 022, 0666 becomes 0644.
    EXPECT_EQ(made.st_mode & 07777, 0666u & ~mask) << "a new file's mode";
    EXPECT_EQ(fresh.st_mode & 07777, 0666u & ~mask);
}

TEST_F(FilesTest, LastWriteTimesAndFreeSpace) {
    testkit::WriteBytes(data / "o.ixo", "x");
    struct timespec times[2] = {{1709634030, 250000000},
                                {1709634030, 250000000}};  // 2024-03-05 10:20:30.250 UTC
    ASSERT_EQ(utimensat(AT_FDCWD, (data / "o.ixo").c_str(), times, 0), 0);
    auto utc = LastWriteUtc("D:\\Data\\o.ixo");
    ASSERT_TRUE(utc);
    EXPECT_EQ((std::vector<int>{utc->year, utc->month, utc->day, utc->hour, utc->minute, utc->second,
                                utc->millisecond}),
              (std::vector<int>{2024, 3, 5, 10, 20, 30, 250}));
    // Counted in steps of 100 ns from 1601: (11644473600 + 1709634030) seconds times 10000000,
    // plus 2500000 for the 250 ms.
    EXPECT_EQ(LastWriteFileTime("D:\\Data\\o.ixo"), 133541076302500000ULL);
    // The local hour and day depend on the zone of the machine, so the C library supplies the
    // expected values instead of constants.
    time_t secs = 1709634030;
    struct tm local {};
    localtime_r(&secs, &local);
    auto parts = LastWriteLocal("D:\\Data\\o.ixo");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->hour, local.tm_hour);
    EXPECT_EQ(parts->day, local.tm_mday);
    EXPECT_FALSE(LastWriteUtc("D:\\Data\\none"));

    EXPECT_GT(FreeBytes("D:\\Data"), 0);
    // No folder Q was made below the map's root; a drive that is not there gives -1, which cannot
    // be confused with a full disk.
    EXPECT_EQ(FreeBytes("Q:\\"), -1);
}

}  // namespace
}  // namespace platform
