#include "platform/sys/folder_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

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

}  // namespace
}  // namespace platform
