/*
 * Pins the byte layout of the examination record (1116 bytes) and of the list header (284 bytes)
 * in both directions. FullRecord builds a record and its expected bytes side by side, so a field
 * written at a wrong offset or width shows up as a differing byte. Further tests run raw bytes
 * through decoding and encoding, decode into a record that is already filled, and check how texts
 * are fitted to their width. The files are shared between stations and must keep this form, so an
 * offset here may change only together with the stored format.
 */
#include "workstation/examstore/exam_record.h"

#include <gtest/gtest.h>

#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/tests/list_bytes.h"

namespace examstore_test {
namespace {

using examstore::ExamRecord;
using platform::CodePage;

// A record with every field set to a value of its own, and the bytes it must give.
struct Golden {
    ExamRecord record;
    // Starting from zeros makes the gaps between fields expected zeros, since FullRecord writes to
    // fields alone.
    std::string bytes = std::string(1116, '\0');
};

// Fills record and bytes through three helpers that derive each value from its offset, so two
// swapped fields cannot pass unnoticed. Offsets are written out by hand here and not taken from
// the code under test.
Golden FullRecord() {
    Golden g;
    ExamRecord& r = g.record;
    int seq = 0;
    // Texts: "Петров" in the surname, other texts a letter and their offset.
    auto text = [&](std::string& field, std::size_t offset, std::size_t width) {
        std::string value = std::string(1, char('A' + (seq++ % 26))) + std::to_string(offset);
        value.resize(std::min(value.size(), width));
        field = value + std::string(width - value.size(), ' ');
        PutText(g.bytes, offset, width, value);
    };
    // Negative values set the high bytes too, so a field stored in fewer than four bytes would be
    // noticed. The field at 24 gets -1024.
    auto i32 = [&](std::int32_t& field, std::size_t offset) {
        field = -1000 - std::int32_t(offset);
        PutI32(g.bytes, offset, field);
    };
    // Values run from 200 to 249, above the signed range of a byte, which catches sign extension
    // on reading.
    auto u8 = [&](std::uint8_t& field, std::size_t offset) {
        field = std::uint8_t(200 + offset % 50);
        g.bytes[offset] = char(field);
    };
    text(r.ExamId, 0, 19);
    text(r.imageNumber, 19, 4);
    // 32-bit fields start at multiples of four. The image number ends at 22, so byte 23 is a gap
    // before this field.
    i32(r.organNumber, 24);
    i32(r.projectionNumber, 28);
    u8(r.bodyBuild, 32);
    i32(r.kv, 36);
    i32(r.mas, 40);
    i32(r.exposureMs, 44);
    i32(r.masTenths, 48);
    text(r.fullMark, 52, 4);
    text(r.doseText, 56, 6);
    u8(r.imageTaken, 62);
    text(r.xrayDate, 63, 8);
    text(r.xrayTime, 71, 8);
    text(r.standCode, 79, 1);
    text(r.requestId, 80, 12);
    text(r.extraText, 92, 4);
    text(r.gammaPercent, 96, 3);
    i32(r.radiographerCode, 100);
    u8(r.previousPatient, 104);
    // The surname is set by hand because its two forms differ: UTF-8 in the record, code page 1251
    // in the bytes.
    r.surname = "Петров" + std::string(24, ' ');
    PutText(g.bytes, 105, 30, kPetrov);
    text(r.firstName, 135, 30);
    text(r.secondName, 165, 30);
    text(r.birthDay, 195, 2);
    text(r.birthMonth, 197, 2);
    text(r.birthYear, 199, 4);
    text(r.reserved203, 203, 4);
    u8(r.sex, 207);
    u8(r.idRepaired, 208);
    text(r.reserved209, 209, 30);
    text(r.reserved239, 239, 10);
    text(r.reserved249, 249, 10);
    i32(r.reserved260, 260);
    text(r.reserved264, 264, 15);
    text(r.reserved279, 279, 30);
    text(r.reserved309, 309, 30);
    i32(r.reserved340, 340);
    i32(r.reserved344, 344);
    i32(r.reserved348, 348);
    u8(r.reserved352, 352);
    u8(r.reserved353, 353);
    // The one 16-bit field among those filled here; it takes bytes 354 and 355, directly before
    // the text at 356.
    r.reserved354 = -12345;
    PutI16(g.bytes, 354, -12345);
    text(r.reserved356, 356, 8);
    u8(r.reserved364, 364);
    i32(r.contingent, 368);
    text(r.historyNumber, 372, 10);
    text(r.reserved382, 382, 2);
    text(r.reserved384, 384, 2);
    text(r.reserved386, 386, 4);
    text(r.occupation, 390, 64);
    text(r.reserved454, 454, 16);
    text(r.reserved470, 470, 16);
    text(r.address, 486, 80);
    text(r.telephone, 566, 15);
    i32(r.referringCode, 584);
    text(r.department, 588, 10);
    text(r.ward, 598, 10);
    text(r.anamnesis, 608, 64);
    text(r.reserved672, 672, 64);
    text(r.studyInstanceUid, 736, 64);
    text(r.reserved800, 800, 32);
    text(r.reserved832, 832, 16);
    text(r.reserved848, 848, 8);
    text(r.reserved856, 856, 4);
    text(r.dicomState, 860, 1);
    text(r.previousReportMark, 861, 1);
    text(r.reserved862, 862, 1);
    text(r.reserved863, 863, 1);
    text(r.medicalAlerts, 864, 64);
    text(r.reserved928, 928, 32);
    text(r.reserved960, 960, 32);
    text(r.complaints, 992, 64);
    i32(r.supposedDiagCode, 1056);
    u8(r.analysisResult, 1060);
    i32(r.referredToCode, 1064);
    i32(r.finalDiagCode, 1068);
    text(r.diagDate, 1072, 8);
    text(r.diagTime, 1080, 4);
    i32(r.physicianCode, 1084);
    text(r.additionalData, 1088, 10);
    text(r.reserved1098, 1098, 4);
    text(r.reserved1102, 1102, 3);
    text(r.reserved1105, 1105, 3);
    text(r.imageState, 1108, 4);
    r.endMark = "endp";
    // The marker occupies the last four bytes, 1112 to 1115, and so closes the record at 1116.
    PutText(g.bytes, 1112, 4, "endp");
    return g;
}

TEST(ExamRecordLayout, EveryFieldFilledGivesTheGoldenBytesAndReadsBack) {
    Golden g = FullRecord();
    std::string written = examstore::ExamRecordToBytes(g.record, CodePage::Cp1251);
    ASSERT_EQ(written.size(), 1116u);
    // Comparing byte by byte and stopping at the first difference names the offset, which leads
    // straight to the field in FullRecord.
    for (std::size_t i = 0; i < written.size(); ++i) ASSERT_EQ(written[i], g.bytes[i]) << "byte " << i;
    // These are the bytes no field covers, mostly in front of 32-bit fields. Written records must
    // hold zeros there, or equal records could give unequal bytes.
    for (std::size_t gap : {23, 33, 34, 35, 99, 259, 339, 365, 366, 367, 581, 582, 583, 1061, 1062, 1063})
        EXPECT_EQ(written[gap], '\0') << "gap byte " << gap;
    EXPECT_EQ(examstore::ExamRecordFromBytes(g.bytes, CodePage::Cp1251), g.record);
}

// Reserved fields are carried over unchanged, so any byte in a text, including control
// bytes and bytes the code page leaves undefined, must come back as it was.
TEST(ExamRecordLayout, EveryByteValueSurvivesARoundTrip) {
    for (CodePage cp : {CodePage::Cp1251, CodePage::Cp1252}) {
        std::string bytes = FullRecord().bytes;
        for (std::size_t i = 105; i < 105 + 30 * 3; ++i) bytes[i] = char(i % 256);  // names
        // The range 608 to 863 consists of text fields without a gap between them, so none of the
        // 256 values falls on a byte that is written as zero.
        for (std::size_t i = 0; i < 256; ++i) bytes[608 + i] = char(i);             // 608 … 863
        std::string again = examstore::ExamRecordToBytes(examstore::ExamRecordFromBytes(bytes, cp), cp);
        EXPECT_EQ(again, bytes) << (cp == CodePage::Cp1251 ? "1251" : "1252");
    }
}

// Texts are decoded into the strings a record already holds. Whatever an earlier record
// left there, a text comes out as the code page gives it: letters up to the field's end,
// one or two blanks after the last letter, forms of three bytes, undefined bytes, and runs
// of bytes from 0x80 to 0xBF within one word.
TEST(ExamRecordLayout, TextsDecodeAsTheCodePageGivesThemWhateverTheRecordHeldBefore) {
    const std::string kCases[] = {
        "",
        std::string(kPetrov),
        std::string(29, 'a') + "\xC6",                             // a letter in the last byte
        std::string(28, 'a') + "\xC6",                             // one blank after it
        std::string(27, 'a') + "\xC6",                             // two blanks after it
        std::string(29, 'a') + "\x88",                             // a form of three bytes last
        std::string(28, 'a') + "\x88",
        std::string(30, '\xFF'),                                   // letters only
        "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\xB9\x98z",  // 0x80 … 0xBF, undefined 0x98
        "\xC0" "1\xC1" "2\xC2" "3\xC3" "4\xC4" "5\xC5" "6\xC6" "7\xC7" "8",
        std::string(8, 'a') + "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7" + "\xB9",
    };
    auto recordWith = [](const std::string& text) {
        // The same text goes into the 30-byte surname and the 80-byte address, so each case is
        // decoded both with and without much blank space after it.
        std::string r = RecordBytes("0012024031509300000", "0001", text, "", 1);
        // Up to six extra letters shift the end of the address against that of the surname: a text
        // of 30 bytes gets 30 % 7 = 2 more.
        PutText(r, 486, 80, text + std::string(text.size() % 7, '\xE0'));  // the address, longer
        return r;
    };
    for (CodePage cp : {CodePage::Cp1251, CodePage::Cp1252}) {
        for (const std::string& before : kCases) {
            // One record serves the whole inner loop, so each text is decoded over whatever the
            // one before it left, longer or shorter.
            ExamRecord r;
            ASSERT_TRUE(examstore::ExamRecordFromBytes(recordWith(before), cp, r));
            for (const std::string& text : kCases) {
                const std::string bytes = recordWith(text);
                ASSERT_TRUE(examstore::ExamRecordFromBytes(bytes, cp, r));
                // FromAnsi on the plain field bytes is the reference; the decoding into an
                // existing string must give the same text.
                EXPECT_EQ(r.surname, platform::FromAnsi(bytes.substr(105, 30), cp)) << before << " | " << text;
                EXPECT_EQ(r.address, platform::FromAnsi(bytes.substr(486, 80), cp)) << before << " | " << text;
                EXPECT_EQ(examstore::ExamRecordToBytes(r, cp), bytes);
            }
        }
    }
}

TEST(ExamRecordLayout, TextsAreCutOrBlankPaddedToTheirWidth) {
    struct Case {
        std::string surname;
        std::string stored;  // code page 1251 bytes of the 30-byte field
    } cases[] = {
        {"Abcdefghijklmnopqrstuvwxyz12345", "Abcdefghijklmnopqrstuvwxyz1234"},
        {"Ann", "Ann" + std::string(27, ' ')},
        {"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЯ", std::string(30, '\xC6')},  // 31 letters, cut by characters
        {"", std::string(30, ' ')},
    };
    for (const Case& c : cases) {
        ExamRecord r = examstore::BlankExamRecord();
        r.surname = c.surname;
        std::string bytes = examstore::ExamRecordToBytes(r, CodePage::Cp1251);
        EXPECT_EQ(bytes.substr(105, 30), c.stored) << c.surname;
        // A surname that is too long must not push later fields along, so the end marker still
        // stands at 1112.
        EXPECT_EQ(bytes.substr(1112, 4), "endp");
    }
}

TEST(ExamListHeaderLayout, NewHeaderAndCarriedOverFields) {
    std::string fresh = examstore::ExamListHeaderToBytes(examstore::NewExamListHeader(), CodePage::Cp1251);
    EXPECT_EQ(fresh, HeaderBytes(0));

    // Fills the header from end to end: count at 0, checksum at 4, a byte at 8, texts at 9 and
    // 266, a byte at 265, and two numbers at 276 and 280. Writing it back must give the same
    // bytes, including 0x98 in the text.
    std::string h = HeaderBytes(3);
    PutI32(h, 4, 29998);
    h[8] = char(0xFE);
    PutText(h, 9, 256, "\x98reserved");
    h[265] = 7;
    PutText(h, 266, 10, "r266");
    PutI32(h, 276, -5);
    PutI32(h, 280, 1 << 30);
    examstore::ExamListHeader header = examstore::ExamListHeaderFromBytes(h, CodePage::Cp1251);
    EXPECT_EQ(header.recordCount, 3);
    EXPECT_EQ(header.checksum, 29998);
    EXPECT_EQ(examstore::ExamListHeaderToBytes(header, CodePage::Cp1251), h);
    // Header and records simply add up: 284 + 3 * 1116 = 3632 bytes.
    EXPECT_EQ(examstore::ExpectedExamListSize(3), 284 + 3 * 1116);
}

}  // namespace
}  // namespace examstore_test
