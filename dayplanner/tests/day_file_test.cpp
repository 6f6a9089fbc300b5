/*
 * Checks the day file's names, byte layout, handling of bad counts and its saving and loading on
 * disk. The first two tests work on strings in memory; the last one takes a single file in a
 * temporary directory through missing, saved, damaged, saved again and deleted, so its steps
 * depend on their order.
 */
#include "dayplanner/day_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testkit/temp_dir.h"

namespace dayplanner {
namespace {

namespace fs = std::filesystem;
using platform::CodePage;

TEST(DayFile, NamesAndBytesOfADay) {
    EXPECT_EQ(DayFileName(2006, 3, 7), "Cal2006_03_07.dat");
    EXPECT_EQ(NoteFileName(2026, 12, 17), "Cal2026_12_17.rtf");
    const std::string bytes =
        EncodeDay({{true, "08", "05", "Обход"}, {false, "9", "", std::string(120, 'x')}}, CodePage::Cp1251);
    ASSERT_EQ(bytes.size(), 4u + 2 * 100);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\0\0\0", 4));
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes.substr(5, 4), "0805");
    EXPECT_EQ(bytes.substr(9, 5), "\xCE\xE1\xF5\xEE\xE4");  // cp1251
    // The first text begins at 4 + 5 = 9 and uses 5 of its 95 bytes, which leaves 90 blanks.
    EXPECT_EQ(bytes.substr(14, 90), std::string(90, ' '));
    // The second record starts at 104, so its flag is byte 104 and its hour begins at byte 105.
    EXPECT_EQ(bytes.substr(105, 4), "0900");  // short fields padded to two digits
    EXPECT_EQ(bytes.substr(109, 95), std::string(95, 'x'));  // cut to 95
    const DecodedDay back = DecodeDay(bytes, CodePage::Cp1251);
    EXPECT_FALSE(back.damaged);
    ASSERT_EQ(back.tasks.size(), 2u);
    EXPECT_EQ(back.tasks[0], (PlannerTaskRecord{true, "08", "05", "Обход"}));
    EXPECT_EQ(back.tasks[1].text, std::string(95, 'x'));
}

TEST(DayFile, EdgeCasesOfTheCount) {
    // The 250 bytes behind the count hold two whole records, so a count of 5 is cut to 2. A
    // negative count is read as no tasks and not as damage.
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t tasks;
        bool damaged;
    } cases[] = {
        {"empty file", "", 0, false},
        {"count zero", std::string("\0\0\0\0", 4), 0, false},
        {"negative count", std::string("\xFF\xFF\xFF\xFF", 4), 0, false},
        {"count past the end", std::string("\x05\0\0\0", 4) + std::string(250, ' '), 2, true},
        {"huge count", std::string("\xFF\xFF\xFF\x7F", 4) + std::string(100, ' '), 1, true},
        {"torn count", "\x01\0", 0, true},
        {"flag other than 1 is off", std::string("\x01\0\0\0\x02", 5) + std::string(99, ' '), 1, false},
    };
    for (const Case& c : cases) {
        const DecodedDay d = DecodeDay(c.bytes, CodePage::Cp1252);
        EXPECT_EQ(d.tasks.size(), c.tasks) << c.name;
        EXPECT_EQ(d.damaged, c.damaged) << c.name;
        // The filler blanks put 0x20 in the flag byte, which is not 1.
        for (const PlannerTaskRecord& t : d.tasks) EXPECT_FALSE(t.remind) << c.name;
    }
}

TEST(DayFile, SaveReplacesWholeAndADamagedFileIsKeptAsBad) {
    testkit::TempDir dir;
    const std::string file = (dir.path() / DayFileName(2026, 1, 2)).string();
    EXPECT_TRUE(LoadDay(file, CodePage::Cp1252).tasks.empty());
    EXPECT_FALSE(fs::exists(file));  // reading creates nothing
    ASSERT_TRUE(SaveDay(file, {{true, "10", "30", "Meeting"}}, CodePage::Cp1252));
    EXPECT_EQ(fs::file_size(file), 104u);
    EXPECT_EQ(LoadDay(file, CodePage::Cp1252).tasks.size(), 1u);

    // Three tasks are announced but 150 bytes hold only one whole record, so the load returns one
    // and reports damage.
    const std::string torn = std::string("\x03\0\0\0", 4) + std::string(150, 'y');
    testkit::WriteBytes(file, torn);
    const DecodedDay d = LoadDay(file, CodePage::Cp1252);
    EXPECT_TRUE(d.damaged);
    EXPECT_EQ(d.tasks.size(), 1u);
    EXPECT_EQ(testkit::ReadBytes(file + ".bad"), torn);
    ASSERT_TRUE(SaveDay(file, d.tasks, CodePage::Cp1252));
    EXPECT_EQ(fs::file_size(file), 104u);
    EXPECT_EQ(testkit::ReadBytes(file + ".bad"), torn);  // kept

    ASSERT_TRUE(SaveDay(file, {}, CodePage::Cp1252));
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace dayplanner
