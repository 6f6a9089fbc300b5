/*
 * Checks the fixed-width text block of 246 characters that is built from one examination record. A
 * blank record pins the whole block, and a filled one is read back piece by piece through At,
 * which shows where fields are cut, padded, stripped of leading blanks or blanked. The last test
 * goes through the store instead: block by table index, single fields by number, and the
 * zero-terminated names prepared from the context.
 */
#include "workstation/examstore/exam_header_block.h"

#include <gtest/gtest.h>

#include "workstation/examstore/tests/station.h"
#include "workstation/examstore/text_field.h"

namespace examstore_test {
namespace {

using namespace examstore;

// Characters of a UTF-8 block from position `pos`, `width` long.
std::string At(const std::string& block, std::size_t pos, std::size_t width) {
    // Code page 1251 holds one byte per character, so a position in the block can be used as a
    // byte offset. Taking substr of the UTF-8 text would land inside Cyrillic letters.
    std::string ansi = EncodeTextField(block, kExamHeaderBlockLength, platform::CodePage::Cp1251);
    return DecodeTextField(ansi.substr(pos, width), platform::CodePage::Cp1251);
}

TEST(ExamHeaderBlock, BlankRecordGivesZerosAndBlanks) {
    std::string block = BuildExamHeaderBlock(BlankExamRecord());
    ASSERT_EQ(TextLength(block), 246u);
    // The opening run is 3+2+4+4+1+4 = 18 characters, so the 98 blanks end at position 116, where
    // the sex digit stands. Numbers are left-aligned and padded with blanks on the right.
    std::string expected = "0  0 0   0   00   " + std::string(98, ' ') + "0" + "0   0    0   0    " +
                           std::string(12, ' ') + "0   " + std::string(28, ' ') + "0" + std::string(55, ' ') +
                           "0" + "EndPacExam";
    EXPECT_EQ(block, expected);
}

TEST(ExamHeaderBlock, FieldsByPosition) {
    ExamRecord r = BlankExamRecord();
    r.organNumber = 12;
    r.projectionNumber = 3;
    r.kv = 12345;  // keeps its leftmost four characters
    r.mas = 5000;
    r.masTenths = 1;
    r.radiographerCode = 7;
    r.surname = FitText(" Петров", 30);
    r.firstName = FitText("\x01Hidden", 30);  // a first character below 32 leaves blanks
    r.birthYear = "1956";
    r.sex = 2;
    r.supposedDiagCode = -1;
    r.diagDate = "07032025";
    // The length 6 is given because the text contains a zero byte, which would otherwise end it
    // after "H1". The literal is split so that the digits 23 are not read as part of the hex
    // escape before them.
    r.historyNumber = std::string(
                          "H1\0\x02"
                          "23",
                          6) +
                      "    ";
    r.imageNumber = "0042";
    r.contingent = 12;
    r.occupation = std::string(64, 'o');
    // Five blanks and 75 characters fill the 80 of the stored field; the block drops the leading
    // blanks before it takes its 20 characters.
    r.address = "     " + FitText("Москва, улица Ленина, дом 5", 75);
    r.telephone = FitText("+7 495 123", 15);
    r.analysisResult = 5;
    std::string block = BuildExamHeaderBlock(r);
    ASSERT_EQ(TextLength(block), 246u);
    struct Field {
        std::size_t pos, width;
        std::string text;
    } fields[] = {
        {0, 3, "12 "},
        {3, 2, "3 "},
        {5, 4, "1234"},
        {9, 4, "5000"},
        {13, 1, "1"},
        {14, 4, "7   "},
        {18, 30, FitText("Петров", 30)},
        {48, 30, std::string(30, ' ')},
        {112, 4, "1956"},
        {116, 1, "2"},
        {121, 5, "-1   "},
        {135, 8, "07032025"},
        {161, 10, "H1  23    "},  // as stored, control bytes blanked so the block is never cut
        {171, 4, "0042"},
        {179, 1, "1"},
        {180, 20, std::string(20, 'o')},
        {200, 20, "Москва, улица Ленина"},
        {220, 15, FitText("+7 495 123", 15)},
        {235, 1, "5"},
        {236, 10, "EndPacExam"},
    };
    for (const Field& f : fields) EXPECT_EQ(At(block, f.pos, f.width), f.text) << "position " << f.pos;
    EXPECT_EQ(block.find('\0'), std::string::npos);
}

TEST(ExamHeaderBlock, PositionsOutsideTheTableAndFieldTexts) {
    Station st;
    st.store.ExamCount = 1;
    st.store.ExamList[0] = BlankExamRecord();
    st.store.ExamList[0].department = FitText("  Surgery", 10);
    st.store.ExamList[0].supposedDiagCode = 2;
    st.store.ExamList[0].finalDiagCode = 1;
    // Both entries carry 1 as their first value, while code 1 is expected to give the entry at
    // position 1, "Fracture".
    st.store.DiagList = {{1, FitText("!?", 19)}, {1, FitText("Fracture", 19)}};
    st.store.DiagCount = 2;
    EXPECT_EQ(ПолучитьСтрокуДанныхСнимкаДляЗаголовкаIXO(st.store, -1), "");
    EXPECT_EQ(ПолучитьСтрокуДанныхСнимкаДляЗаголовкаIXO(st.store, 1), "");
    EXPECT_EQ(TextLength(ПолучитьСтрокуДанныхСнимкаДляЗаголовкаIXO(st.store, 0)), 246u);

    EXPECT_EQ(ОтдатьСтрокуПоНомеруПоля(st.store, 3, 0), "Surgery");
    EXPECT_EQ(ОтдатьСтрокуПоНомеруПоля(st.store, 9, 0), "");  // code equal to the dictionary's count
    EXPECT_EQ(ОтдатьСтрокуПоНомеруПоля(st.store, 11, 0), "Fracture");
    // Field numbers 0 and 15 give an empty text rather than an error.
    EXPECT_EQ(ОтдатьСтрокуПоНомеруПоля(st.store, 0, 0), "");
    EXPECT_EQ(ОтдатьСтрокуПоНомеруПоля(st.store, 15, 0), "");

    PatExamNames names = ПодготовитьПрочиеКонстанты(st.ctx);
    EXPECT_EQ(names.PatExamSectionBytes, (std::vector<std::uint8_t>{'O', 't', 'h', 'e', 'r', 0}));
    EXPECT_EQ(names.PatExamKeyBytes, (std::vector<std::uint8_t>{'P', 'a', 't', 'E', 'x', 'a', 'm', 0}));
}

}  // namespace
}  // namespace examstore_test
