// The hospital system's drop folder as the refresh reads it: which entries become requests,
// in which order, and the record's texts, also when the room of an earlier refresh is reused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <future>

#include "request_station.h"
#include "request_window.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "testkit/temp_dir.h"
#include "workstation/links/folder_request.h"

namespace links_test {
namespace {

struct DropFolder : RequestStation {
    DropFolder() { s.RequestType = 0; }
    std::vector<links::FolderRequestFile> Read(std::vector<links::FolderRequestFile>& files) {
        links::ReadFolderRequests(ctx, s, clock.Now(), files);
        return files;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& f : links::ReadFolderRequests(ctx, s, clock.Now())) names.push_back(f.name);
        return names;
    }
    void Drop(const std::string& name, const std::string& bytes) { testkit::WriteBytes(Export() / name, bytes); }
    const std::string record = DropRecord("7", "Novak", "Eva", "07051961", "Skull/Lateral");
};

TEST_F(DropFolder, OnlyWholePlainFilesOfTheYearAreListedInTheSearchOrder) {
    // The clock stands at 2025-03-14. Letter case is ignored by the order, as the search lists.
    for (const char* name : {"Bxxxxxxxxx250314090000", "abcdefghik250314090000", "ABCDEFGHIJ250314090000",
                             "ABCDEFGHIJ240314090000", "ABCDEFGHIJ25031409000 "})
        Drop(name, record);
    // Single-byte names of the hospital system's code page are names of 22 characters too,
    // a UTF-8 name of 22 bytes is not.
    Drop("\xC8\xE2\xE0\xED\xEE\xE2\xE0  A250314110000", record);
    Drop("\xD0\x98\xD0\xB2\xD0\xB0" "abcd250314120000", record);
    Drop("SHORTSHORT250314090000", record.substr(0, 137));
    fs::create_directories(Export() / "FOLDERXXXX250314090000");
    testkit::WriteBytes(dir / "elsewhere", record);
    fs::create_symlink(dir / "elsewhere", Export() / "LINKTOFILE250314090000");
    fs::create_symlink(dir / "missing", Export() / "LINKDANGLE250314090000");
    ASSERT_EQ(::mkfifo((Export() / "PIPEPIPEPI250314090000").c_str(), 0600), 0);
    // Held for writing by another of our programs: taken once it is closed.
    const int writing = platform::OpenFileFd((Export() / "WRITINGXXX250314090000").string(), platform::OpenMode::CreateNew);
    ASSERT_GE(writing, 0);
    ASSERT_TRUE(platform::WriteAll(writing, record.data(), record.size()));

    // A pipe among the files may not hold the refresh.
    auto names = std::async(std::launch::async, [this] { return Names(); });
    if (names.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ::close(::open((Export() / "PIPEPIPEPI250314090000").c_str(), O_WRONLY | O_NONBLOCK));  // lets it go on
        FAIL() << "the refresh waited on a pipe";
    }
    const std::vector<std::string> expected = {"ABCDEFGHIJ250314090000", "abcdefghik250314090000", "Bxxxxxxxxx250314090000",
                                               "LINKTOFILE250314090000", "\xC8\xE2\xE0\xED\xEE\xE2\xE0  A250314110000"};
    EXPECT_EQ(names.get(), expected);
    ::close(writing);
    const std::vector<std::string> later = Names();
    EXPECT_NE(std::find(later.begin(), later.end(), "WRITINGXXX250314090000"), later.end());
}

TEST_F(DropFolder, TheRecordsTextsAreTheSameWhenAnEarlierRefreshsRoomIsReused) {
    // Cyrillic in the code page, control characters blanked, every field at its width.
    const std::string cyrillic = platform::ToAnsi("Иванова", ctx.codePage);
    Drop("ABCDEFGHIJ250314090000",
         DropRecord("12\x01" "4", cyrillic, std::string("An\0na", 5), "07051961", "Chest/Frontal"));
    Drop("ABCDEFGHIJ250314100000", record);
    std::vector<links::FolderRequestFile> files;
    Read(files);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].record.PatientId, "12 4      ");
    EXPECT_EQ(files[0].record.Surname, "Иванова" + std::string(23, ' '));
    EXPECT_EQ(files[0].record.FirstName, "An na" + std::string(25, ' '));
    EXPECT_EQ(files[0].record.BirthDate, "07051961");
    EXPECT_EQ(files[0].record.RequestText, links::FixedText("Chest/Frontal", 60));

    // Shorter texts where longer ones stood, and one file fewer: nothing of the last refresh stays.
    fs::remove(Export() / "ABCDEFGHIJ250314090000");
    Drop("ABCDEFGHIJ250314100000", DropRecord("9", "Li", "Bo", "01011990", "Hand"));
    Read(files);
    const std::vector<links::FolderRequestFile> fresh = links::ReadFolderRequests(ctx, s, clock.Now());
    ASSERT_EQ(files.size(), 1u);
    ASSERT_EQ(fresh.size(), 1u);
    for (const links::FolderRequestFile* f : std::array<const links::FolderRequestFile*, 2>{&files[0], &fresh[0]}) {
        EXPECT_EQ(f->name, "ABCDEFGHIJ250314100000");
        EXPECT_EQ(f->record.PatientId, links::FixedText("9", 10));
        EXPECT_EQ(f->record.Surname, links::FixedText("Li", 30));
        EXPECT_EQ(f->record.FirstName, links::FixedText("Bo", 30));
        EXPECT_EQ(f->record.RequestText, links::FixedText("Hand", 60));
    }
    // A folder that cannot be listed gives nothing.
    fs::remove_all(Export());
    EXPECT_TRUE(Read(files).empty());
}

}  // namespace
}  // namespace links_test
