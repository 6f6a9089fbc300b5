// The 329-byte record and 31-byte header against bytes laid out by hand from the field
// offsets, the building of a record from an examination, and the disc label.
#include <gtest/gtest.h>

#include "archivewriter/selection/archive_index_record.h"
#include "archivewriter/selection/archive_record_build.h"
#include "archivewriter/selection/disc_label.h"
#include "index_fixture.h"
#include "workstation/examstore/text_field.h"

namespace {

using namespace selection;
using selection_test::Put;

// Checks the record format from both sides: an examination with dictionaries is built into a
// record, turned into bytes and compared with GoldenRecord, whose fields are placed by offset
// independently of the code under test. Further tests read bytes and write them back, try the
// limits of the numbers a record accepts, and derive the disc label from a time. List makes the
// dictionaries, fitting each text to 19 characters.
examstore::DictionaryList List(std::initializer_list<const char*> texts) {
    examstore::DictionaryList l;
    for (const char* t : texts) l.push_back({1, examstore::FitText(t, 19)});
    return l;
}

// One examination with its dictionaries, chosen so that fields are cut, padded or left blank.
// sources points at the members of this same object, so a copy would still refer to the original's
// lists; each test makes its own.
struct Cyrillic {
    std::vector<std::string> captions = std::vector<std::string>(100, "x");
    std::vector<std::string> projections = std::vector<std::string>(10, "y");
    std::vector<std::string> icons = std::vector<std::string>(1000, "NPR");
    examstore::DictionaryList diag = List({"!?", "Pneumonia"});
    examstore::DictionaryList depIn = List({"!?", "City clinic"});
    examstore::DictionaryList depOut = List({"!?"});
    examstore::DictionaryList phys = List({"!?", "Dr. House"});
    examstore::DictionaryList lab = List({"!?", "Never used"});
    examstore::ExamRecord exam = examstore::BlankExamRecord();
    ArchiveRecordSources sources;

    Cyrillic() {
        captions[5] = "Шейный отдел позвоночника";  // 25 characters
        projections[2] = "Прямая";
        // Icons are addressed by organ * 10 + projection: organ 5 with projection 2 gives 52.
        icons[52] = "C05";
        // The number beside each list is the count the codes are checked against. lab has two
        // entries but a count of 1, so code 1 must give a blank and not "Never used".
        sources = {&captions, &projections, &icons, {&diag, 2}, {&depIn, 2}, {&depOut, 1}, {&phys, 2}, {&lab, 1}};
        exam.ExamId = "0012003051210300000";
        exam.imageNumber = "012a";
        exam.organNumber = 5;
        exam.projectionNumber = 2;
        exam.imageTaken = 1;
        exam.xrayDate = "12052003";
        exam.radiographerCode = 1;  // equal to the count of lab
        exam.surname = "Иванов";
        exam.firstName = "Пётр";
        exam.secondName = "Сергеевич";
        exam.historyNumber = "И-12345";
        exam.birthDay = "07";
        exam.birthMonth = "11";
        exam.birthYear = "1950";
        exam.sex = 2;
        exam.contingent = 7;
        exam.occupation = "Engineer of the first category";
        exam.referringCode = 1;
        exam.department = "Surgery";
        // A negative code names no entry either, and its field stays blank.
        exam.supposedDiagCode = -1;
        exam.analysisResult = 5;
        exam.referredToCode = 1;  // equal to the count of depOut
        exam.finalDiagCode = 1;
        exam.diagDate = "13052003";
        exam.physicianCode = 1;
    }
};

// The record of Cyrillic's examination, byte by byte in code page 1251.
std::string GoldenRecord(bool caseHistory) {
    // Starting from spaces makes each unfilled position an expected space. That covers bytes 41 to
    // 55, 215 to 234 and 236 to 255, where the three codes without an entry leave nothing.
    std::string g(329, ' ');
    Put(g, 0, 3, "C05");
    Put(g, 3, 4, "012a");
    // Ten characters of the 25, counted as letters and not as bytes of the source text; in code
    // page 1251 each takes one byte.
    Put(g, 7, 10, "\xD8\xE5\xE9\xED\xFB\xE9 \xEE\xF2\xE4");  // Шейный отд
    Put(g, 17, 15, "\xCF\xF0\xFF\xEC\xE0\xFF");             // Прямая
    g[32] = 1;
    Put(g, 33, 8, "12052003");
    Put(g, 56, 30, "\xC8\xE2\xE0\xED\xEE\xE2");  // Иванов
    Put(g, 86, 30, "\xCF\xB8\xF2\xF0");          // Пётр
    // With the case-history option the history number takes the place of the second name in the
    // same 30 bytes.
    Put(g, 116, 30, caseHistory ? "\xC8-12345" : "\xD1\xE5\xF0\xE3\xE5\xE5\xE2\xE8\xF7");
    Put(g, 146, 8, "07111950");
    g[154] = 2;
    Put(g, 155, 10, "7");
    Put(g, 165, 20, "Engineer of the firs");
    Put(g, 185, 20, "City clinic");
    Put(g, 205, 10, "Surgery");
    g[235] = 5;
    Put(g, 256, 20, "Pneumonia");
    Put(g, 276, 8, "13052003");
    Put(g, 284, 15, "Dr. House");
    Put(g, 299, 11, "20261215090");
    Put(g, 310, 19, "0012003051210300000");
    return g;
}

TEST(ArchiveIndexRecord, CyrillicExaminationGivesTheGoldenRecord) {
    for (bool caseHistory : {false, true}) {
        SCOPED_TRACE(caseHistory ? "case-history number as second name" : "second name");
        Cyrillic c;
        c.sources.caseHistoryAsSecondName = caseHistory;
        const auto built = BuildArchiveRecord(c.exam, c.sources, "20261215090");
        ASSERT_TRUE(built);
        EXPECT_EQ(ArchiveIndexRecordToBytes(built->record, platform::CodePage::Cp1251), GoldenRecord(caseHistory));
        EXPECT_EQ(built->organCaption, "Шейный отдел позвоночника");  // whole, for the database
    }
}

TEST(ArchiveIndexRecord, EveryByteSurvivesReadingAndWritingAgain) {
    std::string bytes(329, '\0');
    // 37 is odd, so 256 consecutive positions give 256 different values, and 329 bytes contain
    // every one. That includes values to which 1251 or 1252 assigns no character, such as 98 hex
    // in 1251; they must come back unchanged too.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 37 + 11) & 0xFF);
    for (auto cp : {platform::CodePage::Cp1251, platform::CodePage::Cp1252})
        EXPECT_EQ(ArchiveIndexRecordToBytes(ArchiveIndexRecordFromBytes(bytes, cp), cp), bytes);
    EXPECT_EQ(ArchiveIndexRecordFromBytes(GoldenRecord(false), platform::CodePage::Cp1251).surname,
              examstore::FitText("Иванов", 30));
}

TEST(ArchiveIndexHeader, CountTextAndReservedValuesAsStored) {
    const std::string bytes = selection_test::IndexBytes(0, "any text at all 123", 0x11223344, 0x00AABBCC);
    const auto h = ArchiveIndexHeaderFromBytes(bytes);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->count, 0);
    EXPECT_EQ(h->text, "any text at all 123");
    EXPECT_EQ(h->reserved24, 0x11223344);
    EXPECT_EQ(h->reserved28, 0x00AABBCCu);
    EXPECT_EQ(ArchiveIndexHeaderToBytes(*h), bytes);
    // A new index: count 0, nineteen letters z, zeros.
    EXPECT_EQ(ArchiveIndexHeaderToBytes(ArchiveIndexHeader{}), selection_test::IndexBytes(0));
    // One byte less than the 31 of a header gives no header at all, not a partly filled one.
    EXPECT_FALSE(ArchiveIndexHeaderFromBytes(bytes.substr(0, 30)));
}

TEST(ArchiveIndexRecord, ExaminationsTheIndexCannotNameAreRefused) {
    struct Case {
        const char* what;
        std::int32_t organ, projection;
        std::uint8_t result;
        bool built;
    };
    // The first case sits on all three upper limits: 99 * 10 + 9 = 999 is the last of the 1000
    // icons. Projection 10 with organ 0 would give 10, a valid position belonging to organ 1, so
    // the projection needs its own check and not just one on the icon position.
    for (const Case& k : {Case{"organ 99, projection 9, result 5", 99, 9, 5, true}, Case{"organ 100", 100, 0, 0, false},
                          Case{"organ -1", -1, 0, 0, false}, Case{"projection 10", 0, 10, 0, false},
                          Case{"result 6", 0, 0, 6, false}}) {
        SCOPED_TRACE(k.what);
        Cyrillic c;
        c.exam.organNumber = k.organ;
        c.exam.projectionNumber = k.projection;
        c.exam.analysisResult = k.result;
        EXPECT_EQ(BuildArchiveRecord(c.exam, c.sources, "20261215090").has_value(), k.built);
    }
}

// The label is year, month, day, hour and the tens digit of the minute, padded with zeros to 11
// characters. 9:07 ends in 090 and 9:59 in 095, so discs made from 9:50 to 9:59 share a label.
TEST(DiscLabel, OnlyTheFirstDigitOfTheMinuteCounts) {
    EXPECT_EQ(MakeDiscLabel({2026, 12, 15, 9, 7, 30, 0}), "20261215090");
    EXPECT_EQ(MakeDiscLabel({2026, 12, 15, 9, 59, 59, 999}), "20261215095");
    EXPECT_EQ(MakeDiscLabel({2027, 1, 2, 23, 0, 0, 0}), "20270102230");
}

}  // namespace
