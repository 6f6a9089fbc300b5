/*
 * Pins the exact text of the viewer's rows: number padding, the title line, and rows from list
 * records and from medical disc items. Record rows start as raw bytes built by DiscRecord and pass
 * through ExamRecordFromBytes, so a wrong field offset shows up here as well as a wrong width.
 * Positions are checked in characters, through QString wherever Cyrillic text could make bytes and
 * characters differ.
 */
#include <gtest/gtest.h>

#include <QString>
#include <cstring>

#include "discviewer/disc_exam_row.h"
#include "discviewer/tests/disc_files.h"
#include "discviewer/zero_pad_number.h"
#include "workstation/examstore/exam_record.h"

namespace discviewer_test {
namespace {

using discviewer::ZeroPadNumber;

// Widths 1 and 8 give an empty text. Zeros are put in front of the number as written, sign
// included: -5 is below 10, so at width 4 it gets three zeros and becomes "000-5". Values too wide
// for the column, such as 12345 at 4, are not cut.
TEST(ZeroPadNumber, PadsByThresholdsAndWritesWideValuesWhole) {
    struct Case {
        std::int64_t value;
        std::int16_t width;
        const char* text;
    } cases[] = {
        {5, 1, ""},           {5, 8, ""},           {0, 1, ""},          {0, 2, "00"},        {0, 4, "0000"},
        {0, 7, "0000000"},    {9, 4, "0009"},       {10, 4, "0010"},     {99, 4, "0099"},     {100, 4, "0100"},
        {9999, 4, "9999"},    {12345, 4, "12345"},  {100, 2, "100"},     {-5, 4, "000-5"},    {-5, 2, "0-5"},
        {255, 2, "255"},      {1, 7, "0000001"},    {9999999, 7, "9999999"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZeroPadNumber(c.value, c.width), c.text) << c.value << " at " << c.width;
}

// The title is written out again on purpose of comparison, so a change to kTitleLine has to be
// repeated here and in the positions below.
TEST(DiscRows, TitleLineStandsOverItsColumns) {
    const std::string title(discviewer::kTitleLine);
    EXPECT_EQ(title,
              "N    Surname         Sex Kon Ident               Org Pr Data     Lab  Ref  ADia Rs Dir  FDia Phys EndP AD");
    ASSERT_EQ(title.size(), 105u);
    // Positions follow from the widths plus one blank each: Surname at 4 + 1 = 5, Sex at 5 + 15 +
    // 1 = 21. Kon is the exception, at 25 over a column that starts at 24.
    struct Column {
        const char* name;
        std::size_t at;
    } columns[] = {{"N", 0},     {"Surname", 5}, {"Sex", 21}, {"Kon", 25}, {"Ident", 29}, {"Org", 49},
                   {"Pr", 53},   {"Data", 56},   {"Lab", 65}, {"Ref", 70}, {"ADia", 75},  {"Rs", 80},
                   {"Dir", 83},  {"FDia", 88},   {"Phys", 93}, {"EndP", 98}, {"AD", 103}};
    for (const Column& c : columns) EXPECT_EQ(title.substr(c.at, std::strlen(c.name)), c.name) << c.name;
}

// Takes the full way from bytes to row, as the list reader does for a record.
std::string Row(const Fields& f) {
    return discviewer::ExamRecordRow(examstore::ExamRecordFromBytes(DiscRecord(f), platform::CodePage::Cp1251));
}

TEST(DiscRows, GoldenRowsOfRecords) {
    Fields zeros;
    // Gives the codes different values, so that two swapped columns would change the row. The five
    // digits of kon push everything after it one place to the right, and the surname is cut after
    // its 15th letter, O.
    Fields coded;
    coded.n = "0002";
    coded.surname = "ABCDEFGHIJKLMNOPQRST";  // 20 letters
    coded.id = "0012025030410203041";
    coded.date = "05032025";
    coded.sex = 2;
    coded.kon = 12345;
    coded.org = 7;
    coded.pr = 1;
    coded.lab = 3;
    coded.ref = 45;
    coded.adia = 678;
    coded.rs = 5;
    coded.dir = 9;
    coded.fdia = 10;
    coded.phys = 99;
    coded.end = "xxxx";
    coded.ad = 1;
    Fields shortName;
    // The stored blanks are part of the field and have to come through as they are.
    shortName.n = "12  ";
    shortName.surname = "Li";
    shortName.sex = 1;
    shortName.kon = 42;
    struct Case {
        const char* what;
        Fields fields;
        const char* row;
    } cases[] = {
        {"all codes 0, sex not set", zeros,
         "0001 ИВАНОВ          00 0000 0012025030410203040 000 00 04032025 0000 0000 0000 00 0000 0000 0000 endp 00"},
        {"a wide code shifts the rest, a long surname is cut, a foreign end marker, repaired", coded,
         "0002 ABCDEFGHIJKLMNO 02 12345 0012025030410203041 007 01 05032025 0003 0045 0678 05 0009 0010 0099 xxxx 01"},
        {"a short surname keeps its blanks", shortName,
         "12   Li              01 0042 0012025030410203040 000 00 04032025 0000 0000 0000 00 0000 0000 0000 endp 00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Row(c.fields), c.row) << c.what;
}

// Each Cyrillic letter takes two bytes in UTF-8, so this row is 111 bytes long but 105 characters.
// Padding by bytes would leave the surname column six places short.
TEST(DiscRows, CyrillicSurnameStandsUnderItsTitle) {
    const QString row = QString::fromStdString(Row(Fields{}));
    const QString title = QString::fromUtf8(discviewer::kTitleLine.data(), qsizetype(discviewer::kTitleLine.size()));
    EXPECT_EQ(row.size(), 105);
    EXPECT_EQ(row.indexOf(QString::fromUtf8("ИВАНОВ")), title.indexOf("Surname"));
    EXPECT_EQ(row.indexOf("0012025030410203040"), title.indexOf("Ident"));
}

// Offset 19 starts the frame number 0001. Its first two bytes become zero, so the row must begin
// with two blanks, 01 and the separator.
TEST(DiscRows, ControlCharactersOfAFieldShowAsBlanks) {
    std::string bytes = DiscRecord(Fields{});
    bytes[19] = '\0';  // a frame number the writer left as zero bytes
    bytes[20] = '\0';
    const std::string row =
        discviewer::ExamRecordRow(examstore::ExamRecordFromBytes(bytes, platform::CodePage::Cp1251));
    EXPECT_EQ(row.substr(0, 5), "  01 ");
}

// The full item comes first, then a table that varies one field at a time.
TEST(DiscRows, MedicalDiscItemsFillTheirColumnsAndLeaveTheRestBlank) {
    dicom::MedDiskItem m;
    m.ImN = "0042";
    m.Nm = "Петров Иван Сергеевич";
    m.S = "M";
    m.ID = "2024/03/05";
    m.IP = "TARVIX\\001\\20240305\\10153012";
    EXPECT_EQ(discviewer::MedDiskItemRow(m),
              "0042 Петров          02      0012024030510153012        05032024" + std::string(41, ' '));

    using Item = dicom::MedDiskItem;
    // The member pointer names the field to set; at and width give the column where its text is
    // expected.
    struct Case {
        const char* what;
        std::string Item::*key;
        std::string value;
        std::size_t at;
        std::size_t width;
        std::string shown;
    } cases[] = {
        {"female", &Item::S, "F", 21, 2, "01"},
        {"other sex", &Item::S, "O", 21, 2, "00"},
        {"no sex", &Item::S, "", 21, 2, "00"},
        {"a name of one part", &Item::Nm, "Ли", 5, 15, "Ли" + std::string(13, ' ')},
        {"a long surname is cut", &Item::Nm, "Абвгдежзийклмнопрст Иван", 5, 15, "Абвгдежзийклмно"},
        {"a date of another form", &Item::ID, "05.03.2024", 56, 8, std::string(8, ' ')},
        {"a file of the older layout", &Item::IP, "Tarvix_001\\20240305\\10153012.dcm", 29, 19, "0012024030510153012"},
        {"a path naming no examination", &Item::IP, "TARVIX\\..\\20240305\\1015", 29, 19, std::string(19, ' ')},
        {"a short frame number", &Item::ImN, "7", 0, 4, "7   "},
    };
    for (const Case& c : cases) {
        // A fresh item for each case, so the fields not under test stay at their defaults. The
        // length check then shows that an empty, cut or rejected value does not move the other
        // columns.
        Item item;
        item.*c.key = c.value;
        // Converted so that mid counts characters: the surname Ли is two characters but four
        // bytes.
        const QString row = QString::fromStdString(discviewer::MedDiskItemRow(item));
        EXPECT_EQ(row.size(), 105) << c.what;
        EXPECT_EQ(row.mid(qsizetype(c.at), qsizetype(c.width)).toStdString(), c.shown) << c.what;
    }
}

}  // namespace
}  // namespace discviewer_test
