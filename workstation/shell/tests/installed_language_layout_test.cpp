// What the install lays out for the station's language, taken once: the language, the
// station's code page, the catalogue in that language beside the always English one, and
// the settings that go with the language. A reinstall keeps a station's edited copies.
#include <gtest/gtest.h>

#include "platform/sys/codepage.h"
#include "platform/sys/station_codepage.h"
#include "testkit/ini_lines.h"
#include "testkit/installed_program.h"
#include "testkit/temp_dir.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

using testkit::IniValue;
using testkit::ReadIniLines;

bool Ascii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

TEST(InstalledLanguageLayout, EachLanguageGetsItsOwnSettingsCodePageAndCatalogue) {
    struct Case {
        const char* lang;
        platform::CodePage codePage;
        const char* rusOperator;  // as installed
        const char* chest;  // the first examination's caption in Author\organ.ini, UTF-8
    };
    for (const Case& c : {Case{"Rus", platform::CodePage::Cp1251, "2", "Органы грудной клетки"},
                          Case{"Eng", platform::CodePage::Cp1252, "0", "Chest"}}) {
        const fs::path app = testkit::InstalledProgramFolder(c.lang);
        const testkit::IniLines settings = ReadIniLines(app / "lumbra.ini");
        EXPECT_EQ(IniValue(settings, "MAIN", "Lang"), c.lang);
        EXPECT_EQ(IniValue(settings, "Archive", "RusOperator"), c.rusOperator) << c.lang;
        EXPECT_EQ(IniValue(settings, "kV_Ind", "kV_IndNum"), "26") << c.lang << ": the common values too";
        EXPECT_EQ(platform::StationCodePage(app), c.codePage) << c.lang;

        const testkit::IniLines organ = ReadIniLines(app / "Author" / "organ.ini");
        EXPECT_EQ(platform::FromAnsi(IniValue(organ, "Examinations", "ExamCaption01"), c.codePage), c.chest);
        EXPECT_EQ(IniValue(organ, "Examinations_On", "ExamCaption01"), "1") << c.lang;
        const testkit::IniLines english = ReadIniLines(app / "Author" / "engorgan.ini");
        EXPECT_EQ(IniValue(english, "Examinations", "ExamCaption01"), "Chest") << c.lang;
        for (const auto& s : english.sections)
            for (const auto& [key, value] : s.keys) EXPECT_TRUE(Ascii(value)) << c.lang << " engorgan " << key;
        if (c.codePage == platform::CodePage::Cp1252) {
            for (const auto& s : organ.sections)
                for (const auto& [key, value] : s.keys) EXPECT_TRUE(Ascii(value)) << "English organ.ini " << key;
        }
    }
}

TEST(InstalledLanguageLayout, AReinstallKeepsTheStationsEditedFiles) {
    testkit::TempDir tmp;
    const fs::path app = tmp.path() / "Lumbra";
    ASSERT_TRUE(testkit::InstallProgramFolder(app, "Rus"));
    testkit::WriteBytes(app / "Author" / "organ.ini", "[Examinations]\r\nNumExam=1\r\nExamCaption01=Edited\r\n");
    testkit::WriteBytes(app / "lumbra.ini", "[MAIN]\r\nLang=Eng\r\n");
    // Even an install asked for in the other language leaves the station as it is.
    ASSERT_TRUE(testkit::InstallProgramFolder(app, "Eng"));
    EXPECT_EQ(IniValue(ReadIniLines(app / "Author" / "organ.ini"), "Examinations", "ExamCaption01"), "Edited");
    EXPECT_EQ(testkit::ReadBytes(app / "lumbra.ini"), "[MAIN]\r\nLang=Eng\r\n");
    EXPECT_EQ(platform::StationCodePage(app), platform::CodePage::Cp1251);
    // A file taken away comes back, in the station's first language.
    fs::remove(app / "codepage.ini");
    ASSERT_TRUE(testkit::InstallProgramFolder(app, "Rus"));
    EXPECT_EQ(platform::StationCodePage(app), platform::CodePage::Cp1251);
    EXPECT_FALSE(testkit::InstallProgramFolder(tmp.path() / "Other", "Deu")) << "an unknown language is refused";
    EXPECT_FALSE(fs::exists(tmp.path() / "Other" / "lumbra.ini"));
}

}  // namespace
}  // namespace shell_test
