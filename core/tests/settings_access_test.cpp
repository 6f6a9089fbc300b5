/*
 * Fixes the rules by which settings are read from ini files as integers, text and fixed-point
 * amounts, and what the Save forms write back. Most tests put exact bytes in a temporary file,
 * call a plain reader, then its Save form, and compare the bytes or the stored value. The plain
 * readers must come first, because a Save form rewrites the file they read. The last tests cover
 * the catalogue files, which are found through the work folder, and paths with drive letters.
 */
#include "core/settings_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sys/codepage.h"
#include "platform/sys/paths.h"
#include "testkit/temp_dir.h"

namespace core {
namespace {

namespace fs = std::filesystem;

class SettingsAccess : public ::testing::Test {
  protected:
    SettingsAccess() {
        ctx.AppPath = dir.path().string();
        ctx.MainIniPath = (dir / "Lumbra.Ini").string();
        ctx.WorkPath = (dir / "work").string();
        ctx.codePage = platform::CodePage::Cp1251;
    }
    void WriteIni(std::string_view utf8) {
        // Literals here are UTF-8 while the file is in the station's code page, so the text is
        // converted before it is written, and expected bytes with Cyrillic need the same
        // conversion.
        testkit::WriteBytes(ctx.MainIniPath, platform::ToAnsi(utf8, ctx.codePage));
    }
    std::string IniBytes() const { return testkit::ReadBytes(ctx.MainIniPath); }
    std::string Stored(std::string_view section, std::string_view key) const {
        return IniFileGetStr(ctx, section, key, "<missing>", ctx.MainIniPath);
    }

    testkit::TempDir dir;
    AppContext ctx;
};

// Rule N on each value, and what the Save form leaves in the file.
TEST_F(SettingsAccess, IntegerReadersTakeNumbersBelowTheBound) {
    struct Case {
        const char* value;
        std::int32_t expected;
        const char* storedBack;
    };
    // The bound is tested before rounding: 2147483639.9 lies below 2147483640 and so passes, then
    // rounds up to it, while 2147483640 itself gives the default. Halves go to the even neighbour,
    // so 2.5 gives 2 and 3.5 gives 4. A tab ends the value, but other trailing text, as in "5 x",
    // makes it no number.
    const Case cases[] = {
        {"2147483639", 2147483639, "2147483639"},
        {"2147483640", 77, "77"},
        {"2147483647", 77, "77"},
        {"2147483639.9", 2147483640, "2147483640"},  // below the bound, rounds to it
        {"-2147483648", -2147483648, "-2147483648"},
        {"-2147483648.5", 77, "77"},
        {"-9999999999", 77, "77"},
        {"2.5", 2, "2"},
        {"3.5", 4, "4"},
        {"12.7", 13, "13"},
        {"-0.5", 0, "0"},
        {"1E3", 1000, "1000"},
        {"  42  ", 42, "42"},
        {"\"15\"", 15, "15"},
        {"7\t; seven", 7, "7"},
        {"5 x", 77, "77"},
        {"", 77, "77"},
        {"abc", 77, "77"},
        {"1,5", 77, "77"},
    };
    for (const Case& c : cases) {
        WriteIni(std::string("[MAIN]\r\nN=") + c.value + "\r\n");
        const std::string before = IniBytes();
        EXPECT_EQ(IniGetInt(ctx, "MAIN", "N", 77), c.expected) << c.value;
        EXPECT_EQ(IniFileGetInt(ctx, "main", "n", 77, ctx.MainIniPath), c.expected) << c.value;
        // Compared before the Save form runs: neither plain reader may touch the file, even when
        // the value is unusable.
        EXPECT_EQ(IniBytes(), before) << c.value;
        EXPECT_EQ(IniGetIntSave(ctx, "MAIN", "N", 77), c.expected) << c.value;
        // The Save form replaces an existing value with the one it returned, so 12.7 becomes 13
        // and "abc" becomes the default 77.
        EXPECT_EQ(Stored("MAIN", "N"), c.storedBack) << c.value;
    }
}

TEST_F(SettingsAccess, MissingKeyIsAddedOnlyByTheSaveForms) {
    WriteIni("[MAIN]\r\nLang=Rus\r\n[VIEW]\r\nA=1\r\n");
    const std::string before = IniBytes();
    EXPECT_EQ(IniGetInt(ctx, "MAIN", "ConsoleNum", 2), 2);
    EXPECT_EQ(IniGetStr(ctx, "MAIN", "Name", "x"), "x");
    // Currency values count ten-thousandths, so 15000 stands for 1.5.
    EXPECT_EQ(IniFileGetCurrency(ctx, "MAIN", "Size", 15000, ctx.MainIniPath), 15000);
    EXPECT_EQ(IniBytes(), before);

    EXPECT_EQ(IniGetIntSave(ctx, "MAIN", "ConsoleNum", 2), 2);
    EXPECT_EQ(IniGetStrSave(ctx, "VIEW", "Unit", "sm"), "sm");
    EXPECT_EQ(IniGetCurrencySave(ctx, "Archive", "MaxSize", 6500000000LL * 10000), 6500000000LL * 10000);
    // A new key goes to the end of its section, even with another section following, and a new
    // section goes to the end of the file.
    EXPECT_EQ(IniBytes(),
              "[MAIN]\r\nLang=Rus\r\nConsoleNum=2\r\n"
              "[VIEW]\r\nA=1\r\nUnit=sm\r\n"
              "[Archive]\r\nMaxSize=6500000000\r\n");
}

TEST_F(SettingsAccess, MissingFileIsCreatedByTheSaveForms) {
    EXPECT_EQ(IniGetInt(ctx, "MAIN", "ConsoleNum", 2), 2);
    // Checked between the two calls, since the Save form below creates the file.
    EXPECT_FALSE(fs::exists(ctx.MainIniPath));
    EXPECT_EQ(IniGetIntSave(ctx, "MAIN", "ConsoleNum", 2), 2);
    EXPECT_EQ(IniBytes(), "[MAIN]\r\nConsoleNum=2\r\n");
    // A folder that does not exist: the default, nothing written, no error.
    EXPECT_EQ(IniFileGetStrSave(ctx, "S", "K", "d", (dir / "none" / "x.ini").string()), "d");
}

// Rule S: values cut at a control character and trimmed; the default as passed when the
// file gives no character.
TEST_F(SettingsAccess, TextReadersCutTrimAndFallBack) {
    const std::string longValue(300, 'z');
    struct Case {
        std::string line;  // the key's line, or "" for a missing key
        const char* def;
        std::string expected;
    };
    // A missing key's default is trimmed like a value, unless nothing would be left of it; an
    // empty or merely quoted value gives the default exactly as passed. "\x01tail" differs from
    // both: the file does give characters, the cut leaves none, and the result is empty instead of
    // the default. Long values stop at 259 characters.
    const Case cases[] = {
        {"K=D:\\Data\tmore text", "d", "D:\\Data"},
        {"K=  \"  spaced  \"  ", "d", "spaced"},
        {"K='Путь'", "d", "Путь"},
        {"K=", " keep blanks ", " keep blanks "},
        {"K=\"\"", "dq", "dq"},
        {"", "  def  ", "def"},
        {"", "   ", "   "},
        {"K=" + longValue, "d", longValue.substr(0, 259)},
        {"K=\x01tail", "d", ""},
    };
    for (const Case& c : cases) {
        WriteIni("[S]\r\n" + c.line + (c.line.empty() ? "" : "\r\n"));
        EXPECT_EQ(IniGetStr(ctx, "S", "K", c.def), c.expected) << c.line;
        EXPECT_EQ(IniGetStrSave(ctx, "s", "K", c.def), c.expected) << c.line;
        // Stored back without quotes and without what followed the control character.
        EXPECT_EQ(IniBytes(), platform::ToAnsi("[S]\r\nK=" + c.expected + "\r\n", ctx.codePage)) << c.line;
    }
}

// Rule C: any number inside the fixed-point range, rounded to four decimals.
TEST_F(SettingsAccess, CurrencyReadersTakeFixedPointValues) {
    constexpr std::int64_t kDef = 650 * 10000;
    struct Case {
        const char* value;
        std::int64_t expected;
        const char* storedBack;
    };
    // Halves go to the even ten-thousandth: 1234.56785 is 12345678.5 units and gives 12345678,
    // while 1234.56795 is 12345679.5 and gives 12345680, stored without its last zero as 1234.568.
    // The largest 64-bit count, 922337203685477.5807, is still accepted; one unit more gives the
    // default.
    const Case cases[] = {
        {"6500000000", 6500000000LL * 10000, "6500000000"},
        {"1234.56785", 12345678, "1234.5678"},
        {"1234.56795", 12345680, "1234.568"},
        {"-0.00005", 0, "0"},
        {"1.5E3", 15000000, "1500"},
        {"922337203685477.5807", 9223372036854775807LL, "922337203685477.5807"},
        {"922337203685477.5808", kDef, "650"},
        {"12 GB", kDef, "650"},
        {"", kDef, "650"},
    };
    for (const Case& c : cases) {
        WriteIni(std::string("[Archive]\r\nMaxSize=") + c.value + "\r\n");
        EXPECT_EQ(IniFileGetCurrency(ctx, "Archive", "MaxSize", kDef, ctx.MainIniPath), c.expected)
            << c.value;
        EXPECT_EQ(IniGetCurrencySave(ctx, "ARCHIVE", "maxsize", kDef), c.expected) << c.value;
        EXPECT_EQ(Stored("Archive", "MaxSize"), c.storedBack) << c.value;
    }
}

TEST_F(SettingsAccess, CatalogueIsReadFromTheWorkFolderOfTheMoment) {
    fs::create_directories(dir / "work" / "Exams");
    fs::create_directories(dir / "archive" / "Exams");
    testkit::WriteBytes(dir / "work" / "Exams" / "organ.ini",
                        platform::ToAnsi("[Exam1]\r\nName=Грудная клетка \r\nEmpty=\r\n", ctx.codePage));
    testkit::WriteBytes(dir / "work" / "Exams" / "engorgan.ini", "[Exam1]\r\nName=Chest\r\n");
    testkit::WriteBytes(dir / "archive" / "Exams" / "organ.ini",
                        platform::ToAnsi("[Exam1]\r\nName=Архив\r\n", ctx.codePage));

    EXPECT_EQ(CatalogIniGetStr(ctx, "exam1", "NAME"), "Грудная клетка");
    EXPECT_EQ(EngCatalogIniGetStr(ctx, "Exam1", "Name"), "Chest");
    EXPECT_EQ(CatalogIniGetStr(ctx, "Exam1", "Empty"), "");
    EXPECT_EQ(CatalogIniGetStr(ctx, "Exam1", "Missing"), "");
    EXPECT_EQ(CatalogIniGetStr(ctx, "Exam9", "Name"), "");

    // Only the context changes here, so the next read must build its path afresh from WorkPath.
    ctx.WorkPath = (dir / "archive").string();
    EXPECT_EQ(CatalogIniGetStr(ctx, "Exam1", "Name"), "Архив");
    // The archive has no engorgan.ini: the answer is empty, neither the text of the former work
    // folder nor the one in organ.ini.
    EXPECT_EQ(EngCatalogIniGetStr(ctx, "Exam1", "Name"), "");
}

TEST_F(SettingsAccess, WindowsPathsGoThroughTheDriveMap) {
    platform::ScopedDriveMap drives{platform::DriveMap(dir / "drives")};
    fs::create_directories(dir / "drives" / "D" / "Work" / "Exams");
    testkit::WriteBytes(dir / "drives" / "D" / "Work" / "Exams" / "organ.ini", "[E]\r\nK=v\r\n");
    ctx.WorkPath = "D:\\Work";
    EXPECT_EQ(CatalogIniGetStr(ctx, "E", "K"), "v");
    // The spelling differs from the file on disk in folders and name. The key must land in the
    // existing organ.ini, not in a second file beside it on a case-sensitive file system.
    EXPECT_EQ(IniFileGetIntSave(ctx, "S", "N", 5, "d:\\work\\exams\\Organ.INI"), 5);
    EXPECT_EQ(testkit::ReadBytes(dir / "drives" / "D" / "Work" / "Exams" / "organ.ini"),
              "[E]\r\nK=v\r\n[S]\r\nN=5\r\n");
}

}  // namespace
}  // namespace core
