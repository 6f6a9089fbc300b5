/*
 * Tests how an exam record is read back from the fixed-width header block of an image. Most tests
 * name a few fields by their position, let a separate writer lay out the block, and compare the
 * record that the reader returns. Fields left out arrive as blanks, so each case also runs with an
 * otherwise empty block. The last test uses the program's own writer instead, to show that writer
 * and reader agree.
 */
#include "workstation/examstore/exam_block_read.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/control_text.h"
#include "core/utf8_chars.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/examstore/match_keys.h"

namespace examstore {
namespace {

// The block written field by field, independently of the program's writer: each field
// left-aligned and blank-padded to its width, in block order, then "EndPacExam".
std::string WriteBlock(const std::map<int, std::string>& values, std::size_t cutAt = 0) {
    // Pairs of 1-based position and width, without gaps: each position plus its width gives the
    // next, as 19 + 30 = 49. The fields fill 236 characters and the end mark brings the block to
    // 246. A value given under a position not in this table is silently left out.
    static const std::pair<int, std::size_t> layout[] = {
        {1, 3},     {4, 2},     {6, 4},     {10, 4},    {14, 1},    {15, 4},   {19, 30},  {49, 30},
        {79, 30},   {109, 2},   {111, 2},   {113, 4},   {117, 1},   {118, 4},  {122, 5},  {127, 4},
        {131, 5},   {136, 8},   {144, 4},   {148, 4},   {152, 10},  {162, 10}, {172, 4},  {176, 4},
        {180, 1},   {181, 20},  {201, 20},  {221, 15},  {236, 1}};
    std::string out;
    for (const auto& [pos, width] : layout) {
        auto it = values.find(pos);
        out += FixedWidth(it == values.end() ? "" : it->second, width);
    }
    out += "EndPacExam";
    if (cutAt) {
        // The cut counts characters, not bytes, because a Cyrillic letter takes two bytes in
        // UTF-8. A cutAt of 0 means the whole block.
        std::vector<std::string_view> chars = core::SplitUtf8Chars(out);
        std::string cut;
        for (std::size_t i = 0; i < cutAt && i < chars.size(); ++i) cut += chars[i];
        return cut;
    }
    return out;
}

// Only the counts are set and the lists stay empty, as the reader checks a code against the count
// alone. With DiagCount 5, code 4 is accepted and 5 becomes 0.
struct Dictionaries : ExamStore {
    Dictionaries() {
        LabCount = 3;
        DepInCount = 4;
        DiagCount = 5;
        DepOutCount = 2;
        PhysCount = 3;
    }
};

// Highest organ number 20, highest projection number 5 and current year 2026; the cases below sit
// on both sides of these values.
const BlockLimits kLimits{20, 5, 2026};

ExamRecord Read(const std::map<int, std::string>& v, BlockUse use = BlockUse::Append) {
    return RecordFromExamHeaderBlock(WriteBlock(v), Dictionaries(), kLimits, use);
}

// A value out of range or not a number becomes 0 and is not moved to the nearest limit: kv 151
// gives 0, not 150. The member pointer lets one table check fields of different names.
TEST(ExamBlockRead, NumbersAreTakenOnlyInTheirRanges) {
    struct Case {
        int pos;
        const char* text;
        std::int32_t expected;
        std::int32_t ExamRecord::*field;
    } cases[] = {
        {6, "39", 0, &ExamRecord::kv},          {6, "40", 40, &ExamRecord::kv},
        {6, "150", 150, &ExamRecord::kv},       {6, "151", 0, &ExamRecord::kv},
        {6, " 7x ", 0, &ExamRecord::kv},        {10, "5009", 5009, &ExamRecord::mas},
        {10, "5010", 0, &ExamRecord::mas},      {1, "20", 20, &ExamRecord::organNumber},
        {1, "21", 0, &ExamRecord::organNumber}, {4, "5", 5, &ExamRecord::projectionNumber},
        {4, "6", 0, &ExamRecord::projectionNumber},
        // Dictionary codes: valid below the list's count, 0 included.
        {15, "2", 2, &ExamRecord::radiographerCode}, {15, "3", 0, &ExamRecord::radiographerCode},
        {118, "0", 0, &ExamRecord::referringCode},   {118, "3", 3, &ExamRecord::referringCode},
        {118, "4", 0, &ExamRecord::referringCode},   {122, "4", 4, &ExamRecord::supposedDiagCode},
        {122, "5", 0, &ExamRecord::supposedDiagCode}, {127, "2", 0, &ExamRecord::referredToCode},
        {131, "4", 4, &ExamRecord::finalDiagCode},   {148, "3", 0, &ExamRecord::physicianCode},
        {148, "-1", 0, &ExamRecord::physicianCode},
    };
    for (const Case& c : cases) EXPECT_EQ(Read({{c.pos, c.text}}).*(c.field), c.expected) << c.pos << " " << c.text;
}

TEST(ExamBlockRead, BirthDateFieldsAndTheYearRuleOfEachUse) {
    // Refused parts become blanks of their own width, so the record keeps its fixed layout. Day,
    // month and year are judged separately.
    ExamRecord r = Read({{109, "00"}, {111, "13"}, {113, "1899"}});
    EXPECT_EQ(r.birthDay, "  ");
    EXPECT_EQ(r.birthMonth, "  ");
    EXPECT_EQ(r.birthYear, "    ");
    r = Read({{109, "32"}, {111, "07"}});
    EXPECT_EQ(r.birthDay, "  ");
    EXPECT_EQ(r.birthMonth, "07");
    r = Read({{109, "05"}, {111, "13"}});
    EXPECT_EQ(r.birthDay, "05");  // a valid day keeps with an invalid month
    EXPECT_EQ(r.birthMonth, "  ");
    // The upper limit on the year holds for Append alone: Restore takes 2027 back as it was
    // stored. Both refuse 1899.
    EXPECT_EQ(Read({{113, "2027"}}, BlockUse::Append).birthYear, "    ");
    EXPECT_EQ(Read({{113, "2027"}}, BlockUse::Restore).birthYear, "2027");
    EXPECT_EQ(Read({{113, "1899"}}, BlockUse::Restore).birthYear, "    ");
    EXPECT_EQ(Read({{113, "2026"}}, BlockUse::Append).birthYear, "2026");
}

TEST(ExamBlockRead, TailOnlyAfterANumericImageNumber) {
    // The tail is what follows the image number, from position 176 on. It is the same in all
    // cases, so the result depends on the number before it.
    const std::map<int, std::string> tail = {{176, "доп"}, {180, "3"}, {181, "Слесарь"}, {201, "ул. Мира, 5"},
                                             {221, "123-45-67"}, {236, "4"}};
    auto with = [&](const char* number) {
        std::map<int, std::string> v = tail;
        v[172] = number;
        return v;
    };
    ExamRecord r = Read(with("001 "));
    EXPECT_EQ(r.extraText, "доп ");
    EXPECT_EQ(r.contingent, 3);
    EXPECT_EQ(core::TrimAtControl(r.occupation), "Слесарь");
    EXPECT_EQ(core::TrimAtControl(r.address), "ул. Мира, 5");
    EXPECT_EQ(core::TrimAtControl(r.telephone), "123-45-67");
    EXPECT_EQ(r.analysisResult, 4);
    EXPECT_EQ(r.imageNumber, "001 ");
    // The first three characters must all be digits; otherwise the whole tail is ignored, although
    // the block holds valid values there.
    for (const char* number : {"    ", "a01 ", " 1a "}) {
        ExamRecord n = Read(with(number));
        EXPECT_EQ(n.extraText, "    ") << number;
        EXPECT_EQ(n.contingent, 0) << number;
        // The record's occupation is 64 characters wide while the block gives it 20, so the reader
        // has to pad.
        EXPECT_EQ(n.occupation, std::string(64, ' ')) << number;
        EXPECT_EQ(n.analysisResult, 0) << number;
    }
    // A block cut before the image number's third character has no tail either.
    std::map<int, std::string> v = with("0012");
    // The image number starts at 172, so a cut after 173 characters leaves "00", which is padded
    // to four.
    ExamRecord shortBlock = RecordFromExamHeaderBlock(WriteBlock(v, 173), Dictionaries(), kLimits, BlockUse::Restore);
    EXPECT_EQ(shortBlock.analysisResult, 0);
    EXPECT_EQ(shortBlock.imageNumber, "00  ");
}

TEST(ExamBlockRead, TenthsFlagFixedFieldsAndAnEmptyBlock) {
    EXPECT_EQ(Read({{14, "0"}}).masTenths, 0);
    EXPECT_EQ(Read({{14, "1"}}).masTenths, 1);
    // Any character but "0" sets the flag, a blank included.
    EXPECT_EQ(Read({{14, "7"}}).masTenths, 1);
    EXPECT_EQ(Read({}).masTenths, 1);
    // An empty block is no error: text fields come back blank, numbers 0, and the fixed fields
    // keep their set values.
    ExamRecord empty = RecordFromExamHeaderBlock("", Dictionaries(), kLimits, BlockUse::Append);
    EXPECT_EQ(empty.surname, std::string(30, ' '));
    EXPECT_EQ(empty.kv, 0);
    EXPECT_EQ(empty.imageTaken, 1);
    EXPECT_EQ(empty.standCode, " ");
    EXPECT_EQ(empty.endMark, "endp");
}

TEST(ExamBlockRead, TheProgramsOwnBlockComesBackWhole) {
    // The values stay within the limits and dictionary counts above, or the reader would turn them
    // into 0 and the comparison would fail.
    ExamRecord r = BlankExamRecord();
    r.ExamId = "0012025031514053012";
    r.organNumber = 12;
    r.projectionNumber = 2;
    r.kv = 70;
    r.mas = 125;
    r.masTenths = 0;
    r.radiographerCode = 2;
    r.surname = FixedWidth("Иванов", 30);
    r.firstName = FixedWidth("Пётр", 30);
    r.secondName = FixedWidth("Ильич", 30);
    r.birthDay = "03";
    r.birthMonth = "07";
    r.birthYear = "1956";
    r.sex = 1;
    r.referringCode = 3;
    r.supposedDiagCode = 4;
    r.finalDiagCode = 1;
    r.physicianCode = 2;
    r.historyNumber = FixedWidth("12345", 10);
    r.imageNumber = "0042";
    r.extraText = "abc ";
    r.contingent = 2;
    r.occupation = FixedWidth("Врач", 64);
    r.address = FixedWidth("Москва", 80);
    r.telephone = FixedWidth("555", 15);
    r.analysisResult = 2;
    const ExamRecord back =
        RecordFromExamHeaderBlock(BuildExamHeaderBlock(r), Dictionaries(), kLimits, BlockUse::Restore);
    for (auto f : {&ExamRecord::organNumber, &ExamRecord::projectionNumber, &ExamRecord::kv, &ExamRecord::mas,
                   &ExamRecord::masTenths, &ExamRecord::radiographerCode, &ExamRecord::referringCode,
                   &ExamRecord::supposedDiagCode, &ExamRecord::finalDiagCode, &ExamRecord::physicianCode,
                   &ExamRecord::contingent})
        EXPECT_EQ(back.*f, r.*f);
    for (auto f : {&ExamRecord::surname, &ExamRecord::firstName, &ExamRecord::secondName, &ExamRecord::birthDay,
                   &ExamRecord::birthMonth, &ExamRecord::birthYear, &ExamRecord::imageNumber,
                   &ExamRecord::extraText, &ExamRecord::occupation, &ExamRecord::address, &ExamRecord::telephone})
        EXPECT_EQ(back.*f, r.*f);
    EXPECT_EQ(back.sex, 1);
    EXPECT_EQ(back.analysisResult, 2);
    ExamRecord dated = back;
    // Date and time come from the identifier, which is set by hand here. After the first three
    // digits, 20250315 is turned round to 15032025 and the last eight digits are the time.
    dated.ExamId = r.ExamId;
    TakeDateAndTimeFromId(dated);
    EXPECT_EQ(dated.xrayDate, "15032025");
    EXPECT_EQ(dated.xrayTime, "14053012");
}

}  // namespace
}  // namespace examstore
