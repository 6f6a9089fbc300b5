// The three records against a GDT writer of the test's own, byte for byte, in both code
// pages, and their lines case by case.
#include <gtest/gtest.h>

#include "gdt_check.h"
#include "platform/sys/codepage.h"
#include "workstation/links/gdt_analysis_record.h"
#include "workstation/links/gdt_exposure_record.h"
#include "workstation/links/gdt_sync_record.h"

namespace links_test {
namespace {

using links::GdtLayout;

// The content of every line of a record, in UTF-8.
std::vector<std::string> Contents(const std::vector<links::GdtLine>& lines) {
    // Joins field and content with one blank, so an empty content leaves a trailing blank: field
    // 8100 comes out as "8100 ". The expected strings below rely on that.
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.field + " " + l.content);
    return out;
}

class GdtRecords : public GdtFixture {};

// The expected contents are written as raw Windows-1251 bytes, so the check does not lean on the
// conversion it is testing.
TEST_F(GdtRecords, SyncRecordInBothCodePagesIsTheIndependentWritersBytes) {
    ctx.codePage = platform::CodePage::Cp1251;
    const std::string cp1251 = links::GdtRecordText(links::GdtSyncRecord(Station(), store.ExamList[0]), ctx.codePage);
    // Comparing as hex makes a mismatch in a control or non-ASCII byte readable in the failure
    // output. Field 8100 goes in empty, as it does in the program's own list of lines.
    EXPECT_EQ(Hex(cp1251), Hex(Record({{"8000", "6310"},
                                       {"8100", ""},
                                       {"8315", "ZIV"},
                                       {"8316", "Tarvix01"},
                                       {"9218", "01.00"},
                                       {"3000", "123"},
                                       {"3101", "\xC8\xE2\xE0\xED\xEE\xE2"},  // Иванов
                                       {"3102", "\xCF\xB8\xF2\xF0"},          // Пётр
                                       {"6230", "3104\xC8\xEB\xFC\xE8\xF7"},  // Ильич
                                       {"3103", "05111961"},
                                       {"3110", "1"}})));
    // The streamed front() is evaluated only when the expectation fails, that is when there is a
    // first fault to print. On success the empty list is not touched.
    EXPECT_TRUE(Parse(cp1251).faults.empty()) << Parse(cp1251).faults.front();

    // A Western station has no Cyrillic: one '?' a letter, so the count still holds.
    ctx.codePage = platform::CodePage::Cp1252;
    const std::string cp1252 = links::GdtRecordText(links::GdtSyncRecord(Station(), store.ExamList[0]), ctx.codePage);
    EXPECT_EQ(cp1252.size(), cp1251.size());
    EXPECT_TRUE(Parse(cp1252).faults.empty());
    EXPECT_EQ(Parse(cp1252).Content("3101"), "??????");
    // Only the letters are replaced. The sub-code 3104 in front of the name is ASCII and comes
    // through, followed by five marks for the five letters of Ильич.
    EXPECT_EQ(Parse(cp1252).Content("6230"), "3104?????");
    // The surname is UTF-8 in capitals. The record lowers all but the first letter, so Ü becomes
    // ü, the single byte FC in Windows-1252. The escape in the expected string ends before the l,
    // which is not a hex digit.
    store.ExamList[0].surname = "MÜLLER";
    EXPECT_EQ(Parse(links::GdtRecordText(links::GdtSyncRecord(Station(), store.ExamList[0]), ctx.codePage))
                  .Content("3101"),
              "M\xFCller");
}

TEST_F(GdtRecords, ResultRecordsAreTheIndependentWritersBytes) {
    ctx.codePage = platform::CodePage::Cp1251;
    // The result records take their receiver from this key and trim it, hence MEDOFF in 8315. The
    // synchronisation record reads SyngName instead.
    Ini("AnsButCaption", "  MEDOFF ");
    // Both result records begin with these three lines; what follows differs from 8316 on.
    const Lines head = {{"8000", "6310"}, {"8100", ""}, {"8315", "MEDOFF"}};
    // Organ and projection share one line, joined by a slash, with two blanks after the colon.
    const std::string organ = "5000Organ:  \xC3\xF0\xF3\xE4\xED\xE0\xFF \xEA\xEB\xE5\xF2\xEA\xE0/\xCF\xF0\xFF\xEC\xE0\xFF";
    // The diagnosis appears twice in the analysis record: behind sub-code 5004 and alone in 6327.
    const std::string pneumonia = "\xCF\xED\xE5\xE2\xEC\xEE\xED\xE8\xFF";

    // The same examination gives 3000 as 00123 here and as 123 in the synchronisation record:
    // result records keep the leading zeros. The name in 8316 also carries one digit here, not
    // two.
    Lines exposure = head;
    exposure.insert(exposure.end(), {{"8316", "Tarvix1"},
                                     {"9218", "01.00"},
                                     {"3000", "00123"},
                                     {"6228", "5003X-Ray date & time: 07.05.2025 14:03:09,12"},
                                     {"6228", organ},
                                     {"6228", "5010X-Ray ID: 0012025050714030000"},
                                     {"6228", "Analyse: No"},
                                     {"6228", "8900Code:REQ-77"},
                                     {"6200", "07052025"},
                                     {"6325", "0012025050714030000"}});
    const std::string exposureBytes = links::GdtRecordText(
        links::GdtExposureRecord(Station(), store.ExamList[0], GdtLayout::Coded), ctx.codePage);
    EXPECT_EQ(Hex(exposureBytes), Hex(Record(exposure)));
    EXPECT_TRUE(Parse(exposureBytes).faults.empty());

    Lines analysis = head;
    // Four diagnosis lines stand where the exposure record has "Analyse: No", and 6327 is added at
    // the end. The name in 8316 ends in 2, although the station is the same as for the exposure
    // record.
    analysis.insert(analysis.end(), {{"8316", "Tarvix2"},
                                     {"9218", "01.00"},
                                     {"3000", "00123"},
                                     {"6228", "5003X-Ray date & time: 07.05.2025 14:03:09,12"},
                                     {"6228", organ},
                                     {"6228", "5010X-Ray ID: 0012025050714030000"},
                                     {"6228", "50012Diagnosis type: \xCD\xEE\xF0\xEC\xE0"},  // Норма
                                     {"6228", "5004Diagnosis name: " + pneumonia},
                                     {"6228", "5005Diagnosis date & time:  08.05.2025    11:30"},
                                     {"6228", "5002Diagnosis physician: \xD1\xE8\xE4\xEE\xF0\xEE\xE2"},  // Сидоров
                                     {"6228", "8900Code:REQ-77"},
                                     {"6200", "07052025"},
                                     {"6325", "0012025050714030000"},
                                     {"6327", pneumonia}});
    // An empty template and the clock's moment are passed, yet the expected diagnosis, time and
    // physician are those of the examination. The template counts only in user mode 2, as the
    // case-by-case test shows.
    const std::string analysisBytes = links::GdtRecordText(
        links::GdtAnalysisRecord(Station(), store.ExamList[0], {}, clock.Now(), GdtLayout::Coded), ctx.codePage);
    EXPECT_EQ(Hex(analysisBytes), Hex(Record(analysis)));
    EXPECT_TRUE(Parse(analysisBytes).faults.empty());
}

TEST_F(GdtRecords, SyncRecordLinesCaseByCase) {
    // Each case changes one thing in a fresh examination or in the settings, then names the one
    // field to look at and its expected UTF-8 content. Sex is swapped on the way out, 1 to 2 and 2
    // to 1, and other values become 0. A blank day stays as two blanks, so the birth date keeps
    // its eight characters.
    struct Case {
        const char* what;
        std::function<void(examstore::ExamRecord&, core::StationSettings&)> set;
        const char* field;
        const char* content;
    } cases[] = {
        {"stored 1 is female", [](auto& r, auto&) { r.sex = 1; }, "3110", "2"},
        {"stored 2 is male", [](auto& r, auto&) { r.sex = 2; }, "3110", "1"},
        {"0 unknown", [](auto& r, auto&) { r.sex = 0; }, "3110", "0"},
        {"3 unknown", [](auto& r, auto&) { r.sex = 3; }, "3110", "0"},
        {"255 unknown", [](auto& r, auto&) { r.sex = 255; }, "3110", "0"},
        {"station 2", [](auto&, auto& s) { s.ConsoleCur = 2; }, "8316", "Tarvix02"},
        {"number with zeros and blanks", [](auto& r, auto&) { r.historyNumber = " 0042     "; }, "3000", "42"},
        {"text number trimmed", [](auto& r, auto&) { r.historyNumber = " A-17/3   "; }, "3000", "A-17/3"},
        {"words capitalised", [](auto& r, auto&) { r.surname = "  петрова   ВОДКИНА "; }, "3101", "Петрова Водкина"},
        {"double name", [](auto& r, auto&) { r.firstName = "анна-мария"; }, "3102", "Анна - Мария"},
        {"birth as stored", [](auto& r, auto&) { r.birthDay = "  "; }, "3103", "  111961"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        examstore::ExamRecord r = Exam();
        // The settings are shared by the whole loop, so a case that changes them, such as station
        // 2, must be undone before the next one runs.
        core::StationSettings saved = s;
        c.set(r, s);
        const auto lines = links::GdtSyncRecord(Station(), r);
        s = saved;
        ASSERT_EQ(lines.size(), 11u);
        // The first match is enough because the eleven fields of this record are all different. It
        // would not do for the result records, where 6228 repeats.
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.field == c.field; });
        ASSERT_NE(it, lines.end());
        EXPECT_EQ(it->content, c.content);
    }

    // An empty second name keeps its line: field 6230, content 3104 alone, length 13.
    examstore::ExamRecord r = Exam();
    r.secondName = std::string(30, ' ');
    const std::string bytes = links::GdtRecordText(links::GdtSyncRecord(Station(), r), ctx.codePage);
    // The line break at the front of the pattern ties the match to the start of a line. The length
    // counts itself: 3 digits, 4 of the field, 4 of the content and 2 for the line end make 13.
    EXPECT_NE(bytes.find("\r\n01362303104\r\n"), std::string::npos) << Hex(bytes);
    // The receiver is read at every record.
    Ini("SyngName", " PRAXIS ");
    EXPECT_EQ(links::GdtSyncRecord(Station(), r)[2].content, "PRAXIS");
}

TEST_F(GdtRecords, AnalysisRecordLinesCaseByCase) {
    // Examination and clock are read at each call, so the changes made to them between calls below
    // show up in the next record.
    const auto record = [&](const links::TemplateConclusion& t, GdtLayout layout) {
        return links::GdtAnalysisRecord(Station(), store.ExamList[0], t, clock.Now(), layout);
    };
    // Result code 2 in the coded layout, from the examination (user mode 1).
    EXPECT_EQ(record({}, GdtLayout::Coded)[9].content, "50012Diagnosis type: Норма");

    // A physician applies a template at 09:05 on 3 March 2025: the template's values and the
    // moment, whatever the examination holds.
    s.UserMode = 2;
    // The 41 seconds are there to be dropped: the expected text ends at 09:05.
    clock.Set({2025, 3, 3, 9, 5, 41, 0});
    // The template's code 5 becomes the digit after 5001 and selects the name Патология; its two
    // zero indices both give "!?".
    std::vector<std::string> mode2 = Contents(record({5, 0, 0}, GdtLayout::Coded));
    ASSERT_EQ(mode2.size(), 17u);
    EXPECT_EQ(mode2[9], "6228 50015Diagnosis type: Патология");
    EXPECT_EQ(mode2[10], "6228 5004Diagnosis name: !?");
    EXPECT_EQ(mode2[11], "6228 5005Diagnosis date & time:  03.03.2025    09:05");
    EXPECT_EQ(mode2[12], "6228 5002Diagnosis physician: !?");
    EXPECT_EQ(mode2[16], "6327 Пневмония");  // the examination's own final diagnosis

    // A code outside the six names: no name, the colon ends the text; the first digit stays.
    EXPECT_EQ(record({17, 0, 0}, GdtLayout::Coded)[9].content, "50011Diagnosis type:");
    // Indices outside the dictionaries name nothing either.
    EXPECT_EQ(record({0, 9, -1}, GdtLayout::Coded)[10].content, "5004Diagnosis name:");
    // Back to the mode that reads the examination; otherwise the plain record below would carry
    // the template's values and the moment of 3 March.
    s.UserMode = 1;

    // The plain layout: 15 lines, no sub-codes, no 6325 and 6327 lines, the request code alone.
    std::vector<std::string> plain = Contents(record({}, GdtLayout::Plain));
    EXPECT_EQ(plain, (std::vector<std::string>{
                         "8000 6310", "8100 ", "8315 ", "8316 Tarvix2", "9218 01.00", "3000 00123",
                         "6228 X-Ray date & time: 07.05.2025 14:03:09,12", "6228 Organ:  Грудная клетка/Прямая",
                         "6228 X-Ray ID: 0012025050714030000", "6228 Diagnosis type: Норма",
                         "6228 Diagnosis name: Пневмония", "6228 Diagnosis date & time:  08.05.2025    11:30",
                         "6228 Diagnosis physician: Сидоров", "6228 REQ-77", "6200 07052025"}));

    // An empty request identifier: "8900Code:" alone, or nothing in the plain layout.
    store.ExamList[0].requestId = std::string(12, ' ');
    // Index 13 serves both layouts because the lines the plain one lacks, 6325 and 6327, come
    // after it.
    EXPECT_EQ(record({}, GdtLayout::Coded)[13].content, "8900Code:");
    EXPECT_EQ(record({}, GdtLayout::Plain)[13].content, "");
}

TEST_F(GdtRecords, ExposureStampAndItsRecord) {
    // The time is hour, minute, second and hundredths, two digits each. Milliseconds are rounded
    // to hundredths with halves going to the even number, so 5 ms gives 00 and 15 ms gives 02. A
    // result of 100 is held at 99, so no carry reaches the seconds or, on 31 December, the date.
    struct Case {
        platform::LocalTime at;
        const char* date;
        const char* time;
    } cases[] = {
        {{2025, 5, 7, 14, 3, 9, 125}, "07052025", "14030912"},  // 12.5 to the even 12
        {{2025, 5, 7, 14, 3, 9, 135}, "07052025", "14030914"},  // 13.5 to the even 14
        {{2025, 5, 7, 14, 3, 9, 996}, "07052025", "14030999"},  // not 100: the second stays
        {{2025, 12, 31, 23, 59, 59, 5}, "31122025", "23595900"},
        {{2025, 1, 2, 3, 4, 5, 15}, "02012025", "03040502"},
    };
    for (const Case& c : cases) {
        examstore::ExamRecord r = Exam();
        // Cleared first, so that the 1 checked below can only come from the stamp.
        r.imageTaken = 0;
        links::StampExposure(r, c.at);
        EXPECT_EQ(r.imageTaken, 1);
        EXPECT_EQ(r.xrayDate, c.date) << c.time;
        EXPECT_EQ(r.xrayTime, c.time);
    }

    // The coded exposure record has 13 lines and the plain one 12: only the closing 6325 line is
    // dropped.
    const auto coded = Contents(links::GdtExposureRecord(Station(), store.ExamList[0], GdtLayout::Coded));
    ASSERT_EQ(coded.size(), 13u);
    EXPECT_EQ(coded[9], "6228 Analyse: No");  // no sub-code in either layout
    EXPECT_EQ(coded[11], "6200 07052025");
    EXPECT_EQ(coded[12], "6325 0012025050714030000");
    const auto plain = Contents(links::GdtExposureRecord(Station(), store.ExamList[0], GdtLayout::Plain));
    ASSERT_EQ(plain.size(), 12u);
    EXPECT_EQ(plain[6], "6228 X-Ray date & time: 07.05.2025 14:03:09,12");
    EXPECT_EQ(plain[9], "6228 Analyse: No");
    EXPECT_EQ(plain[10], "6228 REQ-77");
}

TEST_F(GdtRecords, TransliterationOnlyWhereTheRecordsSayAndOnlyWhenOn) {
    exams[1] = "Рука";
    projections[1] = "Бок";
    store.ExamList[0].historyNumber = "Ж-5       ";
    Ini("AnsButCaption", "Врач");
    // Source letter and replacement, padded to four characters. The padding must not reach the
    // record: "R   " gives R, and "ZH  " gives ZH.
    const char* slots[][2] = {{"Р", "R   "}, {"у", "u   "}, {"к", "k   "}, {"а", "a   "},
                              {"Б", "B   "}, {"о", "o   "}, {"Ж", "ZH  "}, {"В", "V   "}};
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        ctx.Transliteration.TranslitSource[i] = slots[i][0];
        ctx.Transliteration.TranslitTarget[i] = slots[i][1];
    }
    ctx.Transliteration.TranslitTableLoaded = true;
    // The table is loaded in both passes, so the first one proves that a loaded table changes
    // nothing while the switch is off.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        ctx.Transliteration.TranslitEnabled = on;
        const auto lines = links::GdtExposureRecord(Station(), store.ExamList[0], GdtLayout::Coded);
        EXPECT_EQ(lines[7].content, on ? "5000Organ:  Ruka/Bok" : "5000Organ:  Рука/Бок");
        EXPECT_EQ(lines[5].content, on ? "ZH-5" : "Ж-5");
        // Letters without a slot pass unchanged. The table has a capital Р but no small one and no
        // ч, so of Врач only В and а are replaced.
        EXPECT_EQ(lines[2].content, on ? "Vрaч" : "Врач");
        // The synchronisation record is never transliterated.
        EXPECT_EQ(links::GdtSyncRecord(Station(), store.ExamList[0])[6].content, "Иванов");
    }
}

TEST_F(GdtRecords, ContentsCannotForgeLinesOrOverflowTheirLength) {
    // The surname carries a line break followed by text shaped like a line of field 3000. Each
    // control character must turn into one blank: two for the break, one for the tab.
    const std::string forged = links::GdtRecordText({{"8000", "6310"}, {"8100", ""}, {"3101", "Ab\r\n0123000X\tY"}},
                                                    platform::CodePage::Cp1252);
    // The appended line is well formed, 3 + 4 + 5 + 2 = 14 bytes. Three lines of the record and
    // this one make four; a surname that broke its line would make more.
    const Parsed p = Parse(forged + "014921801.00\r\n");
    EXPECT_EQ(p.Content("3101"), "Ab  0123000X Y");
    EXPECT_EQ(p.lines.size(), 4u);
    // 990 characters at most, so the length keeps its three digits.
    const std::string longLine = links::GdtLineText("6228", std::string(1200, 'x'), platform::CodePage::Cp1252);
    // 990 characters of content plus 9 bytes of length, field and line end give exactly 999.
    EXPECT_EQ(longLine.size(), 999u);
    EXPECT_EQ(longLine.substr(0, 7), "9996228");
    // A record that would not fit its four digits is not made at all.
    std::vector<links::GdtLine> huge{{"8000", "6310"}, {"8100", ""}};
    // Eleven lines of 999 bytes are 10989 bytes, already above 9999 without the two head lines.
    // The refusal shows as an empty string, which callers have to tell from a record.
    for (int i = 0; i < 11; ++i) huge.push_back({"6228", std::string(990, 'y')});
    EXPECT_EQ(links::GdtRecordText(huge, platform::CodePage::Cp1252), "");
}

}  // namespace
}  // namespace links_test
