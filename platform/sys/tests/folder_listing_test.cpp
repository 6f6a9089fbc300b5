#include "platform/sys/folder_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/sys/files.h"
#include "platform/sys/name_fold.h"
#include "platform/sys/paths.h"
#include "testkit/temp_dir.h"

namespace platform {
namespace {

TEST(FolderListing, FindsEveryNameThePathLookupFinds) {
    testkit::TempDir tmp;
    for (const char* name : {"0011.psd", "Report.RTF", "Иванов.txt", "b.PSD", "B.psd", "ёлка"})
        testkit::WriteBytes(tmp / name, "");
    std::filesystem::create_directory(tmp / "Sub");
    const FolderListing listing = FolderListing::Of(tmp.path().string());
    struct Case {
        const char* asked;
        const char* found;  // "" for none
    };
    const Case cases[] = {
        {"0011.psd", "0011.psd"},  {"0011.PSD", "0011.psd"}, {"report.rtf", "Report.RTF"},
        {"ИВАНОВ.TXT", "Иванов.txt"}, {"иванов.txt", "Иванов.txt"}, {"ЁЛКА", "ёлка"},
        {"b.psd", "B.psd"},        // of two spellings, the first in byte order
        {"sub", "Sub"},            {"0012.psd", ""}, {"0011.psd ", ""}, {".", ""}, {"..", ""}, {"", ""},
    };
    for (const Case& c : cases) {
        std::optional<std::string> got = listing.Find(c.asked);
        EXPECT_EQ(got.value_or(""), c.found) << c.asked;
        if (*c.found) {
            // The same answer as the path lookup of a name missing in its exact spelling.
            EXPECT_EQ(listing.PathOf(c.asked)->filename(), ResolvePath((tmp / c.asked).string()).filename());
        }
    }
    EXPECT_EQ(listing.size(), 6u) << "b.PSD and B.psd are one name";
}

// Opening through the listing: a file in any spelling; never a folder, a pipe (which would
// block the reader) or a name the listing lacks.
TEST(FolderListing, OpensOnlyPlainFilesItListed) {
    testkit::TempDir tmp;
    testkit::WriteBytes(tmp / "0011.PSD", "result");
    std::filesystem::create_directory(tmp / "0012.psd");
    ASSERT_EQ(::mkfifo((tmp / "0013.psd").c_str(), 0644), 0);
    std::filesystem::create_symlink(tmp / "0011.PSD", tmp / "0014.psd");
    FolderListing listing = FolderListing::Of(tmp.path().string());
    testkit::WriteBytes(tmp / "0015.psd", "later");
    auto read = [&](const char* name) {
        const int fd = listing.OpenToRead(name);
        if (fd < 0) return std::string("-");
        char buf[16];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        ::close(fd);
        return std::string(buf, std::size_t(std::max<ssize_t>(n, 0)));
    };
    EXPECT_EQ(read("0011.psd"), "result");
    EXPECT_EQ(read("0012.psd"), "-");
    EXPECT_EQ(read("0013.psd"), "-");
    EXPECT_EQ(read("0014.PSD"), "result");
    EXPECT_EQ(read("0015.psd"), "-") << "written after the listing";
    FolderListing moved = std::move(listing);
    const int fd = moved.OpenToRead("0011.psd");
    EXPECT_GE(fd, 0) << "the listing keeps its folder when moved";
    if (fd >= 0) ::close(fd);
}

TEST(FolderListing, MissingFolderListsNothingAndALaterFileNeedsANewListing) {
    testkit::TempDir tmp;
    EXPECT_EQ(FolderListing::Of((tmp / "absent").string()).size(), 0u);
    const FolderListing before = FolderListing::Of(tmp.path().string());
    testkit::WriteBytes(tmp / "NEW.PSD", "");
    EXPECT_FALSE(before.Find("new.psd"));
    EXPECT_EQ(FolderListing::Of(tmp.path().string()).Find("new.psd").value_or(""), "NEW.PSD");
}

// Names added to a listing are found as if listed, past the size it was made for, and of
// two spellings the first in byte order stays the answer.
TEST(FolderListing, NamesAddedAreFoundAsIfListed) {
    testkit::TempDir tmp;
    testkit::WriteBytes(tmp / "b.PSD", "");
    FolderListing listing = FolderListing::Of(tmp.path().string());
    for (int i = 0; i < 100; ++i) listing.Add("n" + std::to_string(i) + ".rtf");
    listing.Add("B.psd");
    listing.Add("c.txt");
    listing.Add("C.TXT");
    EXPECT_EQ(listing.size(), 102u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(listing.Find("N" + std::to_string(i) + ".RTF").value_or(""),
                                            "n" + std::to_string(i) + ".rtf");
    EXPECT_EQ(listing.Find("b.psd").value_or(""), "B.psd");
    EXPECT_EQ(listing.Find("c.txt").value_or(""), "C.TXT");
    EXPECT_FALSE(listing.Find("n100.rtf"));
}

// Under a scope a folder is listed once, at its first missing name: later lookups there are
// answered from that listing, which follows what the file functions make and remove. What
// another program makes meanwhile is seen by the next scope.
TEST(ListedFolderScope, OneListingPerFolderFollowsTheFilesThisProgramMakes) {
    testkit::TempDir tmp;
    testkit::WriteBytes(tmp / "Report.RTF", "");
    const std::string folder = tmp.path().string();
    {
        const ListedFolderScope scope;
        EXPECT_EQ(ResolveListed(folder + "/report.rtf"), tmp / "Report.RTF");
        EXPECT_EQ(ResolveListed(folder + "/Report.RTF"), tmp / "Report.RTF");
        EXPECT_EQ(ListedFolderScope::Listed(), 1u);
        ASSERT_TRUE(WriteFileAtomic(folder + "/New.TXT", "x"));
        ASSERT_TRUE(CopyFileTo(folder + "/New.TXT", folder + "/Copy.TXT", false));
        ASSERT_TRUE(CreateDir(folder + "/Month"));
        for (const char* name : {"new.txt", "COPY.txt", "month"})
            EXPECT_TRUE(PathExists(folder + "/" + name)) << name;
        EXPECT_EQ(ResolveListed(folder + "/new.txt"), tmp / "New.TXT");
        testkit::WriteBytes(tmp / "Other.BMP", "");
        EXPECT_EQ(ResolveListed(folder + "/other.bmp"), tmp / "other.bmp") << "made behind its back";
        ASSERT_TRUE(DeleteFile(folder + "/report.rtf"));
        EXPECT_EQ(ListedFolderScope::Listed(), 0u) << "a removal drops the listing";
        EXPECT_EQ(ResolveListed(folder + "/other.bmp"), tmp / "Other.BMP");
        std::filesystem::remove(tmp / "Other.BMP");
        EXPECT_EQ(ResolveListed(folder + "/other.bmp"), tmp / "other.bmp") << "a spelling removed is no answer";
        EXPECT_FALSE(PathExists(folder + "/report.rtf"));
    }
    EXPECT_EQ(ListedFolderScope::Listed(), 0u);
    testkit::WriteBytes(tmp / "LATE.bmp", "");
    const ListedFolderScope next;
    EXPECT_EQ(ResolveListed(folder + "/late.BMP"), tmp / "LATE.bmp");
}

// A folder found missing is remembered for the scope, and a name in it resolves as the
// plain lookup resolves it both before and after the folder is made: by this program under
// any spelling, or behind its back under the spelling asked for.
TEST(ListedFolderScope, AFolderFoundMissingIsSeenOnceMade) {
    struct Case {
        const char* how;
        std::function<void(const std::string& asked, const std::filesystem::path& tmp)> make;
        const char* made;  // the folder's spelling on disk
    };
    const std::vector<Case> cases{
        {"made here", [](const std::string& asked, auto&) { ASSERT_TRUE(CreateDir(asked)); }, "Organ"},
        {"made here, spelt otherwise", [](auto&, auto& tmp) { ASSERT_TRUE(CreateDir((tmp / "ORGAN").string())); },
         "ORGAN"},
        {"made elsewhere", [](auto&, auto& tmp) { std::filesystem::create_directory(tmp / "Organ"); }, "Organ"},
    };
    for (const Case& c : cases) {
        testkit::TempDir tmp;
        const std::string asked = tmp.path().string() + "/Organ";
        const ListedFolderScope scope;
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_EQ(ResolveListed(asked + "/OrganAuto01_01.ini"), tmp / "Organ/OrganAuto01_01.ini") << c.how;
            EXPECT_FALSE(PathExists(asked + "/OrganAuto01_01.ini")) << c.how;
        }
        c.make(asked, tmp.path());
        testkit::WriteBytes(tmp / c.made / "OrganAuto01_01.ini", "");
        EXPECT_EQ(ResolveListed(asked + "/organauto01_01.INI"), tmp / c.made / "OrganAuto01_01.ini") << c.how;
        EXPECT_TRUE(PathExists(asked + "/OrganAuto01_01.ini")) << c.how;
    }
}

// A folder spelt otherwise on disk is resolved once for the scope, and followed: a file made
// in it is found, and once it is gone the plain lookup's answer comes back.
TEST(ListedFolderScope, AFolderSpeltOtherwiseIsResolvedOnceAndFollowed) {
    testkit::TempDir tmp;
    std::filesystem::create_directory(tmp / "ORGAN");
    testkit::WriteBytes(tmp / "ORGAN/OrganAuto01_01.ini", "");
    const std::string asked = tmp.path().string() + "/Organ";
    const ListedFolderScope scope;
    EXPECT_EQ(ResolveListed(asked + "/OrganAuto01_01.ini"), tmp / "ORGAN/OrganAuto01_01.ini");
    EXPECT_EQ(ResolveListed(asked + "/organauto01_01.INI"), tmp / "ORGAN/OrganAuto01_01.ini");
    ASSERT_TRUE(WriteFileAtomic(asked + "/OrganAutoOther.ini", "x"));
    EXPECT_EQ(ResolveListed(asked + "/organautoother.ini"), tmp / "ORGAN/OrganAutoOther.ini");
    std::filesystem::remove_all(tmp / "ORGAN");
    EXPECT_EQ(ResolveListed(asked + "/OrganAuto01_01.ini"), tmp / "Organ/OrganAuto01_01.ini");
    std::filesystem::create_directory(tmp / "Organ");
    testkit::WriteBytes(tmp / "Organ/OrganAuto01_01.INI", "");
    EXPECT_EQ(ResolveListed(asked + "/OrganAuto01_01.ini"), tmp / "Organ/OrganAuto01_01.INI");
}

// Every other form of path is resolved as the plain lookup resolves it.
TEST(ListedFolderScope, OtherPathsResolveAsWithoutIt) {
    testkit::TempDir tmp;
    const ScopedDriveMap map{DriveMap(tmp / "drives")};
    std::filesystem::create_directories(tmp / "drives/D/Work/Sub");
    testkit::WriteBytes(tmp / "drives/D/Work/Sub/A.rtf", "");
    testkit::WriteBytes(tmp / "drives/D/Work/File", "");
    const std::string root = (tmp / "drives/D").string();
    const std::string asked[] = {
        "D:\\work\\sub\\a.RTF", "D:\\Work\\Sub\\missing.rtf", "D:\\WORK\\SUB\\", "D:\\Work\\Sub\\..",
        "D:\\Work\\Sub\\.", "D:\\Work\\Gone\\a.rtf", "D:\\Work\\File\\a.rtf", "D:a.rtf", "D:\\",
        "work/sub/a.rtf", "\\\\server\\share", "\\\\server\\share\\a.rtf", root + "/work/SUB/a.rtf",
        root + "/Work/sub/../Sub/a.RTF",
    };
    const ListedFolderScope scope;
    for (const std::string& path : asked) EXPECT_EQ(ResolveListed(path), ResolvePath(path)) << path;
}

}  // namespace
}  // namespace platform
