// Loading the pick lists as the archive writer does: the created list, and the damaged
// files that end the program.
#include "archivewriter/common/dictionary_archival.h"

#include <gtest/gtest.h>

#include "archivewriter/common/tests/writer_fixture.h"
#include "testkit/temp_dir.h"

namespace archivewriter::testing {
namespace {

// Fixture for the pick lists. The blanks inside ErrorText and RebootText are deliberate: the
// expected messages repeat them, so any trimming would show. IXO starts empty, which means "no
// images yet" until a test puts a file there.
class DictionaryArchival : public WriterFolder {
  protected:
    DictionaryArchival() {
        ctx.WorkPath = Work().string();
        ctx.ErrorText = "Error   ";
        ctx.RebootText = " Reboot computer          ";
        fs::create_directories(Work() / "IXO");
    }
    std::string PathOf(const char* name) const { return (Work() / name).string(); }

    examstore::DictionaryList list;
    // Both outputs start at -5, which no test expects, so a load that fails to set one of them is
    // noticed.
    std::int32_t count = -5;
    std::int32_t found = -5;
};

// Builds one 20-byte entry: the flag byte, then the text padded with blanks to 19 bytes. A longer
// text would be cut at 19.
std::string Entry(std::uint8_t flag, std::string text) {
    text.resize(19, ' ');
    return std::string(1, char(flag)) + text;
}

// The leading count as four bytes, lowest first: 2 becomes 02 00 00 00.
std::string Count(std::uint32_t n) {
    return {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char((n >> 24) & 0xFF)};
}

// A missing list is made with a single entry, and that is no error. The message depends on the
// images: with 0001.ixo present, the missing list is reported; with IXO empty, it is created
// silently.
TEST_F(DictionaryArchival, AMissingListIsCreatedWithTheUnknownEntry) {
    for (bool images : {false, true}) {
        SCOPED_TRACE(images);
        boxes.Clear();
        // The first pass creates diag.dat. Left there, the second pass would read it instead of
        // creating it.
        fs::remove(Work() / "diag.dat");
        if (images) testkit::WriteBytes(Work() / "IXO" / "0001.ixo", "");
        ASSERT_EQ(ListFileLoadArchival(ctx, PathOf("diag.dat"), "No diagnoses list", list, count, found),
                  examstore::ListLoadEnd::GoOn);
        // found tells the two outcomes apart: 0 for a list just created, 1 for one read from disk.
        EXPECT_EQ(found, 0);
        EXPECT_EQ(count, 1);
        // The whole file is 24 bytes: the 4-byte count and one 20-byte entry.
        EXPECT_EQ(testkit::ReadBytes(Work() / "diag.dat"), Count(1) + Entry(1, " !?"));
        EXPECT_EQ(Shown(), images ? std::vector<std::string>{"No diagnoses list"} : std::vector<std::string>{});
        std::int32_t status = 0;
        EXPECT_EQ(ListEntryTextChecked(0, list, count, status), " !?") << "the leading blank stays";
        EXPECT_EQ(status, 1);
    }
}

TEST_F(DictionaryArchival, AnExistingListIsReadWhole) {
    testkit::WriteBytes(Work() / "phys.dat", Count(2) + Entry(1, "!?") + Entry(0, "Smirnov\x01x"));
    ASSERT_EQ(ListFileLoadArchival(ctx, PathOf("phys.dat"), "", list, count, found), examstore::ListLoadEnd::GoOn);
    EXPECT_EQ(found, 1);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(list[1].flag, 0);
    std::int32_t status = 0;
    EXPECT_EQ(ListEntryTextChecked(1, list, count, status), "Smirnov\x01x") << "control characters stay";
    // With two entries the valid indexes are 0 and 1. Index 2 is the first one past the end and -1
    // the first one before the start; both give an empty text and status -1.
    EXPECT_EQ(ListEntryTextChecked(2, list, count, status), "");
    EXPECT_EQ(status, -1);
    EXPECT_EQ(ListEntryTextChecked(-1, list, count, status), "");
    EXPECT_EQ(status, -1);
}

// The critical text is ErrorText, the code 4001 and RebootText joined without separators, so the
// blanks between them come from the fixture's texts.
TEST_F(DictionaryArchival, DamagedListsEndTheProgram) {
    const std::string critical = "Error   4001 Reboot computer          ";
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> messages;
    };
    // A count is refused when it is zero, negative (0xFFFFFFFF reads as -1) or larger than the
    // file can hold: 3 entries need 4 + 3 * 20 = 64 bytes, and 44 hold only two. Only that last
    // kind shows a message naming the file before the critical one.
    const Case cases[] = {
        {"count 0", Count(0), {critical}},
        {"negative count", Count(0xFFFFFFFF) + Entry(1, "!?"), {critical}},
        {"count 3 in 44 bytes", Count(3) + Entry(1, "!?") + Entry(1, "a"), {"", critical}},
        {"no count", "ab", {critical}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        testkit::WriteBytes(Work() / "lab.dat", c.bytes);
        EXPECT_EQ(ListFileLoadArchival(ctx, PathOf("lab.dat"), "", list, count, found),
                  examstore::ListLoadEnd::EndProgram);
        std::vector<std::string> expected = c.messages;
        // The path is known only at run time, so the table holds an empty first text wherever two
        // messages are expected, and it is filled in here.
        if (expected.size() == 2) expected[0] = PathOf("lab.dat") + " is bad!";
        EXPECT_EQ(Shown(), expected);
    }
}

// Drive Q: has no folder here, so the list can be neither read nor created. The code 4002 sets
// this apart from the 4001 of a damaged list.
TEST_F(DictionaryArchival, AListThatCannotBeCreatedEndsWith4002) {
    EXPECT_EQ(ListFileLoadArchival(ctx, "Q:\\none\\depin.dat", "", list, count, found),
              examstore::ListLoadEnd::EndProgram);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Error   4002 Reboot computer          "});
}

}  // namespace
}  // namespace archivewriter::testing
