#include "core/language.h"

#include <gtest/gtest.h>

#include "core/tests/program_folder_fixture.h"

namespace core::testing {
namespace {

class Language : public ProgramFolder {
  protected:
    fs::path MainFile() const { return App() / "Lang" / "Form_Main.Rus"; }
};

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
    testkit::WriteBytes(App() / "Lang" / "Form_User.Rus", "[Global]\r\nAs_Ph=Primary\r\n");
    EXPECT_EQ(LangText(ctx, "Form_User", "Global", "As_Ph"), "Primary");
}

TEST_F(Language, LangTextSaveCompletesTheFile) {
    struct Case {
        const char* stored;  // nullptr: the key is missing
        const char* result;
    };
    for (Case c : {Case{nullptr, "RequestPath is inaccessible!"}, Case{"", "RequestPath is inaccessible!"},
                   Case{"  Папка недоступна  ", "Папка недоступна"}}) {
        fs::remove(MainFile());
        if (c.stored) WriteIni(MainFile(), "Messages", "String1084", c.stored);
        EXPECT_EQ(LangTextSave(ctx, "Form_Main", "Messages", "String1084", "RequestPath is inaccessible!"),
                  c.result);
        EXPECT_EQ(ReadIni(MainFile(), "Messages", "String1084"), c.result);
    }
}

TEST_F(Language, LangTextSaveReadsNoFallbackFile) {
    testkit::WriteBytes(App() / "Form_Main.Rus", "[Messages]\r\nString1085=old\r\n");
    EXPECT_EQ(LangTextSave(ctx, "Form_Main", "Messages", "String1085", "WorkPath is inaccessible!"),
              "WorkPath is inaccessible!");
    EXPECT_EQ(ReadIni(MainFile(), "Messages", "String1085"), "WorkPath is inaccessible!");
}

}  // namespace
}  // namespace core::testing
