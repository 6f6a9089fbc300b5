// The archive writer's reads that write a default back only for an empty (or, for numbers,
// a non-numeric) value.
#include "archivewriter/common/save_if_missing.h"

#include <gtest/gtest.h>

#include "archivewriter/common/tests/writer_fixture.h"
#include "testkit/temp_dir.h"

namespace archivewriter::testing {
namespace {

// Stands for a key that is absent, as opposed to "", a key that is present with an empty value.
// The readers treat the two differently.
constexpr const char* kMissing = nullptr;

// Fixture whose file always holds [Other] Keep, a neighbour that shows whether a write-back
// disturbs other sections.
class SaveIfMissing : public WriterFolder {
  protected:
    SaveIfMissing() { Set("Other", "Keep", "1"); }
    void Prepare(const char* section, const char* stored) {
        // The file is removed first, because a key stored or written back by the previous case
        // would otherwise still be there for a "missing" case.
        fs::remove(Ini());
        Set("Other", "Keep", "1");
        if (stored) Set(section, "Key", stored);
    }
};

TEST_F(SaveIfMissing, NumbersWriteTheDefaultOnlyForAnEmptyOrNonNumericValue) {
    struct Case {
        const char* stored;  // kMissing: no such key
        std::int32_t def;
        std::int32_t result;
        const char* fileAfter;  // "<missing>": still not in the file
    };
    // An absent key gives the default but is not added; an empty or non-numeric one is replaced in
    // the file. Numbers out of range also give the default, yet the file keeps them: 2147483645
    // gives 7, while 2147483639 is still taken. Halves go to the even neighbour, so 2.5 gives 2
    // and 3.5 gives 4.
    const Case cases[] = {
        {"", 5, 5, "5"},
        {kMissing, 5, 5, "<missing>"},
        {"abc", 0, 0, "0"},
        {"2147483645", 7, 7, "2147483645"},
        {"2147483639", 7, 2147483639, "2147483639"},
        {" 12", 1, 12, "12"},
        {"2.5", 0, 2, "2.5"},
        {"3.5", 0, 4, "3.5"},
        {"-4", 1, -4, "-4"},
        {"-3000000000", 9, 9, "-3000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        Prepare("Archive", c.stored);
        EXPECT_EQ(IniGetIntSaveIfMissing(ctx, "Archive", "Key", c.def), c.result);
        EXPECT_EQ(Get("Archive", "Key"), c.fileAfter);
        EXPECT_EQ(Get("Other", "Keep"), "1");
    }
}

TEST_F(SaveIfMissing, TextsWriteTheDefaultOnlyForAnEmptyRead) {
    struct Case {
        const char* stored;
        const char* def;
        const char* result;
        const char* fileAfter;
    };
    // The read text loses its outer blanks and ends at the first control character, while the file
    // keeps the full value. A default returned for an absent key loses its trailing blank; for an
    // empty key it comes back unchanged and is written to the file.
    const Case cases[] = {
        {kMissing, "", "", ""},  // an empty default adds the key with an empty value
        {kMissing, "History ID: ", "History ID:", "<missing>"},
        {"", "History ID: ", "History ID: ", "History ID:"},
        {"  Rus\x01tail", "Eng", "Rus", "Rus\x01tail"},
        {"Mox", "Other", "Mox", "Mox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        Prepare("Main", c.stored);
        EXPECT_EQ(IniGetStrSaveIfMissing(ctx, "Main", "Key", c.def), c.result);
        EXPECT_EQ(Get("Main", "Key"), c.fileAfter);
    }
}

// Looks at the raw bytes to see where the line lands: inside [Main], right after Lang, and not at
// the end of some other section.
TEST_F(SaveIfMissing, AMissingUserFontIsAddedEmptyToItsSection) {
    Set("Main", "Lang", "Eng");
    EXPECT_EQ(IniGetStrSaveIfMissing(ctx, "Main", "UserFont", ""), "");
    EXPECT_NE(testkit::ReadBytes(Ini()).find("[Main]\r\nLang=Eng\r\nUserFont=\r\n"), std::string::npos)
        << testkit::ReadBytes(Ini());
}

}  // namespace
}  // namespace archivewriter::testing
