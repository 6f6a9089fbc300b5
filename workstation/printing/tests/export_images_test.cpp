/*
 * Exports examination tables to images.csv and compares what a strict CSV reader gets back with
 * the expected cells. A test fills a station with records, sets the separator where it matters,
 * runs CreateCSVFile and reads the rows; the last test feeds the cell writer directly. A station
 * has its own temporary folder, so cases do not see each other's files. The locale belongs to the
 * whole process and is put back after its test, while the file size limit is set in a forked child
 * so that the test program keeps its own.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <csignal>

#include "core/language.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "workstation/printing/export_cells.h"
#include "export_station.h"

namespace printing_test {
namespace {

// Zero-based positions in a row of 107 cells; a column added before one of them shifts it.
constexpr int kSurname = 3, kPatientId = 1, kPregnancy = 53, kMas = 68, kDate = 64;

// sep only tells the reader where to split. The export takes its separator from the station's
// settings, so a caller that changes the setting must pass the matching character. Empty begin and
// end export the whole table.
std::vector<std::vector<std::string>> ExportImages(ExportStation& st, char sep = ';', const std::string& begin = "",
                                                   const std::string& end = "") {
    EXPECT_TRUE(printing::CreateCSVFile(st.Book(), begin, end));
    return st.Rows("images.csv", sep);
}

// Five records give four rows, as the repaired one is left out. The numbers in the first column
// still run 1 to 4 without a gap, because they count written rows and not records.
TEST(ImageTable, HeaderAndOneRowPerExaminationInRange) {
    ExportStation st;
    st.Add("20040430");
    st.Add("20040501", [](auto& r) { r.historyNumber = ""; });
    st.Add("20040515", [](auto& r) { r.idRepaired = 1; });
    st.Add("20040531", [](auto& r) { r.imageTaken = 0; });
    st.Add("20040601");
    std::vector<std::vector<std::string>> rows = ExportImages(st);
    const std::string header = testkit::ReadBytes(XR_TEST_DATA "/images_header.csv");
    EXPECT_EQ(st.Read("images.csv").substr(0, header.size()), header);
    // The repaired record takes no row number; an examination without an image has its row.
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 107u);
        EXPECT_EQ(rows[i][0], std::to_string(i));
    }
    // The second record has an empty history number: the mark stays, without the blank that
    // follows it when there is a value.
    EXPECT_EQ(rows[2][kPatientId], "ID:");
    EXPECT_EQ(rows[2][22], "ID:");  // postal code, never kept

    // A month, both ends included; a range missing one end is no range.
    rows = ExportImages(st, ';', "20040501", "20040531");
    ASSERT_EQ(rows.size(), 3u);
    // Add builds the identifier from the date and the record's index, here 3, written as 000003
    // and 03. The repaired record counts in that index although it has no row.
    EXPECT_EQ(rows[2][57], "ID: ST120040531000003" "03");
    EXPECT_EQ(ExportImages(st, ';', "20040501", " ").size(), 5u);
}

TEST(ImageTable, SeparatorsReplacementsAndFormulaCells) {
    struct Case {
        const char* setting;  // nullptr: no key
        char separator;
        std::string surname;
    };
    // The first character of the setting decides: a semicolon, a blank or a missing key gives ";",
    // a comma gives ",", and the other characters tried give "|". A separator inside a text is
    // replaced so that it cannot split the cell: ";" becomes ",", "," becomes ";" and "|" becomes
    // a backslash.
    const Case cases[] = {
        {nullptr, ';', "A,B,C|D"}, {";", ';', "A,B,C|D"},  {",", ',', "A;B;C|D"},
        {"#", '|', "A;B,C\\D"},    {" ", ';', "A,B,C|D"},  {"|x", '|', "A;B,C\\D"},
        {"\x01;", '|', "A;B,C\\D"},
    };
    for (const Case& c : cases) {
        ExportStation st;
        if (c.setting) st.Setting("External", "CSVSeparator", c.setting);
        st.Add("20040517", [](auto& r) { r.surname = "a;b,c|d"; });
        const auto rows = ExportImages(st, c.separator);
        ASSERT_EQ(rows.size(), 2u) << (c.setting ? c.setting : "none");
        ASSERT_EQ(rows[1].size(), 107u) << (c.setting ? c.setting : "none");
        EXPECT_EQ(rows[1][kSurname], c.surname) << (c.setting ? c.setting : "none");
    }

    ExportStation st;
    // A spreadsheet may run a cell starting with =, +, - or @ as a formula, so such a text gets a
    // leading apostrophe. An equals sign further in, as in Mc=Donald, needs none.
    const char* const texts[] = {"=HYPERLINK(\"x\")", "+1+1", "-2+3", "@SUM(A1)", "Mc=Donald"};
    for (const char* t : texts) st.Add("20040517", [t](auto& r) { r.surname = t; });
    st.Add("20040517", [](auto& r) { r.reserved354 = -1; });
    const auto rows = ExportImages(st);
    const std::string expected[] = {"'=HYPERLINK(\"X\")", "'+1+1", "'-2+3", "'@SUM(A1)", "MC=DONALD"};
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(rows[i + 1][kSurname], expected[i]);
    EXPECT_EQ(rows.back()[kPregnancy], "-1");  // a plain number is no formula
}

TEST(ImageTable, QuotesAndLineBreaksStayInTheirCellForStrictReaders) {
    // Read back by Python's csv module in strict mode: one row per examination, every row
    // as wide as the header, each text as written apart from the formula guard and the
    // separator's replacement (upper case as the table keeps names).
    struct Case {
        const char* setting;
        char separator;
    };
    for (const Case& c : {Case{";", ';'}, Case{",", ','}}) {
        // The Cyrillic surname below exists in the code page of a Russian station; an English one
        // would turn its letters into question marks.
        ExportStation st("Rus");
        st.Setting("External", "CSVSeparator", c.setting);
        const char* const surnames[] = {"\"Quote;d", "=SUM(1)", "Ivanov", "\"\"", "Шмидт\"", "a\"b,c"};
        for (const char* name : surnames) st.Add("20040517", [name](auto& r) { r.surname = name; r.firstName = "Ann \"A\""; });
        const auto rows = ExportImages(st, c.separator);
        ASSERT_EQ(rows.size(), std::size(surnames) + 1) << c.setting;
        for (const auto& row : rows) EXPECT_EQ(row.size(), 107u) << c.setting;
        const char replaced = c.separator == ';' ? ',' : ';';
        // Repeats the export's replacement and upper-casing: "Quote;d becomes "QUOTE,D under ";"
        // and keeps its semicolon under ",". Going byte by byte does not harm Cyrillic letters, as
        // no byte of a multi-byte UTF-8 character equals an ASCII one.
        auto expected = [&](std::string t) {
            for (char& ch : t)
                if (ch == c.separator) ch = replaced;
            return platform::UpperText(t);
        };
        EXPECT_EQ(rows[1][kSurname], expected("\"Quote;d")) << c.setting;
        EXPECT_EQ(rows[2][kSurname], "'=SUM(1)") << c.setting;
        EXPECT_EQ(rows[3][kSurname], "IVANOV") << c.setting;
        EXPECT_EQ(rows[4][kSurname], "\"\"") << c.setting;
        EXPECT_EQ(rows[5][kSurname], "ШМИДТ\"") << c.setting;
        EXPECT_EQ(rows[6][kSurname], expected("a\"b,c")) << c.setting;
        for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i][0], std::to_string(i)) << c.setting;
    }
    // With "," between cells a Russian decimal comma stays inside its number cell.
    ExportStation st("Rus");
    st.Setting("External", "CSVSeparator", ",");
    // 25 marked as tenths is 2.5. A bare decimal comma would split the cell and make the row 108
    // cells wide.
    st.Add("20040517", [](auto& r) {
        r.mas = 25;
        r.masTenths = 1;
    });
    const auto rows = ExportImages(st, ',');
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].size(), 107u);
}

TEST(ImageTable, NumbersAndDatesFollowTheStationLanguageUnderEveryMachineLocale) {
    // Copied into a string because later setlocale calls may overwrite the returned buffer.
    const std::string kept = std::setlocale(LC_ALL, nullptr);
    struct Case {
        std::string lang, separator;
        std::string mas25, mas35, date, surname;
    };
    // Where the decimal comma is also the separator, the number is rounded to a whole one, halves
    // going to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The six Cyrillic letters have no
    // place in the English code page and become six question marks.
    const Case cases[] = {
        {"Rus", ";", "2,5", "3,5", "17.05.2004", "\xC8\xC2\xC0\xCD\xCE\xC2"},  // cp1251
        {"Rus", ",", "2", "4", "17.05.2004", "\xC8\xC2\xC0\xCD\xCE\xC2"},
        {"Eng", ";", "2.5", "3.5", "5/17/2004", "??????"},
        {"Eng", ",", "2.5", "3.5", "5/17/2004", "??????"},
    };
    for (const Case& c : cases) {
        std::string first;
        // The Russian and German locales write a decimal comma, the other two a point. C library
        // formatting follows the locale, so an export leaning on it would differ in bytes from the
        // first run.
        for (const char* locale : {"C", "ru_RU.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"}) {
            ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale << " is not installed";
            ExportStation st(c.lang);
            st.Setting("External", "CSVSeparator", c.separator);
            for (int mas : {25, 35})
                st.Add("20040517", [mas](auto& r) {
                    r.mas = mas;
                    r.masTenths = 1;
                    r.surname = "Иванов";
                });
            ASSERT_TRUE(printing::CreateCSVFile(st.Book(), "", ""));
            const std::string bytes = testkit::ReadBytes(st.App("images.csv"));
            if (first.empty()) first = bytes;
            EXPECT_EQ(bytes, first) << c.lang << " under " << locale;
            std::vector<std::vector<std::string>> rows;
            {
                // Split the raw bytes: the surname is checked in the file's own code page.
                ExportStation view(c.lang);
                testkit::WriteBytes(view.App("images.csv"), bytes);
                rows = view.Rows("images.csv", c.separator[0]);
            }
            ASSERT_EQ(rows.size(), 3u);
            EXPECT_EQ(rows[1][kMas], c.mas25) << c.lang << c.separator;
            EXPECT_EQ(rows[2][kMas], c.mas35) << c.lang << c.separator;
            EXPECT_EQ(rows[1][kDate], c.date) << c.lang;
            // Rows returns UTF-8, so the surname is turned back into the station's code page
            // before its bytes are compared.
            EXPECT_EQ(platform::ToAnsi(rows[1][kSurname], platform::CodePageForLang(c.lang)), c.surname) << c.lang;
        }
    }
    std::setlocale(LC_ALL, kept.c_str());
}

TEST(ImageTable, AnOldFileHeldOpenStaysAndTheStationIsTold) {
    ExportStation st;
    testkit::WriteBytes(st.App("images.csv"), "old\r\n");
    std::filesystem::create_directories(st.App("Lang"));
    platform::WriteProfileString((st.App("Lang") / "Form_Main.Eng").string(), "Messages", "String1104", "Held!",
                                 st.ctx.codePage);
    st.Add("20040517");
    // Linux itself lets an open file be replaced, so the refusal has to come from the program's
    // own file handling; a reader is enough to cause it.
    const int fd = platform::OpenFileFd(st.App("images.csv").string(), platform::OpenMode::Read);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(printing::CreateCSVFile(st.Book(), "", ""));
    ::close(fd);
    ASSERT_EQ(st.boxes.shown().size(), 1u);
    EXPECT_EQ(st.boxes.shown()[0].text, "Held!");
    EXPECT_EQ(testkit::ReadBytes(st.App("images.csv")), "old\r\n");
    // Once it is closed the export replaces it.
    EXPECT_TRUE(printing::CreateCSVFile(st.Book(), "", ""));
    EXPECT_EQ(st.Rows("images.csv").size(), 2u);
}

TEST(ImageTable, AFullDiskEndsTheExportAndKeepsTheOldFileWhole) {
    ExportStation st;
    testkit::WriteBytes(st.App("images.csv"), "old\r\n");
    // 107 cells need 106 separators and a line end, at least 108 bytes a row. 200 rows are
    // therefore at least 21600 bytes, past the limit of 16384 even with short cells.
    for (int i = 0; i < 200; ++i) st.Add("20040517");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The disk is full once 16 KiB are written; a write past it fails instead of killing.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16384, 16384};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child leaves through _exit with 7 for the expected failure and 0 for a normal
        // return. A plain return would run the destructors and go on with the remaining tests in a
        // second process, and the temporary folder must stay for the parent.
        try {
            printing::CreateCSVFile(st.Book(), "", "");
        } catch (const printing::ExportFailure&) {
            ::_exit(7);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(testkit::ReadBytes(st.App("images.csv")), "old\r\n");
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(st.dir / "app")) files += f.is_regular_file();
    EXPECT_EQ(files, 2);  // the settings file and the old table: no partial file is left
}

TEST(ExportCells, CappedAndRoundedNumbers) {
    // The first character separates cells and the second replaces it inside texts. The flag given
    // with a value ends the row: a line end follows the cell instead of a separator.
    printing::CsvCells cells({',', ';'}, printing::CellFormatFor("RUS"));
    // 9999999 is the largest number kept here; one more is written as 0.
    cells.Capped(10000000, false);
    cells.Capped(9999999, false);
    // Halves go to the even neighbour, giving 0, 2 and 2, and -0.5 must come out as 0 without a
    // minus sign.
    for (float v : {0.5f, 1.5f, 2.5f, -0.5f}) cells.Rounded(v, false);
    cells.Number(12345678.0f, true);
    // The decimal comma of an unrounded number under "," keeps its cell by quoting.
    EXPECT_EQ(cells.Content(), "0,9999999,0,2,2,0,\"1,234568E+07\"\r\n");
    printing::CsvCells eng({';', ','}, printing::CellFormatFor("Eng"));
    // The decimal point does not clash with the separator, so Rounded leaves 2.5 as it is. The
    // empty date after it gives an empty cell.
    eng.Rounded(2.5f, false);
    eng.Date({}, false);
    eng.Date({2004, 5, 17}, true);
    EXPECT_EQ(eng.Content(), "2.5;;5/17/2004\r\n");
}

}  // namespace
}  // namespace printing_test
