/*
 * Checks the readers of the language files, which are ini files named after a form and
 * ctx.LangCode and encoded in ctx.codePage. The three readers differ in where they look and
 * whether they write: LangText tries the Lang folder and then the program folder,
 * LangTextNoFallback reads the Lang folder alone, and LangTextSave reads there too and stores the
 * text it returns. A test writes a file, calls a reader, and compares the text or the file's
 * content.
 */
#include "core/language.h"

#include <gtest/gtest.h>

#include "core/tests/program_folder_fixture.h"
#include "platform/sys/codepage.h"

namespace core::testing {
namespace {

class Language : public ProgramFolder {
  protected:
    fs::path MainFile() const { return App() / "Lang" / "Form_Main.Rus"; }
};

// A value is cut at the tab, stripped of outer blanks and limited to 259 characters; section and
// key match in any letter case. An empty value, a missing key and a missing file all give the
// empty string, so a caller cannot tell them apart.
TEST_F(Language, LangTextDeliversTheTrimmedValueBeforeAnyControlCharacter) {
    testkit::WriteBytes(MainFile(),
                        "[Messages]\r\nString1001=  padded  \r\nString1002=before\tafter\r\nString1003=\r\n"
                        "String1004=" +
                            std::string(300, 'a') + "\r\n[Global]\r\nError=\xCE\xF8\xE8\xE1\xEA\xE0\r\n");
    EXPECT_EQ(LangText(ctx, "Form_Main", "Messages", "String1001"), "padded");
    EXPECT_EQ(LangText(ctx, "Form_Main", "Messages", "String1002"), "before");
    EXPECT_EQ(LangText(ctx, "Form_Main", "Messages", "String1003"), "");
    EXPECT_EQ(LangText(ctx, "Form_Main", "Messages", "String1004"), std::string(259, 'a'));
    EXPECT_EQ(LangText(ctx, "Form_Main", "messages", "string1001"), "padded");
    EXPECT_EQ(LangText(ctx, "Form_Main", "Global", "Error"), "Ошибка");  // code page 1251
    EXPECT_EQ(LangText(ctx, "Form_Main", "Messages", "String9999"), "");
    EXPECT_EQ(LangText(ctx, "Form_Missing", "Messages", "String1001"), "");
}

TEST_F(Language, LangTextFallsBackToTheProgramFolder) {
    testkit::WriteBytes(App() / "Form_User.Rus", "[Global]\r\nAs_Ph=Fallback\r\n");
    EXPECT_EQ(LangText(ctx, "Form_User", "Global", "As_Ph"), "Fallback");
    // Both files now exist and hold the key; the one in Lang wins.
    testkit::WriteBytes(App() / "Lang" / "Form_User.Rus", "[Global]\r\nAs_Ph=Primary\r\n");
    EXPECT_EQ(LangText(ctx, "Form_User", "Global", "As_Ph"), "Primary");
}

TEST_F(Language, LangTextNoFallbackReadsTheLangFolderAlone) {
    testkit::WriteBytes(App() / "Form_Arh.Rus", "[Global]\r\nSex1=Beside\r\n");
    EXPECT_EQ(LangTextNoFallback(ctx, "Form_Arh", "Global", "Sex1"), "") << "the file beside the program is ignored";
    testkit::WriteBytes(App() / "Lang" / "Form_Arh.Rus",
                        "[Global]\r\nSex1=   male\tx\r\nSex2=   \r\nLong=" + std::string(300, 'b') + "\r\n");
    EXPECT_EQ(LangTextNoFallback(ctx, "Form_Arh", "Global", "Sex1"), "male");
    EXPECT_EQ(LangTextNoFallback(ctx, "Form_Arh", "Global", "Sex2"), "");
    EXPECT_EQ(LangTextNoFallback(ctx, "Form_Arh", "Global", "Sex3"), "");
    EXPECT_EQ(LangTextNoFallback(ctx, "Form_Arh", "Global", "Long"), std::string(259, 'b'));
    EXPECT_EQ(testkit::ReadBytes(App() / "Lang" / "Form_Arh.Rus").find("Sex3"), std::string::npos) << "never writes";
}

TEST_F(Language, LangTextSaveCompletesTheFile) {
    struct Case {
        const char* stored;  // nullptr: the key is missing
        const char* result;
    };
    // Missing and empty are treated alike: the default is returned and stored. A stored text wins
    // over the default, and the file then reads back as the trimmed text.
    for (Case c : {Case{nullptr, "RequestPath is inaccessible!"}, Case{"", "RequestPath is inaccessible!"},
                   Case{"  Папка недоступна  ", "Папка недоступна"}}) {
        fs::remove(MainFile());
        if (c.stored) WriteIni(MainFile(), "Messages", "String1084", c.stored);
        EXPECT_EQ(LangTextSave(ctx, "Form_Main", "Messages", "String1084", "RequestPath is inaccessible!"),
                  c.result);
        EXPECT_EQ(ReadIni(MainFile(), "Messages", "String1084"), c.result);
    }
}

// A byte the code page leaves undefined (0x98 in 1251, 0x81 and 0x9D in 1252) comes back
// from a write-back as it was, never as "?".
TEST_F(Language, LangTextSaveKeepsBytesTheCodePageLeavesUndefined) {
    struct Case {
        const char* lang;
        platform::CodePage cp;
        std::string stored;
    } cases[] = {{"Rus", platform::CodePage::Cp1251, "a\x98\xC0"},
                 {"Eng", platform::CodePage::Cp1252, "\x81x\x9D"}};
    for (const Case& c : cases) {
        ctx.LangCode = c.lang;
        ctx.codePage = c.cp;
        const fs::path file = App() / "Lang" / ("Form_Main." + std::string(c.lang));
        testkit::WriteBytes(file, "[Messages]\r\nString1084=" + c.stored + "\r\n");
        std::string text = LangTextSave(ctx, "Form_Main", "Messages", "String1084", "default");
        // Turning the text back into bytes must give the stored bytes, so 0x81 and 0x9D need
        // characters of their own in the text and cannot share one substitute.
        EXPECT_EQ(platform::ToAnsi(text, c.cp), c.stored) << c.lang;
        // String1085 does not exist yet, so the text goes in as its default. Comparing the whole
        // file also shows that the first call left String1084 byte for byte.
        LangTextSave(ctx, "Form_Main", "Messages", "String1085", text);  // the text written anew
        EXPECT_EQ(testkit::ReadBytes(file),
                  "[Messages]\r\nString1084=" + c.stored + "\r\nString1085=" + c.stored + "\r\n")
            << c.lang;
    }
}

TEST_F(Language, LangTextSaveReadsNoFallbackFile) {
    testkit::WriteBytes(App() / "Form_Main.Rus", "[Messages]\r\nString1085=old\r\n");
    // The old text beside the program is not taken over, and the file in Lang receives the
    // default.
    EXPECT_EQ(LangTextSave(ctx, "Form_Main", "Messages", "String1085", "WorkPath is inaccessible!"),
              "WorkPath is inaccessible!");
    EXPECT_EQ(ReadIni(MainFile(), "Messages", "String1085"), "WorkPath is inaccessible!");
}

}  // namespace
}  // namespace core::testing
