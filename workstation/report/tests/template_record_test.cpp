// The template settings record in its file: byte for byte, the short file, the rewrite.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sys/files.h"
#include "testkit/temp_dir.h"
#include "workstation/report/template_record.h"

namespace {

using report::TemplateSettingsRecord;

// Gives the four bytes of a number, lowest first: 258 becomes 02 01 00 00 and -1 becomes FF FF FF
// FF. The cast to unsigned comes before the shift so that a negative value shifts in zeros.
std::string Le32(std::int32_t v) {
    std::string b;
    for (int i = 0; i < 4; ++i) b.push_back(char((std::uint32_t(v) >> (8 * i)) & 0xFF));
    return b;
}

// The layout is 8 leading bytes, three 4-byte numbers at 8, 12 and 16, the 60-byte text at 20 and
// the 4-byte mark at 80, 84 in all. InsertData keeps its default and accounts for the zero at
// offset 1.
TEST(TemplateRecord, LaysOutEveryFieldAtItsOffset) {
    TemplateSettingsRecord r;
    r.InsertTitle = 1;
    r.InsertImage = 1;
    r.AutoPhysic = 1;
    r.AutoConclusion = 1;
    r.ConclusionType = 5;
    r.OutInstit = 3;
    r.OutDiag = -1;
    r.PhysDiag = 258;
    r.PhysicText = "Врач";
    r.FullMark = "Full";
    // The explicit length 8 keeps the zero bytes, at the first of which a plain literal would end.
    // The four Cyrillic letters take one byte each in code page 1251, and 56 zeros fill the text
    // up to 60.
    const std::string expected = std::string("\x01\x00\x01\x01\x01\x05\x00\x00", 8) + Le32(3) + Le32(-1) + Le32(258) +
                                 "\xC2\xF0\xE0\xF7" + std::string(56, '\0') + "Full";
    EXPECT_EQ(report::TemplateRecordToBytes(r, platform::CodePage::Cp1251), expected);
}

TEST(TemplateRecord, SignatureNeverEnteredIsZerosAndEnteredEmptyIsBlanks) {
    TemplateSettingsRecord fresh;
    EXPECT_EQ(report::TemplateRecordToBytes(fresh, platform::CodePage::Cp1252), std::string(84, '\0'));
    TemplateSettingsRecord blank;
    // Sixty blanks are a value of their own: they must reach the file at offset 20 and come back
    // untrimmed, or the last comparison fails.
    blank.PhysicText = std::string(60, ' ');
    const std::string bytes = report::TemplateRecordToBytes(blank, platform::CodePage::Cp1252);
    EXPECT_EQ(bytes.substr(20, 60), std::string(60, ' '));
    TemplateSettingsRecord back;
    report::TemplateRecordFromBytes(bytes, platform::CodePage::Cp1252, back);
    EXPECT_EQ(back, blank);
}

TEST(TemplateRecord, AShortFileFillsOnlyTheLeadingFields) {
    testkit::TempDir dir;
    const std::string rid = (dir.path() / "A.rid").string();
    {
        // The inner block closes the stream, so the bytes are in the file before it is read.
        std::ofstream f(rid, std::ios::binary);
        // Ten bytes: the leading eight, then the two low bytes of OutInstit.
        f << std::string("\x01\x01\x00\x00\x01\x02\x00\x00\x07\x00", 10);
    }
    TemplateSettingsRecord r;
    // The preset lies in the top byte, which the file does not reach. Bytes 07 00 from the file
    // and 00 01 from the preset give 0x01000007; a reader that cleared the field first would give
    // 7.
    r.OutInstit = 0x01000000;
    r.PhysDiag = 4;
    r.PhysicText = "kept";
    ASSERT_TRUE(report::ReadTemplateSettings(rid, platform::CodePage::Cp1252, r));
    EXPECT_EQ(r.InsertTitle, 1);
    EXPECT_EQ(r.InsertData, 1);
    EXPECT_EQ(r.AutoConclusion, 1);
    EXPECT_EQ(r.ConclusionType, 2);
    EXPECT_EQ(r.OutInstit, 0x01000007) << "the two bytes the file has, the two it lacks kept";
    EXPECT_EQ(r.PhysDiag, 4);
    EXPECT_EQ(r.PhysicText, "kept");

    TemplateSettingsRecord untouched = r;
    // A missing file is reported as false and must leave the record as it was.
    EXPECT_FALSE(report::ReadTemplateSettings((dir.path() / "missing.rid").string(), platform::CodePage::Cp1252, r));
    EXPECT_EQ(r, untouched);
}

TEST(TemplateRecord, WritingReplacesAReadOnlyRecordWhole) {
    testkit::TempDir dir;
    const std::string rid = (dir.path() / "Norm.rid").string();
    {
        std::ofstream f(rid, std::ios::binary);
        f << "old";
    }
    // The write below has to succeed in spite of this attribute, and the size has to go from 3
    // bytes to 84.
    platform::SetAttributes(rid, platform::kAttrReadOnly);
    TemplateSettingsRecord r;
    r.InsertData = 1;
    r.PhysicText = "Dr. Volkova";
    ASSERT_TRUE(report::WriteTemplateSettings(rid, r, platform::CodePage::Cp1251));
    EXPECT_EQ(platform::FileSize(rid), 84);
    TemplateSettingsRecord back;
    ASSERT_TRUE(report::ReadTemplateSettings(rid, platform::CodePage::Cp1251, back));
    EXPECT_EQ(back, r);
    // Just the extension changes; the blanks around the name stay.
    EXPECT_EQ(report::SettingsPathOf("C:\\L\\Template\\ x .rtf"), "C:\\L\\Template\\ x .rid");
}

}  // namespace
