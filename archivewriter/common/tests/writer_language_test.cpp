// Texts of the archive writer's language files, the critical-message parts and the check
// of the two windows' files.
#include "archivewriter/common/writer_language.h"

#include <gtest/gtest.h>

#include "archivewriter/common/tests/writer_fixture.h"
#include "archivewriter/common/writer_messages.h"
#include "testkit/temp_dir.h"

namespace archivewriter::testing {
namespace {

// Texts are written in the fixture's code page, the same one GetFrom reads with, so accented
// letters survive the round trip.
class WriterLanguage : public WriterFolder {
  protected:
    std::string FormArh() const { return (App() / "Lang" / "Form_Arh.Eng").string(); }
    void SetText(const std::string& file, std::string_view section, std::string_view key, std::string_view value) {
        ASSERT_TRUE(platform::WriteProfileString(file, section, key, value, ctx.codePage));
    }
};

// A missing and an empty text both give the default with its trailing blank, while reading the
// file back gives it without that blank. In the third row the leading blanks go and the text ends
// at the tab, so "x" is lost in the result and in the file.
TEST_F(WriterLanguage, ASavedTextKeepsTheBlanksOfItsDefaultAndIsWrittenBack) {
    struct Case {
        const char* stored;  // nullptr: key missing
        const char* result;
        const char* fileAfter;
    };
    const Case cases[] = {
        {nullptr, "Insert the disk with label ", "Insert the disk with label"},
        {"", "Insert the disk with label ", "Insert the disk with label"},
        {"  Insérez le disque\tx", "Insérez le disque", "Insérez le disque"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        fs::remove(FormArh());
        // An unrelated key creates the file first, so the row with nullptr tests a missing key in
        // an existing file and not a missing file.
        SetText(FormArh(), "Global", "Error", "Error");
        if (c.stored) SetText(FormArh(), "Messages", "String1048", c.stored);
        EXPECT_EQ(LangTextSaveArchival(ctx, "Messages", "String1048", "Insert the disk with label ", "Form_Arh"),
                  c.result);
        EXPECT_EQ(GetFrom(FormArh(), "Messages", "String1048"), c.fileAfter);
    }
}

// The texts are padded with blanks to fixed widths: "Error" plus its blank fills 8 characters. The
// shown message is ErrorText, the code and RebootText joined as they are, so the padding appears
// in it.
TEST_F(WriterLanguage, CriticalMessagesAreBuiltFromTheMainWindowsGlobalTexts) {
    SetText(FormArh(), "Global", "Error", "Error");
    SetText(FormArh(), "Global", "AddressToDevelopers", "Call the service");
    SetText(FormArh(), "Global", "RebootComputer", "Reboot computer");
    // This file holds a different Error text, so the expectations below would fail if the folder
    // of the program were searched.
    testkit::WriteBytes(App() / "Form_Arh.Eng", "[Global]\r\nError=Beside the program\r\n");
    LoadGlobalTextsArchival(ctx);
    EXPECT_EQ(ctx.ErrorText, "Error   ");
    EXPECT_EQ(ctx.AddressText, " Call the service          ");
    EXPECT_EQ(ctx.RebootText, " Reboot computer          ");
    ShowCriticalArchival(ctx, "4001");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Error   4001 Reboot computer          "});
}

TEST_F(WriterLanguage, EachMissingWindowFileIsReportedAndTheStartGoesOn) {
    CheckLanguageFilesArchival(ctx);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"File Form_Arh.Eng is not found", "File Form_UserArh.Eng is not found"}));
    // The two earlier messages are dropped so that the next comparison sees only what the second
    // check shows.
    boxes.Clear();
    SetText(FormArh(), "Form", "Title", "Archive");
    testkit::WriteBytes(App() / "Form_UserArh.Eng", "[Form]\r\nTitle=beside the program\r\n");
    CheckLanguageFilesArchival(ctx);
    EXPECT_EQ(Shown(), std::vector<std::string>{"File Form_UserArh.Eng is not found"})
        << "a file beside the program does not count";
}

}  // namespace
}  // namespace archivewriter::testing
